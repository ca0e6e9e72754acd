#include "basic/gxrun/gxrun_front.h"

#include <gtest/gtest.h>

#include <sstream>

#include "basic/memory_platform.h"
#include "basic/memory_source_reader.h"

namespace gxbasic {
namespace {

TEST(Gxrun, ExitCodesAndWhereTheTextGoes) {
  struct Case {
    std::vector<std::string> args;
    const char* source;
    int exitCode;
    const char* output;
    const char* errors;
  } cases[] = {
      {{"p.gxb", "a", "b c"}, "Print CommandCount; Command$(2)", 0, "2b c\n", ""},
      {{"p.gxb"}, "Print 1\nEnd 42", 42, "1\n", ""},
      {{"p.gxb"}, "Print 1\nPrint 1 \\ 0", 1, "1\n", ""},
      {{"p.gxb"},
       "x = 1\ny = \"a\" + 1",
       2,
       "",
       "p.gxb:1: error: x is not declared\np.gxb:2: error: y is not declared\n"
       "p.gxb:2: error: type mismatch: '+' of String and Long\n"},
      {{"missing.gxb"}, "", 2, "", "missing.gxb:0: error: cannot read the program file\n"},
      {{}, "", 2, "", "usage: gxrun PROGRAM.gxb [ARGS...]\n"},
      {{"--help"}, "", 2, "", "usage: gxrun PROGRAM.gxb [ARGS...]\n"},
  };
  for (const Case& c : cases) {
    MemorySourceReader reader;
    reader.files["p.gxb"] = c.source;
    MemoryPlatform platform;
    std::ostringstream errors;
    EXPECT_EQ(RunGxrun(c.args, platform, reader, errors), c.exitCode) << c.source;
    EXPECT_EQ(platform.output, c.output) << c.source;
    EXPECT_EQ(errors.str(), c.errors) << c.source;
  }
}

TEST(Gxrun, RuntimeErrorsGoThroughThePlatform) {
  MemorySourceReader reader;
  reader.files["dir/p.gxb"] = "DefInt a (2)\n\na(3) = 1";
  MemoryPlatform platform;
  std::ostringstream errors;
  EXPECT_EQ(RunGxrun({"dir/p.gxb"}, platform, reader, errors), 1);
  ASSERT_EQ(platform.errors.size(), 1u);
  EXPECT_EQ(platform.errors[0],
            "dir/p.gxb:3: runtime error: index 3 is outside the bounds of a (0 To 2)");
}

}  // namespace
}  // namespace gxbasic
