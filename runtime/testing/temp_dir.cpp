/*
 * Creates uniquely named directories with mkdtemp and ties one to an object's lifetime: the
 * constructor makes it, Write and Read work on names below it, and the destructor deletes the tree
 * unless it was kept.
 */
#include "runtime/testing/temp_dir.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace gx {

std::string MakeFreshTempDir(const std::string& tag, const std::string& folder) {
  std::error_code error;
  std::filesystem::path base = folder;
  if (folder.empty()) base = std::filesystem::temp_directory_path(error);
  // With a folder given, error was never set, so this tests only the system lookup.
  if (error) throw std::runtime_error("no temporary folder: " + error.message());
  std::string pattern = (base / (tag + ".XXXXXX")).string();
  // mkdtemp overwrites the X's in place, so it needs a writable, zero-terminated copy.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  // mkdtemp gives null on failure: never read its result before that is ruled out.
  if (!mkdtemp(buffer.data())) {
    throw std::runtime_error("cannot make a temporary directory " + pattern + ": " +
                             std::strerror(errno));
  }
  return std::string(buffer.data());
}

TestTempDir::TestTempDir(const std::string& tag) : path_(MakeFreshTempDir(tag)) {}

TestTempDir::~TestTempDir() {
  if (keep_) return;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TestTempDir::Write(const std::string& name, const std::string& bytes) const {
  // An ofstream creates no folders: for "a/b.txt", "a" must exist first.
  std::filesystem::create_directories(std::filesystem::path(*this / name).parent_path());
  std::ofstream(*this / name, std::ios::binary) << bytes;
}

std::string TestTempDir::Read(const std::string& name) const {
  std::ifstream in(*this / name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace gx
