#pragma once
// gxls's side of the LSP conversation: one message in, the messages to send back out.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "basic/basic.h"
#include "gxls/workspace.h"
#include "runtime/component/exit_status.h"

namespace gxls {

using nlohmann::json;

class LanguageServer {
 public:
  // disk reads the files no editor has open: the includes, as the compiler reads them.
  explicit LanguageServer(gxbasic::SourceReader& disk) : workspace_(disk) {}

  // A message's body as it came: invalid JSON is answered with a parse error.
  std::vector<json> HandleText(const std::string& body);
  std::vector<json> Handle(const json& message);

  bool ExitRequested() const { return exitRequested_; }
  // 0 after shutdown then exit, 1 when exit came without shutdown.
  int ExitCode() const { return shutdown_ ? gx::kExitSuccess : gx::kExitGxlsWithoutShutdown; }

 private:
  std::vector<json> Request(const json& id, const std::string& method, const json& params);
  std::vector<json> Notification(const std::string& method, const json& params);
  json Answer(const std::string& method, const json& params);
  std::vector<json> Publish();

  Workspace workspace_;
  bool initialized_ = false;
  bool shutdown_ = false;
  bool exitRequested_ = false;
};

}  // namespace gxls
