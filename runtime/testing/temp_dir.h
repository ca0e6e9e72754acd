#pragma once
// A fresh host directory for one test, removed with everything in it afterwards (tests only).
#include <string>

namespace gx {

// Makes a new, empty directory "<tag>.XXXXXX" under the system's temporary folder (or under
// folder, when given) and returns its path. Throws std::runtime_error naming the pattern and the
// system's reason on failure.
std::string MakeFreshTempDir(const std::string& tag, const std::string& folder = "");

class TestTempDir {
 public:
  // Throws as MakeFreshTempDir does, so no test ever runs in a directory it did not get.
  explicit TestTempDir(const std::string& tag = "gx_test");
  ~TestTempDir();
  TestTempDir(const TestTempDir&) = delete;
  TestTempDir& operator=(const TestTempDir&) = delete;

  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  // A file under the directory (folders made as needed), byte for byte.
  void Write(const std::string& name, const std::string& bytes) const;
  // Its bytes; empty when it cannot be read.
  std::string Read(const std::string& name) const;

  // Leaves the directory on disk at the end, for a caller that removes it later itself.
  void Keep() { keep_ = true; }

 private:
  std::string path_;
  bool keep_ = false;
};

}  // namespace gx
