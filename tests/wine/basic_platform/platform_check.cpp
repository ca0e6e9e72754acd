// platformcheck.exe MODE: drives the Win32 GX BASIC platform the way the interpreter does, without
// one, so the driver can check what reaches stdout, stderr, the output window and the boxes.
//   console   prints, binds and calls natively, reports a runtime error; exit 0
//   windowed  prints 30 lines, shows a box titled by the program name, then waits for the
//             output window to be closed; exit 0
//   endless   prints a line, then runs until its output window is closed
//   inputbox  asks twice in an input box titled "Asking" and prints the answers; exit 0
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "basic/win32/win32_basic_platform.h"

namespace {

using gxbasic::ProgramKind;
using gxbasic::Win32BasicPlatform;

std::string Describe(const gxbasic::NativeCallOutcome& outcome) {
  using Status = gxbasic::NativeCallOutcome::Status;
  switch (outcome.status) {
    case Status::Ok:
      return "ok " + std::to_string(static_cast<std::int32_t>(outcome.value));
    case Status::StackUnbalanced:
      return "unbalanced";
    case Status::Fault: {
      char code[16];
      std::snprintf(code, sizeof code, "%08X", static_cast<unsigned>(outcome.exceptionCode));
      return std::string("fault ") + code;
    }
  }
  return "?";
}

int Console() {
  Win32BasicPlatform platform(ProgramKind::Console, "platformcheck");
  platform.Print("one\n");
  platform.Print("two");
  platform.Print(std::string("\0three\n", 7));

  std::string whyNot;
  void* length = platform.BindNative("kernel32", "lstrlenA", whyNot);
  static const char kText[] = "abcdefg";
  std::uint32_t args[1] = {static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(kText))};
  platform.Print("lstrlenA " + Describe(platform.CallNative(length, args, 1)) + "\n");
  // One argument too many for a function that pops one.
  std::uint32_t two[2] = {args[0], 0};
  platform.Print("lstrlenA+1 " + Describe(platform.CallNative(length, two, 2)) + "\n");
  platform.Print("null " + Describe(platform.CallNative(nullptr, nullptr, 0)) + "\n");

  if (!platform.BindNative("nosuchlib", "Foo", whyNot)) platform.Print(whyNot + "\n");
  if (!platform.BindNative("kernel32", "NoSuchSymbol", whyNot)) platform.Print(whyNot + "\n");

  unsigned char* code = static_cast<unsigned char*>(platform.AllocateExecutable(3));
  bool zeroed = code && code[0] == 0 && code[1] == 0 && code[2] == 0;
  if (code) {
    const unsigned char kReturn42[] = {0xB8, 42, 0, 0, 0, 0xC3};
    std::memcpy(code, kReturn42, sizeof kReturn42);
    platform.Print(std::string("executable ") + (zeroed ? "zeroed " : "dirty ") +
                   Describe(platform.CallNative(code, nullptr, 0)) + "\n");
    platform.FreeExecutable(code, 3);
  }

  double start = platform.Seconds();
  Sleep(50);
  double elapsed = platform.Seconds() - start;
  platform.Print(elapsed >= 0.04 && elapsed < 5 ? "clock ok\n" : "clock wrong\n");

  platform.ReportRuntimeError("check.gxb:9: runtime error: division by zero");
  platform.Print("after\n");
  platform.Finish();
  return 0;
}

int Windowed() {
  Win32BasicPlatform platform(ProgramKind::Windowed, "platformcheck");
  for (int i = 1; i <= 30; ++i) platform.Print("line " + std::to_string(i) + "\n");
  platform.Print("no end yet");
  platform.ShowMessage("All printed", "");
  platform.Print(" - ended\n");
  platform.Finish();
  return 0;
}

int Endless() {
  Win32BasicPlatform platform(ProgramKind::Windowed, "platformcheck");
  platform.Print("running\n");
  for (;;) Sleep(20);
}

int InputBoxes() {
  Win32BasicPlatform platform(ProgramKind::Console, "platformcheck");
  for (int i = 1; i <= 2; ++i) {
    std::string answer = "unchanged";
    bool ok = platform.AskInBox("Your name?", "Asking", "Ann Smith", answer);
    platform.Print((ok ? "ok [" : "cancel [") + answer + "]\n");
  }
  platform.Finish();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "console") == 0) return Console();
  if (argc == 2 && std::strcmp(argv[1], "windowed") == 0) return Windowed();
  if (argc == 2 && std::strcmp(argv[1], "endless") == 0) return Endless();
  if (argc == 2 && std::strcmp(argv[1], "inputbox") == 0) return InputBoxes();
  return 2;
}
