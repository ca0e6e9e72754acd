/*
 * Turns a compile report into sorted "SOURCE:LINE: severity: message" lines. Diagnostics collects
 * the report's faults first and then walks the procedures. Assembler output is split into lines,
 * each read by ParseAssemblerLine and its line number mapped back to the source by TalvasLine. The
 * entries are sorted by line only after everything is collected.
 */
#include "talvasc/diagnostics.h"

#include <algorithm>
#include <cctype>

namespace talvasc {

namespace {

// Text made up of white space alone gives an empty string, since the two ends meet. The casts
// matter: isspace is undefined for negative char values.
std::string Trimmed(const std::string& text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return text.substr(begin, end - begin);
}

// The decimal number at text[at...] up to a stop character; -1 when there is none.
int NumberAt(const std::string& text, std::size_t at, char stop, std::size_t& after) {
  long value = 0;
  std::size_t i = at;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > 1000000000L) return -1;
  }
  // Needs at least one digit and the stop character right behind the digits. For "12: error" with
  // stop ':' the result is 12 and after is 3, just past the colon; on failure after is left
  // untouched.
  if (i == at || i >= text.size() || text[i] != stop) return -1;
  after = i + 1;
  return static_cast<int>(value);
}

// "error: text", "warning: text" (NASM also writes "fatal:" and "panic:").
void TakeSeverity(const std::string& rest, AssemblerMessage& message) {
  const std::string text = Trimmed(rest);
  for (const char* severity : {"error", "warning", "fatal", "panic"}) {
    const std::string label = std::string(severity);
    if (text.compare(0, label.size(), label) == 0) {
      std::size_t at = label.size();
      while (at < text.size() && text[at] == ' ') ++at;
      // The colon is required, so a text such as "errors found" is not mistaken for a label and is
      // kept whole by the fallback below.
      if (at < text.size() && text[at] == ':') {
        // "fatal" and "panic" are folded into "error", leaving two severities for the callers.
        message.severity = label == "warning" ? "warning" : "error";
        message.text = Trimmed(text.substr(at + 1));
        return;
      }
    }
  }
  message.severity = "error";
  message.text = text;
}

// Control bytes (a lone CR in a name, a NUL) would garble the terminal: shown as \xNN.
std::string Printable(const std::string& text) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string shown;
  for (unsigned char c : text) {
    // c is unsigned, so bytes from 128 up are not taken for control bytes and pass unchanged. A CR
    // (13) becomes \x0D: 13 / 16 is 0 and 13 % 16 is 13, the digit D.
    if (c < 32 || c == 127) {
      shown += "\\x";
      shown += kDigits[c / 16];
      shown += kDigits[c % 16];
    } else {
      shown += static_cast<char>(c);
    }
  }
  return shown;
}

std::string Line(const std::string& sourceName, int line, const std::string& severity,
                 const std::string& text) {
  return sourceName + ":" + std::to_string(line) + ": " + severity + ": " + Printable(text);
}

}  // namespace

int TalvasLine(const morwick::ProcedureReport& procedure, int asmLine) {
  const int offset = asmLine - procedure.firstBodyAsmLine;
  if (offset < 0) return procedure.headLine;
  if (offset >= procedure.bodyLineCount) return procedure.endLine;
  return procedure.headLine + 1 + offset;
}

AssemblerMessage ParseAssemblerLine(const std::string& line) {
  AssemblerMessage message;
  // The path may hold colons itself (C:\...), so the line number is the last ":N:" before a
  // severity, found from the ".asm" the path ends in.
  std::string lower = line;
  // Lower case serves the search alone, so ".ASM" is found too. The length does not change, so
  // positions in lower also hold in line, from which the message is taken.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Goes on to the next ".asm" when no number follows this one, as with a folder named "x.asm.d"
  // earlier in the path.
  for (std::size_t at = lower.find(".asm"); at != std::string::npos;
       at = lower.find(".asm", at + 1)) {
    std::size_t after = 0;
    const std::size_t next = at + 4;
    int number = -1;
    // For "P.asm:12: error: x" the number is 12 and " error: x" is left for TakeSeverity.
    if (next < line.size() && line[next] == ':') {
      number = NumberAt(line, next + 1, ':', after);
    } else if (next < line.size() && line[next] == '(') {
      number = NumberAt(line, next + 1, ')', after);
      // For "P.asm(12) : error : x" the blanks and the colon after the parenthesis are skipped
      // too, so that the rest again starts with the severity.
      if (number >= 0) {
        while (after < line.size() && line[after] == ' ') ++after;
        if (after < line.size() && line[after] == ':') ++after;
      }
    }
    if (number >= 0) {
      message.asmLine = number;
      TakeSeverity(line.substr(after), message);
      return message;
    }
  }
  // "nasm: error: ..." and the like: the program's name goes.
  for (const char* severity : {"error", "warning", "fatal", "panic"}) {
    const std::size_t at = line.find(std::string(": ") + severity + ":");
    if (at != std::string::npos) {
      // Skips the ": " in front of the severity, so "nasm: error: no input" yields the text "no
      // input"; asmLine stays 0.
      TakeSeverity(line.substr(at + 2), message);
      return message;
    }
  }
  // No line number and no severity after a program name: the line may still begin with a label,
  // otherwise it is an error as it stands.
  TakeSeverity(line, message);
  return message;
}

std::vector<std::string> Diagnostics(const morwick::CompileReport& report,
                                     const std::string& sourceName) {
  // Kept with their line so that structure faults and assembler messages come in line order.
  std::vector<std::pair<int, std::string>> found;
  for (const morwick::SourceFault& fault : report.faults) {
    found.push_back({fault.line, Line(sourceName, fault.line, "error", fault.message)});
  }
  for (const morwick::ProcedureReport& procedure : report.procedures) {
    switch (procedure.verdict) {
      case morwick::ProcedureVerdict::Compiled:
        // A compiled procedure can still carry an include fault, which is reported at its head.
        if (!procedure.includeFault.empty()) {
          found.push_back({procedure.headLine,
                           Line(sourceName, procedure.headLine, "error", procedure.includeFault)});
        }
        break;
      case morwick::ProcedureVerdict::Refused:     // its fault is among the faults
      case morwick::ProcedureVerdict::NotWritten:  // the compile's stop says which file
        break;
      case morwick::ProcedureVerdict::NotAssembled: {
        std::string why = "the assembler left no error file for " + procedure.name;
        if (procedure.assemblerRun == gx::ProgramRun::TimedOut) {
          why = "the assembler did not end in time and was stopped: " + procedure.name;
        } else if (procedure.assemblerRun == gx::ProgramRun::CouldNotStart) {
          why = "the assembler could not be started for " + procedure.name;
        }
        if (procedure.endLine > 0) {
          found.push_back({procedure.headLine, Line(sourceName, procedure.headLine, "error", why)});
        }
        break;
      }
      case morwick::ProcedureVerdict::AssemblerErrors: {
        std::size_t start = 0;
        const std::string& messages = procedure.assemblerMessages;
        while (start < messages.size()) {
          std::size_t end = messages.find('\n', start);
          // The last message may lack a newline. Then end is the size and start becomes size + 1,
          // which ends the loop.
          if (end == std::string::npos) end = messages.size();
          const std::string text = Trimmed(messages.substr(start, end - start));
          start = end + 1;
          // Blank lines are dropped here; Trimmed has also removed the CR of a CR LF line end.
          if (text.empty()) continue;
          const AssemblerMessage message = ParseAssemblerLine(text);
          // A message that names no assembler line has asmLine 0 and is placed at the procedure's
          // head.
          const int line =
              message.asmLine > 0 ? TalvasLine(procedure, message.asmLine) : procedure.headLine;
          found.push_back({line, Line(sourceName, line, message.severity, message.text)});
        }
        break;
      }
    }
  }
  // Compares line numbers alone. The stable sort keeps entries of one line in the order they were
  // found: faults first, then the assembler's messages in its own order.
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> lines;
  for (auto& entry : found) lines.push_back(std::move(entry.second));
  return lines;
}

}  // namespace talvasc
