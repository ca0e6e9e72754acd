/*
 * Joins request fields into one string and moves length-prefixed messages over a pipe. SplitFields
 * undoes JoinFields for a non-empty list whose fields do not contain the separator. Reading and
 * writing loop over partial transfers, so a message is either moved whole or the call returns
 * false.
 */
#include "tests/wine/gui/probe_protocol.h"

namespace gxui {

std::vector<std::string> SplitFields(const std::string& request) {
  // Starting with one field makes an empty request one empty field, and a trailing separator adds
  // an empty last field.
  std::vector<std::string> fields(1);
  for (char c : request) {
    if (c == kFieldSeparator) {
      fields.emplace_back();
    } else {
      fields.back().push_back(c);
    }
  }
  return fields;
}

std::string JoinFields(const std::vector<std::string>& fields) {
  std::string out;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i) out.push_back(kFieldSeparator);
    out += fields[i];
  }
  return out;
}

namespace {
bool WriteAll(HANDLE pipe, const char* data, DWORD size) {
  while (size > 0) {
    DWORD done = 0;
    // A transfer of zero bytes counts as failure; otherwise the loop would never end. ReadAll does
    // the same.
    if (!WriteFile(pipe, data, size, &done, nullptr) || done == 0) return false;
    data += done;
    size -= done;
  }
  return true;
}

bool ReadAll(HANDLE pipe, char* data, DWORD size) {
  while (size > 0) {
    DWORD done = 0;
    if (!ReadFile(pipe, data, size, &done, nullptr) || done == 0) return false;
    data += done;
    size -= done;
  }
  return true;
}
}  // namespace

bool WriteMessage(HANDLE pipe, const std::string& bytes) {
  DWORD size = static_cast<DWORD>(bytes.size());
  // Lowest byte first: a size of 300 (0x012C) is sent as 2C 01 00 00.
  unsigned char head[4] = {static_cast<unsigned char>(size), static_cast<unsigned char>(size >> 8),
                           static_cast<unsigned char>(size >> 16),
                           static_cast<unsigned char>(size >> 24)};
  return WriteAll(pipe, reinterpret_cast<const char*>(head), 4) &&
         WriteAll(pipe, bytes.data(), size);
}

bool ReadMessage(HANDLE pipe, std::string& bytes) {
  unsigned char head[4];
  if (!ReadAll(pipe, reinterpret_cast<char*>(head), 4)) return false;
  DWORD size = head[0] | (head[1] << 8) | (head[2] << 16) | (static_cast<DWORD>(head[3]) << 24);
  // Lengths above 64 MiB are refused before the buffer is allocated, since a damaged header could
  // ask for nearly 4 GiB.
  if (size > (64u << 20)) return false;
  bytes.assign(size, '\0');
  return size == 0 || ReadAll(pipe, &bytes[0], size);
}

}  // namespace gxui
