/*
 * Tests making and describing program data by calling the two functions directly, without
 * RunGxpack in between. Files written by ImageCommand are compared with what gx::WriteProgramData
 * gives for the same name and payload, so the tests fix how the command uses the format, not the
 * format's bytes. Descriptions are checked for the phrases that matter rather than as whole texts.
 */
#include "pack/image_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/image/program_data.h"
#include "runtime/testing/temp_dir.h"

namespace gxpack {
namespace {

class ImageCommandTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) { return temp / name; }
  // Reads with a plain stream, apart from the reading code the command uses. A file that cannot be
  // opened gives an empty string, which fails the comparisons below.
  std::string Read(const std::string& name) {
    std::ifstream in(Path(name), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  std::string Describe(const std::string& data) {
    std::ostringstream out;
    DescribeProgramData(data, out);
    return out.str();
  }

  gx::TestTempDir temp{"gxpack_image_test"};
  std::string dir = temp.Path();
};

TEST_F(ImageCommandTest, WritesProgramDataWithAndWithoutPayload) {
  std::ostringstream err;
  ASSERT_EQ(ImageCommand({"morwick", "-o", Path("morwick.data")}, err), 0);
  EXPECT_EQ(Read("morwick.data"), gx::WriteProgramData({"morwick", ""}));

  // Holds a zero byte and 0xFF to show that the payload is carried as raw bytes; the length 11
  // keeps the literal from ending at the zero.
  std::string payload("res\0ources\xff", 11);
  // The unnamed stream closes at the end of this statement, so the bytes are on disk before the
  // command reads them.
  std::ofstream(Path("payload.bin"), std::ios::binary) << payload;
  // Here -o comes before the name and payload, as its place among the words is free.
  ASSERT_EQ(ImageCommand({"-o", Path("tool.data"), "tool", Path("payload.bin")}, err), 0);
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(Read("tool.data"), gx::WriteProgramData({"tool", payload}));
}

TEST_F(ImageCommandTest, RefusesBadArguments) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
  } cases[] = {
      {{}, 2},
      {{"morwick"}, 2},             // no output
      {{"-o", Path("x.data")}, 2},  // no name
      {{"morwick", "-o"}, 2},       // -o without a file
      {{"a", "b", "c", "-o", Path("x.data")}, 2},
      {{"", "-o", Path("x.data")}, 2},  // empty name
      {{"morwick", Path("missing.bin"), "-o", Path("x.data")}, 2},
      {{"morwick", "-o", Path("no/such/dir/x.data")}, 2},
      {{"morwick", dir, "-o", Path("x.data")}, 2},          // a directory is no payload
      {{"morwick", "/dev/zero", "-o", Path("x.data")}, 2},  // nor is a device without end
      {{"morwick", "-o", dir}, 2},
  };
  for (const Case& c : cases) {
    std::ostringstream err;
    EXPECT_EQ(ImageCommand(c.args, err), c.exitCode) << ::testing::PrintToString(c.args);
    EXPECT_NE(err.str().find("gxpack"), std::string::npos) << ::testing::PrintToString(c.args);
  }
  // Most cases name x.data as the output, so one look after the loop shows that no refusal left a
  // file.
  EXPECT_FALSE(std::filesystem::exists(Path("x.data")));
}

TEST_F(ImageCommandTest, DescribesFieldsAndWhetherTheCrcHolds) {
  std::string good = gx::WriteProgramData({"morwick", "abc"});
  std::string described = Describe(good);
  EXPECT_NE(described.find("program name: morwick\n"), std::string::npos) << described;
  EXPECT_NE(described.find("payload: 3 bytes\n"), std::string::npos) << described;
  EXPECT_NE(described.find("(holds)"), std::string::npos) << described;

  std::string bad = good;
  // Flipping one bit is sure to change the byte while the size stays the same, so the fields can
  // still be read and just the CRC disagrees.
  bad.back() = static_cast<char>(bad.back() ^ 1);
  described = Describe(bad);
  EXPECT_NE(described.find("program name: morwick\n"), std::string::npos) << described;
  EXPECT_NE(described.find("does not hold"), std::string::npos) << described;

  // Bytes that are not program data take the early return, which prints the reason and no fields.
  EXPECT_NE(Describe("MZ garbage").find("program data: none"), std::string::npos);
}

}  // namespace
}  // namespace gxpack
