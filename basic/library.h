#pragma once
// The library: built-in functions and statements that run as C++ functions behind one
// instruction (CallLibrary). Each is a row of its area's table (library_AREA.cpp) and a function
// beside it; the compiler finds them by name, the loader checks the program's imports against
// them, and the dispatch loop knows none of them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "basic/platform.h"
#include "basic/runtime_error.h"
#include "basic/value_type.h"

namespace gxbasic {

// One numeric slot: a Long lives in the low 4 bytes, so its address is the Long's address.
union Slot {
  std::int32_t l;
  double d;
};
static_assert(sizeof(Slot) == 8, "slots are 8 bytes");

struct LibraryFunction;
struct RunState;

// What a library function sees of the call: its arguments, its result, the platform.
// Numeric and String arguments are counted separately, in the order written: in Mid$(s, 2, 3)
// s is String(0) and 2, 3 are Long(0), Long(1).
class LibraryCall {
 public:
  LibraryCall(const LibraryFunction& function, Platform* platform,
              const std::vector<std::string>& programArguments, Slot* numbers, std::string* strings,
              RunState* state = nullptr);
  std::int32_t Long(int i) const { return numbers_[numberArgs_ + i].l; }
  double Double(int i) const { return numbers_[numberArgs_ + i].d; }
  const std::string& String(int i) const { return strings_[stringArgs_ + i]; }
  void ReturnLong(std::int32_t value) { numbers_[0].l = value; }
  void ReturnDouble(double value) { numbers_[0].d = value; }
  void ReturnString(std::string value) { strings_[0] = std::move(value); }
  std::string& StringResult() { return strings_[0]; }
  // Null while the compiler folds a pure function of constants.
  Platform* platform() const { return platform_; }
  // Command$(0), Command$(1), ...
  const std::vector<std::string>& programArguments() const { return programArguments_; }
  // What the run keeps between calls (open files, Dir$'s listing); null while folding.
  RunState* state() const { return state_; }
  // Ends the call with a runtime error that names the program's line: an invalid argument
  // (error 5) unless another number is given.
  [[noreturn]] void Fail(std::string message) const {
    RaiseError(ErrorNumber::InvalidArgument, std::move(message));
  }
  [[noreturn]] void Fail(ErrorNumber number, std::string message) const {
    RaiseError(number, std::move(message));
  }

 private:
  Platform* platform_;
  const std::vector<std::string>& programArguments_;
  Slot* numbers_;
  std::string* strings_;
  int numberArgs_, stringArgs_;
  RunState* state_;
};

enum class LibraryResult : std::uint8_t { None, Long, Double, String };

struct LibraryFunction {
  const char* name;      // lower case, without '$'
  LibraryResult result;  // None: a statement
  const char* params;    // one letter per argument: L Long, D Double, S String
  void (*run)(LibraryCall& call);
  // A pure function of its arguments touches no platform: with constant arguments the compiler
  // runs it once and keeps the result (unless it fails, which is left for run time).
  bool pure;
};

// One area's rows (text, numbers, files, the system, the window, the files' identity).
struct LibraryArea {
  const LibraryFunction* rows;
  std::size_t count;
};

LibraryArea TextLibrary();
LibraryArea NumberLibrary();
LibraryArea FileLibrary();
LibraryArea SystemLibrary();
LibraryArea WindowLibrary();
LibraryArea FileIdentityLibrary();

// Every row of every area, in a fixed order of areas.
const std::vector<const LibraryFunction*>& LibraryFunctions();
// The row with this name and these argument letters, or null.
const LibraryFunction* FindLibraryFunction(const std::string& name, const std::string& params);
// How many numeric and string slots a call uses, its result's included.
int LibraryNumberSlots(const LibraryFunction& function);
int LibraryStringSlots(const LibraryFunction& function);

}  // namespace gxbasic
