// The library's text functions.
#include <string>

#include "basic/library.h"
#include "basic/library_calls.h"
#include "basic/limits.h"
#include "basic/number_pattern.h"
#include "basic/text_functions.h"

namespace gxbasic {
namespace {

std::size_t Count(const LibraryCall& call, std::int32_t n, const char* function) {
  if (n < 0) call.Fail(std::string(function) + " count " + std::to_string(n) + " is negative");
  // Folded while compiling (no run state), a text longer than a constant may be is not even
  // made: the call is left to run time.
  if (!call.state() && std::size_t(n) > kMaxConstantStringBytes)
    call.Fail(std::string(function) + " is too long to be a constant");
  return std::size_t(n);
}

std::string Trimmed(const std::string& text, bool left, bool right) {
  std::size_t begin = 0, end = text.size();
  if (left)
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
  if (right)
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  return text.substr(begin, end - begin);
}

void Trim(LibraryCall& call) { call.ReturnString(Trimmed(call.String(0), true, true)); }
void LTrim(LibraryCall& call) { call.ReturnString(Trimmed(call.String(0), true, false)); }
void RTrim(LibraryCall& call) { call.ReturnString(Trimmed(call.String(0), false, true)); }
void Hex(LibraryCall& call) { call.ReturnString(FormatHex(call.Long(0))); }
void Space(LibraryCall& call) {
  call.StringResult().assign(Count(call, call.Long(0), "Space$"), ' ');
}
void StringOf(LibraryCall& call) {
  std::size_t n = Count(call, call.Long(0), "String$");
  if (call.String(0).empty()) call.Fail("String$ needs a string of at least one byte");
  call.StringResult().assign(n, call.String(0)[0]);
}

void Format(LibraryCall& call) { call.ReturnString(FormatDouble(call.Double(0))); }
void FormatPattern(LibraryCall& call) {
  call.ReturnString(FormatWithPattern(call.Double(0), call.String(0)));
}
void Replace(LibraryCall& call) {
  call.ReturnString(ReplaceCall(call.String(0), call.String(1), call.String(2)));
}
void InStrRev(LibraryCall& call) {
  const std::string& text = call.String(0);
  std::int32_t end = text.size() > 2147483647u ? 2147483647 : std::int32_t(text.size());
  call.ReturnLong(InStrRevCall(text, call.String(1), end < 1 ? 1 : end));
}
void InStrRevFrom(LibraryCall& call) {
  call.ReturnLong(InStrRevCall(call.String(0), call.String(1), call.Long(0)));
}
void AnsiUpper(LibraryCall& call) {
  call.ReturnString(AnsiCaseCall(*call.platform(), call.String(0), true));
}
void AnsiLower(LibraryCall& call) {
  call.ReturnString(AnsiCaseCall(*call.platform(), call.String(0), false));
}

// clang-format off
const LibraryFunction kRows[] = {
  {"trim",   LibraryResult::String, "S",  Trim,     true},
  {"ltrim",  LibraryResult::String, "S",  LTrim,    true},
  {"rtrim",  LibraryResult::String, "S",  RTrim,    true},
  {"hex",    LibraryResult::String, "L",  Hex,      true},
  {"space",  LibraryResult::String, "L",  Space,    true},
  {"string", LibraryResult::String, "LS", StringOf, true},
  {"format",    LibraryResult::String, "D",   Format,        true},
  {"format",    LibraryResult::String, "DS",  FormatPattern, true},
  {"replace",   LibraryResult::String, "SSS", Replace,       true},
  {"instrrev",  LibraryResult::Long,   "SS",  InStrRev,      true},
  {"instrrev",  LibraryResult::Long,   "SSL", InStrRevFrom,  true},
  {"ansiupper", LibraryResult::String, "S",   AnsiUpper,     false},
  {"ansilower", LibraryResult::String, "S",   AnsiLower,     false},
};
// clang-format on

}  // namespace

LibraryArea TextLibrary() { return {kRows, sizeof kRows / sizeof kRows[0]}; }

}  // namespace gxbasic
