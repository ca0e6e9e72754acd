// The compile with things going wrong around it: a missing, crashing, hanging or flooding
// assembler, a read-only or full source directory, a source another process holds. Each time
// the user gets a clear message or failed summary, the source stays byte for byte as it was, and
// nothing is written outside the source directory.
#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "runtime/host/process_runner.h"
#include "runtime/host/text_file.h"
#include "runtime/testing/file_size_limit.h"
#include "tool/testing/tool_compile_fixture.h"

namespace morwick {
namespace {

namespace fs = std::filesystem;

const std::string kAdd =
    "FUNCTION add a b\n"
    "    mov eax, a\n"
    "    add eax, b\n"
    "END FUNCTION\n";
const std::string kFailedSummary = "  ERROR WHILE COMPILING\n";

// Every file under a directory but one subtree, with its size and time of change.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> FilesOutside(
    const fs::path& top, const fs::path& excluded) {
  std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> files;
  for (auto it = fs::recursive_directory_iterator(top); it != fs::recursive_directory_iterator();
       ++it) {
    if (it->path() == excluded) {
      it.disable_recursion_pending();
      continue;
    }
    std::uintmax_t size = it->is_regular_file() ? it->file_size() : 0;
    files[it->path().string()] = {size, it->last_write_time()};
  }
  return files;
}

// The source directory is a subdirectory; the assemblers stand beside it in "tools".
class CompileFaults : public ToolCompileFixture {
 protected:
  void SetUp() override {
    ToolCompileFixture::SetUp();
    UseDirectoryWithBlank();
    fs::create_directory(root_ + "/tools");
  }
  void TearDown() override {
    // The tool ends before its folders go.
    tool.reset();
    if (mounted_) umount2(dir_.c_str(), MNT_DETACH);
    ToolCompileFixture::TearDown();
  }

  // The source directory on its own small file system, in a mount namespace of this process so
  // that nothing stays mounted however the test ends. False without the right to mount.
  bool MountSmallVolume(const char* options) {
    mounted_ = unshare(CLONE_NEWNS) == 0 &&
               mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
               mount("tmpfs", dir_.c_str(), "tmpfs", 0, options) == 0;
    return mounted_;
  }

  // A shell script as the assembler; it answers the version question like NASM 2.
  void UseAssembler(const std::string& name, const std::string& body) {
    std::string path = root_ + "/tools/" + name;
    std::ofstream(path) << "#!/bin/sh\n"
                           "if [ \"$1\" = -v ]; then echo 'NASM version 2.16.01'; exit 0; fi\n"
                        << body;
    fs::permissions(path, fs::perms::owner_all);
    nasmPath = Win(path);
  }

  // The user opened the source from disk, so saving it writes the same bytes; arrange runs
  // once it is open.
  void CompileSourceOnDisk(const std::function<void()>& arrange = {}) {
    WriteHost("src.Talvas", gx::ToCrLf(kAdd));
    Compile(kAdd, [&] {
      if (arrange) arrange();
      outsideBefore_ = FilesOutside(root_, dir_);
    });
  }

  void ExpectSourceKeptAndNothingWrittenOutside() {
    EXPECT_EQ(ReadHost("src.Talvas"), gx::ToCrLf(kAdd));
    EXPECT_EQ(FilesOutside(root_, dir_), outsideBefore_);
  }

  bool Failed() {
    const std::string monitor = Monitoring();
    return CompileFailed() && monitor.size() >= kFailedSummary.size() &&
           monitor.compare(monitor.size() - kFailedSummary.size(), kFailedSummary.size(),
                           kFailedSummary) == 0;
  }

  std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> outsideBefore_;
  bool mounted_ = false;
};

TEST_F(CompileFaults, MissingAssemblerIsSearchedForThenTheToolStops) {
  nasmPath = Win(root_ + "/tools/nasm");
  EXPECT_THROW(CompileSourceOnDisk([&] {
                 for (int i = 0; i < 4; ++i) Runtime().CancelOpenDialog();
               }),
               gx::ProgramEnded);
  ASSERT_FALSE(Runtime().Messages().empty());
  EXPECT_EQ(Runtime().Messages().back(), "5 trials to find NASMW.EXE\n\nYou are stumped I Stop");
  EXPECT_TRUE(Runtime().ProgramRuns().empty());
  ExpectSourceKeptAndNothingWrittenOutside();
}

TEST_F(CompileFaults, CrashingAssemblerFailsTheCompile) {
  UseAssembler("crash", "kill -SEGV $$\n");
  CompileSourceOnDisk();
  EXPECT_EQ(CompileMessages(),
            std::vector<std::string>{"Cannot Open File " + TalvasDir() + "add.$$$"});
  EXPECT_TRUE(Failed());
  EXPECT_NE(IncludeText().find("' ERROR : add.bin not FOUND in "), std::string::npos);
  ExpectSourceKeptAndNothingWrittenOutside();
}

TEST_F(CompileFaults, HangingAssemblerIsStoppedAndFailsTheCompile) {
  UseAssembler("hang", "exec sleep 600\n");
  // The real process and its real end, only with a shorter limit than the tool's minute.
  Runtime().SetProgramRunner([](const std::string&, const std::vector<std::string>& arguments) {
    return gx::RunHostProgram(arguments, 0.3);
  });
  CompileSourceOnDisk();
  EXPECT_NE(Monitoring().find(" *** ASSEMBLER TIMED OUT : ADD.ASM"), std::string::npos);
  EXPECT_TRUE(Failed());
  EXPECT_FALSE(HostExists("add.bin"));
  ExpectSourceKeptAndNothingWrittenOutside();
}

TEST_F(CompileFaults, FloodedErrorFileIsShownInPart) {
  UseAssembler("flood",
               "for last; do :; done\n"  // the error file comes last, as -Z<file>
               "head -c 100000000 /dev/zero | tr '\\0' E > \"${last#-Z}\"\n"
               "exit 1\n");
  CompileSourceOnDisk();
  EXPECT_TRUE(Failed());
  const std::string outputs = Outputs();
  EXPECT_LT(outputs.size(), 1000000u);
  EXPECT_NE(outputs.find(" *** COMPILED  ERROR   : ADD.ASM"), std::string::npos);
  EXPECT_NE(outputs.find(" MORE BYTES NOT SHOWN\n---- End Compilation Errors\n"),
            std::string::npos);
  ExpectSourceKeptAndNothingWrittenOutside();
}

TEST_F(CompileFaults, SourceHeldByAnotherProcessIsNotChangedUnderIt) {
  int ready[2], release[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(release), 0);
  pid_t holder = -1;
  CompileSourceOnDisk([&] {
    holder = fork();
    if (holder == 0) {
      // Holds the source open and locked until the test lets go.
      int fd = open(HostFile("src.Talvas").c_str(), O_RDONLY);
      char byte = fd >= 0 && flock(fd, LOCK_EX) == 0 ? 'r' : 'x';
      if (write(ready[1], &byte, 1) != 1) _exit(2);
      if (read(release[0], &byte, 1) < 0) _exit(2);
      _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'r');
  });
  char go = 'g';
  EXPECT_EQ(write(release[1], &go, 1), 1);
  int status = 0;
  waitpid(holder, &status, 0);
  for (int fd : {ready[0], ready[1], release[0], release[1]}) close(fd);
  EXPECT_FALSE(CompileFailed()) << EditorAfterCompile();
  EXPECT_TRUE(CompileMessages().empty());
  ExpectSourceKeptAndNothingWrittenOutside();
}

TEST_F(CompileFaults, ReadOnlySourceDirectoryStopsTheCompileBeforeAnyOutput) {
  bool mounted = MountSmallVolume("size=1m");
  CompileSourceOnDisk([&] {
    if (mounted) {
      ASSERT_EQ(mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    } else {
      fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
      if (access(dir_.c_str(), W_OK) == 0) GTEST_SKIP() << "no way to make a directory read-only";
    }
  });
  if (!mounted) fs::permissions(dir_, fs::perms::owner_all);
  EXPECT_EQ(CompileMessages(),
            std::vector<std::string>{"Cannot Open File " + TalvasDir() + "src.Talvas"});
  EXPECT_TRUE(Runtime().ProgramRuns().empty());
  EXPECT_FALSE(HostExists("out.Inc"));
  ExpectSourceKeptAndNothingWrittenOutside();
}

// Fills a file system so that only about room bytes are left.
void FillVolume(const std::string& dir, std::uintmax_t room) {
  std::uintmax_t free = fs::space(dir).available;
  if (free > room)
    std::ofstream(dir + "/filler", std::ios::binary) << std::string(free - room, 'f');
}

TEST_F(CompileFaults, FullDiskStopsTheCompileAndKeepsTheSource) {
  // On a volume: no room at all. Without one, a file-size limit below the source's size.
  bool mounted = MountSmallVolume("size=64k");
  std::unique_ptr<gx::FileSizeLimit> limit;
  UseAssembler("nasm", "exec nasm \"$@\"\n");
  CompileSourceOnDisk([&] {
    if (mounted)
      FillVolume(dir_, 0);
    else
      limit = std::make_unique<gx::FileSizeLimit>(16);
  });
  limit.reset();
  EXPECT_EQ(CompileMessages(),
            std::vector<std::string>{"Cannot Open File " + TalvasDir() + "src.Talvas"});
  EXPECT_TRUE(Runtime().ProgramRuns().empty());
  ExpectSourceKeptAndNothingWrittenOutside();
}

TEST_F(CompileFaults, DiskFullDuringTheOutputsFailsTheCompile) {
  if (!MountSmallVolume("size=64k")) GTEST_SKIP() << "no right to mount a small volume";
  UseAssembler("nasm", "exec nasm \"$@\"\n");
  // Room for the source's save and little more: the outputs run out of space.
  CompileSourceOnDisk([&] { FillVolume(dir_, 4096); });
  const std::string monitor = Monitoring();
  EXPECT_EQ(monitor.find("OK   FINISHED"), std::string::npos) << monitor;
  EXPECT_NE(monitor.find(" *** BIN FILE NOT FOUND: ADD.BIN"), std::string::npos) << monitor;
  EXPECT_EQ(CompileMessages(),
            std::vector<std::string>{"Cannot Open File " + TalvasDir() + "out.Inc"});
  ExpectSourceKeptAndNothingWrittenOutside();
}

TEST_F(CompileFaults, CutNasmSourceIsNeitherKeptNorAssembled) {
  UseAssembler("nasm", "exec nasm \"$@\"\n");
  // Enough for the source, too little for the generated NASM text.
  std::unique_ptr<gx::FileSizeLimit> limit;
  CompileSourceOnDisk(
      [&] { limit = std::make_unique<gx::FileSizeLimit>(gx::ToCrLf(kAdd).size() + 8); });
  limit.reset();
  // The include does not fit either; either way the compile has failed.
  EXPECT_TRUE(CompileFailed());
  const std::string monitor = Monitoring();
  EXPECT_EQ(monitor.find("OK   FINISHED"), std::string::npos);
  EXPECT_NE(monitor.find(" *** ASM NOT WRITTEN : ADD.ASM  in  " + TalvasDir()), std::string::npos);
  EXPECT_FALSE(HostExists("add.asm"));
  EXPECT_TRUE(Runtime().ProgramRuns().empty());
  ExpectSourceKeptAndNothingWrittenOutside();
}

}  // namespace
}  // namespace morwick
