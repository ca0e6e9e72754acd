/*
 * Feeds byte streams to FrameReader through one helper and compares the bodies that come out. Good
 * input must give the same messages for any piece size tried, and bad framing must give none and
 * report a break.
 */
#include "gxls/frame_reader.h"

#include <gtest/gtest.h>

#include <vector>

namespace gxls {
namespace {

// Every message body of input fed in pieces of `piece` bytes, and whether the stream broke.
std::vector<std::string> Bodies(const std::string& input, std::size_t piece, bool& broke) {
  FrameReader reader;
  std::vector<std::string> bodies;
  broke = false;
  // One piece may complete several messages, so Next is drained after each Feed.
  for (std::size_t at = 0; at < input.size() && !broke; at += piece) {
    reader.Feed(input.data() + at, std::min(piece, input.size() - at));
    std::string body, problem;
    FrameReader::Step step;
    while ((step = reader.Next(body, problem)) == FrameReader::Step::Message)
      bodies.push_back(body);
    broke = step == FrameReader::Step::Broken;
  }
  return bodies;
}

TEST(FrameReader, MessagesComeOutWholeHoweverTheBytesArrive) {
  const std::string input =
      "Content-Length: 2\r\n\r\n{}"
      "content-length:  5 \r\nContent-Type: application/vscode-jsonrpc; charset=utf-8\r\n\r\n[1,2]"
      "Content-Length: 0\r\n\r\n";
  // Single bytes split the headers and line ends at every place; 4096 takes the whole input at
  // once.
  for (std::size_t piece : {std::size_t(1), std::size_t(3), std::size_t(4096)}) {
    SCOPED_TRACE(piece);
    bool broke = false;
    EXPECT_EQ(Bodies(input, piece, broke), (std::vector<std::string>{"{}", "[1,2]", ""}));
    EXPECT_FALSE(broke);
  }
}

TEST(FrameReader, BrokenFramingIsReportedNotGuessed) {
  // 67108865 is 64 MiB plus one, the smallest length refused.
  const char* cases[] = {
      "Content-Length: x\r\n\r\n",
      "Content-Length: \r\n\r\n",
      "Content-Length: 99999999999999999999\r\n\r\n",
      "Content-Length: 67108865\r\n\r\n",
      "Content-Type: json\r\n\r\n{}",
      "no colon here\r\nContent-Length: 2\r\n\r\n{}",
  };
  for (const char* input : cases) {
    SCOPED_TRACE(input);
    bool broke = false;
    EXPECT_TRUE(Bodies(input, 4096, broke).empty());
    EXPECT_TRUE(broke);
  }
  bool broke = false;
  // These are 8202 bytes without an empty line: 8192 are still allowed after two pieces, and the
  // third breaks the limit.
  EXPECT_TRUE(Bodies(std::string(kLongestHeader + 10, 'a'), 4096, broke).empty());
  EXPECT_TRUE(broke);
}

}  // namespace
}  // namespace gxls
