#pragma once
// The documents an editor has open, read over the files on disk, and what the interpreter's
// front end says about each program among them.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "basic/program_query.h"

namespace gxls {

class Workspace : public gxbasic::SourceReader {
 public:
  explicit Workspace(gxbasic::SourceReader& disk) : disk_(disk) {}

  void Open(const std::string& path, const std::string& text);
  void Change(const std::string& path, const std::string& text);
  void Close(const std::string& path);
  bool IsOpen(const std::string& path) const { return open_.count(path) != 0; }

  // An open document's text, else the file's on disk; false when neither.
  bool Read(const std::string& path, std::string& text) override;

  // Compiles every open document that no other open document includes, as gxrun would.
  void Analyze();

  // The facts of the program that `path` belongs to (itself first, else a program including
  // it); null when no analysed program holds it.
  const gxbasic::ProgramFacts* FactsFor(const std::string& path) const;

  // Every analysed program's files with their errors (an empty list where all is well), and
  // the files that had errors last time and are in no program now, with an empty list.
  std::map<std::string, std::vector<gxbasic::Diagnostic>> DiagnosticsByFile();

 private:
  gxbasic::SourceReader& disk_;
  std::map<std::string, std::string> open_;
  std::map<std::string, gxbasic::ProgramFacts> programs_;  // by the program's own path
  std::set<std::string> filesWithErrors_;
};

}  // namespace gxls
