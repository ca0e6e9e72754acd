/*
 * Deserializes the payload's bytecode and runs it on a Win32 platform; the process's subsystem
 * sets both the platform's kind and the shape of the argument list. Bytecode that does not
 * deserialize ends the run before a platform is built.
 */
#include "torvencc/basic_program_runner.h"

#include <string_view>
#include <vector>

#include "basic/basic.h"
#include "basic/win32/win32_basic_platform.h"
#include "runtime/component/exit_status.h"
#include "runtime/image/basic_program.h"
#include "torvencc/start_failure.h"

namespace torvencc {
namespace {

using gxbasic::ProgramKind;

ProgramKind KindOfProcess() {
  return IsConsoleProcess() ? ProgramKind::Console : ProgramKind::Windowed;
}

std::string OwnFileName() {
  std::vector<char> name(32768);
  DWORD length = GetModuleFileNameA(nullptr, name.data(), static_cast<DWORD>(name.size()));
  // GetModuleFileNameA returns the buffer size when it truncates and 0 when it fails; both give an
  // empty name, never a cut one.
  return std::string(name.data(), length < name.size() ? length : 0);
}

// Command$(0) first, then the arguments: the windowed launcher passes no program name, so the
// executable's own file name stands in for it.
std::vector<std::string> ProgramArguments(ProgramKind kind, char** argv, int argc) {
  std::vector<std::string> arguments;
  // An empty vector gets the name in a console process too, so element 0 always exists. Windowed
  // {"a"} becomes {own path, "a"}; console {"p", "a"} stays as it is.
  if (kind == ProgramKind::Windowed || argc <= 0) arguments.push_back(OwnFileName());
  // A null entry becomes an empty string, so the arguments after it keep their positions.
  for (int i = 0; i < argc && argv; ++i) arguments.push_back(argv[i] ? argv[i] : "");
  return arguments;
}

int RefuseDamaged(const std::string& name, const std::string& whyNot) {
  TellStartFailure("The program \"" + name + "\" cannot start: its bytecode is damaged (" + whyNot +
                   ").");
  return gx::kExitDamagedProgram;
}

}  // namespace

int RunBasicProgram(const gx::ProgramData& program, const LaunchArguments& arguments) {
  ProgramKind kind = KindOfProcess();
  std::string whyNot;
  std::shared_ptr<const gxbasic::CompiledProgram> compiled =
      gxbasic::DeserializeProgram(gx::BasicBytecode(program), whyNot);
  if (!compiled) return RefuseDamaged(program.name, whyNot);

  gxbasic::Win32BasicPlatform platform(kind, program.name);
  int code = gxbasic::RunProgram(*compiled, platform,
                                 ProgramArguments(kind, arguments.argv, arguments.argc));
  platform.Finish();
  return code;
}

}  // namespace torvencc
