/*
 * Runs compile and build from argument words to written files. Sources come from an in-memory
 * reader, while outputs and launchers are real files in a temporary folder made for each test and
 * removed afterwards. The successful cases read the output back, and the first even runs it; the
 * failing ones check exit codes, and for compile errors also the text and the absence of output.
 */
#include "pack/basic_commands.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "basic/testing/memory_platform.h"
#include "basic/testing/memory_source_reader.h"
#include "pack/gxpack_files.h"
#include "runtime/image/basic_program.h"

namespace gxpack {
namespace {

class BasicCommands : public ::testing::Test {
 protected:
  // The test's name is part of the folder's, so the tests of this fixture don't share files.
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("gxpack_basic_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    reader_.files["src/hello.gxb"] =
        "$Include \"lib.gxb\"\nPrint Greeting & \"!\"\nMsgBox \"hi\"\n";
    reader_.files["src/lib.gxb"] = "Const Greeting = \"hello\"\n";
    // Two independent errors on two lines show that the compile goes on after the first.
    reader_.files["src/bad.gxb"] = "Print x\nPrint \"a\" + 1\n";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Path(const char* name) { return (dir_ / name).string(); }

  std::filesystem::path dir_;
  gxbasic::MemorySourceReader reader_;
  std::ostringstream out_, err_;
};

TEST_F(BasicCommands, CompileWritesProgramDataThatRuns) {
  ASSERT_EQ(CompileCommand({"src/hello.gxb", "-o", Path("hello.gxdata")}, reader_, out_, err_), 0)
      << err_.str();
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(Path("hello.gxdata"), bytes));
  gx::ProgramDataReading reading =
      gx::ReadProgramData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  ASSERT_TRUE(reading.Ok());
  EXPECT_EQ(reading.program.name, "hello");
  ASSERT_TRUE(gx::IsBasicProgram(reading.program));
  std::string whyNot;
  auto program = gxbasic::DeserializeProgram(gx::BasicBytecode(reading.program), whyNot);
  ASSERT_TRUE(program) << whyNot;
  gxbasic::MemoryPlatform platform;
  EXPECT_EQ(gxbasic::RunProgram(*program, platform, {"hello.exe"}), 0);
  // Greeting comes from lib.gxb, so this output also proves that the included file was compiled
  // in.
  EXPECT_EQ(platform.output, "hello!\n");
  EXPECT_EQ(platform.messages, std::vector<std::string>{"hello: hi"});
}

TEST_F(BasicCommands, BuildAppendsProgramDataAndTrailerToTheLauncher) {
  ASSERT_TRUE(WriteWholeFile(Path("launcher.exe"), "MZ-launcher-bytes"));
  ASSERT_EQ(
      BuildCommand({"src/hello.gxb", "--launcher", Path("launcher.exe"), "-o", Path("out.exe")},
                   reader_, out_, err_),
      0)
      << err_.str();
  std::string image, data;
  ASSERT_TRUE(ReadWholeFile(Path("out.exe"), image));
  ImageInfo info = InspectImage(image);
  ASSERT_TRUE(info.fits);
  // The launcher is 17 bytes long, so the program data starts at offset 17, runs for info.n bytes
  // and is followed by the trailer.
  EXPECT_EQ(info.start, 17u);
  EXPECT_EQ(image.substr(0, 17), "MZ-launcher-bytes");
  data = image.substr(17, info.n);
  gx::ProgramDataReading reading =
      gx::ReadProgramData(reinterpret_cast<const unsigned char*>(data.data()), data.size());
  ASSERT_TRUE(reading.Ok());
  EXPECT_TRUE(gx::IsBasicProgram(reading.program));
}

TEST_F(BasicCommands, ErrorsRefuseAndWriteNothing) {
  // The launcher must exist: BuildCommand reads it before it compiles, and a missing one would
  // give 2 instead of 1.
  ASSERT_TRUE(WriteWholeFile(Path("launcher.exe"), "MZ"));
  EXPECT_EQ(CompileCommand({"src/bad.gxb", "-o", Path("bad.gxdata")}, reader_, out_, err_), 1);
  EXPECT_EQ(BuildCommand({"src/bad.gxb", "--launcher", Path("launcher.exe"), "-o", Path("bad.exe")},
                         reader_, out_, err_),
            1);
  EXPECT_FALSE(std::filesystem::exists(Path("bad.gxdata")));
  EXPECT_FALSE(std::filesystem::exists(Path("bad.exe")));
  std::string expected =
      "src/bad.gxb:1: error: x is not declared\n"
      "src/bad.gxb:2: error: type mismatch: '+' of String and Long\n"
      "gxpack: src/bad.gxb has errors; nothing written\n";
  // err_ collects the output of both commands, and each must print the same three lines.
  EXPECT_EQ(err_.str(), expected + expected);
}

// In turn: no words, no output, -o without a value, two programs, no launcher, and a launcher that
// can't be read. The last passes the word check and fails only when the file is read.
TEST_F(BasicCommands, BadArgumentsAndFilesAreUsageErrors) {
  struct Case {
    std::vector<std::string> args;
    bool build;
  } cases[] = {
      {{}, false},
      {{"src/hello.gxb"}, false},
      {{"src/hello.gxb", "-o"}, false},
      {{"a.gxb", "b.gxb", "-o", "x"}, false},
      {{"src/hello.gxb", "-o", "x"}, true},
      {{"src/hello.gxb", "--launcher", "/nonexistent/launcher.exe", "-o", "x"}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.build ? BuildCommand(c.args, reader_, out_, err_)
                      : CompileCommand(c.args, reader_, out_, err_),
              2);
  }
}

}  // namespace
}  // namespace gxpack
