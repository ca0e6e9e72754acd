// The bytecode as bytes: a header with its version, then each table, little-endian.
#include <cstring>

#include "basic/basic.h"
#include "basic/bytecode.h"
#include "basic/data_validation.h"

namespace gxbasic {
namespace {

// Written raw, without a length, so that foreign bytes are recognised before any length in them is
// believed.
constexpr char kMagic[4] = {'G', 'X', 'B', 'X'};

// Builds the bytes in one string. Numbers all pass through U32, so the byte order does not depend
// on the host. Reader mirrors these methods, and a change to one side needs the same change on the
// other.
class Writer {
 public:
  void U32(std::uint32_t value) {
    // Lowest byte first: 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i) bytes_ += char((value >> (8 * i)) & 0xFF);
  }
  void I32(std::int32_t value) { U32(std::uint32_t(value)); }
  void F64(double value) {
    std::uint64_t bits;
    // Copies the bit pattern instead of converting, so fractions and -0.0 come back exactly; the
    // low half goes first, as Reader expects.
    std::memcpy(&bits, &value, sizeof bits);
    U32(std::uint32_t(bits));
    U32(std::uint32_t(bits >> 32));
  }
  void Text(const std::string& text) {
    // The length in front lets a text contain zero bytes. An empty text still takes 4 bytes, which
    // is the minimum the reading side passes to Count for texts.
    U32(std::uint32_t(text.size()));
    bytes_ += text;
  }
  void Raw(const char* data, std::size_t size) { bytes_.append(data, size); }
  std::string Take() { return std::move(bytes_); }

 private:
  std::string bytes_;
};

// Reads without passing the end. Once ok_ is false it stays false, and Count then gives 0, so a
// caller can read table after table and test ok() once at the end. It keeps only a view: the bytes
// must outlive the reader.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool ok() const { return ok_; }
  std::uint32_t U32() {
    if (bytes_.size() - pos_ < 4 || pos_ > bytes_.size()) {
      ok_ = false;
      // Moving to the end makes later number reads fail too, instead of picking up the odd bytes
      // that are left.
      pos_ = bytes_.size();
      return 0;
    }
    std::uint32_t value = 0;
    // Each byte goes through unsigned char, since a signed char above 0x7F would be extended and
    // set all the higher bits.
    for (int i = 0; i < 4; ++i)
      value |= std::uint32_t(static_cast<unsigned char>(bytes_[pos_ + std::size_t(i)])) << (8 * i);
    pos_ += 4;
    return value;
  }
  std::int32_t I32() { return std::int32_t(U32()); }
  double F64() {
    // Declarators are evaluated in order, so low is read before high; two calls inside one
    // expression would have no fixed order.
    std::uint64_t low = U32(), high = U32();
    std::uint64_t bits = low | (high << 32);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  std::string Text() {
    std::uint32_t size = U32();
    // The length is compared with what is left, not added to pos_, and this happens before the
    // string is made: a damaged length cannot cause a huge allocation.
    if (!ok_ || size > bytes_.size() - pos_) {
      ok_ = false;
      return std::string();
    }
    std::string text(bytes_.substr(pos_, size));
    pos_ += size;
    return text;
  }
  // A count of items each at least minBytes long, refused when the rest cannot hold them.
  std::uint32_t Count(std::size_t minBytes) {
    std::uint32_t count = U32();
    // The product is taken in 64 bits, as a large count times 24 would wrap in 32. With 100 bytes
    // left and items of 24, a count of 4 passes (96) and 5 is refused (120).
    if (ok_ && std::uint64_t(count) * minBytes > bytes_.size() - pos_) ok_ = false;
    return ok_ ? count : 0;
  }
  bool AtEnd() const { return pos_ == bytes_.size(); }
  bool Raw(char* out, std::size_t size) {
    if (size > bytes_.size() - pos_) {
      ok_ = false;
      return false;
    }
    std::memcpy(out, bytes_.data() + pos_, size);
    pos_ += size;
    return true;
  }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

// Every operand that names a slot, table entry or jump target is checked before the VM sees it,
// so damaged bytes are refused instead of running wild.
bool Validate(const CompiledProgram& program, std::string& whyNot) {
  const std::int32_t codeSize = std::int32_t(program.code.size());
  // Procedure 0 has to exist because its slots serve as the globals below, and the loop over the
  // code reads one line entry for each instruction.
  if (program.procedures.empty() || program.lines.size() != program.code.size() || codeSize == 0) {
    whyNot = "the bytecode tables are inconsistent";
    return false;
  }
  for (const ProcedureInfo& info : program.procedures) {
    // Parameters lie within the frame's slots, so they cannot outnumber them. The cap of 1048576
    // slots also keeps later sums, such as a call's first argument slot plus its parameter count,
    // far from the 32-bit limit.
    if (info.entry < 0 || info.entry >= codeSize || info.numberSlots < 0 || info.stringSlots < 0 ||
        info.numberParams < 0 || info.numberParams > info.numberSlots || info.stringParams < 0 ||
        info.stringParams > info.stringSlots || info.numberSlots > (1 << 20) ||
        info.stringSlots > (1 << 20) || info.resultKind > 2 ||
        (info.resultKind == 1 && info.numberParams < 1) ||
        (info.resultKind == 2 && info.stringParams < 1)) {
      whyNot = "a procedure entry is damaged";
      return false;
    }
  }
  for (const ArrayInfo& array : program.arrays) {
    if (!ValidArrayInfo(array)) {
      whyNot = "an array entry is damaged";
      return false;
    }
  }
  for (const NativeInfo& native : program.natives) {
    for (ValueType type : native.params) {
      // The CallNative check counts every type but String as one number slot, so that count holds
      // only if nothing except Long and String gets past here.
      if (type != ValueType::Long && type != ValueType::String) {
        whyNot = "a native declaration is damaged";
        return false;
      }
    }
  }
  // Which procedure each instruction belongs to decides its frame size; jumps stay inside it.
  std::vector<std::int32_t> owners(std::size_t(codeSize), -1);
  // A procedure runs up to the next higher entry, whatever the order of the table, or to the end
  // of the code. With 60 instructions and entries 0, 40 and 12, the ends are 12, 60 and 40.
  std::vector<std::int32_t> ends(program.procedures.size(), codeSize);
  for (std::size_t p = 0; p < program.procedures.size(); ++p) {
    for (const ProcedureInfo& other : program.procedures) {
      if (other.entry > program.procedures[p].entry && other.entry < ends[p]) ends[p] = other.entry;
    }
    for (std::int32_t i = program.procedures[p].entry; i < ends[p]; ++i) {
      // Only equal entries can meet here: neither is higher than the other, so both get the same
      // range.
      if (owners[std::size_t(i)] != -1) {
        whyNot = "two procedures share their code";
        return false;
      }
      owners[std::size_t(i)] = std::int32_t(p);
    }
  }
  for (std::int32_t i = 0; i < codeSize; ++i) {
    const Instruction& ins = program.code[std::size_t(i)];
    // Comes before the switch and the data check. The reader turns an unknown number into
    // Op::Count, which is caught here.
    if (std::uint16_t(ins.op) >= std::uint16_t(Op::Count)) {
      whyNot = "an instruction is unknown";
      return false;
    }
    // Happens to instructions before the lowest entry: if that is 3, instructions 0 to 2 have no
    // owner.
    if (owners[std::size_t(i)] < 0) {
      whyNot = "code belongs to no procedure";
      return false;
    }
    const ProcedureInfo* owner = &program.procedures[std::size_t(owners[std::size_t(i)])];
    const std::int32_t ownerStart = owner->entry,
                       ownerEnd = ends[std::size_t(owners[std::size_t(i)])];
    std::int32_t numbers = owner->numberSlots, strings = owner->stringSlots;
    // Globals are the slots of procedure 0, so instructions that reach them are measured against
    // its frame, not the owner's.
    const std::int32_t globalNumbers = program.procedures[0].numberSlots;
    const std::int32_t globalStrings = program.procedures[0].stringSlots;
    // extra asks for the slots that follow as well: n(5, 1) needs slots 5 and 6, so a frame of 6
    // slots, numbered 0 to 5, fails.
    auto n = [&](std::int32_t slot, std::int32_t extra = 0) {
      return slot >= 0 && slot + extra < numbers;
    };
    auto s = [&](std::int32_t slot, std::int32_t extra = 0) {
      return slot >= 0 && slot + extra < strings;
    };
    // ownerEnd itself is refused, as it is the first instruction of the next procedure or lies
    // past the code.
    auto j = [&](std::int32_t target) { return target >= ownerStart && target < ownerEnd; };
    bool good = true;
    SlotLimits limits{numbers, strings, globalNumbers, globalStrings};
    // The data model's instructions are checked on their own; Halt stands in for them here.
    bool isData = CheckDataInstruction(program, std::size_t(i), limits, good);
    switch (isData ? Op::Halt : ins.op) {
      case Op::Halt:

      case Op::PrintTab:
      case Op::PrintNewline:
        break;
      case Op::Return:
        // Procedure 0 may not return: Call below refuses it as a target, so it has no caller to go
        // back to.
        good = owners[std::size_t(i)] != 0;
        break;
      case Op::EndProgram:
      case Op::ForCheckLong:
      case Op::ForCheckDouble:
      case Op::PrintLong:
      case Op::PrintDouble:
      case Op::Timer:
      case Op::CommandCount:
        good = n(ins.a);
        break;
      case Op::LoadLong:
        good = n(ins.a);
        break;
      case Op::LoadDouble:
        // The sign is tested before the cast, because a negative index would turn into a huge
        // unsigned one. The same order is kept for the other tables.
        good = n(ins.a) && ins.b >= 0 && std::size_t(ins.b) < program.doubles.size();
        break;
      case Op::LoadString:
        good = s(ins.a) && ins.b >= 0 && std::size_t(ins.b) < program.strings.size();
        break;
      case Op::MoveString:
      case Op::UCase:
      case Op::LCase:
      case Op::Trim:
      case Op::LTrim:
      case Op::RTrim:
      case Op::Append:
        good = s(ins.a) && s(ins.b);
        break;
      // Which operand is global depends on the direction: b when reading a global, a when writing
      // or appending to one.
      case Op::GetGlobalNumber:
        good = n(ins.a) && ins.b >= 0 && ins.b < globalNumbers;
        break;
      case Op::SetGlobalNumber:
        good = n(ins.b) && ins.a >= 0 && ins.a < globalNumbers;
        break;
      case Op::GetGlobalString:
        good = s(ins.a) && ins.b >= 0 && ins.b < globalStrings;
        break;
      case Op::AppendGlobal:
        good = s(ins.b) && ins.a >= 0 && ins.a < globalStrings;
        break;
      case Op::SetGlobalString:
        good = s(ins.b) && ins.a >= 0 && ins.a < globalStrings;
        break;
      case Op::VarPtrGlobal:
        good = n(ins.a) && ins.b >= 0 && ins.b < globalNumbers;
        break;
      case Op::MoveNumber:
      case Op::LongToDouble:
      case Op::DoubleToLong:
      case Op::MaskByte:
      case Op::NegLong:
      case Op::NotLong:
      case Op::NegDouble:
      case Op::AbsLong:
      case Op::AbsDouble:
      case Op::SgnLong:
      case Op::SgnDouble:
      case Op::Floor:
      case Op::Truncate:
      case Op::Sqr:
      case Op::VarPtrLocal:
      // In the K forms c is the constant itself, not a slot, so any value is accepted.
      case Op::AddLongK:
      case Op::SubLongK:
      case Op::MulLongK:
        good = n(ins.a) && n(ins.b);
        break;
      // A constant divisor of zero can be refused ahead of time; DivLong and ModLong take theirs
      // from a slot, whose content is not known here.
      case Op::DivLongK:
      case Op::ModLongK:
        good = n(ins.a) && n(ins.b) && ins.c != 0;
        break;
      case Op::AddLong:
      case Op::SubLong:
      case Op::MulLong:
      case Op::DivLong:
      case Op::ModLong:
      case Op::AndLong:
      case Op::OrLong:
      case Op::XorLong:
      case Op::AddDouble:
      case Op::SubDouble:
      case Op::MulDouble:
      case Op::DivDouble:
      case Op::PowDouble:
      case Op::EqLong:
      case Op::NeLong:
      case Op::LtLong:
      case Op::LeLong:
      case Op::EqDouble:
      case Op::NeDouble:
      case Op::LtDouble:
      case Op::LeDouble:
        good = n(ins.a) && n(ins.b) && n(ins.c);
        break;
      case Op::EqString:
      case Op::NeString:
      case Op::LtString:
      case Op::LeString:
        good = n(ins.a) && s(ins.b) && s(ins.c);
        break;
      case Op::Jump:
        good = j(ins.a);
        break;
      case Op::JumpIfZero:
      case Op::JumpIfNotZero:
      case Op::JumpIfZeroDouble:
      case Op::JumpIfNotZeroDouble:
        good = n(ins.a) && j(ins.b);
        break;
      case Op::JumpUnlessLt:
      case Op::JumpUnlessLe:
      case Op::JumpUnlessEq:
      case Op::JumpUnlessNe:
        good = n(ins.a) && n(ins.b) && j(ins.c);
        break;
      // b is the constant to compare with, so only the slot in a and the target in c have limits.
      case Op::JumpUnlessLtK:
      case Op::JumpUnlessLeK:
      case Op::JumpUnlessGtK:
      case Op::JumpUnlessGeK:
      case Op::JumpUnlessEqK:
      case Op::JumpUnlessNeK:
        good = n(ins.a) && j(ins.c);
        break;
      // These need two number slots side by side, b and b + 1; ForLoopLongOne makes do with b
      // alone.
      case Op::ForTestLong:
      case Op::ForLoopLong:
      case Op::ForTestDouble:
      case Op::ForLoopDouble:
        good = n(ins.a) && n(ins.b, 1) && j(ins.c);
        break;
      case Op::ForLoopLongOne:
        good = n(ins.a) && n(ins.b) && j(ins.c);
        break;
      case Op::Concat:
        good = s(ins.a) && s(ins.b) && s(ins.c);
        break;
      case Op::NewArray:
        good = n(ins.a) && ins.b >= 0 && std::size_t(ins.b) < program.arrays.size();
        break;
      case Op::GetElementLong:
      case Op::GetElementDouble:
      case Op::GetElementByte:
      case Op::VarPtrElement:
        good = n(ins.a) && n(ins.b) && n(ins.c);
        break;
      case Op::GetElementString:
        good = s(ins.a) && n(ins.b) && n(ins.c);
        break;
      case Op::SetElementLong:
      case Op::SetElementDouble:
      case Op::SetElementByte:
        good = n(ins.a) && n(ins.b) && n(ins.c);
        break;
      case Op::SetElementString:
        good = n(ins.a) && n(ins.b) && s(ins.c);
        break;
      // Arguments start at slots b and c of the caller's frame. With 10 number slots and a callee
      // taking 2, b may be 8 but not 9. b may equal the slot count only when the callee takes no
      // numbers. The index is checked first, since callee is read from the table with it.
      case Op::Call: {
        good = ins.a > 0 && std::size_t(ins.a) < program.procedures.size() && ins.b >= 0 &&
               ins.c >= 0 && ins.b <= numbers && ins.c <= strings;
        if (good) {
          const ProcedureInfo& callee = program.procedures[std::size_t(ins.a)];
          good = ins.b + callee.numberParams <= numbers && ins.c + callee.stringParams <= strings;
        }
        break;
      }
      case Op::CallNative: {
        good = ins.a >= 0 && std::size_t(ins.a) < program.natives.size() && n(ins.b);
        if (good) {
          std::int32_t longs = 0, texts = 0;
          for (ValueType type : program.natives[std::size_t(ins.a)].params)
            (type == ValueType::String ? texts : longs)++;
          // The strict comparison asks for one number slot beyond the arguments: 3 longs from slot
          // 4 need slots 4 to 7, so a frame of at least 8. Strings need no extra one, hence <=.
          good = ins.b + longs < numbers && ins.c >= 0 && ins.c + texts <= strings;
        }
        break;
      }
      case Op::PrintString:
      case Op::MsgBox:
        good = s(ins.a);
        break;
      case Op::Len:
      case Op::Asc:
      case Op::Val:
        good = n(ins.a) && s(ins.b);
        break;
      case Op::Left:
      case Op::Right:
      case Op::Mid2:
        good = s(ins.a) && s(ins.b) && n(ins.c);
        break;
      // The third operand names a pair of number slots, c and c + 1, where Mid2 uses one.
      case Op::Mid3:
        good = s(ins.a) && s(ins.b) && n(ins.c, 1);
        break;
      // Both strings are found through b, in slots b and b + 1.
      case Op::InStr2:
        good = n(ins.a) && s(ins.b, 1);
        break;
      case Op::InStr3:
        good = n(ins.a) && s(ins.b, 1) && n(ins.c);
        break;
      case Op::Chr:
      case Op::StrLong:
      case Op::StrDouble:
      case Op::Hex:
      case Op::Space:
      case Op::Command:
        good = s(ins.a) && n(ins.b);
        break;
      case Op::StringOf:
        good = s(ins.a) && n(ins.b) && s(ins.c);
        break;
      // An opcode with no case is refused, so a new one must be added here or to
      // CheckDataInstruction before any program using it loads.
      default:
        good = false;
        break;
    }
    if (!good) {
      whyNot = "instruction " + std::to_string(i) + " has an operand out of range";
      return false;
    }
    const SourceLine& line = program.lines[std::size_t(i)];
    // Only the file index is checked, as it is used to look up a table; the line number may be
    // anything.
    if (line.file < 0 || std::size_t(line.file) >= program.files.size()) {
      whyNot = "the line table is damaged";
      return false;
    }
  }
  // Every procedure's code must end in a way that cannot run off into the next one.
  for (const ProcedureInfo& info : program.procedures) {
    std::int32_t end = codeSize;
    for (const ProcedureInfo& other : program.procedures) {
      if (other.entry > info.entry && other.entry < end) end = other.entry;
    }
    // end is above info.entry, because entries are below codeSize, so end - 1 is an instruction of
    // this very procedure. A conditional jump does not count as an ending, since it can fall
    // through.
    Op last = program.code[std::size_t(end - 1)].op;
    if (last != Op::Halt && last != Op::Return && last != Op::Jump && last != Op::EndProgram) {
      whyNot = "a procedure's code does not end";
      return false;
    }
  }
  return true;
}

}  // namespace

// Writes the tables in the exact order DeserializeProgram reads them, so a change of layout has to
// be made in both, with a new kBytecodeVersion to keep old bytes from being misread. Nothing is
// validated here: lines must have an entry for each instruction, and an array's counts one for
// each of its lows.
std::string SerializeProgram(const CompiledProgram& program) {
  Writer out;
  out.Raw(kMagic, 4);
  out.U32(kBytecodeVersion);
  out.Text(program.title);
  out.U32(std::uint32_t(program.files.size()));
  for (const std::string& file : program.files) out.Text(file);
  out.U32(std::uint32_t(program.code.size()));
  for (std::size_t i = 0; i < program.code.size(); ++i) {
    const Instruction& ins = program.code[i];
    // Six numbers of 4 bytes make the 24 bytes an instruction that the reader passes to Count; the
    // source position travels with the instruction instead of in a table of its own.
    out.U32(std::uint32_t(ins.op));
    out.I32(ins.a);
    out.I32(ins.b);
    out.I32(ins.c);
    out.I32(program.lines[i].file);
    out.I32(program.lines[i].line);
  }
  out.U32(std::uint32_t(program.doubles.size()));
  for (double value : program.doubles) out.F64(value);
  out.U32(std::uint32_t(program.strings.size()));
  for (const std::string& text : program.strings) out.Text(text);
  out.U32(std::uint32_t(program.procedures.size()));
  for (const ProcedureInfo& info : program.procedures) {
    out.Text(info.name);
    out.I32(info.entry);
    out.I32(info.numberSlots);
    out.I32(info.stringSlots);
    out.I32(info.numberParams);
    out.I32(info.stringParams);
    out.U32(info.resultKind);
  }
  out.U32(std::uint32_t(program.natives.size()));
  for (const NativeInfo& native : program.natives) {
    out.Text(native.name);
    out.Text(native.library);
    out.Text(native.symbol);
    out.U32(native.isFunction ? 1 : 0);
    out.U32(std::uint32_t(native.params.size()));
    for (ValueType type : native.params) out.U32(std::uint32_t(type));
  }
  out.U32(std::uint32_t(program.arrays.size()));
  for (const ArrayInfo& array : program.arrays) {
    out.Text(array.name);
    out.U32(std::uint32_t(array.type));
    // Bit 0 marks a record and bit 1 a dynamic array, so an array that is both stores 3.
    out.U32((array.isRecord ? 1u : 0u) | (array.isDynamic ? 2u : 0u));
    out.U32(std::uint32_t(array.lows.size()));
    for (std::size_t d = 0; d < array.lows.size(); ++d) {
      out.I32(array.lows[d]);
      out.I32(array.counts[d]);
    }
    out.I32(array.count);
    out.I32(array.elementSize);
    out.I32(array.elementStrings);
    out.U32(std::uint32_t(array.numbers.size()));
    for (double value : array.numbers) out.F64(value);
    out.U32(std::uint32_t(array.strings.size()));
    for (const std::string& text : array.strings) out.Text(text);
  }
  return out.Take();
}

// Checks in stages: magic, version, tables, leftover bytes, then Validate on the whole. Any
// failure gives null with the reason in whyNot, so a caller never receives a half-read program.
std::shared_ptr<const CompiledProgram> DeserializeProgram(std::string_view bytes,
                                                          std::string& whyNot) {
  Reader in(bytes);
  char magic[4];
  // memcmp runs only if four bytes were read, so input of three bytes is reported as foreign, not
  // as truncated.
  if (!in.Raw(magic, 4) || std::memcmp(magic, kMagic, 4) != 0) {
    whyNot = "not GX BASIC bytecode";
    return nullptr;
  }
  std::uint32_t version = in.U32();
  // Tested before the version is compared, since a failed read gives 0 and would be reported as
  // version 0.
  if (!in.ok()) {
    whyNot = "the bytecode is truncated";
    return nullptr;
  }
  // Only an exact match is read; older and newer layouts are both turned away, never converted.
  if (version != kBytecodeVersion) {
    whyNot = "bytecode version " + std::to_string(version) + " (this runtime reads version " +
             std::to_string(kBytecodeVersion) + ")";
    return nullptr;
  }
  auto program = std::make_shared<CompiledProgram>();
  program->title = in.Text();
  for (std::uint32_t i = 0, n = in.Count(4); i < n; ++i) program->files.push_back(in.Text());
  std::uint32_t codeSize = in.Count(24);
  // Count has already tied codeSize to the bytes present, so a damaged count cannot reserve more
  // than the input justifies.
  program->code.reserve(codeSize);
  for (std::uint32_t i = 0; i < codeSize; ++i) {
    Instruction ins;
    std::uint32_t op = in.U32();
    // Validate looks at the opcode as 16 bits, where 65536 would become 0 and pass for a real one.
    // Mapping every unknown number to Op::Count here prevents that.
    ins.op = op < std::uint32_t(Op::Count) ? Op(op) : Op::Count;
    ins.a = in.I32();
    ins.b = in.I32();
    ins.c = in.I32();
    SourceLine line;
    line.file = in.I32();
    line.line = in.I32();
    program->code.push_back(ins);
    program->lines.push_back(line);
  }
  for (std::uint32_t i = 0, n = in.Count(8); i < n; ++i) program->doubles.push_back(in.F64());
  for (std::uint32_t i = 0, n = in.Count(4); i < n; ++i) program->strings.push_back(in.Text());
  // 28 is the least a procedure takes: 4 bytes for the length of its name and six numbers.
  for (std::uint32_t i = 0, n = in.Count(28); i < n; ++i) {
    ProcedureInfo info;
    info.name = in.Text();
    info.entry = in.I32();
    info.numberSlots = in.I32();
    info.stringSlots = in.I32();
    info.numberParams = in.I32();
    info.stringParams = in.I32();
    // Clamped before it is narrowed to a byte: 256 would otherwise wrap to 0 and be accepted,
    // while 255 is refused by Validate.
    info.resultKind = std::uint8_t(std::min<std::uint32_t>(in.U32(), 255));
    program->procedures.push_back(info);
  }
  // 20 covers three text lengths, the function flag and the parameter count, all possibly zero.
  for (std::uint32_t i = 0, n = in.Count(20); i < n; ++i) {
    NativeInfo native;
    native.name = in.Text();
    native.library = in.Text();
    native.symbol = in.Text();
    native.isFunction = in.U32() != 0;
    for (std::uint32_t k = 0, m = in.Count(4); k < m; ++k) {
      std::uint32_t type = in.U32();
      // An unknown type becomes Double, which Validate rejects for native parameters, so the
      // damage is still reported.
      native.params.push_back(type <= 3 ? ValueType(type) : ValueType::Double);
    }
    program->natives.push_back(std::move(native));
  }
  for (std::uint32_t i = 0, n = in.Count(24); i < n; ++i) {
    ArrayInfo array;
    array.name = in.Text();
    std::uint32_t type = in.U32();
    // Numbers above 4 all become the single value 7, leaving the verdict on the type to
    // ValidArrayInfo.
    array.type = type <= 4 ? ValueType(type) : ValueType(7);
    std::uint32_t flags = in.U32();
    array.isRecord = (flags & 1) != 0;
    array.isDynamic = (flags & 2) != 0;
    // Each dimension adds to both vectors, so lows and counts have equal length in whatever is
    // read here.
    for (std::uint32_t d = 0, m = in.Count(8); d < m; ++d) {
      array.lows.push_back(in.I32());
      array.counts.push_back(in.I32());
    }
    array.count = in.I32();
    array.elementSize = in.I32();
    array.elementStrings = in.I32();
    for (std::uint32_t k = 0, m = in.Count(8); k < m; ++k) array.numbers.push_back(in.F64());
    for (std::uint32_t k = 0, m = in.Count(4); k < m; ++k) array.strings.push_back(in.Text());
    program->arrays.push_back(std::move(array));
  }
  // One test serves all the tables above, as a failure is never cleared. It comes before the test
  // for leftovers because a refused count or text stops short of the end and would be taken for
  // extra bytes.
  if (!in.ok()) {
    whyNot = "the bytecode is truncated";
    return nullptr;
  }
  if (!in.AtEnd()) {
    whyNot = "the bytecode has bytes left over at its end";
    return nullptr;
  }
  // Runs last, as operands can be checked only against complete tables: a call, for instance, may
  // name a procedure read long after it.
  if (!Validate(*program, whyNot)) return nullptr;
  return program;
}

}  // namespace gxbasic
