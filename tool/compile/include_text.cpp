#include "tool/compile/include_text.h"

#include "tool/text.h"

namespace morwick {

namespace {

constexpr int kBytesPerLine = 10;

const std::string kSeparator = "' " + std::string(60, '=');
const std::string kErrorRule = "' " + std::string(60, '=') + "\n";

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
  if (procName.empty()) return procName;
  return UpperCase(procName.substr(0, 1)) + procName.substr(1);
}

std::string HexItem(unsigned char value) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string item = "&H";
  if (value >= 16) item += kDigits[value / 16];
  item += kDigits[value % 16];
  return item;
}

std::string ByteLines(const std::string& bytes) {
  std::string lines = "    ";
  // At most "&HFF, " per byte and " _\n    " per line.
  lines.reserve(bytes.size() * 6 + (bytes.size() / kBytesPerLine + 1) * 7 + 8);
  int onLine = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0 && onLine == kBytesPerLine) {
      lines += " _\n    ";
      onLine = 0;
    }
    lines += HexItem(static_cast<unsigned char>(bytes[i]));
    ++onLine;
    if (i + 1 < bytes.size()) lines += ", ";
  }
  return lines + " _\n";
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
  text +=
      "DefByte " + arrayName + " (0 To " + Decimal(static_cast<long>(bytes.size()) - 1) + ") = _\n";
  text += "   { _\n";
  text += ByteLines(bytes);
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

std::string IncludeFileBytes(const std::string& includeText) {
  std::string bytes;
  bytes.reserve(includeText.size() + includeText.size() / 8);
  for (char c : includeText) {
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  return bytes;
}

}  // namespace morwick
