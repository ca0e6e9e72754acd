// The compile fixture's code, in the tool's test-support library.
#include "tool/testing/compile_fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/testing/temp_dir.h"

namespace morwick {

// Both paths start equal and only dir_ moves later, so TearDown still removes the whole tree
// through root_.
void CompileFolder::SetUp() { root_ = dir_ = gx::MakeFreshTempDir("morwick_compile"); }

// The base set-up comes first because the executable's path is built from dir_.
void CompileFixture::SetUp() {
  CompileFolder::SetUp();
  runtime.UseVirtualClock();
  runtime.SetDateText("01-02-2024");
  runtime.SetTimeText("10:20:30");
  runtime.SetExecutablePath(Win(dir_) + "\\morwick.exe");
}

void CompileFolder::TearDown() {
  // With an error code, remove_all reports a failed removal there instead of throwing out of the
  // teardown.
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

void CompileFolder::UseDirectoryWithBlank() {
  dir_ += "/my work";
  std::filesystem::create_directory(dir_);
}

// hostPath must be absolute, as no separator is added after the drive: "/tmp/a" becomes
// "Z:\tmp\a".
std::string CompileFolder::Win(const std::string& hostPath) {
  std::string path = "Z:" + hostPath;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

void CompileFolder::WriteHost(const std::string& name, const std::string& bytes) const {
  std::ofstream(HostFile(name), std::ios::binary) << bytes;
}

std::string CompileFolder::ReadHost(const std::string& name) const {
  std::ifstream in(HostFile(name), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool CompileFolder::HostExists(const std::string& name) const {
  return std::filesystem::exists(HostFile(name));
}

void CompileFixture::Compile(const std::string& source, const std::function<void()>& before) {
  WriteHost("src.Talvas", source);
  // Runs once the source is on disk, so it can still alter that file or nasmPath before the
  // request is built.
  if (before) before();
  tool.Compile(
      RequestForFiles(TalvasDir() + "src.Talvas", TalvasDir() + "out.Inc", nasmPath, true));
}

}  // namespace morwick
