/*
 * Builds the text of the include file as strings with "\n" line ends; no file is opened here.
 * IncludeSection turns one procedure's machine code into a byte array, a pointer to it and a
 * Function or Sub wrapper that passes the pointer to CallAsmProc, whose declaration OpeningBlock
 * can supply. The three error blocks share one layout through ErrorBlock. IncludeFileBytes comes
 * last, over the finished text, because it is the step that turns "\n" into "\r\n". The one shared
 * state is the constant item table, built on first use.
 */
#include "tool/compile/include_text.h"

#include <cstring>

#include "tool/text.h"

namespace morwick {

namespace {

constexpr int kBytesPerLine = 10;

const std::string kSeparator = "' " + std::string(60, '=');
const std::string kErrorRule = "' " + std::string(60, '=') + "\n";

// what follows ".bin" directly, so it has to bring its own leading blank, as in " Size = 0".
std::string ErrorBlock(const std::string& procName, const std::string& what) {
  return kErrorRule + "' ERROR : " + procName + ".bin" + what + "\n" +
         "' Possibly Error While NASM compiling " + procName + ".asm\n" + kErrorRule + "'\n";
}

}  // namespace

std::string DeclarationBlock() {
  return std::string("'\nDECLARE FUNCTION CallAsmProc LIB \"user32\" ALIAS \"CallWindowProcA\" _") +
         "\n            (Proc AS LONG, A1 AS LONG, A2 AS LONG, A3 AS LONG, _" +
         "\n             A4 AS LONG) AS LONG\n'\n";
}

std::string OpeningBlock(bool declareCallAsmProc) {
  return declareCallAsmProc ? DeclarationBlock() : "'\n";
}

std::string ArrayName(const std::string& procName) { return procName + "Array"; }

std::string WrapperName(const std::string& procName) {
  // Without this test an empty name would make substr(1) throw std::out_of_range.
  if (procName.empty()) return procName;
  return UpperCaseCp1252(procName.substr(0, 1)) + procName.substr(1);
}

std::string HexItem(unsigned char value) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string item = "&H";
  // The high digit is left out below 16: 8 gives "&H8", 16 gives "&H10", and 0 still gives "&H0".
  if (value >= 16) item += kDigits[value / 16];
  item += kDigits[value % 16];
  return item;
}

namespace {

// Each byte's item followed by ", ", kept in 8 bytes so that one fixed-size copy writes it.
struct ItemTable {
  // The longest entry, "&HFF, ", takes 6 of the 8 bytes; the rest stay zero.
  char text[256][8];
  unsigned char length[256];  // of the item without ", "
  ItemTable() {
    for (int value = 0; value < 256; ++value) {
      const std::string item = HexItem(static_cast<unsigned char>(value)) + ", ";
      std::memset(text[value], 0, sizeof text[value]);
      std::memcpy(text[value], item.data(), item.size());
      length[value] = static_cast<unsigned char>(item.size() - 2);
    }
  }
};

const ItemTable& Items() {
  static const ItemTable table;
  return table;
}

// The most ByteLines writes for count bytes, with room for the last fixed-size copy.
std::size_t ByteLinesBound(std::size_t count) {
  // In order: the first indentation, at most 6 characters an item, 7 for each line break, the
  // closing " _\n", and 8 spare bytes because the last item's copy writes past its text.
  return 4 + count * 6 + (count / kBytesPerLine + 1) * 7 + 3 + 8;
}

// Writes the byte lines at out, which has room for ByteLinesBound; returns the end.
char* WriteByteLines(const std::string& bytes, char* out) {
  const ItemTable& items = Items();
  std::memcpy(out, "    ", 4);
  out += 4;
  const std::size_t count = bytes.size();
  // Read as unsigned, so that bytes from 0x80 up index entries 128 to 255 instead of turning
  // negative.
  const unsigned char* data = reinterpret_cast<const unsigned char*>(bytes.data());
  for (std::size_t i = 0; i < count; ++i) {
    // Breaks come before items 10, 20 and so on, so exactly ten bytes stay on one line.
    if (i > 0 && i % kBytesPerLine == 0) {
      // The ", " already written before this item; the line ends after it.
      std::memcpy(out, " _\n    ", 7);
      out += 7;
    }
    const unsigned char value = data[i];
    std::memcpy(out, items.text[value], 8);
    // Steps over the item and its ", ", so the next copy overwrites the zero padding. After the
    // last item the step leaves out the ", ", and the closing " _\n" lands on it.
    out += items.length[value] + (i + 1 < count ? 2 : 0);
  }
  std::memcpy(out, " _\n", 3);
  return out + 3;
}

}  // namespace

std::string ByteLines(const std::string& bytes) {
  std::string lines(ByteLinesBound(bytes.size()), '\0');
  lines.resize(static_cast<std::size_t>(WriteByteLines(bytes, &lines[0]) - lines.data()));
  return lines;
}

std::string ParameterList(int paramCount) {
  std::string list;
  for (int i = 1; i <= paramCount; ++i) {
    if (i > 1) list += ", ";
    list += "Arg" + Decimal(i) + " As Long";
  }
  return list;
}

std::string CallArguments(int paramCount) {
  std::string arguments;
  // CallAsmProc is declared with four arguments after Proc, so unused places are filled with 0.
  for (int i = 1; i <= 4; ++i) arguments += i <= paramCount ? ", Arg" + Decimal(i) : ", 0";
  return arguments;
}

std::string IncludeSection(const std::string& procName, bool isFunction, int paramCount,
                           const std::string& bytes) {
  const std::string arrayName = ArrayName(procName);
  const std::string wrapperName = WrapperName(procName);
  const std::string call = "CallAsmProc (ptr" + wrapperName + CallArguments(paramCount) + ")\n";
  std::string text = kSeparator + "\n";
  text += "' ----- START ASM " + wrapperName + " -----\n";
  // The upper bound is the last index: 3 bytes give "0 To 2". No bytes would give "0 To -1", hence
  // the need for at least one.
  text +=
      "DefByte " + arrayName + " (0 To " + Decimal(static_cast<long>(bytes.size()) - 1) + ") = _\n";
  text += "   { _\n";
  // The byte lines straight into the section: no second copy of the largest part.
  const std::size_t head = text.size();
  // Grown to the bound first, since WriteByteLines does no checks of its own, then cut back to the
  // end it returns. The extra 1024 leaves room for the lines appended below.
  text.resize(head + ByteLinesBound(bytes.size()) + 1024);
  text.resize(static_cast<std::size_t>(WriteByteLines(bytes, &text[head]) - text.data()));
  text += "   }\n";
  text += "' ----- END ASM " + wrapperName + " -----\n";
  text += "'\n";
  text += "' ----- POINTER to use In CallAsmProc -----\n";
  text += "'       A Bit Faster than Calling " + wrapperName + "\n";
  text += "DefInt ptr" + wrapperName + "\n";
  text += "ptr" + wrapperName + " = VarPtr (" + arrayName + "(0))\n";
  text += "'\n";
  text += "' ----- GX CALL " + wrapperName + " -----\n";
  if (isFunction) {
    text += "Function " + wrapperName + " (" + ParameterList(paramCount) + ") As Long\n";
    text += "    Result = " + call;
    text += "End Function\n";
  } else {
    // A Sub has no result to hand back, so the value of the call goes into the local iTmp.
    text += "Sub " + wrapperName + " (" + ParameterList(paramCount) + ")\n";
    text += "    DefInt iTmp\n";
    text += "    iTmp = " + call;
    text += "End Sub\n";
  }
  text += "'\n";
  text += kSeparator + "\n";
  text += "'\n";
  return text;
}

std::string MissingBinaryBlock(const std::string& procName, const std::string& talvasDir) {
  return ErrorBlock(procName, " not FOUND in " + talvasDir);
}

std::string EmptyBinaryBlock(const std::string& procName) {
  return ErrorBlock(procName, " Size = 0");
}

std::string TooLargeBinaryBlock(const std::string& procName, long long size) {
  return ErrorBlock(procName, " Size = " + std::to_string(size) + " (more than " +
                                  std::to_string(kLargestIncludedBinary) + ")");
}

std::string IncludeFileBytes(const std::string& includeText) {
  std::string bytes;
  // An eighth extra covers the added "\r" as long as lines average 8 characters or more; with
  // shorter lines the string just grows.
  bytes.reserve(includeText.size() + includeText.size() / 8);
  for (char c : includeText) {
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  return bytes;
}

}  // namespace morwick
