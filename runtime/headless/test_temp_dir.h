/*
 * The constructor makes the directory, the helpers take names relative to it, and the destructor
 * deletes the tree.
 */
#pragma once
// A fresh host directory for one test, removed with everything in it afterwards (tests only).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace gx {

class TestTempDir {
 public:
  TestTempDir() {
    // mkdtemp replaces the six X characters in place, so the pattern must be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "gx_headless_XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TestTempDir() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  void Write(const std::string& name, const std::string& bytes) const {
    std::filesystem::create_directories(std::filesystem::path(*this / name).parent_path());
    // The temporary stream closes at the end of this statement, so the bytes can be read back as
    // soon as Write returns.
    std::ofstream(*this / name, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(*this / name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

 private:
  std::string path_;
};

}  // namespace gx
