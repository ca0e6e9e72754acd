// Under wine: the sizes and offsets mingw gives the structs are those the GX BASIC program
// record_layout.gxb expects from SizeOf and VarPtr (its first lines; the corpus runs it).
#include <gtest/gtest.h>

#include "tests/wine/harness/wine_session.h"

namespace gxtest {
namespace {

TEST(RecordLayout, GxBasicRecordsHaveTheLayoutOfMingwStructs) {
  WineSession& wine = WineSession::Get();
  RunResult run = wine.Wine({wine.Win32Bin() + "/record_layout_c.exe"});
  ASSERT_FALSE(run.timedOut);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::string mingw;
  for (char c : run.out) {
    if (c != '\r') mingw += c;
  }
  std::string expected = ReadFileBytes(GX_LAYOUT_PROGRAM_OUT);
  ASSERT_FALSE(mingw.empty());
  EXPECT_EQ(expected.substr(0, mingw.size()), mingw);
}

}  // namespace
}  // namespace gxtest
