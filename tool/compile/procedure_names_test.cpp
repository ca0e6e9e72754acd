/*
 * Checks the name rules and the path comparison on plain strings; no file is created.
 */
#include "tool/compile/procedure_names.h"

#include <gtest/gtest.h>

namespace morwick {
namespace {

TEST(ProcedureNames, OnlyGxBasicNamesAreAccepted) {
  for (const char* good : {"mix", "add_Two", "x1", "Z", "a_"}) {
    EXPECT_TRUE(IsGxBasicName(good)) << good;
  }
  // Besides the empty name and a wrong first character, the list holds shell characters, path
  // separators, a drive prefix, blanks, a control character and a letter outside ASCII.
  for (const char* bad : {"", "1x", "_x", "it's", "a;b", "a&b", "%PATH%", "a.b", "x$1", "..\\evil",
                          "sub/dir", "C:evil", "a b", "tab\there", "caf\xE9", "\x01"}) {
    EXPECT_FALSE(IsGxBasicName(bad)) << bad;
  }
}

TEST(ProcedureNames, DeviceNamesInAnyCase) {
  for (const char* device : {"CON", "nul", "Aux", "prn", "COM1", "com9", "LPT1", "lpt9"}) {
    EXPECT_TRUE(IsDeviceName(device)) << device;
  }
  // Near misses: the digit has to be 1 to 9, exactly one digit follows COM or LPT, and a longer
  // word that begins with a device name is an ordinary name.
  for (const char* name : {"CONS", "COM0", "COM10", "LPT", "null", "console"}) {
    EXPECT_FALSE(IsDeviceName(name)) << name;
  }
}

// Each true row differs in one kind of spelling: case, slashes, ".", "..", or ".." at the root.
// The false rows differ in drive, extension or an added suffix.
TEST(ProcedureNames, PathsCompareAsWindowsDoes) {
  const struct {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"C:\\Work\\p.asm", "c:\\work\\P.ASM", true},
      {"C:\\Work\\p.asm", "C:/Work//p.asm", true},
      {"C:\\Work\\.\\p.asm", "C:\\Work\\p.asm", true},
      {"C:\\Work\\x\\..\\p.asm", "C:\\Work\\p.asm", true},
      {"C:\\..\\p.asm", "C:\\p.asm", true},  // ".." stops at the drive's root
      {"C:\\Work\\p.asm", "D:\\Work\\p.asm", false},
      {"C:\\Work\\p.asm", "C:\\Work\\p.bin", false},
      {"C:\\Work\\p.asm", "C:\\Work\\p.asm.x", false},
  };
  for (const auto& c : cases) EXPECT_EQ(SameWindowsFile(c.a, c.b), c.same) << c.a << " / " << c.b;
}

}  // namespace
}  // namespace morwick
