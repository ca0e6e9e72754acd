// The profile functions over a real file: an entry the writer accepts reads back as kernel32
// gives it (the value without its surrounding blanks), also after a second entry is written;
// an entry it calls storable is never refused.
#include <strings.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_input.h"
#include "runtime/host/profile_file.h"
#include "runtime/testing/temp_dir.h"

namespace {

std::string WithoutBlanks(const std::string& text) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool SameName(const std::string& a, const std::string& b) {
  return strcasecmp(WithoutBlanks(a).c_str(), WithoutBlanks(b).c_str()) == 0;
}

const std::string& ProfilePath() {
  static const std::string path = [] {
    // Memory-backed when there is one: the target writes the file on every input.
    std::string dir =
        gx::MakeFreshTempDir("gx_profile", access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "");
    // Kept past the static strings' end, for the clean-up at exit.
    static const std::string* const made = new std::string(dir);
    std::atexit([] { std::filesystem::remove_all(*made); });
    return dir + "/fuzz.ini";
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gxfuzz::FuzzInput input(data, size);
  std::string section = input.NextPart(), key = input.NextPart(), value = input.NextPart();
  std::string section2 = input.NextPart(), key2 = input.NextPart(), value2 = input.NextPart();
  const std::string& file = ProfilePath();
  std::remove(file.c_str());

  bool first = gx::WriteProfileFile(file, section, key, value);
  FUZZ_CHECK(first == gx::StorableProfileEntry(section, key, value));
  if (!first) return 0;
  FUZZ_CHECK(gx::ReadProfileFile(file, section, key, "\x01", 65536) == WithoutBlanks(value));

  bool second = gx::WriteProfileFile(file, section2, key2, value2);
  FUZZ_CHECK(second == gx::StorableProfileEntry(section2, key2, value2));
  if (!second) return 0;
  FUZZ_CHECK(gx::ReadProfileFile(file, section2, key2, "\x01", 65536) == WithoutBlanks(value2));
  bool replaced = SameName(section, section2) && SameName(key, key2);
  FUZZ_CHECK(gx::ReadProfileFile(file, section, key, "\x01", 65536) ==
             WithoutBlanks(replaced ? value2 : value));
  return 0;
}
