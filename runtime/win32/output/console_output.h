#pragma once
// A console program's standard output: bytes as the program printed them, collected and written
// in large pieces, line by line when a person watches the console.
#include <string>
#include <string_view>

#include "runtime/win32/windows_api.h"

namespace gxwin {

class ConsoleOutput {
 public:
  explicit ConsoleOutput(HANDLE handle);
  ~ConsoleOutput();
  ConsoleOutput(const ConsoleOutput&) = delete;
  ConsoleOutput& operator=(const ConsoleOutput&) = delete;

  void Write(std::string_view bytes);
  // Everything collected so far reaches the handle.
  void Flush();
  bool HasPending() const { return !pending_.empty(); }

 private:
  HANDLE handle_;
  bool lineByLine_;
  std::string pending_;
};

// Writes a whole text to a handle, ignoring a closed or missing one.
void WriteAll(HANDLE handle, std::string_view bytes);

}  // namespace gxwin
