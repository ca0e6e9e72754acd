// The disassembler: each procedure's instructions with their operands named by their kinds, and
// the source line where it changes; for tests and for tuning the compiler.
#include <cstdio>
#include <string>

#include "basic/basic.h"
#include "basic/bytecode.h"
#include "basic/text_functions.h"

namespace gxbasic {
namespace {

// Makes the text printable on one line: quotes and backslashes get a backslash, and control bytes
// become hex, so a line feed shows as \x0A. Bytes from 128 up pass unchanged.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      // The cast matters where char is signed, since bytes from 128 up would otherwise be negative
      // and count as control bytes.
      out += c;
    } else if (static_cast<unsigned char>(c) < 32) {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02X", static_cast<unsigned char>(c));
      out += code;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

template <typename Table>
std::string NameIn(const Table& table, std::int32_t index) {
  // A bad index is printed as ?7 instead of being looked up, so a damaged program can still be
  // listed.
  if (index < 0 || std::size_t(index) >= table.size()) return "?" + std::to_string(index);
  return table[std::size_t(index)].name;
}

// An empty result tells the caller that the operand is unused and should be left out.
std::string OperandText(const CompiledProgram& program, OperandKind kind, int position,
                        std::int32_t value) {
  const std::string number = std::to_string(value);
  switch (kind) {
    case OperandKind::None:
      return std::string();
    case OperandKind::Number:
      return "n" + number;
    case OperandKind::Number2:
      // The sum is taken in 64 bits, so the largest slot number does not overflow.
      return "n" + number + ".." + std::to_string(std::int64_t(value) + 1);
    case OperandKind::Text:
      return "s" + number;
    case OperandKind::Text2:
      return "s" + number + ".." + std::to_string(std::int64_t(value) + 1);
    case OperandKind::Immediate:
    case OperandKind::NonZero:
      return number;
    case OperandKind::Double:
      if (value >= 0 && std::size_t(value) < program.doubles.size())
        return FormatDouble(program.doubles[std::size_t(value)]);
      return "d?" + number;
    case OperandKind::String:
      if (value >= 0 && std::size_t(value) < program.strings.size())
        return Quoted(program.strings[std::size_t(value)]);
      return "t?" + number;
    case OperandKind::Jump:
      return "@" + number;
    case OperandKind::GlobalNumber:
      return "global n" + number;
    case OperandKind::GlobalText:
      return "global s" + number;
    case OperandKind::Array:
      return "array " + NameIn(program.arrays, value);
    case OperandKind::Procedure:
      return NameIn(program.procedures, value);
    case OperandKind::Native:
      return NameIn(program.natives, value);
    case OperandKind::Library:
      return NameIn(program.library, value);
    case OperandKind::Base:
      // The kind alone does not tell numbers from strings; the operand's position does, with the
      // middle operand being the numeric one.
      return (position == 1 ? "n" : "s") + number + "...";
  }
  return number;
}

}  // namespace

std::string DisassembleProgram(const CompiledProgram& program) {
  std::string out;
  // Starts at a position unlike an ordinary one, so the first instruction shows its source line.
  SourceLine last{-1, -1};
  for (std::size_t i = 0; i < program.code.size(); ++i) {
    // Procedures are searched for every instruction, so they need no order, and two with the same
    // entry both get a heading.
    for (const ProcedureInfo& procedure : program.procedures) {
      if (std::size_t(procedure.entry) != i) continue;
      out += "\n" + procedure.name + ": " + std::to_string(procedure.numberSlots) +
             " numeric slots, " + std::to_string(procedure.stringSlots) + " string slots\n";
    }
    const Instruction& ins = program.code[i];
    char head[48];
    // snprintf cuts the head at 47 characters, so a long name cannot overrun the buffer.
    std::snprintf(head, sizeof head, "%6zu  %-23s ", i, InfoOf(ins.op).name);
    std::string line = head;
    const std::int32_t operands[3] = {ins.a, ins.b, ins.c};
    bool first = true;
    for (int k = 0; k < 3; ++k) {
      std::string text = OperandText(program, InfoOf(ins.op).operands[k], k, operands[k]);
      if (text.empty()) continue;
      line += (first ? "" : ", ") + text;
      first = false;
    }
    if (TakesFieldOffset(ins.op)) line += ", field +" + std::to_string(ins.fieldOffset);
    // The line table may be shorter than the code; instructions past its end get no source note.
    if (i < program.lines.size() &&
        (program.lines[i].file != last.file || program.lines[i].line != last.line)) {
      last = program.lines[i];
      // Pads to column 60 so the notes line up; a longer line is kept whole because of the max.
      line.resize(std::max<std::size_t>(line.size(), 60), ' ');
      // A negative file number becomes a huge unsigned value and so prints as ? too.
      std::string file = std::size_t(last.file) < program.files.size()
                             ? program.files[std::size_t(last.file)]
                             : std::string("?");
      line += " ; " + file + ":" + std::to_string(last.line);
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
  // Each heading begins with a line feed to set it apart; the one at the very start is dropped.
  return out.substr(out.empty() || out[0] != '\n' ? 0 : 1);
}

}  // namespace gxbasic
