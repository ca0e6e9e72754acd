/*
 * Checks launcher kinds, refusals and depfiles by running BuildWithOptions on in-memory sources
 * and real files. Build searches the temporary share folder and then bin, so a test decides by the
 * launchers it writes there what each kind finds. Small tests of MakeDepfile and LauncherFolders
 * check escapes and folder order without the fixture.
 */
#include "pack/build_options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "basic/testing/memory_source_reader.h"
#include "pack/gxpack_files.h"
#include "pack/launcher_folders.h"

namespace gxpack {
namespace {

class BuildOptions : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("gxpack_options_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_ / "share");
    std::filesystem::create_directories(dir_ / "bin");
    reader_.files["src/hello.gxb"] = "$Include \"my lib.gxb\"\nPrint Greeting\n";
    // The blank in the name tests the escape, and the nested include tests that files below the
    // first level are recorded too.
    reader_.files["src/my lib.gxb"] = "$Include \"deeper.gxb\"\nConst Greeting = \"hi\"\n";
    reader_.files["src/deeper.gxb"] = "Const Unused = 1\n";
    reader_.files["src/bad.gxb"] = "Print x\n";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Path(const std::string& name) { return (dir_ / name).string(); }
  int Build(const std::vector<std::string>& args) {
    return BuildWithOptions(args, reader_, {Path("share"), Path("bin")}, out_, err_);
  }

  std::filesystem::path dir_;
  gxbasic::MemorySourceReader reader_;
  std::ostringstream out_, err_;
};

// conlaunch.exe is in both folders and share must win; winlaunch.exe is only in bin, so the search
// must go on past share.
TEST_F(BuildOptions, KindsTakeTheFirstFolderHoldingTheLauncher) {
  ASSERT_TRUE(WriteWholeFile(Path("share/conlaunch.exe"), "MZ-console"));
  ASSERT_TRUE(WriteWholeFile(Path("bin/conlaunch.exe"), "MZ-other"));
  ASSERT_TRUE(WriteWholeFile(Path("bin/winlaunch.exe"), "MZ-windowed"));
  const struct {
    const char* kind;
    const char* launcher;
  } cases[] = {{"--console", "MZ-console"}, {"--windowed", "MZ-windowed"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    ASSERT_EQ(Build({"src/hello.gxb", c.kind, "-o", Path("out.exe")}), 0) << err_.str();
    std::string image;
    ASSERT_TRUE(ReadWholeFile(Path("out.exe"), image));
    // rfind with position 0 tests only the start, so this asks whether the output begins with the
    // launcher's bytes.
    EXPECT_EQ(image.rfind(c.launcher, 0), 0u);
  }
}

TEST_F(BuildOptions, RefusalsNameTheProblemAndWriteNothing) {
  // Only the console launcher exists, so --windowed must fail while the last case gets through the
  // build. There the depfile's folder is missing, and out.exe, already written, must be removed
  // again.
  ASSERT_TRUE(WriteWholeFile(Path("bin/conlaunch.exe"), "MZ-console"));
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"src/hello.gxb", "--windowed", "-o", Path("out.exe")}, "winlaunch.exe not found in"},
      {{"src/hello.gxb", "--console", "--windowed", "-o", Path("out.exe")},
       "--console and --windowed exclude each other"},
      {{"src/hello.gxb", "--console", "--launcher", Path("bin/conlaunch.exe"), "-o",
        Path("out.exe")},
       "--launcher and a launcher kind exclude each other"},
      {{"src/hello.gxb", "--console", "-o", Path("out.exe"), "--depfile"},
       "--depfile needs a file name"},
      {{"src/hello.gxb", "--console", "-o", Path("out.exe"), "--depfile", Path("no/dir/out.d")},
       "cannot write"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // Clears the messages of the case before, which could otherwise satisfy the search.
    err_.str("");
    EXPECT_EQ(Build(c.args), 2);
    EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
    EXPECT_FALSE(std::filesystem::exists(Path("out.exe")));
  }
}

TEST_F(BuildOptions, DepfileNamesTheProgramAndEveryIncludedFile) {
  ASSERT_TRUE(WriteWholeFile(Path("bin/conlaunch.exe"), "MZ-console"));
  ASSERT_EQ(Build({"src/hello.gxb", "--console", "-o", "out dir/hello.exe", "--depfile",
                   Path("hello.d")}),
            2);  // the output's folder is missing: nothing built, no depfile
  EXPECT_FALSE(std::filesystem::exists(Path("hello.d")));

  ASSERT_EQ(
      Build({"src/hello.gxb", "--console", "-o", Path("hello.exe"), "--depfile", Path("hello.d")}),
      0)
      << err_.str();
  std::string depfile;
  ASSERT_TRUE(ReadWholeFile(Path("hello.d"), depfile));
  // The program comes first, then the includes in the order read. deeper.gxb is listed though
  // nothing uses its constant.
  EXPECT_EQ(depfile, Path("hello.exe") +
                         ": \\\n  src/hello.gxb \\\n  src/my\\ lib.gxb \\\n  src/deeper.gxb\n");

  // Compile errors keep exit code 1 and end the run before a depfile is written.
  EXPECT_EQ(Build({"src/bad.gxb", "--console", "-o", Path("bad.exe"), "--depfile", Path("bad.d")}),
            1);
  EXPECT_FALSE(std::filesystem::exists(Path("bad.d")));
}

TEST(MakeDepfile, EscapesWhatMakeReadsSpecially) {
  EXPECT_EQ(MakeDepfile("a b.exe", {"x#y.gxb", "$HOME.gxb"}),
            "a\\ b.exe: \\\n  x\\#y.gxb \\\n  $$HOME.gxb\n");
}

TEST(LauncherFolders, InstalledShareFolderFirstThenTheOwnFolder) {
  const std::vector<std::string> folders = LauncherFolders("/opt/gx/bin/gxpack");
  // Ends the test if there are fewer than two folders, as the next lines index both.
  ASSERT_GE(folders.size(), 2u);
  // The share folder is worked out from the program's path: it lies beside bin, one level above
  // gxpack's own folder.
  EXPECT_EQ(folders[0], "/opt/gx/share/gx/win32");
  EXPECT_EQ(folders[1], "/opt/gx/bin");
  EXPECT_EQ(folders.size(), 2u);  // not this tree's gxpack: no build tree
  EXPECT_TRUE(LauncherFolders("").empty());
}

}  // namespace
}  // namespace gxpack
