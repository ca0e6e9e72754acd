/*
 * Runs the console launcher on an in-memory platform and checks what the entry point received,
 * which paths were opened, what was written as errors and whether the image block was freed. The
 * recorded calls and the entry result are static and outlive any one platform object, so SetUp
 * resets them before each test. Files, errors and opened paths belong to the platform member and
 * start fresh with each fixture.
 */
#include "launch/console_launcher.h"

#include <gtest/gtest.h>

#include <string>

#include "launch/testing/launcher_files.h"
#include "launch/testing/memory_platform.h"

namespace gxlaunch {
namespace {

const char kModule[] = "C:\\bin\\conlaunch.exe";

class ConsoleLauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MemoryPlatform::Calls().clear();
    MemoryPlatform::RecordAfter() = false;
    MemoryPlatform::EntryResult() = 0;
    platform.moduleName = kModule;
  }
  // Builds the vector as a C program gets it: pointers to writable strings, then a null that argc
  // does not count. The strings move into a member before their addresses are taken, so the
  // pointers stay valid through the call. With no arguments argc is 0 and argv[0] is null.
  int Run(std::vector<std::string> args) {
    arguments = args;
    pointers.clear();
    for (std::string& a : arguments) pointers.push_back(&a[0]);
    pointers.push_back(nullptr);
    GX_ExecuteMemoryProc entry = platform.FindEntryPoint(GX_ENTRY_POINT_NAME);
    return RunConsoleLauncher(platform, entry, static_cast<int>(arguments.size()), pointers.data());
  }
  const std::vector<EntryCall>& Calls() { return MemoryPlatform::Calls(); }

  MemoryPlatform platform;
  std::vector<std::string> arguments;
  std::vector<char*> pointers;
};

TEST_F(ConsoleLauncherTest, ReadsOnlyTheImageAndPassesTheVectorUnchanged) {
  std::string file = LauncherFile(31273, 0x6605);
  platform.files["prog.exe"] = file;
  EXPECT_EQ(Run({"prog.exe", "x", "y z"}), 0);
  ASSERT_EQ(Calls().size(), 1u);
  // The trailer 0x6605 is 26117, so the image takes 26121 bytes and starts at 31273 - 26121 =
  // 5152.
  EXPECT_EQ(Calls()[0].block, file.substr(5152));
  EXPECT_EQ(Calls()[0].argc, 3);
  EXPECT_EQ(Calls()[0].argv, (std::vector<std::string>{"prog.exe", "x", "y z"}));
  EXPECT_EQ(platform.openedPaths, std::vector<std::string>{"prog.exe"});
  EXPECT_EQ(platform.liveBlocks, 0) << "the image buffer is freed after the call";
  EXPECT_EQ(platform.errors, "");
}

TEST_F(ConsoleLauncherTest, EndsWithTheProgramsExitCode) {
  platform.files["prog.exe"] = LauncherFile(300, 100);
  for (int code : {1, 7, -1}) {
    MemoryPlatform::EntryResult() = code;
    EXPECT_EQ(Run({"prog.exe"}), code);
    EXPECT_EQ(platform.liveBlocks, 0) << "the image buffer is freed after the call";
  }
}

TEST_F(ConsoleLauncherTest, ZeroLengthProgramDataIsJustTheTrailer) {
  platform.files["prog.exe"] = LauncherFile(50, 0);
  EXPECT_EQ(Run({"prog.exe"}), 0);
  ASSERT_EQ(Calls().size(), 1u);
  // With N = 0 the image is 4 bytes long and starts at 46; those bytes are the trailer itself, all
  // zero.
  EXPECT_EQ(Calls()[0].block, std::string(4, '\0'));
}

TEST_F(ConsoleLauncherTest, UnopenableProgramNameFallsBackToTheModuleName) {
  std::string file = LauncherFile(300, 100);
  platform.files[kModule] = file;
  EXPECT_EQ(Run({"conlaunch", "a"}), 0);
  EXPECT_EQ(platform.openedPaths, (std::vector<std::string>{"conlaunch", kModule}));
  ASSERT_EQ(Calls().size(), 1u);
  // 100 + 4 image bytes at the end of 300 put the start at 196.
  EXPECT_EQ(Calls()[0].block, file.substr(196));
  EXPECT_EQ(Calls()[0].argv, (std::vector<std::string>{"conlaunch", "a"}));

  // The calls of the first run would otherwise be counted again. An empty vector skips the first
  // open and goes straight to the module name.
  MemoryPlatform::Calls().clear();
  EXPECT_EQ(Run({}), 0) << "no program name at all";
  EXPECT_EQ(Calls().size(), 1u);
}

TEST_F(ConsoleLauncherTest, Failures) {
  struct Failure {
    const char* what;
    void (*arrange)(MemoryPlatform&);
    int exitCode;
    std::string errors;
  } failures[] = {
      {"neither name opens", [](MemoryPlatform& p) { p.files.clear(); }, 1,
       std::string("Can't open file ") + kModule + "\n"},
      {"short read", [](MemoryPlatform& p) { p.readLimit = 10; }, 1, "Can't open file prog.exe\n"},
      {"buffer not allocated", [](MemoryPlatform& p) { p.allocationLimit = 1; }, 1,
       "Can't open file prog.exe\n"},
      {"file shorter than 4 bytes", [](MemoryPlatform& p) { p.files["prog.exe"] = "abc"; }, 3,
       "No program image in prog.exe\n"},
      {"empty file", [](MemoryPlatform& p) { p.files["prog.exe"] = ""; }, 3,
       "No program image in prog.exe\n"},
      {"N + 4 beyond the file",
       [](MemoryPlatform& p) { p.files["prog.exe"] = LauncherFile(100, 97); }, 3,
       "No program image in prog.exe\n"},
      {"N near 4 GiB",
       [](MemoryPlatform& p) { p.files["prog.exe"] = LauncherFile(100, 0xFFFFFFFEu); }, 3,
       "No program image in prog.exe\n"},
  };
  for (const auto& failure : failures) {
    MemoryPlatform::Calls().clear();
    // A fresh platform drops the files, limits and errors of the previous case, but the static
    // call list needs its own clearing above.
    platform = MemoryPlatform();
    platform.moduleName = kModule;
    // A good file for each case to spoil: the image is 20 + 4 = 24 bytes, starting at 76. A read
    // limit of 10 therefore lets the trailer through and stops the image read, when the block is
    // already allocated. A trailer of 97 needs 101 bytes, one more than the file has.
    platform.files["prog.exe"] = LauncherFile(100, 20);
    failure.arrange(platform);
    EXPECT_EQ(Run({"prog.exe"}), failure.exitCode) << failure.what;
    EXPECT_EQ(platform.errors, failure.errors) << failure.what;
    EXPECT_TRUE(Calls().empty()) << failure.what;
    EXPECT_EQ(platform.liveBlocks, 0) << failure.what;
  }
}

}  // namespace
}  // namespace gxlaunch
