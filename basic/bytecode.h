#pragma once
// The compiled form of a program: typed register instructions and the tables they refer to.
// Each frame has numeric slots (a Long in the low 4 bytes, or a Double, or an array) and string
// slots; operands are slot numbers relative to the frame, chosen at compile time.
#include <cstdint>
#include <string>
#include <vector>

#include "basic/basic.h"
#include "basic/instructions.h"
#include "basic/limits.h"
#include "basic/value_type.h"

namespace gxbasic {

constexpr std::uint32_t kBytecodeVersion = 9;
// AddressOf: a callback entry takes at most this many Long arguments.
constexpr int kMaxCallbackArguments = 16;
// All DefMenu items of a program together.
constexpr std::int32_t kMaxMenuItems = 65536;

struct Instruction {
  Instruction() = default;
  // {op, a, b, c}: the field offset stays 0 (it is set apart, by the instructions that take one).
  Instruction(Op code, std::int32_t first, std::int32_t second = 0, std::int32_t third = 0)
      : op(code), a(first), b(second), c(third) {}

  Op op = Op::Halt;
  // The field offset of an instruction that takes one (kTakesFieldOffset); 0 in every other.
  std::uint16_t fieldOffset = 0;
  std::int32_t a = 0, b = 0, c = 0;
};

// Where a procedure leaves its result: nowhere (a Sub), numeric slot 0 or string slot 0. The
// bytecode stores it as a number; the verifier refuses any other.
enum class ResultKind : std::uint8_t { None = 0, Number = 1, String = 2 };

struct ProcedureInfo {
  std::string name;  // as written, for messages
  std::int32_t entry = 0;
  std::int32_t numberSlots = 0;  // frame size
  std::int32_t stringSlots = 0;
  std::int32_t numberParams = 0;  // slots filled by the caller (a numeric result's slot 0 included)
  std::int32_t stringParams = 0;  // likewise (a String result's slot 0 included)
  ResultKind resultKind = ResultKind::None;
};

struct NativeInfo {
  std::string name, library, symbol;
  std::vector<ValueType> params;  // Long or String, in order
  bool isFunction = false;
};

constexpr int kMaxDimensions = 8;

// An array, or a record (no dimensions, one element), as its declaration makes it.
struct ArrayInfo {
  std::string name;
  ValueType type = ValueType::Long;  // the element's; a record's elements are Long here
  bool isRecord = false;
  bool isDynamic = false;                  // no elements until ReDim
  std::vector<std::int32_t> lows, counts;  // per dimension, the last runs fastest
  std::int32_t count = 0;                  // elements in all
  std::int32_t elementSize = 0;            // bytes of one element (0 for String)
  std::int32_t elementStrings = 0;         // Strings of one element
  std::vector<double> numbers;             // initial values, numeric arrays
  std::vector<std::string> strings;        // initial values, string arrays
};

// A library function the program calls, by its name and argument types: the VM's table is looked
// up by these when the program is loaded, so its order may change between builds.
struct LibraryImport {
  std::string name;
  std::string params;  // one letter per argument: L Long, D Double, S String
};

struct SourceLine {
  std::int32_t file = 0;
  std::int32_t line = 0;
  // Where On Error Resume Next goes on when this instruction raises an error: the first
  // instruction after its statement (-1 outside statements).
  std::int32_t resume = -1;
};

// A DefMenu: one item, or an array of count items from low; items are numbered in the program
// from 0, this declaration's from firstItem.
struct MenuInfo {
  std::string name;  // as written
  std::string caption;
  bool isArray = false;
  std::int32_t low = 0;
  std::int32_t count = 1;
  std::int32_t firstItem = 0;
  std::int32_t clickProcedure = -1;  // NAME_Click, with the index as its Long for an array
};

struct CompiledProgram {
  std::vector<Instruction> code;
  std::vector<SourceLine> lines;  // one per instruction
  std::vector<double> doubles;
  std::vector<std::string> strings;
  std::vector<ProcedureInfo> procedures;  // [0] is the top level
  std::vector<NativeInfo> natives;
  std::vector<ArrayInfo> arrays;
  std::vector<LibraryImport> library;
  std::vector<MenuInfo> menus;
  std::int32_t popupOpenProcedure = -1;    // Popup_Open
  std::int32_t windowCloseProcedure = -1;  // Window_Close
  std::vector<std::string> files;
  std::string title;  // MsgBox title: the program file's base name
};

}  // namespace gxbasic
