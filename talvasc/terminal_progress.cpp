/*
 * Keeps one status line current by returning to column one and overwriting it; shown_ carries the
 * visible length from one Show to the next Show or Clear.
 */
#include "talvasc/terminal_progress.h"

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace talvasc {

bool IsTerminal(std::FILE* stream) {
#if defined(_WIN32)
  return _isatty(_fileno(stream)) != 0;
#else
  return isatty(fileno(stream)) != 0;
#endif
}

void TerminalProgress::ProcedureDone(std::size_t index, std::size_t count,
                                     const std::string& name) {
  Show("[" + std::to_string(index + 1) + "/" + std::to_string(count) + "] " + name);
}

void TerminalProgress::Show(std::string line) {
  if (!show_) return;
  // Blanks over what a longer line left; no escape sequences, which old consoles print.
  const std::size_t width = line.size();
  // After "[9/10] LongName" (15 characters), "[10/10] Ab" (10) gets 5 blanks.
  if (line.size() < shown_) line.append(shown_ - line.size(), ' ');
  std::fprintf(out_, "\r%s", line.c_str());
  // No newline is written, so a buffered stream could hold the text back.
  std::fflush(out_);
  // Length before padding, since trailing blanks need no erasing later.
  shown_ = width;
}

void TerminalProgress::Clear() {
  if (!show_ || shown_ == 0) return;
  std::fprintf(out_, "\r%s\r", std::string(shown_, ' ').c_str());
  std::fflush(out_);
  shown_ = 0;
}

}  // namespace talvasc
