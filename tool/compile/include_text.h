#pragma once
// The text of the include file: opening block, one section per procedure, error blocks.
#include <string>

namespace morwick {

// The declaration of CallAsmProc as an alias of CallWindowProcA, five lines.
std::string DeclarationBlock();
// What includeText starts with: the declaration block, or a lone comment line.
std::string OpeningBlock(bool declareCallAsmProc);

std::string ArrayName(const std::string& procName);
// procName with its first character upper-cased.
std::string WrapperName(const std::string& procName);

// "&H" and the value in upper-case hex digits, no leading zeros.
std::string HexItem(unsigned char value);
// The byte lines of the array, ten items a line, each line led by four blanks, the last one
// ending in " _"; a line feed after it.
std::string ByteLines(const std::string& bytes);

// "Arg1 As Long, Arg2 As Long" for paramCount 2; empty for 0.
std::string ParameterList(int paramCount);
// Always four: ", Arg1, 0, 0, 0" for paramCount 1.
std::string CallArguments(int paramCount);

// The section for one procedure from its machine code (at least one byte).
std::string IncludeSection(const std::string& procName, bool isFunction, int paramCount,
                           const std::string& bytes);

// The blocks that stand in for a section when the flat binary is missing or empty.
std::string MissingBinaryBlock(const std::string& procName, const std::string& talvasDir);
std::string EmptyBinaryBlock(const std::string& procName);
// The most bytes an include carries for one procedure: as many elements as a GX BASIC array has.
inline constexpr long long kLargestIncludedBinary = 16777216;
std::string TooLargeBinaryBlock(const std::string& procName, long long size);

// The include file's bytes: includeText with each "\n" written as "\r\n", in one pass;
// carriage returns already there are left alone.
std::string IncludeFileBytes(const std::string& includeText);

}  // namespace morwick
