/*
 * Turns folders of programs and their side files into test cases, and gives the helpers that place
 * a run and judge its output. LoadCorpus reads a side file that is absent as empty text, so a
 * program needs only the files that differ from the defaults. RunFolder then picks the directory
 * for a run, and CheckErr compares stderr after LfLineEnds has evened out its line ends.
 */
#include "tests/wine/basic_corpus/corpus_case.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>

#include "tests/wine/harness/wine_session.h"

namespace gxtest {
namespace {

namespace fs = std::filesystem;

// Empty lines are kept, so a blank line in NAME.args becomes an empty argument; a final line end
// adds no line: "a\n\nb\n" gives "a", "", "b".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  std::string line;
  while (std::getline(stream, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string ReadIfThere(const fs::path& path) {
  return fs::exists(path) ? ReadFileBytes(path.string()) : std::string();
}

}  // namespace

std::vector<CorpusCase> LoadCorpus(const std::vector<std::string>& folders) {
  std::vector<CorpusCase> cases;
  for (const std::string& folder : folders) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
      if (entry.path().extension() != ".gxb") continue;
      CorpusCase c;
      c.folder = folder;
      c.name = entry.path().stem().string();
      fs::path base = fs::path(folder) / c.name;
      c.arguments = Lines(ReadIfThere(base.string() + ".args"));
      c.expectedOut = ReadIfThere(base.string() + ".out");
      c.expectedErr = ReadIfThere(base.string() + ".err");
      // A blank needle would be found in any stderr, so it is dropped.
      for (const std::string& needle : Lines(ReadIfThere(base.string() + ".errhas"))) {
        if (!needle.empty()) c.errNeedles.push_back(needle);
      }
      if (fs::exists(base.string() + ".in")) c.inputPath = base.string() + ".in";
      c.scratch = fs::exists(base.string() + ".scratch");
      std::string code = ReadIfThere(base.string() + ".code");
      // stoi ignores a line end after the number but throws on text that doesn't start with one.
      if (!code.empty()) c.expectedCode = std::stoi(code);
      cases.push_back(c);
    }
  }
  // Directory iteration has no set order; sorting mixes the folders into one list by name.
  std::sort(cases.begin(), cases.end(),
            [](const CorpusCase& a, const CorpusCase& b) { return a.name < b.name; });
  return cases;
}

std::string RunFolder(const CorpusCase& c, const std::string& parent) {
  if (!c.scratch) return c.folder;
  fs::path run = fs::path(parent) / "run";
  fs::create_directories(run);
  // copy_file throws if the target exists, so parent must not hold an earlier run of this case.
  fs::copy_file(fs::path(c.folder) / (c.name + ".gxb"), run / (c.name + ".gxb"));
  if (fs::exists(fs::path(c.folder) / "inc"))
    fs::copy(fs::path(c.folder) / "inc", run / "inc", fs::copy_options::recursive);
  return run.string();
}

std::string LfLineEnds(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only a CR right before LF goes: "a\r\r\n" becomes "a\r\n", and a lone CR stays.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out.push_back(text[i]);
  }
  return out;
}

std::string CheckErr(const CorpusCase& expected, const std::string& actualErr) {
  std::string err = LfLineEnds(actualErr);
  // Any needle turns off the exact comparison, and expectedErr is then not looked at.
  if (expected.errNeedles.empty()) {
    return err == expected.expectedErr ? ""
                                       : "stderr is\n" + err + "expected\n" + expected.expectedErr;
  }
  for (const std::string& needle : expected.errNeedles) {
    if (Lower(err).find(Lower(needle)) == std::string::npos) {
      return "stderr lacks \"" + needle + "\":\n" + err;
    }
  }
  return "";
}

}  // namespace gxtest
