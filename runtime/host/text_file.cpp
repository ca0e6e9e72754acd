/*
 * Converts text between bare "\n" in memory and CR LF on disk, normalising after a whole-file load
 * and expanding before ReplaceFileContents swaps the file.
 */
#include "runtime/host/text_file.h"

#include <cstdio>

#include "runtime/host/replace_file.h"

namespace gx {

std::string ToCrLf(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    // A "\r" already in the text is kept, so "a\r\n" would give "a\r\r\n"; pass text with bare
    // "\n" line ends.
    if (c == '\n') out.push_back('\r');
    out.push_back(c);
  }
  return out;
}

std::string ToLf(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out.push_back('\n');
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

std::optional<std::string> LoadTextFile(const std::string& hostPath) {
  std::FILE* file = std::fopen(hostPath.c_str(), "rb");
  if (!file) return std::nullopt;
  std::string bytes;
  char chunk[65536];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, got);
  // fread gives 0 at the end and on an error alike, so the stream is asked before fclose ends it.
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return std::nullopt;
  return ToLf(bytes);
}

bool SaveTextFileAtomically(const std::string& hostPath, const std::string& text) {
  return ReplaceFileContents(hostPath, ToCrLf(text)) == ReplaceOutcome::Replaced;
}

}  // namespace gx
