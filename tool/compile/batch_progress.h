#pragma once
// A compile with no window: no pauses, messages kept, each open tried at once.
#include <string>
#include <vector>

#include "tool/compile/compiler.h"

namespace morwick {

class BatchProgress : public CompileProgress {
 public:
  explicit BatchProgress(gx::FileSystem& files) : files_(files) {}

  void Started() override {}
  void ShowMonitoring(const std::string&) override {}
  void ProcessEvents() override {}
  void Wait(double) override {}
  void ShowMessage(const std::string& text) override { messages_.push_back(text); }
  // The attempts follow each other without a pause: the assembler has ended before its files
  // are read, so a wait would only slow the batch down.
  std::unique_ptr<gx::FileStream> OpenWithRetries(const std::string& path, gx::OpenMode mode,
                                                  int limit, double interval) override;
  // Without a user to ask, a missing assembler stays missing: its runs cannot start.
  void FindAssembler(std::string&) override {}
  void ProcedureDone(std::size_t, std::size_t, const std::string&) override {}
  void Finished(bool) override {}

  const std::vector<std::string>& Messages() const { return messages_; }

 private:
  gx::FileSystem& files_;
  std::vector<std::string> messages_;
};

}  // namespace morwick
