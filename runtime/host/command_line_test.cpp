#include "runtime/host/command_line.h"

#include <gtest/gtest.h>

namespace gx {
namespace {

using Arguments = std::vector<std::string>;

struct SplitCase {
  const char* commandLine;
  Arguments expected;
};

TEST(SplitWindowsCommandLine, FollowsTheMicrosoftRuntimeRules) {
  const SplitCase cases[] = {
      {"", {}},
      {"   \t ", {}},
      {"prog", {"prog"}},
      {"  prog  a   b\tc  ", {"prog", "a", "b", "c"}},
      // The program name: quotes group, backslashes are plain.
      {"\"C:\\Program Files\\nasmw.exe\" x", {"C:\\Program Files\\nasmw.exe", "x"}},
      {"C:\\Nasm\\nasmw.exe C:\\Work\\mix.asm -o C:\\Work\\mix.bin -EC:\\Work\\mix.$$$",
       {"C:\\Nasm\\nasmw.exe", "C:\\Work\\mix.asm", "-o", "C:\\Work\\mix.bin",
        "-EC:\\Work\\mix.$$$"}},
      {"\"dir\\\"x y", {"dir\\x", "y"}},
      {"a\"b c\"d e", {"ab cd", "e"}},
      // Later arguments.
      {"p \"a b\" c", {"p", "a b", "c"}},
      {"p a\\\\b", {"p", "a\\\\b"}},         // backslashes not before a quote stay
      {"p a\\\"b", {"p", "a\"b"}},           // one backslash: literal quote
      {"p a\\\\\\\"b", {"p", "a\\\"b"}},     // three: one backslash and a literal quote
      {"p \"a\\\\\" b", {"p", "a\\", "b"}},  // two: one backslash, the quote closes
      {"p \"C:\\dir with blank\\\\\"", {"p", "C:\\dir with blank\\"}},
      {"p \"a\"\"b\"", {"p", "a\"b"}},      // "" inside quotes is one quote
      {"p \"\" x", {"p", "", "x"}},         // an empty argument
      {"p a\"b c\"d", {"p", "ab cd"}},      // quotes inside an argument
      {"p \"open end", {"p", "open end"}},  // an open quote closes at the end
      {"p \\\\server\\share", {"p", "\\\\server\\share"}},
  };
  for (const SplitCase& c : cases)
    EXPECT_EQ(SplitWindowsCommandLine(c.commandLine), c.expected) << c.commandLine;
}

TEST(MapCommandArgument, MapsPathsAndOptionsGluedToThem) {
  WindowsPathMapper mapper;
  mapper.SetMatchCase(false);
  mapper.SetDriveRoot('C', "/host/c");
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\Work\\mix.asm", "/host/c/Work/mix.asm"},
      {"c:/Work/mix.asm", "/host/c/Work/mix.asm"},
      {"-EC:\\Work\\mix.$$$", "-E/host/c/Work/mix.$$$"},
      {"-ZZ:\\dir\\a.$$$", "-Z/dir/a.$$$"},
      {"-o", "-o"},
      {"-fbin", "-fbin"},
      {"C:", "C:"},            // no path after the drive
      {"C:rel", "C:rel"},      // drive-relative: not a path we can place
      {"--C:\\x", "--C:\\x"},  // not a one-letter option
      {"relative\\path", "relative\\path"},
      {"", ""},
  };
  for (const auto& [argument, expected] : cases)
    EXPECT_EQ(MapCommandArgument(argument, mapper), expected) << argument;
}

TEST(SplitAndMapCommandLine, MapsTheProgramOnceAndItsPathArguments) {
  WindowsPathMapper mapper;
  mapper.SetMatchCase(false);
  mapper.SetDriveRoot('C', "/host/c");
  // A host directory whose name holds a backslash, as a Linux name may.
  mapper.SetDriveRoot('D', "/host/d\\x");
  const SplitCase cases[] = {
      {"C:\\Nasm\\nasmw.exe C:\\Work\\mix.asm -o C:\\Work\\mix.bin -EC:\\Work\\mix.$$$",
       {"/host/c/Nasm/nasmw.exe", "/host/c/Work/mix.asm", "-o", "/host/c/Work/mix.bin",
        "-E/host/c/Work/mix.$$$"}},
      {"D:\\nasm.exe -fbin", {"/host/d\\x/nasm.exe", "-fbin"}},
      {"nasm relative\\path", {"nasm", "relative\\path"}},
      {"", {}},
  };
  for (const SplitCase& c : cases)
    EXPECT_EQ(SplitAndMapCommandLine(c.commandLine, mapper), c.expected) << c.commandLine;
}

}  // namespace
}  // namespace gx
