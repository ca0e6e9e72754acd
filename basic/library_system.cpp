// The library's view of the system: the clock and the program's command line.
#include "basic/library.h"

namespace gxbasic {
namespace {

void Timer(LibraryCall& call) { call.ReturnDouble(call.platform()->Seconds()); }

void CommandCount(LibraryCall& call) {
  const auto& arguments = call.programArguments();
  call.ReturnLong(arguments.empty() ? 0 : std::int32_t(arguments.size() - 1));
}

void Command(LibraryCall& call) {
  const auto& arguments = call.programArguments();
  std::int32_t i = call.Long(0);
  if (i >= 0 && std::size_t(i) < arguments.size())
    call.ReturnString(arguments[std::size_t(i)]);
  else
    call.StringResult().clear();
}

// clang-format off
const LibraryFunction kRows[] = {
  {"timer",        LibraryResult::Double, "",  Timer,        false},
  {"commandcount", LibraryResult::Long,   "",  CommandCount, false},
  {"command",      LibraryResult::String, "L", Command,      false},
};
// clang-format on

}  // namespace

LibraryArea SystemLibrary() { return {kRows, sizeof kRows / sizeof kRows[0]}; }

}  // namespace gxbasic
