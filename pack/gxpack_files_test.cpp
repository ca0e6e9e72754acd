/*
 * Drives gxpack through RunGxpack, as its main function does, on real files in a temporary folder.
 * The tests write inputs, run a command, then check the exit code, the messages and the bytes on
 * disk. Packed files are compared with literal trailer bytes, so packing and inspecting cannot
 * agree on a wrong layout unnoticed.
 */
#include "pack/gxpack_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "runtime/testing/temp_dir.h"

namespace gxpack {
namespace {

class GxpackTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) { return temp / name; }
  int Run(const std::vector<std::string>& args) {
    // Both streams are emptied first, so a test sees the text of its latest command alone.
    out.str("");
    err.str("");
    return RunGxpack(args, out, err);
  }

  // Must stay above dir, whose initializer calls temp.Path(); members are initialized in the order
  // they are declared.
  gx::TestTempDir temp{"gxpack_test"};
  std::string dir = temp.Path();
  std::ostringstream out, err;
};

TEST_F(GxpackTest, PackAppendsDataAndTrailer) {
  std::string launcher(5152, 'L');
  std::string data(26117, 'D');
  data[0] = 'G';
  WriteWholeFile(Path("launcher.exe"), launcher);
  WriteWholeFile(Path("data.bin"), data);
  ASSERT_EQ(Run({"pack", Path("launcher.exe"), Path("data.bin"), "-o", Path("out.exe")}), 0)
      << err.str();
  std::string packed;
  ASSERT_TRUE(ReadWholeFile(Path("out.exe"), packed));
  // 5152 bytes of launcher + 26117 of data + 4 of trailer.
  EXPECT_EQ(packed.size(), 31273u);
  EXPECT_EQ(packed.substr(0, 5152), launcher);
  EXPECT_EQ(packed.substr(5152, 26117), data);
  // The length 4 is given because the zero bytes would otherwise end the literal early. 0x6605 is
  // 26117.
  EXPECT_EQ(packed.substr(31269), std::string("\x05\x66\x00\x00", 4));

  // The data is filler, yet the exit code is 0: it tells that the trailer fits, not that the data
  // can be read as program data.
  ASSERT_EQ(Run({"inspect", Path("out.exe")}), 0) << err.str();
  EXPECT_NE(out.str().find("N: 26117\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("program data at: 5152\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("trailer fits: yes\n"), std::string::npos) << out.str();
}

// N = 0 is a valid length, so empty data is packed rather than refused, and the result is the
// launcher plus four zero bytes.
TEST_F(GxpackTest, EmptyDataGivesAZeroTrailer) {
  WriteWholeFile(Path("launcher.exe"), "MZ");
  WriteWholeFile(Path("empty.bin"), "");
  ASSERT_EQ(Run({"pack", Path("launcher.exe"), Path("empty.bin"), "-o", Path("out.exe")}), 0);
  std::string packed;
  ReadWholeFile(Path("out.exe"), packed);
  EXPECT_EQ(packed, std::string("MZ\0\0\0\0", 6));
}

TEST_F(GxpackTest, InspectTellsWhenTheTrailerDoesNotFit) {
  // Three bytes cannot hold a trailer, so this takes the path that prints no N.
  WriteWholeFile(Path("short.exe"), "abc");
  EXPECT_EQ(Run({"inspect", Path("short.exe")}), 1);
  EXPECT_NE(out.str().find("trailer fits: no"), std::string::npos);
  // One byte short of fitting: N = 5 needs 5 + 4 = 9 bytes and the file has 8.
  WriteWholeFile(Path("long.exe"), std::string("xxxx\x05\x00\x00\x00", 8));
  EXPECT_EQ(Run({"inspect", Path("long.exe")}), 1);
  EXPECT_NE(out.str().find("N: 5\n"), std::string::npos);
  EXPECT_NE(out.str().find("trailer fits: no"), std::string::npos);
}

TEST_F(GxpackTest, BadArgumentsAndUnreadableFilesExitWith2) {
  WriteWholeFile(Path("a"), "a");
  std::vector<std::vector<std::string>> cases = {
      {},
      {"frobnicate"},
      {"pack", Path("a"), Path("a")},
      {"pack", Path("a"), "-o", Path("out")},
      {"pack", Path("a"), Path("a"), "-o"},
      {"pack", Path("missing"), Path("a"), "-o", Path("out")},
      {"pack", Path("a"), Path("missing"), "-o", Path("out")},
      {"pack", Path("a"), Path("a"), "-o", Path("no/such/dir/out")},
      {"inspect"},
      {"inspect", Path("missing")},
      {"inspect", Path("a"), Path("a")},
      // Only regular files are read: a directory made the stream throw, a device never ends.
      {"pack", dir, Path("a"), "-o", Path("out")},
      {"pack", Path("a"), dir, "-o", Path("out")},
      {"pack", Path("a"), "/dev/zero", "-o", Path("out")},
      {"pack", Path("a"), Path("a"), "-o", dir},
      {"inspect", dir},
      {"inspect", "/dev/zero"},
      {"image", "n", dir, "-o", Path("out")},
      {"image", "n", "/dev/zero", "-o", Path("out")},
      {"image", "n", "-o", Path("no/such/dir/out")},
  };
  for (const auto& args : cases) {
    std::string joined;
    for (const auto& a : args) joined += a + " ";
    // The joined words name the failing case, since the cases share this one line.
    EXPECT_EQ(Run(args), 2) << joined;
    EXPECT_NE(err.str().find("gxpack: "), std::string::npos) << joined;
  }
  // Checked once after the loop: the cases share the name "out", so a file left by any of them
  // would show here.
  EXPECT_FALSE(std::filesystem::exists(Path("out")));
}

}  // namespace
}  // namespace gxpack
