/*
 * Drives the language server with parsed JSON messages or raw bodies and checks the messages it
 * hands back, with no process or pipe in between. The fixture puts one include on an in-memory
 * disk and goes through the initialize handshake, so its tests start with a server that takes
 * requests. Open sends the main document, Ask sends one request about a position in it, and both
 * pass through Send. The lifecycle test at the end builds its own servers, because it needs them
 * before the handshake.
 */
#include "gxls/language_server.h"

#include <gtest/gtest.h>

#include "basic/testing/memory_source_reader.h"

namespace gxls {
namespace {

class Server : public ::testing::Test {
 protected:
  void SetUp() override {
    disk_.files["/p/lib.gxb"] =
        "Const Greeting = \"hi\"\nSub Show (text As String)\n  Print text\nEnd Sub\n";
    Send({{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"}, {"params", json::object()}});
    Send({{"jsonrpc", "2.0"}, {"method", "initialized"}, {"params", json::object()}});
  }
  std::vector<json> Send(const json& message) { return server_.Handle(message); }
  std::vector<json> Open(const std::string& text) {
    return Send({{"jsonrpc", "2.0"},
                 {"method", "textDocument/didOpen"},
                 {"params",
                  {{"textDocument",
                    {{"uri", "file:///p/main.gxb"},
                     {"languageId", "gxbasic"},
                     {"version", 1},
                     {"text", text}}}}}});
  }
  // Returns the whole reply, so callers look under "result" themselves. ASSERT_EQ cannot be used
  // in a function that returns a value, so the size check lets the run go on and the empty case
  // needs its own guard.
  json Ask(const std::string& method, int line, int character) {
    std::vector<json> out = Send({{"jsonrpc", "2.0"},
                                  {"id", 7},
                                  {"method", method},
                                  {"params",
                                   {{"textDocument", {{"uri", "file:///p/main.gxb"}}},
                                    {"position", {{"line", line}, {"character", character}}}}}});
    EXPECT_EQ(out.size(), 1u);
    return out.empty() ? json() : out[0];
  }

  // Must stand before server_: the server's workspace keeps a reference to this reader, and
  // members are built in the order they are declared and destroyed in reverse.
  gxbasic::MemorySourceReader disk_;
  LanguageServer server_{disk_};
};

TEST_F(Server, DiagnosticsForEveryFileOfTheProgramAndGoneWhenMended) {
  std::vector<json> out = Open("$Include \"lib.gxb\"\nShow Greeting\nPrint nope\n");
  ASSERT_EQ(out.size(), 2u);  // main.gxb and lib.gxb
  json main;
  // The note is picked by its uri, so the test does not depend on the order in which files are
  // published.
  for (const json& note : out)
    if (note["params"]["uri"] == "file:///p/main.gxb") main = note["params"]["diagnostics"];
  ASSERT_EQ(main.size(), 1u);
  EXPECT_EQ(main[0]["range"]["start"]["line"], 2);
  // "Print " takes columns 0 to 5, so the four letters of nope start at 6 and the exclusive end is
  // 10.
  EXPECT_EQ(main[0]["range"]["end"]["character"], 10);
  EXPECT_EQ(main[0]["message"], "nope is not declared");

  // A change without a range carries the complete new text of the document, not an edit to the old
  // one.
  out = Send({{"jsonrpc", "2.0"},
              {"method", "textDocument/didChange"},
              {"params",
               {{"textDocument", {{"uri", "file:///p/main.gxb"}, {"version", 2}}},
                {"contentChanges", {{{"text", "$Include \"lib.gxb\"\nShow Greeting\n"}}}}}}});
  // An editor drops its old marks only when it is sent an empty list for the file; sending nothing
  // would leave them standing.
  for (const json& note : out) EXPECT_TRUE(note["params"]["diagnostics"].empty()) << note;
}

// An open include is checked inside the program that includes it: a global of the program is
// no unknown name there, and its own errors are reported in its file.
TEST_F(Server, AnOpenIncludeIsCheckedInItsProgram) {
  Open("DefInt total\n$Include \"part.gxb\"\n");
  std::vector<json> out = Send(
      {{"jsonrpc", "2.0"},
       {"method", "textDocument/didOpen"},
       {"params",
        {{"textDocument",
          {{"uri", "file:///p/part.gxb"}, {"version", 1}, {"text", "total = 1\nPrint oops\n"}}}}}});
  json part;
  for (const json& note : out)
    if (note["params"]["uri"] == "file:///p/part.gxb") part = note["params"]["diagnostics"];
  ASSERT_EQ(part.size(), 1u) << part;
  EXPECT_EQ(part[0]["message"], "oops is not declared");
  // Counted in part.gxb itself, where oops is on the second line, not from the start of the
  // including program.
  EXPECT_EQ(part[0]["range"]["start"]["line"], 1);
}

TEST_F(Server, AnswersAboutNamesAndBuiltins) {
  Open("$Include \"lib.gxb\"\nDefStr name = Greeting\nShow UCase$(name)\n");
  json reply = Ask("textDocument/definition", 2, 1);
  EXPECT_EQ(reply["result"]["uri"], "file:///p/lib.gxb");
  EXPECT_EQ(reply["result"]["range"]["start"], json({{"line", 1}, {"character", 4}}));
  reply = Ask("textDocument/definition", 0, 3);  // on $Include "lib.gxb"
  EXPECT_EQ(reply["result"]["uri"], "file:///p/lib.gxb");

  const struct {
    int line, character;
    const char* shows;
  } hovers[] = {
      {2, 2, "Sub Show (text As String)"},
      {2, 14, "name As String"},
      {1, 16, "Const Greeting\n```\nconstant, from /p/lib.gxb"},
      {2, 7, "letters a-z / A-Z changed"},
  };
  for (const auto& h : hovers) {
    SCOPED_TRACE(h.shows);
    reply = Ask("textDocument/hover", h.line, h.character);
    ASSERT_TRUE(reply["result"].is_object()) << reply;
    EXPECT_NE(reply["result"]["contents"]["value"].get<std::string>().find(h.shows),
              std::string::npos)
        << reply;
  }
  // Nothing to show is a null result, which the protocol allows, and not an error.
  EXPECT_TRUE(Ask("textDocument/hover", 0, 0)["result"].is_null());  // $Include

  std::vector<std::string> labels;
  reply = Ask("textDocument/completion", 2, 0);
  for (const json& item : reply["result"]) labels.push_back(item["label"]);
  // The program itself declares just three names, so a count above 40 shows that built-ins and
  // keywords are offered too.
  EXPECT_GT(labels.size(), 40u) << reply;
  for (const char* wanted :
       {"name", "Greeting", "Show", "Left$", "Len", "Timer", "While", "DefInt"}) {
    SCOPED_TRACE(wanted);
    EXPECT_NE(std::find(labels.begin(), labels.end(), wanted), labels.end());
  }

  json symbols = Ask("textDocument/documentSymbol", 0, 0)["result"];
  ASSERT_EQ(symbols.size(), 1u);  // Greeting and Show stand in lib.gxb
  EXPECT_EQ(symbols[0]["name"], "name");
}

TEST_F(Server, BadMessagesGetErrorsNeverCrashes) {
  // The codes are those of JSON-RPC: -32700 for text that does not parse, -32600 for an invalid
  // request, -32601 for an unknown method, -32602 for bad parameters. The bodies with neither an
  // answer nor an id are notifications, which may not be answered even when malformed. The last
  // body fails because SetUp has already initialized this server.
  const struct {
    std::string body;
    int code;  // 0: no answer
  } cases[] = {
      {"{", -32700},
      {"[1]", -32600},
      {"{\"id\":{},\"method\":\"x\"}", -32600},
      {"{\"id\":1,\"method\":7}", -32600},
      {"{\"id\":1,\"method\":\"textDocument/"
       "unknown\",\"params\":{\"textDocument\":{\"uri\":\"file:///p/a\"}}}",
       -32601},
      {"{\"id\":1,\"method\":\"textDocument/hover\",\"params\":{}}", -32602},
      {"{\"id\":1,\"method\":\"textDocument/hover\",\"params\":{\"textDocument\":{\"uri\":\"http://"
       "x\"},\"position\":{\"line\":0,\"character\":0}}}",
       -32602},
      {"{\"id\":1,\"method\":\"textDocument/hover\",\"params\":{\"textDocument\":{\"uri\":\"file://"
       "/p/main.gxb\"},\"position\":{\"line\":-1,\"character\":0}}}",
       -32602},
      {"{\"id\":1,\"method\":\"textDocument/hover\",\"params\":{\"textDocument\":{\"uri\":\"file://"
       "/p/main.gxb\"},\"position\":{\"line\":99,\"character\":99}}}",
       0},
      {"{\"method\":\"textDocument/didOpen\",\"params\":{\"textDocument\":{\"uri\":5}}}", 0},
      {"{\"method\":\"textDocument/didChange\",\"params\":{\"contentChanges\":\"x\"}}", 0},
      {"{\"id\":2,\"result\":null}", 0},
      {"{\"id\":1,\"method\":\"initialize\"}", -32600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    std::vector<json> out = server_.HandleText(c.body);
    // Code 0 still lets the server send messages, such as diagnostics, as long as none of them is
    // an error.
    if (c.code == 0) {
      for (const json& message : out) EXPECT_FALSE(message.contains("error")) << message;
    } else {
      ASSERT_EQ(out.size(), 1u);
      EXPECT_EQ(out[0]["error"]["code"], c.code) << out[0];
    }
  }
}

TEST(ServerLifecycle, RequestsWaitForInitializeAndEndWithShutdown) {
  gxbasic::MemorySourceReader disk;
  LanguageServer server(disk);
  // -32002 is the protocol's code for a server that is not initialized yet.
  EXPECT_EQ(server.Handle({{"id", 1}, {"method", "shutdown"}})[0]["error"]["code"], -32002);
  server.Handle({{"id", 2}, {"method", "initialize"}, {"params", json::object()}});
  EXPECT_TRUE(server.Handle({{"id", 3}, {"method", "shutdown"}})[0]["result"].is_null());
  // Once shutdown has been answered a further request is refused as invalid; only exit is still
  // expected.
  EXPECT_EQ(server.Handle({{"id", 4}, {"method", "shutdown"}})[0]["error"]["code"], -32600);
  server.Handle({{"method", "exit"}});
  EXPECT_TRUE(server.ExitRequested());
  EXPECT_EQ(server.ExitCode(), 0);

  LanguageServer abrupt(disk);
  // The exit notification is obeyed even before initialize, but without a shutdown the code is 1.
  abrupt.Handle({{"method", "exit"}});
  EXPECT_EQ(abrupt.ExitCode(), 1);
}

}  // namespace
}  // namespace gxls
