// The library's functions and statements for the numbers: trigonometry, logarithms, rounding and
// the random numbers.
#include <cmath>

#include "basic/library.h"
#include "basic/library_calls.h"
#include "basic/run_state.h"

namespace gxbasic {
namespace {

void Sin(LibraryCall& call) { call.ReturnDouble(std::sin(call.Double(0))); }
void Cos(LibraryCall& call) { call.ReturnDouble(std::cos(call.Double(0))); }
void Tan(LibraryCall& call) { call.ReturnDouble(std::tan(call.Double(0))); }
void Atn(LibraryCall& call) { call.ReturnDouble(std::atan(call.Double(0))); }
void Exp(LibraryCall& call) { call.ReturnDouble(std::exp(call.Double(0))); }
void Log(LibraryCall& call) { call.ReturnDouble(LogCall(call.Double(0))); }
void Round(LibraryCall& call) { call.ReturnDouble(RoundCall(call.Double(0), 0)); }
void RoundTo(LibraryCall& call) { call.ReturnDouble(RoundCall(call.Double(0), call.Long(1))); }
void Rnd(LibraryCall& call) { call.ReturnDouble(call.state()->random.NextUnit()); }
void Randomize(LibraryCall& call) { RandomizeFromClock(call.state()->random, *call.platform()); }
void RandomizeSeed(LibraryCall& call) { RandomizeCall(call.state()->random, call.Long(0)); }

// clang-format off
const LibraryFunction kRows[] = {
  {"sin",       LibraryResult::Double, "D",  Sin,           true},
  {"cos",       LibraryResult::Double, "D",  Cos,           true},
  {"tan",       LibraryResult::Double, "D",  Tan,           true},
  {"atn",       LibraryResult::Double, "D",  Atn,           true},
  {"exp",       LibraryResult::Double, "D",  Exp,           true},
  {"log",       LibraryResult::Double, "D",  Log,           true},
  {"round",     LibraryResult::Double, "D",  Round,         true},
  {"round",     LibraryResult::Double, "DL", RoundTo,       true},
  {"rnd",       LibraryResult::Double, "",   Rnd,           false},
  {"randomize", LibraryResult::None,   "",   Randomize,     false},
  {"randomize", LibraryResult::None,   "L",  RandomizeSeed, false},
};
// clang-format on

}  // namespace

LibraryArea NumberLibrary() { return {kRows, sizeof kRows / sizeof kRows[0]}; }

}  // namespace gxbasic
