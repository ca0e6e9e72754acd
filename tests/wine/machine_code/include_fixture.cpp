/*
 * Builds test input in two stages: a procedure becomes NASM source that is assembled to bytes, and
 * those bytes become an include section. Both stages assume four stack arguments, however many the
 * procedure names: the source ends in ret 16 and the wrapper fills unused places with 0. Text is
 * built with LF and converted to CR LF as a last step.
 */
#include "tests/wine/machine_code/include_fixture.h"

#include <cctype>
#include <cstdio>

#include "tests/wine/harness/wine_session.h"

namespace gxtest {

std::string FixtureAsmSource(const FixtureProc& proc) {
  std::string upper;
  for (char c : proc.name)
    upper.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  std::string text = ";\n; PROC NAME : " + upper + "\n;\n; NASM CODE fixture\n;\nbits 32\n;\n";
  // After enter 0, 0 the saved ebp is at [ebp] and the return address at [ebp+4], so the first
  // argument is at 8. For addTwo, "add eax, b" becomes "add eax, [ebp+12]".
  static const char* const offsets[] = {"08", "12", "16", "20"};
  for (std::size_t i = 0; i < proc.params.size() && i < 4; ++i) {
    text += "%define " + proc.params[i] + " [ebp+" + offsets[i] + "]\n";
  }
  text +=
      ";\nsegment .text\nstart:\nenter 0, 0\n;\n; End Of Talvas Automated Header\n"
      "; User's Code Begins Here\n;\n";
  for (const std::string& line : proc.body) text += line + "\n";
  text +=
      ";\n; End of User's Code\n; Automated Talvas Footer\nleave\nret 16\n;\n"
      "; End of NASM Code\n";
  return text;
}

std::string AssembleWithLinuxNasm(const std::string& dir, const std::string& name,
                                  const std::string& source) {
  std::string asmPath = dir + "/" + name + ".asm";
  std::string binPath = dir + "/" + name + ".bin";
  // The .asm file stays in dir after the run, so another assembler can be given the same source.
  WriteFileBytes(asmPath, source);
  RunResult run = RunProcess({"nasm", "-f", "bin", "-o", binPath, asmPath}, dir, {}, 30);
  if (run.exitCode != 0) return "";
  return ReadFileBytes(binPath);
}

std::string FixtureIncludeSection(const FixtureProc& proc, const std::string& bytes) {
  std::string wrapper = proc.name;
  if (!wrapper.empty())
    wrapper[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(wrapper[0])));
  std::string array = proc.name + "Array";
  std::string separator = "' " + std::string(60, '=') + "\n";
  std::string text = separator + "' ----- START ASM " + wrapper + " -----\n";
  // bytes must hold at least one entry, because size() - 1 is unsigned; 14 bytes give "0 To 13".
  text += "DefByte " + array + " (0 To " + std::to_string(bytes.size() - 1) + ") = _\n";
  text += "   { _\n    ";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Breaks before items 10, 20 and so on, giving ten items a line.
    if (i > 0 && i % 10 == 0) text += " _\n    ";
    char item[8];
    // The cast keeps bytes above 7F from being sign-extended to eight digits. Small values get one
    // digit, as in &H5.
    std::snprintf(item, sizeof item, "&H%X", static_cast<unsigned char>(bytes[i]));
    text += item;
    if (i + 1 < bytes.size()) text += ", ";
  }
  // The brace gets a line of its own, which is how ReadDefByteArrays recognises the end.
  text += " _\n   }\n";
  text += "' ----- END ASM " + wrapper + " -----\n'\n";
  text += "' ----- POINTER to use In CallAsmProc -----\n";
  text += "'       A Bit Faster than Calling " + wrapper + "\n";
  text += "DefInt ptr" + wrapper + "\nptr" + wrapper + " = VarPtr (" + array + "(0))\n'\n";
  text += "' ----- GX CALL " + wrapper + " -----\n";
  std::string params, args;
  for (std::size_t i = 1; i <= 4; ++i) {
    // With two parameters, params is "Arg1 As Long, Arg2 As Long" and args is ", Arg1, Arg2, 0,
    // 0".
    if (i <= proc.params.size()) {
      params += (i > 1 ? ", Arg" : "Arg") + std::to_string(i) + " As Long";
      args += ", Arg" + std::to_string(i);
    } else {
      args += ", 0";
    }
  }
  if (proc.isFunction) {
    text += "Function " + wrapper + " (" + params + ") As Long\n";
    text += "    Result = CallAsmProc (ptr" + wrapper + args + ")\nEnd Function\n";
  } else {
    text += "Sub " + wrapper + " (" + params + ")\n";
    text += "    DefInt iTmp\n    iTmp = CallAsmProc (ptr" + wrapper + args + ")\nEnd Sub\n";
  }
  text += "'\n" + separator + "'\n";
  return text;
}

std::string WithCrLf(const std::string& text) {
  std::string out;
  for (char c : text) {
    // Expects LF text: an existing CR would be kept and a second one added.
    if (c == '\n') out.push_back('\r');
    out.push_back(c);
  }
  return out;
}

}  // namespace gxtest
