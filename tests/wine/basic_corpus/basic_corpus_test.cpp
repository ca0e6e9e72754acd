// The GX BASIC corpus under wine, two ways: packed with gxpack build onto conlaunch.exe (a
// program with a compile error must be refused, with no output file), and run by gxrun.exe.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/wine/basic_corpus/corpus_case.h"
#include "tests/wine/harness/wine_session.h"

namespace {

using gxtest::CorpusCase;
using gxtest::RunResult;
using gxtest::WineSession;
namespace fs = std::filesystem;

const std::vector<CorpusCase>& Corpus() {
  static const std::vector<CorpusCase> corpus =
      gxtest::LoadCorpus({GX_BASIC_CORPUS_DIR "/programs", GX_BASIC_CORPUS_DIR "/native"});
  return corpus;
}

std::string Bin(const std::string& name) { return WineSession::Get().Win32Bin() + "/" + name; }

void ExpectRun(const CorpusCase& c, const RunResult& run) {
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(gxtest::LfLineEnds(run.out), c.expectedOut);
  EXPECT_EQ(gxtest::CheckErr(c, run.err), "");
  EXPECT_EQ(run.exitCode, c.expectedCode) << run.err;
}

class BasicCorpus : public ::testing::TestWithParam<CorpusCase> {};

TEST_P(BasicCorpus, PackedOntoConlaunch) {
  const CorpusCase& c = GetParam();
  std::string dir = gxtest::MakeTempDir("packed_" + c.name);
  std::string exe = dir + "/" + c.name + ".exe";
  std::string folder = gxtest::RunFolder(c, dir);
  RunResult pack = gxtest::RunProcess(
      {GXPACK_PATH, "build", c.name + ".gxb", "--launcher", Bin("conlaunch.exe"), "-o", exe},
      folder, {}, 60);
  if (c.IsCompileError()) {
    EXPECT_EQ(pack.exitCode, 1);
    // The errors come first; gxpack may close with a line of its own.
    EXPECT_EQ(pack.err.substr(0, c.expectedErr.size()), c.expectedErr) << pack.err;
    EXPECT_FALSE(fs::exists(exe));
    return;
  }
  ASSERT_EQ(pack.exitCode, 0) << pack.err;
  ASSERT_TRUE(gxtest::CopyFile(Bin("TORVENCC.DLL"), dir + "/TORVENCC.DLL"));
  // Beside the program, where a command line of Shell finds it (gxrun.exe finds it beside
  // itself).
  ASSERT_TRUE(gxtest::CopyFile(Bin("gxshellprobe.exe"), dir + "/gxshellprobe.exe"));
  std::vector<std::string> argv = {exe};
  argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
  // A program that writes files runs where it was built; the others beside their .exe.
  ExpectRun(c, WineSession::Get().Wine(argv, c.scratch ? folder : dir, 120, {}, c.inputPath));
}

TEST_P(BasicCorpus, RunByGxrunExe) {
  const CorpusCase& c = GetParam();
  std::vector<std::string> argv = {Bin("gxrun.exe"), c.name + ".gxb"};
  argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
  std::string folder = gxtest::RunFolder(c, gxtest::MakeTempDir("gxrun_" + c.name));
  ExpectRun(c, WineSession::Get().Wine(argv, folder, 120, {}, c.inputPath));
}

INSTANTIATE_TEST_SUITE_P(Programs, BasicCorpus, ::testing::ValuesIn(Corpus()),
                         [](const ::testing::TestParamInfo<CorpusCase>& info) {
                           return info.param.name;
                         });

}  // namespace
