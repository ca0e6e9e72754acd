/*
 * Converts file: URIs to absolute paths and back, byte by byte, so UTF-8 names pass through
 * unchanged. A decoded path begins with '/', which leaves the empty string free to mean failure.
 */
#include "gxls/uri.h"

namespace gxls {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool Unreserved(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~' || c == '/';
}

}  // namespace

std::string PathOfFileUri(const std::string& uri) {
  const std::string scheme = "file://";
  if (uri.compare(0, scheme.size(), scheme) != 0) return std::string();
  std::size_t at = scheme.size();
  // "file://localhost/path" and "file:///path" name the same file; other hosts are not ours.
  if (uri.compare(at, 9, "localhost") == 0) at += 9;
  // Also turns away hosts that merely begin with localhost, as the next byte must be the path's
  // slash.
  if (at >= uri.size() || uri[at] != '/') return std::string();
  std::string path;
  for (; at < uri.size(); ++at) {
    if (uri[at] != '%') {
      path += uri[at];
      continue;
    }
    if (at + 2 >= uri.size()) return std::string();
    int high = HexValue(uri[at + 1]), low = HexValue(uri[at + 2]);
    if (high < 0 || low < 0) return std::string();
    // "%20" gives 2 * 16 + 0 = 32, a space.
    char c = char(high * 16 + low);
    // A zero byte would cut the path short wherever it is used as a C string.
    if (c == '\0') return std::string();
    path += c;
    at += 2;
  }
  return path;
}

std::string FileUriOfPath(const std::string& path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  // Unsigned, so that c >> 4 stays within 0 to 15 as an index into kHex.
  for (unsigned char c : path) {
    if (Unreserved(c)) {
      uri += char(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri;
}

}  // namespace gxls
