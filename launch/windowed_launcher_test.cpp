/*
 * Runs the windowed launcher's start-up against MemoryPlatform, whose files, command line and
 * failures each test sets up. Run builds a fresh state, starts the launcher and leaves that state
 * for inspection; what reached the entry point is read from Calls(). The successful cases check
 * the image, arguments or exit code, the failing ones the error text, the exit code and that the
 * entry point was not called.
 */
#include "launch/windowed_launcher.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "launch/testing/launcher_files.h"
#include "launch/testing/memory_platform.h"

namespace gxlaunch {
namespace {

const char kOwnPath[] = "C:\\Programs\\tool.exe";

class WindowedLauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The recorded calls and the entry result belong to the class, not to platform, so a new
    // fixture does not reset them by itself.
    MemoryPlatform::Calls().clear();
    MemoryPlatform::RecordAfter() = true;
    MemoryPlatform::EntryResult() = 0;
    platform.moduleName = kOwnPath;
  }
  // The state goes on the heap: its formatting buffer alone takes 1 MiB. A new one per run keeps
  // the last run's path and tokens out of the next.
  int Run() {
    state = std::make_unique<WindowedLauncherState>();
    return RunWindowedLauncher(platform, *state);
  }
  const std::vector<EntryCall>& Calls() { return MemoryPlatform::Calls(); }

  MemoryPlatform platform;
  std::unique_ptr<WindowedLauncherState> state;
};

TEST_F(WindowedLauncherTest, HandsOverTheImageAndTheArgumentsAfterTheName) {
  // 0x6605 is 26117, so with the 4 trailer bytes the image takes 26121 of the 31273 bytes and
  // starts at 5152.
  std::string file = LauncherFile(31273, 0x6605);
  platform.files[kOwnPath] = file;
  platform.commandLine = "\"C:\\Programs\\tool.exe\" one \"two words\"";
  EXPECT_EQ(Run(), 0);
  ASSERT_EQ(Calls().size(), 1u);
  const EntryCall& call = Calls()[0];
  EXPECT_EQ(call.block.size(), 26121u);
  EXPECT_EQ(call.block, file.substr(5152));
  EXPECT_EQ(call.after, std::string(256, '\0'));
  EXPECT_EQ(call.argc, 2);
  EXPECT_EQ(call.argv, (std::vector<std::string>{"one", "two words"}));
  EXPECT_TRUE(call.endIsNull);
  EXPECT_EQ(platform.errors, "");
  EXPECT_EQ(platform.loadedLibraries, std::vector<std::string>{"TORVENCC.DLL"});
}

// No read may be larger than the image: the launcher in front of it is never read.
TEST_F(WindowedLauncherTest, ReadsTheImageAloneNotTheLauncherInFrontOfIt) {
  std::string file = LauncherFile(31273, 0x6605);
  platform.files[kOwnPath] = file;
  // The limit equals the image, 26121 bytes; one read of the whole 31273 would exceed it.
  platform.readLimit = 0x6605 + 4;
  EXPECT_EQ(Run(), 0);
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].block, file.substr(5152));
  EXPECT_EQ(Calls()[0].after, std::string(256, '\0'));
}

TEST_F(WindowedLauncherTest, ZeroLengthProgramDataIsJustTheTrailer) {
  platform.files[kOwnPath] = LauncherFile(1000, 0);
  platform.commandLine = "tool";
  EXPECT_EQ(Run(), 0);
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].block, std::string(4, '\0'));
  EXPECT_EQ(Calls()[0].argc, 0);
  EXPECT_TRUE(Calls()[0].endIsNull);
}

// The command line has 231 tokens. The collection stops at 200 with the program name, and the name
// is not handed over, which leaves a1 to a199.
TEST_F(WindowedLauncherTest, PassesAtMost199Arguments) {
  platform.files[kOwnPath] = LauncherFile(64, 10);
  platform.commandLine = "tool";
  for (int i = 1; i <= 230; ++i) platform.commandLine += " a" + std::to_string(i);
  EXPECT_EQ(Run(), 0);
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].argc, 199);
  EXPECT_EQ(Calls()[0].argv.front(), "a1");
  EXPECT_EQ(Calls()[0].argv.back(), "a199");
}

// Taking the name off an empty collection would give -1; the launcher must pass 0 and still start
// the program.
TEST_F(WindowedLauncherTest, NoTokenAtAllGivesCountZero) {
  platform.files[kOwnPath] = LauncherFile(64, 10);
  platform.commandLine = "  ";
  EXPECT_EQ(Run(), 0);
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].argc, 0);
}

// The path read is the module name put together from OwnDirectory and OwnFileName.
TEST_F(WindowedLauncherTest, OwnPathFromTheModuleName) {
  // The names cover a folder with a blank, no folder, the root alone and an empty file name, where
  // the directory part is the whole path.
  const char* names[] = {"C:\\a b\\c\\tool.exe", "tool.exe", "\\tool.exe", "C:\\dir\\"};
  for (const char* name : names) {
    MemoryPlatform::Calls().clear();
    platform.files.clear();
    platform.openedPaths.clear();
    platform.moduleName = name;
    platform.files[name] = LauncherFile(100, 20);
    EXPECT_EQ(Run(), 0) << name;
    EXPECT_EQ(platform.openedPaths, std::vector<std::string>{name});
    EXPECT_STREQ(state->path, name);
    EXPECT_EQ(Calls().size(), 1u) << name;
  }
}

TEST_F(WindowedLauncherTest, EndsWithTheProgramsExitCode) {
  platform.files[kOwnPath] = LauncherFile(100, 20);
  for (int code : {1, 7, -1}) {
    MemoryPlatform::EntryResult() = code;
    EXPECT_EQ(Run(), code);
  }
}

TEST_F(WindowedLauncherTest, SizeFromTheDirectorySearchIsTakenModulo4GiB) {
  platform.files[kOwnPath] = LauncherFile(100, 20);
  // A high half of 1 and a low half of 100 mean 4 GiB + 100 bytes; only the 100 is kept, which
  // matches the real file, so its 24-byte image is still found.
  platform.searchSizes[kOwnPath] = {1, 100};
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(state->fileSize, 100u);
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].block.size(), 24u);
}

struct Failure {
  const char* what;
  // A plain function pointer takes only lambdas without captures, so the cases reach the path
  // through the namespace constant kOwnPath.
  void (*arrange)(MemoryPlatform&);
  int exitCode;
  std::string errors;
};

// Exit code 2 stands for a failed binding, 1 for a file that can't be opened or read in full, also
// when memory is short, and 3 for a file without a valid image. LauncherFile(100, 97) would need
// 101 bytes and so gives 3.
TEST_F(WindowedLauncherTest, Failures) {
  const std::string cantOpen = std::string("Can't open file ") + kOwnPath + "\n";
  const std::string noImage = std::string("No program image in ") + kOwnPath + "\n";
  Failure failures[] = {
      {"runtime missing", [](MemoryPlatform& p) { p.libraryPresent = false; }, 2,
       "Can't load TORVENCC.DLL\n"},
      {"entry point missing", [](MemoryPlatform& p) { p.entryPresent = false; }, 2,
       "TORVENCC.DLL has no entry point GX_ExecuteMemory\n"},
      {"own file cannot be opened", [](MemoryPlatform& p) { p.unopenable = {kOwnPath}; }, 1,
       cantOpen},
      {"own file missing", [](MemoryPlatform& p) { p.files.clear(); }, 1, cantOpen},
      {"short read", [](MemoryPlatform& p) { p.readLimit = 10; }, 1, cantOpen},
      {"search claims more than the file holds",
       [](MemoryPlatform& p) {
         // The file holds 100 bytes; a reported size that is too large counts as a failed read,
         // not as a missing image.
         p.searchSizes[kOwnPath] = {0, 200};
       },
       1, cantOpen},
      {"image buffer not allocated", [](MemoryPlatform& p) { p.allocationLimit = 1; }, 1, cantOpen},
      {"file shorter than 4 bytes",
       [](MemoryPlatform& p) { p.files[kOwnPath] = std::string("\0\0\0", 3); }, 3, noImage},
      {"empty file", [](MemoryPlatform& p) { p.files[kOwnPath] = ""; }, 3, noImage},
      {"search reports size 0",
       [](MemoryPlatform& p) {
         p.searchSizes[kOwnPath] = {0, 0};
       },
       3, noImage},
      {"N + 4 beyond the file",
       [](MemoryPlatform& p) { p.files[kOwnPath] = LauncherFile(100, 97); }, 3, noImage},
      {"N near 4 GiB",
       [](MemoryPlatform& p) { p.files[kOwnPath] = LauncherFile(100, 0xFFFFFFFFu); }, 3, noImage},
  };
  for (const Failure& failure : failures) {
    MemoryPlatform::Calls().clear();
    platform = MemoryPlatform();
    platform.moduleName = kOwnPath;
    platform.files[kOwnPath] = LauncherFile(100, 20);
    failure.arrange(platform);
    EXPECT_EQ(Run(), failure.exitCode) << failure.what;
    EXPECT_EQ(platform.errors, failure.errors) << failure.what;
    EXPECT_TRUE(Calls().empty()) << failure.what;
    if (failure.exitCode == 2) {
      EXPECT_TRUE(platform.openedPaths.empty()) << failure.what;
      EXPECT_EQ(state->ring.Index(), 0) << "nothing may happen before binding: " << failure.what;
    }
  }
}

// With the ring's allocations refused, the launcher gets a null name part before state.path is
// filled, so the message ends in an empty path.
TEST_F(WindowedLauncherTest, FailedScratchStringIsReportedNotFollowed) {
  platform.files[kOwnPath] = LauncherFile(100, 20);
  state = std::make_unique<WindowedLauncherState>([](std::size_t) -> void* { return nullptr; },
                                                  std::free);
  EXPECT_EQ(RunWindowedLauncher(platform, *state), 1);
  EXPECT_EQ(platform.errors, "Can't open file \n");
  EXPECT_TRUE(Calls().empty());
}

}  // namespace
}  // namespace gxlaunch
