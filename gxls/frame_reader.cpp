/*
 * Cuts a byte stream into messages by their Content-Length headers. Feed appends to a buffer and
 * Next takes at most one message from it, so the caller repeats Next until it stops returning
 * Message.
 */
#include "gxls/frame_reader.h"

#include <cctype>

namespace gxls {
namespace {

bool StartsWithNoCase(const std::string& text, std::size_t at, const char* prefix) {
  for (std::size_t i = 0; prefix[i]; ++i) {
    if (at + i >= text.size()) return false;
    if (std::tolower(static_cast<unsigned char>(text[at + i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

FrameReader::Step FrameReader::Next(std::string& body, std::string& problem) {
  if (broken_) {
    problem = brokenWhy_;
    return Step::Broken;
  }
  auto fail = [&](const std::string& why) {
    broken_ = true;
    brokenWhy_ = why;
    problem = why;
    return Step::Broken;
  };
  const std::size_t headerEnd = pending_.find("\r\n\r\n", consumed_);
  if (headerEnd == std::string::npos) {
    // Checked while the header is still incomplete, so a stream without an empty line is given up
    // instead of being buffered on and on.
    if (pending_.size() - consumed_ > kLongestHeader) return fail("header too long");
    return Step::NeedMore;
  }
  if (headerEnd - consumed_ > kLongestHeader) return fail("header too long");

  bool haveLength = false;
  std::size_t length = 0;
  for (std::size_t line = consumed_; line < headerEnd;) {
    std::size_t lineEnd = pending_.find("\r\n", line);
    if (lineEnd == std::string::npos || lineEnd > headerEnd) lineEnd = headerEnd;
    if (StartsWithNoCase(pending_, line, "content-length:")) {
      // 15 is the length of "content-length:".
      std::size_t at = line + 15;
      while (at < lineEnd && (pending_[at] == ' ' || pending_[at] == '\t')) ++at;
      if (at == lineEnd) return fail("Content-Length without a number");
      length = 0;
      for (; at < lineEnd && std::isdigit(static_cast<unsigned char>(pending_[at])); ++at) {
        length = length * 10 + std::size_t(pending_[at] - '0');
        // Tested after each digit, so length cannot overflow however many digits follow.
        if (length > kLargestMessage) return fail("message larger than 64 MiB");
      }
      while (at < lineEnd && (pending_[at] == ' ' || pending_[at] == '\t')) ++at;
      if (at != lineEnd) return fail("Content-Length is not a number");
      haveLength = true;
    } else if (pending_.find(':', line) >= lineEnd) {
      return fail("header line without ':'");
    }
    line = lineEnd + 2;
  }
  if (!haveLength) return fail("header without Content-Length");

  const std::size_t bodyStart = headerEnd + 4;
  // consumed_ is left alone here, so the next call parses the same header again with more bytes
  // behind it.
  if (pending_.size() - bodyStart < length) return Step::NeedMore;
  body.assign(pending_, bodyStart, length);
  consumed_ = bodyStart + length;
  // Drop what was handed out once it is most of the buffer, so the buffer stays small.
  if (consumed_ > pending_.size() / 2) {
    // At this point fewer bytes are moved than dropped, which keeps the cost of erasing in
    // proportion to the input.
    pending_.erase(0, consumed_);
    consumed_ = 0;
  }
  return Step::Message;
}

}  // namespace gxls
