// Windows paths on a drive map inside that drive's host folder, whatever "." and ".." they hold,
// and name no "." or ".." below it.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/fuzz_input.h"
#include "runtime/host/path_mapper.h"
#include "runtime/testing/temp_dir.h"

namespace {

// A drive folder with a few names to match against, made once.
const std::string& DriveRoot() {
  static const std::string root = [] {
    std::string dir = gx::MakeFreshTempDir("gx_drive");
    mkdir((dir + "/Sub").c_str(), 0755);
    std::ofstream(dir + "/Sub/File.txt") << "x";
    std::ofstream(dir + "/Top.INI") << "x";
    // Kept past the static strings' end, for the clean-up at exit.
    static const std::string* const made = new std::string(dir);
    std::atexit([] { std::filesystem::remove_all(*made); });
    return dir;
  }();
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gxfuzz::FuzzInput input(data, size);
  std::uint8_t mode = input.NextByte();
  std::string path = "C:" + input.NextPart();
  gx::WindowsPathMapper mapper;
  mapper.SetMatchCase(mode & 1);
  const std::string& root = DriveRoot();
  mapper.SetDriveRoot(mode & 2 ? 'c' : 'C', (mode & 4) ? root + "/" : root);

  std::string host = mapper.Map(path);
  FUZZ_CHECK(host.compare(0, root.size(), root) == 0);
  std::string below = host.substr(root.size());
  FUZZ_CHECK(below.empty() || below[0] == '/');
  std::size_t at = 0;
  while (at < below.size()) {
    std::size_t end = below.find('/', at + 1);
    if (end == std::string::npos) end = below.size();
    std::string name = below.substr(at + 1, end - at - 1);
    FUZZ_CHECK(name != "." && name != "..");
    at = end;
  }
  return 0;
}
