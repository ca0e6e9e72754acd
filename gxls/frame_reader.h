#pragma once
// The LSP base protocol on a byte stream: header lines ending in CR LF, an empty line, then
// Content-Length bytes of JSON. Bytes arrive in any pieces; whole messages come out.
#include <cstddef>
#include <string>

namespace gxls {

// A message larger than this is refused: no editor sends one, and it would take the memory.
constexpr std::size_t kLargestMessage = 64u << 20;
// Headers longer than this are refused: the stream has lost its framing.
constexpr std::size_t kLongestHeader = 8192;

class FrameReader {
 public:
  enum class Step { Message, NeedMore, Broken };

  void Feed(const char* bytes, std::size_t size) { pending_.append(bytes, size); }

  // The next whole message's body, NeedMore until one is in, or Broken with why: once broken
  // the stream stays broken, as nothing says where the next message begins.
  Step Next(std::string& body, std::string& problem);

 private:
  std::string pending_;
  std::size_t consumed_ = 0;  // bytes of pending_ already handed out
  bool broken_ = false;
  std::string brokenWhy_;
};

}  // namespace gxls
