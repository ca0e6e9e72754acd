#pragma once
// talvasc's progress: one line "[k/n] NAME" (or why it waits) rewritten in place on a terminal,
// nothing otherwise.
#include <cstdio>
#include <string>

#include "tool/compile/batch_progress.h"

namespace talvasc {

class TerminalProgress : public morwick::BatchProgress {
 public:
  // show: stderr is a terminal and -q was not given.
  TerminalProgress(gx::FileSystem& files, bool show, std::FILE* out)
      : BatchProgress(files), show_(show), out_(out) {}

  void ProcedureDone(std::size_t index, std::size_t count, const std::string& name) override;
  // Puts line in place of the one shown.
  void Show(std::string line);
  // Clears the progress line, so that diagnostics start in the first column.
  void Clear();

 private:
  bool show_;
  std::FILE* out_;
  std::size_t shown_ = 0;  // length of the line on screen
};

// Whether the stream is a terminal (a console on Windows).
bool IsTerminal(std::FILE* stream);

}  // namespace talvasc
