#include "torvencc/basic_program_runner.h"

#include <string_view>
#include <vector>

#include "basic/basic.h"
#include "basic_win32/win32_basic_platform.h"
#include "runtime/image/basic_program.h"
#include "runtime/win32/output/console_output.h"

namespace torvencc {
namespace {

using gxwin::ProgramKind;

// The launcher that started the process: conlaunch.exe is a console program, winlaunch.exe not.
ProgramKind KindOfProcess() {
  auto* base = reinterpret_cast<const unsigned char*>(GetModuleHandleA(nullptr));
  auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  return nt->OptionalHeader.Subsystem == IMAGE_SUBSYSTEM_WINDOWS_CUI ? ProgramKind::Console
                                                                     : ProgramKind::Windowed;
}

std::string OwnFileName() {
  std::vector<char> name(32768);
  DWORD length = GetModuleFileNameA(nullptr, name.data(), static_cast<DWORD>(name.size()));
  return std::string(name.data(), length < name.size() ? length : 0);
}

// Command$(0) first, then the arguments: the windowed launcher passes no program name, so the
// executable's own file name stands in for it.
std::vector<std::string> ProgramArguments(ProgramKind kind, char** argv, int argc) {
  std::vector<std::string> arguments;
  if (kind == ProgramKind::Windowed || argc <= 0) arguments.push_back(OwnFileName());
  for (int i = 0; i < argc && argv; ++i) arguments.push_back(argv[i] ? argv[i] : "");
  return arguments;
}

int RefuseDamaged(ProgramKind kind, const std::string& name, const std::string& whyNot) {
  std::string text =
      "The program \"" + name + "\" cannot start: its bytecode is damaged (" + whyNot + ").";
  if (kind == ProgramKind::Console) {
    gxwin::WriteAll(GetStdHandle(STD_ERROR_HANDLE), text + "\n");
  } else {
    MessageBoxA(nullptr, text.c_str(), "TORVENCC.DLL", MB_OK | MB_ICONERROR | MB_TASKMODAL);
  }
  return kDamagedProgramExit;
}

}  // namespace

int RunBasicProgram(const gx::ProgramData& program, const LaunchArguments& arguments) {
  ProgramKind kind = KindOfProcess();
  std::string whyNot;
  std::shared_ptr<const gxbasic::CompiledProgram> compiled =
      gxbasic::DeserializeProgram(gx::BasicBytecode(program), whyNot);
  if (!compiled) return RefuseDamaged(kind, program.name, whyNot);

  gxwin::Win32BasicPlatform platform(kind, program.name);
  int code = gxbasic::RunProgram(*compiled, platform,
                                 ProgramArguments(kind, arguments.argv, arguments.argc));
  platform.Finish();
  return code;
}

}  // namespace torvencc
