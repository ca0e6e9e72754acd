#pragma once
// What the library keeps for one run of a program between calls: its open files, the listing
// Dir$ goes through, the fields of a console line that Input has not taken yet, Rnd's stream.
#include <deque>
#include <string>

#include "basic/disk_commands.h"
#include "basic/file_table.h"
#include "basic/platform.h"
#include "basic/rnd_stream.h"

namespace gxbasic {

struct RunState {
  explicit RunState(Platform& platform) : files(platform.Files()), disk(platform.Files()) {}
  FileTable files;
  DiskCommands disk;
  std::deque<std::string> inputFields;
  Pcg32 random = StartOfRnd();
};

}  // namespace gxbasic
