// Program files and includes on a real disk: only regular files are read, and a pipe is never
// waited for.
#include "basic/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "basic/testing/test_support.h"

namespace gxbasic {
namespace {

namespace fs = std::filesystem;

// Gives each test its own directory with a small program file, a subdirectory and a pipe that
// nobody writes to.
class RegularFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name and the process id keep tests that run at the same time apart.
    dir = fs::temp_directory_path() /
          ("gx_regular_" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
           std::to_string(::getpid()));
    fs::create_directories(dir / "sub");
    std::FILE* file = std::fopen((dir / "ok.gxb").c_str(), "wb");
    std::fputs("Print 7\n", file);
    std::fclose(file);
    // With no writer, an open that blocked would hang the test here instead of failing it.
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(RegularFiles, OnlyARegularFileIsReadAsAProgram) {
  const std::string ok = (dir / "ok.gxb").string();
  // The entries fail at different steps: the empty name and the one with a zero byte before
  // opening, directories, the pipe and /dev/zero at the latest by their type. /proc/self/mem
  // passes as a regular file on Linux, but reading it from the start fails.
  const std::string refused[] = {
      (dir / "fifo").string(),
      (dir / "sub").string(),
      ".",
      "",
      "/proc/self/mem",
      "/dev/zero",
      ok + std::string(1, '\0') + "tail",  // the file before the zero byte is not this name
  };
  FileSourceReader reader;
  // A marker that must survive all the refused reads.
  std::string text = "untouched";
  for (const std::string& path : refused) {
    EXPECT_FALSE(reader.Read(path, text)) << path;
    RunResult run = RunFiles(reader, path, {path});
    ASSERT_EQ(run.compileErrors.size(), 1u) << path;
    EXPECT_NE(run.compileErrors[0].find("cannot read the program file"), std::string::npos);
  }
  EXPECT_EQ(text, "untouched");
  ASSERT_TRUE(reader.Read(ok, text));
  EXPECT_EQ(text, "Print 7\n");
}

TEST_F(RegularFiles, AnIncludeThatIsNoRegularFileIsAnError) {
  const std::string named[] = {"fifo", "sub", ".", "", "/proc/self/mem", "/dev/zero"};
  FileSourceReader reader;
  for (const std::string& include : named) {
    const std::string main = (dir / "main.gxb").string();
    std::FILE* file = std::fopen(main.c_str(), "wb");
    std::fprintf(file, "$Include \"%s\"\nPrint 1\n", include.c_str());
    std::fclose(file);
    RunResult run = RunFiles(reader, main, {main});
    ASSERT_EQ(run.compileErrors.size(), 1u) << include;
    EXPECT_EQ(run.compileErrors[0], main + ":1: error: cannot read include file " + include);
  }
}

TEST_F(RegularFiles, AFileOverTheLimitIsTooLarge) {
  std::string text;
  // The file holds 8 bytes, so a limit of 7 is one short and a limit of exactly 8 is still
  // accepted.
  EXPECT_EQ(ReadRegularFile((dir / "ok.gxb").string(), 7, text), FileRead::TooLarge);
  EXPECT_EQ(ReadRegularFile((dir / "ok.gxb").string(), 8, text), FileRead::Read);
}

}  // namespace
}  // namespace gxbasic
