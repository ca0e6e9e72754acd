#pragma once
// The channel between uidriver.exe and uiprobe.dll inside the target process: one named pipe per
// process, one length-prefixed request and one length-prefixed answer per connection.
#include <windows.h>

#include <string>
#include <vector>

namespace gxui {

// Fields of a request are separated by this byte, which no caption holds.
constexpr char kFieldSeparator = '\x1f';

inline std::string ProbePipeName(DWORD pid) {
  return "\\\\.\\pipe\\gx_uiprobe_" + std::to_string(pid);
}

std::vector<std::string> SplitFields(const std::string& request);
std::string JoinFields(const std::vector<std::string>& fields);

// A 4-byte little-endian length, then the bytes. False on a broken pipe.
bool WriteMessage(HANDLE pipe, const std::string& bytes);
bool ReadMessage(HANDLE pipe, std::string& bytes);

}  // namespace gxui
