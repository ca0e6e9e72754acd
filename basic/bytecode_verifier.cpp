// The verifier: tables first, then each instruction's operands by their kinds, then the ends of
// the procedures. Ranges are compared in 64 bits, so no operand value can wrap a check.
#include "basic/bytecode_verifier.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "basic/data_validation.h"
#include "basic/library.h"

namespace gxbasic {
namespace {

// Items numbered one after another; event procedures of the program, taking what they are given
// (an array's click its index, the others nothing).
bool MenusHold(const CompiledProgram& program) {
  std::int64_t next = 0;
  auto takes = [&](std::int32_t procedure, std::int32_t numbers) {
    if (procedure == -1) return true;
    if (procedure <= 0 || std::size_t(procedure) >= program.procedures.size()) return false;
    const ProcedureInfo& info = program.procedures[std::size_t(procedure)];
    return info.resultKind == ResultKind::None && info.stringParams == 0 &&
           info.numberParams == numbers;
  };
  for (const MenuInfo& menu : program.menus) {
    if (menu.count < 1 || menu.count > kMaxMenuItems || menu.firstItem != next ||
        (!menu.isArray && menu.count != 1) || std::int64_t(menu.low) + menu.count - 1 > INT32_MAX ||
        !takes(menu.clickProcedure, menu.isArray ? 1 : 0))
      return false;
    next += menu.count;
    if (next > kMaxMenuItems) return false;
  }
  return takes(program.popupOpenProcedure, 0) && takes(program.windowCloseProcedure, 0);
}

// What the compiler stores: a Long array's values are whole numbers of 32 bits, a Byte array's
// 0 to 255; a string array holds no numbers and a numeric one no strings. Anything else would be
// converted to an integer it cannot become.
bool InitialValuesFit(const ArrayInfo& array) {
  if (array.type == ValueType::String) return array.numbers.empty();
  if (!array.strings.empty()) return false;
  if (array.type == ValueType::Double) return true;
  const double low = array.type == ValueType::Byte ? 0 : INT32_MIN;
  const double high = array.type == ValueType::Byte ? 255 : INT32_MAX;
  for (double value : array.numbers) {
    // Written so that NaN fails too.
    if (!(value >= low && value <= high) || value != std::floor(value)) return false;
  }
  return true;
}

bool VerifyTables(const CompiledProgram& program, std::string& whyNot) {
  const std::int32_t codeSize = std::int32_t(program.code.size());
  if (program.procedures.empty() || program.lines.size() != program.code.size() || codeSize == 0) {
    whyNot = "the bytecode tables are inconsistent";
    return false;
  }
  // The machine starts at instruction 0 in the top level's frame, whatever the table says.
  if (program.procedures[0].entry != 0 || program.procedures[0].numberParams != 0 ||
      program.procedures[0].stringParams != 0 ||
      program.procedures[0].resultKind != ResultKind::None) {
    whyNot = "the top level does not start the code";
    return false;
  }
  for (const ProcedureInfo& info : program.procedures) {
    if (info.entry < 0 || info.entry >= codeSize || info.numberSlots < 0 || info.stringSlots < 0 ||
        info.numberParams < 0 || info.numberParams > info.numberSlots || info.stringParams < 0 ||
        info.stringParams > info.stringSlots || info.numberSlots > kMaxFrameSlots ||
        info.stringSlots > kMaxFrameSlots ||
        std::uint8_t(info.resultKind) > std::uint8_t(ResultKind::String) ||
        (info.resultKind == ResultKind::Number && info.numberParams < 1) ||
        (info.resultKind == ResultKind::String && info.stringParams < 1)) {
      whyNot = "a procedure entry is damaged";
      return false;
    }
  }
  for (const ArrayInfo& array : program.arrays) {
    if (!ValidArrayInfo(array)) {
      whyNot = "an array entry is damaged";
      return false;
    }
    if (!InitialValuesFit(array)) {
      whyNot = "an initial value of " + array.name + " does not fit its type";
      return false;
    }
  }
  for (const NativeInfo& native : program.natives) {
    for (ValueType type : native.params) {
      if (type != ValueType::Long && type != ValueType::String) {
        whyNot = "a native declaration is damaged";
        return false;
      }
    }
  }
  if (!MenusHold(program)) {
    whyNot = "a menu entry is damaged";
    return false;
  }
  for (const LibraryImport& import : program.library) {
    if (!FindLibraryFunction(import.name, import.params)) {
      whyNot = "the program calls " + import.name + " (" + import.params +
               "), which this runtime's library lacks";
      return false;
    }
  }
  return true;
}

// The frame and procedure an instruction runs in.
struct Context {
  const CompiledProgram& program;
  std::int64_t numbers, strings;  // the frame's slots
  std::int64_t start, end;        // the procedure's instructions
  bool topLevel;
};

bool InRange(std::int64_t value, std::int64_t count) { return value >= 0 && value < count; }

bool OperandFits(const Context& at, OperandKind kind, std::int32_t value) {
  const CompiledProgram& program = at.program;
  const std::int64_t v = value;
  switch (kind) {
    case OperandKind::None:
      return value == 0;
    case OperandKind::Number:
      return InRange(v, at.numbers);
    case OperandKind::Number2:
      return InRange(v, at.numbers - 1);
    case OperandKind::Text:
      return InRange(v, at.strings);
    case OperandKind::Text2:
      return InRange(v, at.strings - 1);
    case OperandKind::Immediate:
    case OperandKind::Base:  // checked with the call
      return true;
    case OperandKind::NonZero:
      return value != 0;
    case OperandKind::Double:
      return InRange(v, std::int64_t(program.doubles.size()));
    case OperandKind::String:
      return InRange(v, std::int64_t(program.strings.size()));
    case OperandKind::Jump:
      return v >= at.start && v < at.end;
    case OperandKind::GlobalNumber:
      return InRange(v, program.procedures[0].numberSlots);
    case OperandKind::GlobalText:
      return InRange(v, program.procedures[0].stringSlots);
    case OperandKind::Array:
      return InRange(v, std::int64_t(program.arrays.size()));
    case OperandKind::Procedure:
      return v > 0 && v < std::int64_t(program.procedures.size());
    case OperandKind::Native:
      return InRange(v, std::int64_t(program.natives.size()));
    case OperandKind::Library:
      return InRange(v, std::int64_t(program.library.size()));
  }
  return false;
}

// A call's arguments: `numbers` slots from base b and `strings` from base c lie in the frame.
bool CallFits(const Context& at, const Instruction& ins, std::int64_t numbers,
              std::int64_t strings) {
  return ins.b >= 0 && ins.c >= 0 && std::int64_t(ins.b) + numbers <= at.numbers &&
         std::int64_t(ins.c) + strings <= at.strings;
}

// The rules the operand kinds cannot say.
bool SpecialRulesHold(const Context& at, const Instruction& ins) {
  const CompiledProgram& program = at.program;
  switch (ins.op) {
    case Op::Return:
      return !at.topLevel;
    case Op::Call: {
      const ProcedureInfo& callee = program.procedures[std::size_t(ins.a)];
      return CallFits(at, ins, callee.numberParams, callee.stringParams);
    }
    case Op::CallNative: {
      std::int64_t longs = 1, texts = 0;  // the result's slot comes first
      for (ValueType type : program.natives[std::size_t(ins.a)].params)
        (type == ValueType::String ? texts : longs)++;
      return CallFits(at, ins, longs, texts);
    }
    case Op::AddressOf: {
      // A callback entry passes Long words only and gives EAX a Long or nothing.
      const ProcedureInfo& callee = program.procedures[std::size_t(ins.b)];
      return callee.resultKind != ResultKind::String && callee.stringParams == 0 &&
             callee.numberParams - (callee.resultKind == ResultKind::Number ? 1 : 0) <=
                 kMaxCallbackArguments;
    }
    case Op::CallLibrary: {
      const LibraryImport& import = program.library[std::size_t(ins.a)];
      const LibraryFunction* function = FindLibraryFunction(import.name, import.params);
      return CallFits(at, ins, LibraryNumberSlots(*function), LibraryStringSlots(*function));
    }
    default:
      return true;
  }
}

}  // namespace

bool VerifyProgram(const CompiledProgram& program, std::string& whyNot) {
  if (!VerifyTables(program, whyNot)) return false;
  const std::int32_t codeSize = std::int32_t(program.code.size());
  // Which procedure each instruction belongs to decides its frame size; jumps stay inside it.
  std::vector<std::int32_t> owners(std::size_t(codeSize), -1);
  std::vector<std::int32_t> ends(program.procedures.size(), codeSize);
  for (std::size_t p = 0; p < program.procedures.size(); ++p) {
    for (const ProcedureInfo& other : program.procedures) {
      if (other.entry > program.procedures[p].entry && other.entry < ends[p]) ends[p] = other.entry;
    }
    for (std::int32_t i = program.procedures[p].entry; i < ends[p]; ++i) {
      if (owners[std::size_t(i)] != -1) {
        whyNot = "two procedures share their code";
        return false;
      }
      owners[std::size_t(i)] = std::int32_t(p);
    }
  }
  for (std::int32_t i = 0; i < codeSize; ++i) {
    const Instruction& ins = program.code[std::size_t(i)];
    if (std::uint16_t(ins.op) >= std::uint16_t(Op::Count)) {
      whyNot = "an instruction is unknown";
      return false;
    }
    if (owners[std::size_t(i)] < 0) {
      whyNot = "code belongs to no procedure";
      return false;
    }
    const std::size_t owner = std::size_t(owners[std::size_t(i)]);
    const ProcedureInfo& procedure = program.procedures[owner];
    const Context at{program,         procedure.numberSlots, procedure.stringSlots,
                     procedure.entry, ends[owner],           owner == 0};
    const InstructionInfo& info = InfoOf(ins.op);
    const std::int32_t operands[3] = {ins.a, ins.b, ins.c};
    bool good = true;
    for (int k = 0; k < 3 && good; ++k) good = OperandFits(at, info.operands[k], operands[k]);
    good = good && (ins.fieldOffset == 0 || TakesFieldOffset(ins.op));
    // The data model's rules: the Extra word, slot runs whose length an operand gives.
    bool dataGood = true;
    const SlotLimits limits{procedure.numberSlots, procedure.stringSlots,
                            program.procedures[0].numberSlots, program.procedures[0].stringSlots};
    CheckDataInstruction(program, std::size_t(i), limits, dataGood);
    if (!good || !dataGood || !SpecialRulesHold(at, ins)) {
      whyNot = "instruction " + std::to_string(i) + " has an operand out of range";
      return false;
    }
    const SourceLine& line = program.lines[std::size_t(i)];
    if (line.file < 0 || std::size_t(line.file) >= program.files.size() ||
        (line.resume != -1 && (line.resume < procedure.entry || line.resume >= ends[owner]))) {
      whyNot = "the line table is damaged";
      return false;
    }
  }
  // Every procedure's code must end in a way that cannot run off into the next one.
  for (std::size_t p = 0; p < program.procedures.size(); ++p) {
    if (!EndsBlock(program.code[std::size_t(ends[p] - 1)].op)) {
      whyNot = "a procedure's code does not end";
      return false;
    }
  }
  return true;
}

}  // namespace gxbasic
