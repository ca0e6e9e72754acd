#include "runtime/win32/output/console_output.h"

namespace gxwin {
namespace {

// Past this a pipe or file gets the collected bytes even without a line end.
constexpr std::size_t kFlushBytes = 16384;

}  // namespace

void WriteAll(HANDLE handle, std::string_view bytes) {
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return;
  while (!bytes.empty()) {
    DWORD piece = bytes.size() > 0x10000000 ? 0x10000000 : static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    if (!WriteFile(handle, bytes.data(), piece, &written, nullptr) || written == 0) return;
    bytes.remove_prefix(written);
  }
}

ConsoleOutput::ConsoleOutput(HANDLE handle) : handle_(handle) {
  // A pipe or a file is read once the program ends; a console is read while it runs.
  DWORD mode = 0;
  lineByLine_ = GetConsoleMode(handle, &mode) != 0;
}

ConsoleOutput::~ConsoleOutput() { Flush(); }

void ConsoleOutput::Write(std::string_view bytes) {
  pending_.append(bytes.data(), bytes.size());
  if (pending_.size() >= kFlushBytes ||
      (lineByLine_ && bytes.find('\n') != std::string_view::npos)) {
    Flush();
  }
}

void ConsoleOutput::Flush() {
  WriteAll(handle_, pending_);
  pending_.clear();
}

}  // namespace gxwin
