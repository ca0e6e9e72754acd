#pragma once
// The automated header and footer around the user's code in a generated NASM source.
#include <string>
#include <vector>

namespace morwick {

// asmText as a head line starts it: the generation stamp and "bits 32".
std::string AsmStampText(const std::string& dateText, const std::string& timeText);

// What the header appends after the stamp: the %define lines and the start of the code.
std::string AsmHeaderRest(const std::vector<std::string>& parameters);

// What the header puts in front of asmText: the procedure's name, upper-cased.
std::string AsmNameBanner(const std::string& procName);

std::string AsmFooterText();

// One body line as it is appended to asmText.
std::string AsmBodyLine(const std::string& rawLine);

// A whole generated source, as the compile builds it piece by piece.
std::string AsmSourceText(const std::string& headLine, const std::vector<std::string>& bodyLines,
                          const std::string& dateText, const std::string& timeText);

}  // namespace morwick
