// The library's view of the system: the clocks, the program's command line, other programs,
// the environment, pauses, sound and settings.
#include "basic/library.h"
#include "basic/library_calls.h"
#include "basic/run_state.h"
#include "basic/system_library.h"

namespace gxbasic {
namespace {

void Timer(LibraryCall& call) { call.ReturnDouble(call.platform()->Seconds()); }

void CommandCount(LibraryCall& call) {
  const auto& arguments = call.programArguments();
  call.ReturnLong(arguments.empty() ? 0 : std::int32_t(arguments.size() - 1));
}

void Command(LibraryCall& call) {
  const auto& arguments = call.programArguments();
  std::int32_t i = call.Long(0);
  if (i >= 0 && std::size_t(i) < arguments.size())
    call.ReturnString(arguments[std::size_t(i)]);
  else
    call.StringResult().clear();
}

LastShell& Last(LibraryCall& call) { return call.state()->lastShell; }

void Shell(LibraryCall& call) {
  call.ReturnLong(ShellCall(*call.platform(), call.String(0), 1, 0, Last(call)));
}
void ShellShown(LibraryCall& call) {
  call.ReturnLong(ShellCall(*call.platform(), call.String(0), call.Long(0), 0, Last(call)));
}
void ShellTimed(LibraryCall& call) {
  call.ReturnLong(
      ShellCall(*call.platform(), call.String(0), call.Long(0), call.Double(1), Last(call)));
}
void ShellOutput(LibraryCall& call) {
  call.ReturnString(ShellOutputCall(*call.platform(), call.String(0), 0, Last(call)));
}
void ShellOutputTimed(LibraryCall& call) {
  call.ReturnString(
      ShellOutputCall(*call.platform(), call.String(0), call.Double(0), Last(call)));
}
void ShellStatus(LibraryCall& call) {
  call.ReturnLong(static_cast<std::int32_t>(Last(call).end));
}
void ShellCode(LibraryCall& call) { call.ReturnLong(Last(call).code); }
void Environ(LibraryCall& call) {
  call.ReturnString(call.platform()->System().Environment(call.String(0)));
}
void Sleep(LibraryCall& call) { SleepCall(*call.platform(), call.Long(0)); }
void DoEvents(LibraryCall& call) { call.platform()->ServeEvents(); }
void Beep(LibraryCall& call) { call.platform()->System().Beep(); }
void Sound(LibraryCall& call) { SoundCall(*call.platform(), call.Long(0), call.Long(1)); }
void Date(LibraryCall& call) { call.ReturnString(DateCall(*call.platform())); }
void Time(LibraryCall& call) { call.ReturnString(TimeCall(*call.platform())); }
void AppPath(LibraryCall& call) { call.ReturnString(AppPathCall(*call.platform())); }
void GetSetting(LibraryCall& call) {
  call.ReturnString(GetSettingCall(*call.platform(), call.String(0), call.String(1), ""));
}
void GetSettingOr(LibraryCall& call) {
  call.ReturnString(
      GetSettingCall(*call.platform(), call.String(0), call.String(1), call.String(2)));
}
void SaveSetting(LibraryCall& call) {
  SaveSettingCall(*call.platform(), call.String(0), call.String(1), call.String(2));
}
void IniRead(LibraryCall& call) {
  call.ReturnString(IniReadCall(*call.platform(), call.String(0), call.String(1), call.String(2),
                                "", kProfileBufferBytes));
}
void IniReadOr(LibraryCall& call) {
  call.ReturnString(IniReadCall(*call.platform(), call.String(0), call.String(1), call.String(2),
                                call.String(3), kProfileBufferBytes));
}
void IniReadSized(LibraryCall& call) {
  call.ReturnString(IniReadCall(*call.platform(), call.String(0), call.String(1), call.String(2),
                                call.String(3), call.Long(0)));
}
void IniWrite(LibraryCall& call) {
  IniWriteCall(*call.platform(), call.String(0), call.String(1), call.String(2), call.String(3));
}

// clang-format off
const LibraryFunction kRows[] = {
  {"timer",        LibraryResult::Double, "",  Timer,        false},
  {"commandcount", LibraryResult::Long,   "",  CommandCount, false},
  {"command",      LibraryResult::String, "L", Command,      false},
  {"shell",        LibraryResult::Long,   "S",     Shell,            false},
  {"shell",        LibraryResult::Long,   "SL",    ShellShown,       false},
  {"shell",        LibraryResult::Long,   "SLD",   ShellTimed,       false},
  {"shelloutput",  LibraryResult::String, "S",     ShellOutput,      false},
  {"shelloutput",  LibraryResult::String, "SD",    ShellOutputTimed, false},
  {"shellstatus",  LibraryResult::Long,   "",      ShellStatus,      false},
  {"shellcode",    LibraryResult::Long,   "",      ShellCode,        false},
  {"environ",      LibraryResult::String, "S",     Environ,          false},
  {"sleep",        LibraryResult::None,   "L",     Sleep,            false},
  {"doevents",     LibraryResult::None,   "",      DoEvents,         false},
  {"beep",         LibraryResult::None,   "",      Beep,             false},
  {"sound",        LibraryResult::None,   "LL",    Sound,            false},
  {"date",         LibraryResult::String, "",      Date,             false},
  {"time",         LibraryResult::String, "",      Time,             false},
  {"apppath",      LibraryResult::String, "",      AppPath,          false},
  {"getsetting",   LibraryResult::String, "SS",    GetSetting,       false},
  {"getsetting",   LibraryResult::String, "SSS",   GetSettingOr,     false},
  {"savesetting",  LibraryResult::None,   "SSS",   SaveSetting,      false},
  {"iniread",      LibraryResult::String, "SSS",   IniRead,          false},
  {"iniread",      LibraryResult::String, "SSSS",  IniReadOr,        false},
  {"iniread",      LibraryResult::String, "SSSSL", IniReadSized,     false},
  {"iniwrite",     LibraryResult::None,   "SSSS",  IniWrite,         false},
};
// clang-format on

}  // namespace

LibraryArea SystemLibrary() { return {kRows, sizeof kRows / sizeof kRows[0]}; }

}  // namespace gxbasic
