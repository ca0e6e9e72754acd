// The bytecode as bytes: a header with its version, then each table, little-endian. What the
// bytes say is checked by the verifier (bytecode_verifier.cpp) before anything runs.
#include <cstring>

#include "basic/basic.h"
#include "basic/bytecode.h"
#include "basic/bytecode_verifier.h"

namespace gxbasic {
namespace {

// "GXBX": the bytecode format's own mark, inside the payload after its kind ("GXBC").
constexpr char kBytecodeFormatMark[4] = {'G', 'X', 'B', 'X'};

// What a type number that names no type reads as: a value no entry may hold, so the verifier
// refuses the entry.
constexpr ValueType kNoSuchType = ValueType(0xFF);

// The number is tested before the cast, so a damaged one still gives a value the verifier can
// refuse. Short is the highest number accepted: a type numbered after it needs this bound moved.
ValueType TypeNumbered(std::uint32_t number) {
  return number <= std::uint32_t(ValueType::Short) ? ValueType(number) : kNoSuchType;
}

// Appends to one string without padding or field marks, so the bytes make sense only to a Reader
// that makes the matching calls in the same order.
class Writer {
 public:
  void U32(std::uint32_t value) {
    // The lowest byte goes first whatever the machine's own order: 0x01020304 is stored as 04 03
    // 02 01.
    for (int i = 0; i < 4; ++i) bytes_ += char((value >> (8 * i)) & 0xFF);
  }
  void I32(std::int32_t value) { U32(std::uint32_t(value)); }
  void F64(double value) {
    std::uint64_t bits;
    // Copies the bits, so fractions, negative zero and NaN come back exactly; a cast to an integer
    // would lose them.
    std::memcpy(&bits, &value, sizeof bits);
    U32(std::uint32_t(bits));
    U32(std::uint32_t(bits >> 32));
  }
  void Text(const std::string& text) {
    // The length in front lets a text hold any byte, zero included.
    U32(std::uint32_t(text.size()));
    bytes_ += text;
  }
  void Raw(const char* data, std::size_t size) { bytes_.append(data, size); }
  // Moves the buffer out, so this is the last call on a Writer.
  std::string Take() { return std::move(bytes_); }

 private:
  std::string bytes_;
};

// Errors are sticky: once ok_ is false nothing sets it back, so a caller can read many fields and
// test ok() once at the end. It holds only a view, so the bytes must outlive it.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool ok() const { return ok_; }
  std::uint32_t U32() {
    if (bytes_.size() - pos_ < 4 || pos_ > bytes_.size()) {
      ok_ = false;
      // Going to the end makes each later U32 fail as well and give 0, instead of reading from the
      // middle of a field.
      pos_ = bytes_.size();
      return 0;
    }
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
      value |= std::uint32_t(static_cast<unsigned char>(bytes_[pos_ + std::size_t(i)])) << (8 * i);
    pos_ += 4;
    return value;
  }
  std::int32_t I32() { return std::int32_t(U32()); }
  double F64() {
    // The declarators are evaluated from left to right, so the low half is read first, as
    // Writer::F64 wrote it.
    std::uint64_t low = U32(), high = U32();
    std::uint64_t bits = low | (high << 32);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  std::string Text() {
    std::uint32_t size = U32();
    // The length is held against the bytes left before anything is copied, so a damaged one cannot
    // ask for a huge string.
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
    // Multiplied in 64 bits: 0x40000000 items of 4 bytes would wrap to 0 in 32 bits and pass.
    // After a failure the count is 0, so the caller's loop does not run.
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

}  // namespace

// The order of these calls is the format. A change here needs the same change in
// DeserializeProgram and a new kBytecodeVersion, since the reader goes by that number alone to
// tell layouts apart.
std::string SerializeProgram(const CompiledProgram& program) {
  Writer out;
  out.Raw(kBytecodeFormatMark, 4);
  out.U32(kBytecodeVersion);
  out.Text(program.title);
  out.U32(std::uint32_t(program.files.size()));
  for (const std::string& file : program.files) out.Text(file);
  out.U32(std::uint32_t(program.code.size()));
  for (std::size_t i = 0; i < program.code.size(); ++i) {
    const Instruction& ins = program.code[i];
    // Two 16-bit fields share a word, the operation in the low half: operation 5 with field offset
    // 12 gives 0x000C0005.
    out.U32(std::uint32_t(ins.op) | std::uint32_t(ins.fieldOffset) << 16);
    out.I32(ins.a);
    out.I32(ins.b);
    out.I32(ins.c);
    // Needs one line entry per instruction, as the two tables are written interleaved under a
    // single count.
    out.I32(program.lines[i].file);
    out.I32(program.lines[i].line);
    out.I32(program.lines[i].resume);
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
    out.U32(std::uint32_t(info.resultKind));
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
    // One count serves lows and counts, which must therefore be of equal length.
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
  out.U32(std::uint32_t(program.library.size()));
  for (const LibraryImport& import : program.library) {
    out.Text(import.name);
    out.Text(import.params);
  }
  out.U32(std::uint32_t(program.menus.size()));
  for (const MenuInfo& menu : program.menus) {
    out.Text(menu.name);
    out.Text(menu.caption);
    out.U32(menu.isArray ? 1 : 0);
    out.I32(menu.low);
    out.I32(menu.count);
    out.I32(menu.firstItem);
    out.I32(menu.clickProcedure);
  }
  out.I32(program.popupOpenProcedure);
  out.I32(program.windowCloseProcedure);
  return out.Take();
}

// Returns a program only when the mark, the version, the full length and the verifier all agree;
// otherwise null, with the reason in whyNot.
std::shared_ptr<const CompiledProgram> DeserializeProgram(std::string_view bytes,
                                                          std::string& whyNot) {
  Reader in(bytes);
  char magic[4];
  if (!in.Raw(magic, 4) || std::memcmp(magic, kBytecodeFormatMark, 4) != 0) {
    whyNot = "not GX BASIC bytecode";
    return nullptr;
  }
  std::uint32_t version = in.U32();
  if (!in.ok()) {
    whyNot = "the bytecode is truncated";
    return nullptr;
  }
  // Tested before any table is read, because another version's tables may be laid out differently.
  if (version != kBytecodeVersion) {
    whyNot = "bytecode version " + std::to_string(version) + " (this runtime reads version " +
             std::to_string(kBytecodeVersion) + ")";
    return nullptr;
  }
  auto program = std::make_shared<CompiledProgram>();
  program->title = in.Text();
  for (std::uint32_t i = 0, n = in.Count(4); i < n; ++i) program->files.push_back(in.Text());
  // An instruction takes exactly 28 bytes: seven words, of which three belong to its source line.
  // The check also bounds the reserve below by the size of the input.
  std::uint32_t codeSize = in.Count(28);
  program->code.reserve(codeSize);
  for (std::uint32_t i = 0; i < codeSize; ++i) {
    Instruction ins;
    std::uint32_t word = in.U32();
    std::uint32_t op = word & 0xFFFF;
    // An unknown number becomes Op::Count, which the verifier refuses, so no undefined operation
    // gets into the table.
    ins.op = op < std::uint32_t(Op::Count) ? Op(op) : Op::Count;
    ins.fieldOffset = std::uint16_t(word >> 16);
    ins.a = in.I32();
    ins.b = in.I32();
    ins.c = in.I32();
    SourceLine line;
    line.file = in.I32();
    line.line = in.I32();
    line.resume = in.I32();
    program->code.push_back(ins);
    program->lines.push_back(line);
  }
  for (std::uint32_t i = 0, n = in.Count(8); i < n; ++i) program->doubles.push_back(in.F64());
  for (std::uint32_t i = 0, n = in.Count(4); i < n; ++i) program->strings.push_back(in.Text());
  // At least 28 bytes: 4 for the length of an empty name, five numbers and the result kind.
  for (std::uint32_t i = 0, n = in.Count(28); i < n; ++i) {
    ProcedureInfo info;
    info.name = in.Text();
    info.entry = in.I32();
    info.numberSlots = in.I32();
    info.stringSlots = in.I32();
    info.numberParams = in.I32();
    info.stringParams = in.I32();
    // ResultKind is one byte wide, so 258 would be cut to 2 and pass for String. Held at 255, it
    // stays a value the verifier refuses.
    info.resultKind = ResultKind(std::min<std::uint32_t>(in.U32(), 255));
    program->procedures.push_back(info);
  }
  // At least 20 bytes: three empty texts, the function flag and the parameter count.
  for (std::uint32_t i = 0, n = in.Count(20); i < n; ++i) {
    NativeInfo native;
    native.name = in.Text();
    native.library = in.Text();
    native.symbol = in.Text();
    native.isFunction = in.U32() != 0;
    for (std::uint32_t k = 0, m = in.Count(4); k < m; ++k) {
      native.params.push_back(TypeNumbered(in.U32()));
    }
    program->natives.push_back(std::move(native));
  }
  for (std::uint32_t i = 0, n = in.Count(24); i < n; ++i) {
    ArrayInfo array;
    array.name = in.Text();
    array.type = TypeNumbered(in.U32());
    std::uint32_t flags = in.U32();
    array.isRecord = (flags & 1) != 0;
    array.isDynamic = (flags & 2) != 0;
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
  for (std::uint32_t i = 0, n = in.Count(8); i < n; ++i) {
    LibraryImport import;
    import.name = in.Text();
    import.params = in.Text();
    program->library.push_back(std::move(import));
  }
  for (std::uint32_t i = 0, n = in.Count(28); i < n; ++i) {
    MenuInfo menu;
    menu.name = in.Text();
    menu.caption = in.Text();
    menu.isArray = in.U32() != 0;
    menu.low = in.I32();
    menu.count = in.I32();
    menu.firstItem = in.I32();
    menu.clickProcedure = in.I32();
    program->menus.push_back(std::move(menu));
  }
  program->popupOpenProcedure = in.I32();
  program->windowCloseProcedure = in.I32();
  // Asked before AtEnd, since a failed read can leave the position short of the end, and the bytes
  // would then be reported as left over.
  if (!in.ok()) {
    whyNot = "the bytecode is truncated";
    return nullptr;
  }
  if (!in.AtEnd()) {
    whyNot = "the bytecode has bytes left over at its end";
    return nullptr;
  }
  // The verifier needs the complete tables, as operands, jumps and menus refer to entries in other
  // tables. It fills in whyNot itself.
  if (!VerifyProgram(*program, whyNot)) return nullptr;
  return program;
}

}  // namespace gxbasic
