/*
 * Answers an editor's JSON-RPC messages. HandleText parses the text, and Handle checks the
 * envelope and passes messages with an id to Request and those without to Notification. A request
 * gets one response, made from the workspace's facts; a document notification changes the
 * workspace, has it analyzed and returns fresh diagnostics. initialize must come first, and after
 * shutdown only exit still has an effect. Wrong parameters travel as exceptions up to Handle.
 */
#include "gxls/language_server.h"

#include "gxls/answers.h"
#include "gxls/text_position.h"
#include "gxls/uri.h"

namespace gxls {
namespace {

// JSON-RPC and LSP error codes.
constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
constexpr int kInvalidParams = -32602;
constexpr int kServerNotInitialized = -32002;

// LSP's number for sending the full text on each change. The didChange handler relies on it: it
// stores the text of a change as the whole document, which would be wrong for partial edits.
constexpr int kFullTextSync = 1;

json ErrorResponse(const json& id, int code, const std::string& message) {
  return json{{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}};
}

// The result is moved in, not copied: an outline of a large program is a large tree.
json Response(const json& id, json result) {
  json response = json::object();
  response["jsonrpc"] = "2.0";
  response["id"] = id;
  response["result"] = std::move(result);
  return response;
}

// Returning a braced list would copy the message, because the elements of an initializer list are
// const.
std::vector<json> One(json message) {
  std::vector<json> messages;
  messages.push_back(std::move(message));
  return messages;
}

// A request's parameters that are not what the method takes.
struct BadParams {
  std::string why;
};

std::string DocumentPath(const json& params) {
  const json& document = params.at("textDocument");
  std::string path = PathOfFileUri(document.at("uri").get<std::string>());
  if (path.empty()) throw BadParams{"textDocument.uri is no file: URI"};
  return path;
}

// A missing or mistyped field throws a json exception from at or get, and a negative number throws
// BadParams; Handle turns both into the same error code.
int Field(const json& params, const char* name) {
  int value = params.at("position").at(name).get<int>();
  if (value < 0) throw BadParams{std::string("position.") + name + " is negative"};
  return value;
}

// Keeps the indexed text of each file it has read, so an outline with thousands of names reads a
// file once. It does not notice later changes, so it is made anew for each answer and must not
// outlive one.
class WorkspaceTexts : public TextSource {
 public:
  explicit WorkspaceTexts(Workspace& workspace) : workspace_(workspace) {}
  std::string LineOf(const std::string& path, int line) override {
    auto indexed = lines_.find(path);
    if (indexed == lines_.end()) {
      std::string text;
      // A file that cannot be read is indexed as empty text, and the read is not tried again.
      if (!workspace_.Read(path, text)) text.clear();
      indexed = lines_.emplace(path, LineIndex(std::move(text))).first;
    }
    return indexed->second.Line(line);
  }

 private:
  Workspace& workspace_;
  std::map<std::string, LineIndex> lines_;
};

}  // namespace

std::vector<json> LanguageServer::HandleText(const std::string& body) {
  // With exceptions turned off, bad input gives a discarded value, which the next line tests.
  json message = json::parse(body, nullptr, false);
  if (message.is_discarded()) return {ErrorResponse(nullptr, kParseError, "not JSON")};
  return Handle(message);
}

std::vector<json> LanguageServer::Handle(const json& message) {
  if (!message.is_object()) return {ErrorResponse(nullptr, kInvalidRequest, "not a JSON object")};
  auto method = message.find("method");
  auto id = message.find("id");
  // An id that is present but unusable, such as null or 1.5, is refused below and not mistaken for
  // a missing one, which would make the message a notification.
  bool validId = id != message.end() && (id->is_number_integer() || id->is_string());
  if (method == message.end()) return {};  // a response to a request gxls never made
  if (!method->is_string())
    return {ErrorResponse(validId ? *id : json(nullptr), kInvalidRequest, "method is no string")};
  if (id != message.end() && !validId)
    return {ErrorResponse(nullptr, kInvalidRequest, "id is neither a number nor a string")};
  static const json kNoParams = json::object();
  auto params = message.find("params");
  const json& given = params == message.end() ? kNoParams : *params;
  try {
    return validId ? Request(*id, method->get<std::string>(), given)
                   : Notification(method->get<std::string>(), given);
  } catch (const json::exception& e) {
    // JSON-RPC allows no reply to a notification, even one with wrong parameters.
    if (!validId) return {};
    return {ErrorResponse(*id, kInvalidParams, e.what())};
  } catch (const BadParams& e) {
    if (!validId) return {};
    return {ErrorResponse(*id, kInvalidParams, e.why)};
  }
}

std::vector<json> LanguageServer::Request(const json& id, const std::string& method,
                                          const json& params) {
  if (method == "initialize") {
    if (initialized_) return {ErrorResponse(id, kInvalidRequest, "initialize was already sent")};
    initialized_ = true;
    json capabilities{{"textDocumentSync", {{"openClose", true}, {"change", kFullTextSync}}},
                      {"documentSymbolProvider", true},
                      {"definitionProvider", true},
                      {"hoverProvider", true},
                      {"completionProvider", json::object()}};
    return {Response(id, {{"capabilities", capabilities},
                          {"serverInfo", {{"name", "gxls"}, {"version", "1.0"}}}})};
  }
  // These two checks stand after initialize and before the other methods, so shutdown itself needs
  // an initialized server and a second shutdown is refused.
  if (!initialized_) return {ErrorResponse(id, kServerNotInitialized, "initialize comes first")};
  if (shutdown_) return {ErrorResponse(id, kInvalidRequest, "the server is shut down")};
  if (method == "shutdown") {
    shutdown_ = true;
    return {Response(id, nullptr)};
  }
  // Tested only after shutdown is dealt with, as that method takes no parameters and may come with
  // null.
  if (!params.is_object()) return {ErrorResponse(id, kInvalidParams, "params is no object")};
  json result = Answer(method, params);
  // A discarded value means that Answer does not know the method. Null cannot serve for that, as
  // it is a proper answer when nothing was found.
  if (result.is_discarded()) return {ErrorResponse(id, kMethodNotFound, "no method " + method)};
  return One(Response(id, std::move(result)));
}

json LanguageServer::Answer(const std::string& method, const json& params) {
  const std::string path = DocumentPath(params);
  WorkspaceTexts texts(workspace_);
  static const gxbasic::ProgramFacts kNothing;
  const gxbasic::ProgramFacts* facts = workspace_.FactsFor(path);
  // With no facts for the file the outline is empty, but completion and hover can still offer the
  // built-ins.
  if (!facts) facts = &kNothing;
  if (method == "textDocument/documentSymbol") return DocumentSymbols(*facts, path, texts);
  if (method == "textDocument/completion") return Completion(*facts, path, Field(params, "line"));
  if (method == "textDocument/definition")
    return Definition(*facts, path, Field(params, "line"), Field(params, "character"), texts);
  if (method == "textDocument/hover")
    return Hover(*facts, path, Field(params, "line"), Field(params, "character"), texts);
  return json(json::value_t::discarded);
}

std::vector<json> LanguageServer::Notification(const std::string& method, const json& params) {
  // Handled before the state checks, so exit works before initialize and after shutdown too.
  if (method == "exit") {
    exitRequested_ = true;
    return {};
  }
  if (!initialized_ || shutdown_ || !params.is_object()) return {};
  if (method == "textDocument/didOpen") {
    workspace_.Open(DocumentPath(params), params.at("textDocument").at("text").get<std::string>());
  } else if (method == "textDocument/didChange") {
    const json& changes = params.at("contentChanges");
    if (!changes.is_array() || changes.empty()) return {};
    // Whole texts only, as the server asked for: the last one is the document now.
    workspace_.Change(DocumentPath(params), changes.back().at("text").get<std::string>());
  } else if (method == "textDocument/didClose") {
    workspace_.Close(DocumentPath(params));
  } else if (method == "textDocument/didSave") {
    // Included files saved on disk change the programs that include them.
  } else {
    return {};
  }
  // Reached by the four document notifications alone; the others have returned by now. The
  // analysis must run before Publish, which reads the workspace's diagnostics.
  workspace_.Analyze();
  return Publish();
}

std::vector<json> LanguageServer::Publish() {
  std::vector<json> notifications;
  WorkspaceTexts texts(workspace_);
  // A file with an empty list still gets its notification, which takes the old marks away in the
  // editor.
  for (const auto& file : workspace_.DiagnosticsByFile()) {
    notifications.push_back(
        json{{"jsonrpc", "2.0"},
             {"method", "textDocument/publishDiagnostics"},
             {"params",
              {{"uri", FileUriOfPath(file.first)},
               {"diagnostics", DiagnosticsJson(file.second, file.first, texts)}}}});
  }
  return notifications;
}

}  // namespace gxls
