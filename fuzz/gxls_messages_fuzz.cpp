// gxls's message reader and server on any bytes from a client: the messages read are the same
// however the bytes are cut; every message is answered with well-formed JSON-RPC; nothing
// crashes, and every request gets exactly one response carrying its id.
#include <string>
#include <vector>

#include "basic/testing/memory_source_reader.h"
#include "fuzz/fuzz_input.h"
#include "gxls/frame_reader.h"
#include "gxls/language_server.h"

namespace {

std::vector<std::string> ReadAll(const std::string& bytes, std::size_t piece, bool& broke) {
  gxls::FrameReader reader;
  std::vector<std::string> bodies;
  broke = false;
  for (std::size_t at = 0; at < bytes.size() && !broke; at += piece) {
    reader.Feed(bytes.data() + at, std::min(piece, bytes.size() - at));
    std::string body, problem;
    gxls::FrameReader::Step step;
    while ((step = reader.Next(body, problem)) == gxls::FrameReader::Step::Message)
      bodies.push_back(body);
    broke = step == gxls::FrameReader::Step::Broken;
  }
  return bodies;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gxfuzz::FuzzInput input(data, size);
  const std::size_t piece = 1 + input.NextByte() % 16;
  const std::string bytes = input.Rest();

  bool brokeWhole = false, brokeCut = false;
  const std::vector<std::string> whole = ReadAll(bytes, bytes.size() + 1, brokeWhole);
  const std::vector<std::string> cut = ReadAll(bytes, piece, brokeCut);
  FUZZ_CHECK(whole == cut);
  FUZZ_CHECK(brokeWhole == brokeCut);

  gxbasic::MemorySourceReader disk;
  disk.files["/w/lib.gxb"] = "Sub Show (t As String)\nPrint t\nEnd Sub\n";
  gxls::LanguageServer server(disk);
  // Initialised first, so that the messages reach the document handling.
  server.HandleText("{\"jsonrpc\":\"2.0\",\"id\":0,\"method\":\"initialize\",\"params\":{}}");
  for (const std::string& body : whole) {
    nlohmann::json request = nlohmann::json::parse(body, nullptr, false);
    bool isRequest = request.is_object() && request.contains("method") && request.contains("id") &&
                     (request["id"].is_number_integer() || request["id"].is_string());
    int responses = 0;
    for (const nlohmann::json& message : server.HandleText(body)) {
      FUZZ_CHECK(message.is_object() && message["jsonrpc"] == "2.0");
      std::string text = message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      FUZZ_CHECK(!nlohmann::json::parse(text, nullptr, false).is_discarded());
      if (message.contains("id")) {
        ++responses;
        FUZZ_CHECK(message.contains("result") != message.contains("error"));
        if (isRequest && request["method"].is_string()) FUZZ_CHECK(message["id"] == request["id"]);
      }
    }
    if (isRequest && request["method"].is_string()) FUZZ_CHECK(responses == 1);
    if (server.ExitRequested()) break;
  }
  return 0;
}
