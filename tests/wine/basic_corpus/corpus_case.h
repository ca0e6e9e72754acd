#pragma once
// One program of the GX BASIC corpus and what it must do: read from the files beside it.
#include <ostream>
#include <string>
#include <vector>

namespace gxtest {

struct CorpusCase {
  std::string folder;  // the program's folder; includes are relative to it
  std::string name;    // file name without ".gxb"
  std::vector<std::string> arguments;
  std::string expectedOut;
  std::string expectedErr;              // exact, when errNeedles is empty
  std::vector<std::string> errNeedles;  // each must appear in stderr, in any letter case
  int expectedCode = 0;
  std::string inputPath;  // NAME.in, the standard input; "" for none
  bool scratch = false;   // NAME.scratch: runs in a fresh folder with a copy of the program
  bool IsCompileError() const { return expectedCode == 2; }
};

// Test output names the program, not its bytes.
inline void PrintTo(const CorpusCase& c, std::ostream* os) { *os << c.folder << "/" << c.name; }

// Every NAME.gxb directly in each folder, sorted by name.
std::vector<CorpusCase> LoadCorpus(const std::vector<std::string>& folders);

// The folder a run of the case starts in: its own, or (scratch) a fresh one under parent holding
// copies of NAME.gxb and inc/.
std::string RunFolder(const CorpusCase& c, const std::string& parent);

// Text with CR LF line ends read as LF: a Windows program's line end is not the point here.
std::string LfLineEnds(const std::string& text);

// What is wrong with stderr, or "" when it is as expected.
std::string CheckErr(const CorpusCase& expected, const std::string& actualErr);

}  // namespace gxtest
