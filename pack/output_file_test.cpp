// gxpack's outputs against the files already there: inputs, links to them, directories, pipes,
// and a write that fails half way.
#include "pack/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "pack/gxpack_files.h"
#include "runtime/testing/file_size_limit.h"
#include "runtime/testing/temp_dir.h"

namespace gxpack {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder with sources, links to them, an empty directory and a pipe, plus a
// record of it all in before. A test runs a command and compares Contents() with that record,
// which catches changed bytes, replaced links and stray new files alike.
class GxpackOutputs : public ::testing::Test {
 protected:
  void SetUp() override {
    temp.Write("prog.gxb", "Print 1\n");
    temp.Write("launcher.exe", "MZ launcher");
    temp.Write("payload.bin", "payload");
    // Program data is made by gxpack itself, so every test here also relies on the image command
    // working.
    ASSERT_EQ(Run({"image", "n", P("payload.bin"), "-o", P("data.bin")}), 0) << err.str();
    fs::create_symlink(P("prog.gxb"), P("prog.link"));
    fs::create_hard_link(P("prog.gxb"), P("prog.hard"));
    fs::create_symlink(P("launcher.exe"), P("launcher.link"));
    fs::create_hard_link(P("data.bin"), P("data.hard"));
    fs::create_symlink(P("payload.bin"), P("payload.link"));
    fs::create_directory(P("empty"));
    ASSERT_EQ(mkfifo(P("fifo").c_str(), 0600), 0);
    // Taken last, once all the links, the directory and the pipe exist; anything added later needs
    // a new record.
    before = Contents();
  }
  std::string P(const std::string& name) { return temp / name; }
  int Run(const std::vector<std::string>& args) {
    out.str("");
    err.str("");
    return RunGxpack(args, out, err);
  }
  // Every regular file's bytes and what every link points to.
  std::map<std::string, std::string> Contents() {
    std::map<std::string, std::string> all;
    for (const fs::directory_entry& entry : fs::directory_iterator(temp.Path())) {
      const std::string name = entry.path().filename().string();
      // Links are asked about first, because is_regular_file follows them: a link to a file would
      // otherwise be recorded as its target's bytes, and its replacement by a plain copy would go
      // unseen. The pipe falls to the last branch and is never opened, which could block.
      if (entry.is_symlink())
        all[name] = "-> " + fs::read_symlink(entry.path()).string();
      else if (entry.is_regular_file())
        all[name] = temp.Read(name);
      else
        all[name] = entry.is_directory() ? "(directory)" : "(other)";
    }
    return all;
  }

  gx::TestTempDir temp{"gxpack_outputs"};
  std::ostringstream out, err;
  std::map<std::string, std::string> before;
};

// Names the same file in several ways: the same path, a symbolic link, a hard link and a path with
// "/./" in it. Comparing path texts would catch the first alone. The link is sometimes the output
// and sometimes the input, so both sides have to be resolved.
TEST_F(GxpackOutputs, AnOutputThatIsAnInputIsRefusedAndNothingChanges) {
  const std::string prog = P("prog.gxb"), launcher = P("launcher.exe"), data = P("data.bin");
  const std::vector<std::vector<std::string>> cases = {
      {"compile", prog, "-o", prog},
      {"compile", prog, "-o", P("prog.link")},
      {"compile", prog, "-o", P("prog.hard")},
      {"compile", prog, "-o", temp.Path() + "/./prog.gxb"},
      {"build", prog, "--launcher", launcher, "-o", prog},
      {"build", prog, "--launcher", launcher, "-o", P("launcher.link")},
      {"build", prog, "--launcher", P("launcher.link"), "-o", launcher},
      {"pack", launcher, data, "-o", data},
      {"pack", launcher, data, "-o", P("data.hard")},
      {"pack", launcher, data, "-o", launcher},
      {"image", "n", P("payload.bin"), "-o", P("payload.link")},
  };
  for (const auto& args : cases) {
    // Relies on the output being the last word of each case; a new case must keep that order.
    const std::string& output = args.back();
    EXPECT_EQ(Run(args), 2) << args[0] << " -o " << output;
    EXPECT_NE(err.str().find("gxpack: refusing to write " + output + ": it is the input "),
              std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find("; nothing written"), std::string::npos) << err.str();
    // Compared inside the loop, so damage is reported with the case that did it.
    EXPECT_EQ(Contents(), before) << args[0] << " -o " << output;
  }
}

TEST_F(GxpackOutputs, ADirectoryOrPipeAsOutputIsLeftAlone) {
  for (const std::string& output : {P("empty"), P("fifo"), temp.Path()}) {
    EXPECT_EQ(Run({"compile", P("prog.gxb"), "-o", output}), 2) << output;
    // The whole message is compared, so a second line of error text would fail the test too.
    EXPECT_EQ(err.str(), "gxpack: cannot write " + output +
                             ": it is a directory, device or pipe; nothing written\n");
    EXPECT_EQ(Run({"pack", P("launcher.exe"), P("data.bin"), "-o", output}), 2) << output;
    EXPECT_EQ(Contents(), before) << output;
  }
}

// Opening a pipe for reading normally waits for a writer, and none ever comes here, so a command
// that waited would hang the test instead of failing it.
TEST_F(GxpackOutputs, APipeAsInputIsRefusedWithoutWaitingForAWriter) {
  const std::vector<std::vector<std::string>> cases = {
      {"inspect", P("fifo")},
      {"pack", P("fifo"), P("data.bin"), "-o", P("out")},
      {"pack", P("launcher.exe"), P("fifo"), "-o", P("out")},
      {"image", "n", P("fifo"), "-o", P("out")},
      {"compile", P("fifo"), "-o", P("out")},
      {"build", P("prog.gxb"), "--launcher", P("fifo"), "-o", P("out")},
  };
  for (const auto& args : cases) {
    // Asks just for a failure, not for a certain exit code; the message below shows that reading
    // was what failed.
    EXPECT_NE(Run(args), 0) << args[0];
    EXPECT_NE(err.str().find("cannot read"), std::string::npos) << err.str();
  }
  EXPECT_EQ(Contents(), before);
}

TEST_F(GxpackOutputs, AFailedWriteLeavesTheOldOutputWhole) {
  temp.Write("out.exe", "old");
  // Recorded again because out.exe was added after SetUp.
  before = Contents();
  {
    // The launcher alone has 11 bytes, so a limit of 4 stops the write part way. The inner block
    // ends the limit's lifetime before the results are checked.
    gx::FileSizeLimit limit(4);
    EXPECT_EQ(Run({"pack", P("launcher.exe"), P("data.bin"), "-o", P("out.exe")}), 2);
  }
  EXPECT_EQ(err.str(), "gxpack: cannot write " + P("out.exe") + "\n");
  EXPECT_EQ(Contents(), before);  // no temporary file left beside it either
}

TEST_F(GxpackOutputs, ALinkAsOutputReplacesTheFileItNamesAndStaysALink) {
  temp.Write("old.exe", "old");
  fs::create_symlink(P("old.exe"), P("out.link"));
  // An uncommon mode, so that it is unlikely to match the default of a newly created file; chmod
  // sets it exactly, whatever the umask.
  const mode_t mode = 0751;
  chmod(P("old.exe").c_str(), mode);
  ASSERT_EQ(Run({"pack", P("launcher.exe"), P("data.bin"), "-o", P("out.link")}), 0) << err.str();
  EXPECT_TRUE(fs::is_symlink(P("out.link")));
  // The first 11 bytes are the launcher's text, which shows that the new image arrived in the file
  // behind the link.
  EXPECT_EQ(temp.Read("old.exe").substr(0, 11), "MZ launcher");
  struct stat info;
  ASSERT_EQ(stat(P("old.exe").c_str(), &info), 0);
  // The mask drops the file-type bits that stat puts in the same field.
  EXPECT_EQ(info.st_mode & 07777, mode);
}

}  // namespace
}  // namespace gxpack
