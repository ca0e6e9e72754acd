#pragma once
// What the library keeps for one run of a program between calls: its open files, the listing
// Dir$ goes through, the fields of a console line that Input has not taken yet, Rnd's stream,
// how the last started program ended.
#include <deque>
#include <memory>
#include <string>

#include "basic/disk_commands.h"
#include "basic/file_table.h"
#include "basic/platform.h"
#include "basic/rnd_stream.h"
#include "basic/system_library.h"
#include "basic/window_program.h"

namespace gxbasic {

struct RunState {
  explicit RunState(Platform& platform) : files(platform.Files()), disk(platform.Files()) {}
  FileTable files;
  DiskCommands disk;
  std::deque<std::string> inputFields;
  // The window, its menus and dialogs: what the program has of them, made at the first use,
  // and what it needs to be made (the program's menus, the runner of its event Subs).
  std::unique_ptr<WindowProgram> window;
  const CompiledProgram* program = nullptr;
  WindowProgram::EventRunner* events = nullptr;
  Pcg32 random = StartOfRnd();
  LastShell lastShell;
};

}  // namespace gxbasic
