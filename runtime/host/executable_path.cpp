/*
 * Asks the system for the running program's path and returns an empty string when the call fails
 * or the path fills the buffer.
 */
#include "runtime/host/executable_path.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace gx {

std::string ThisExecutablePath() {
#if defined(_WIN32)
  char path[MAX_PATH] = {0};
  const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  return length > 0 && length < sizeof path ? std::string(path, length) : std::string();
#else
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  // readlink adds no terminating zero and cuts a long path silently, so a full buffer is treated
  // as a failure.
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path) return "";
  std::string windowsPath = "Z:" + std::string(path, static_cast<std::size_t>(length));
  for (char& c : windowsPath) {
    if (c == '/') c = '\\';
  }
  return windowsPath;
#endif
}

}  // namespace gx
