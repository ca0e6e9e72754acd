// gxls answering a change to a 10,000-line program: the whole text arrives (full sync), the
// program is compiled again and its diagnostics are sent. An editor wants this well under 50 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "basic/testing/memory_source_reader.h"
#include "gxls/language_server.h"

namespace {

using nlohmann::json;

// 500 procedures of 18 lines and the calls between them: 10,000 lines; `errors` lines name an
// undeclared variable.
std::string Program(int errors) {
  std::string text = "DefInt total\nDefStr label = \"sum\"\n";
  int lines = 2;
  for (int p = 0; lines < 10000 - 20; ++p) {
    std::string name = "Step" + std::to_string(p);
    text += "Function " + name + " (n As Long, s As String) As Long\n";
    text += "    DefInt i, acc\n    DefDbl ratio\n";
    text += "    For i = 1 To n\n        acc = acc + i Mod 7\n        If acc > 1000 Then\n";
    text += "            acc = acc - 1000\n        ElseIf acc < 0 Then\n            acc = 0\n";
    text += "        End If\n    Next\n    ratio = acc / (n + 1)\n";
    text += "    s = s & Str$(acc) & Left$(label, 2)\n    Select Case acc\n";
    text +=
        "        Case 0: Result = 1\n        Case Else: Result = acc + Len(s)\n    End Select\n";
    text += "End Function\n";
    lines += 18;
  }
  while (lines < 10000) {
    text += errors-- > 0 ? "total = total + missing\n" : "total = total + Step1(3, \"x\")\n";
    ++lines;
  }
  return text;
}

json Change(const std::string& text, int version) {
  return {{"jsonrpc", "2.0"},
          {"method", "textDocument/didChange"},
          {"params",
           {{"textDocument", {{"uri", "file:///bench/main.gxb"}, {"version", version}}},
            {"contentChanges", {{{"text", text}}}}}}};
}

void BM_ChangeOfTenThousandLines(benchmark::State& state) {
  gxbasic::MemorySourceReader disk;
  gxls::LanguageServer server(disk);
  server.Handle(
      {{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"}, {"params", json::object()}});
  const std::string text = Program(int(state.range(0)));
  server.Handle(
      {{"jsonrpc", "2.0"},
       {"method", "textDocument/didOpen"},
       {"params",
        {{"textDocument", {{"uri", "file:///bench/main.gxb"}, {"version", 1}, {"text", text}}}}}});
  int version = 1;
  std::size_t sent = 0;
  for (auto _ : state) {
    // As a client sends it: the JSON text of the change, read and answered.
    std::string body = Change(text, ++version).dump();
    for (const json& message : server.HandleText(body)) sent += message.dump().size();
  }
  state.counters["lines"] = 10000;
  state.counters["bytes_sent"] = double(sent) / double(state.iterations());
}
BENCHMARK(BM_ChangeOfTenThousandLines)->Arg(0)->Arg(20)->Unit(benchmark::kMillisecond);

// The questions an editor asks after a change: the outline, a hover and a completion.
void BM_QuestionsAboutTenThousandLines(benchmark::State& state) {
  gxbasic::MemorySourceReader disk;
  gxls::LanguageServer server(disk);
  server.Handle(
      {{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"}, {"params", json::object()}});
  server.Handle({{"jsonrpc", "2.0"},
                 {"method", "textDocument/didOpen"},
                 {"params",
                  {{"textDocument",
                    {{"uri", "file:///bench/main.gxb"}, {"version", 1}, {"text", Program(0)}}}}}});
  const char* methods[] = {"textDocument/documentSymbol", "textDocument/hover",
                           "textDocument/completion", "textDocument/definition"};
  const char* method = methods[state.range(0)];
  for (auto _ : state) {
    // The last line calls Step1, declared near the top.
    std::vector<json> answer =
        server.Handle({{"jsonrpc", "2.0"},
                       {"id", 2},
                       {"method", method},
                       {"params",
                        {{"textDocument", {{"uri", "file:///bench/main.gxb"}}},
                         {"position", {{"line", 9999}, {"character", 17}}}}}});
    benchmark::DoNotOptimize(answer[0].dump());
  }
  state.SetLabel(method);
}
BENCHMARK(BM_QuestionsAboutTenThousandLines)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
