// The library's text functions.
#include <string>

#include "basic/library.h"
#include "basic/text_functions.h"

namespace gxbasic {
namespace {

std::size_t Count(const LibraryCall& call, std::int32_t n, const char* function) {
  if (n < 0) call.Fail(std::string(function) + " count " + std::to_string(n) + " is negative");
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

// clang-format off
const LibraryFunction kRows[] = {
  {"trim",   LibraryResult::String, "S",  Trim,     true},
  {"ltrim",  LibraryResult::String, "S",  LTrim,    true},
  {"rtrim",  LibraryResult::String, "S",  RTrim,    true},
  {"hex",    LibraryResult::String, "L",  Hex,      true},
  {"space",  LibraryResult::String, "L",  Space,    true},
  {"string", LibraryResult::String, "LS", StringOf, true},
};
// clang-format on

}  // namespace

LibraryArea TextLibrary() { return {kRows, sizeof kRows / sizeof kRows[0]}; }

}  // namespace gxbasic
