/*
 * Keeps the texts of open documents in front of the disk and compiles the programs they form.
 * Open, Change and Close alter only the texts, so Analyze has to run before FactsFor and
 * DiagnosticsByFile show the effect. Analyze hands the workspace itself to the compiler as its
 * reader, which is how unsaved includes take the place of those on disk.
 */
#include "gxls/workspace.h"

#include <algorithm>

namespace gxls {

void Workspace::Open(const std::string& path, const std::string& text) { open_[path] = text; }

void Workspace::Change(const std::string& path, const std::string& text) { open_[path] = text; }

void Workspace::Close(const std::string& path) { open_.erase(path); }

bool Workspace::Read(const std::string& path, std::string& text) {
  auto found = open_.find(path);
  if (found != open_.end()) {
    text = found->second;
    return true;
  }
  return disk_.Read(path, text);
}

void Workspace::Analyze() {
  // Each open document is first compiled as a program of its own, because what it includes is
  // known only afterwards.
  std::map<std::string, gxbasic::ProgramFacts> programs;
  for (const auto& document : open_)
    programs[document.first] = gxbasic::QueryProgram(document.first, *this);
  // A document that another open one includes is part of that program, not one of its own.
  std::set<std::string> included;
  for (const auto& program : programs)
    for (std::size_t i = 1; i < program.second.files.size(); ++i)
      if (program.second.files[i] != program.first) included.insert(program.second.files[i]);
  std::map<std::string, gxbasic::ProgramFacts> own;
  for (const std::string& path : included) {
    if (!programs.count(path)) continue;  // included, but not open
    own[path] = std::move(programs[path]);
    programs.erase(path);
  }
  // Has to be in place before the loop below, since FactsFor searches programs_.
  programs_ = std::move(programs);
  // Files that include each other in a ring have no program left above them: each keeps its own.
  for (auto& document : own)
    if (!FactsFor(document.first)) programs_[document.first] = std::move(document.second);
}

// The pointer leads into programs_ and is good only until the next Analyze. When several programs
// include the path, the first in path order is taken.
const gxbasic::ProgramFacts* Workspace::FactsFor(const std::string& path) const {
  auto own = programs_.find(path);
  if (own != programs_.end()) return &own->second;
  for (const auto& program : programs_) {
    const std::vector<std::string>& files = program.second.files;
    if (std::find(files.begin(), files.end(), path) != files.end()) return &program.second;
  }
  return nullptr;
}

std::map<std::string, std::vector<gxbasic::Diagnostic>> Workspace::DiagnosticsByFile() {
  std::map<std::string, std::vector<gxbasic::Diagnostic>> byFile;
  for (const auto& program : programs_) {
    // The bare lookup creates an empty list, so files without errors are reported too.
    for (const std::string& file : program.second.files) byFile[file];
    for (const gxbasic::Diagnostic& error : program.second.errors)
      byFile[error.file].push_back(error);
  }
  // Uses the set left by the previous call, so it must come before the set is cleared and
  // refilled. A file that was in error and then left its program gets one empty list and is
  // forgotten.
  for (const std::string& file : filesWithErrors_) byFile[file];
  filesWithErrors_.clear();
  for (const auto& file : byFile)
    if (!file.second.empty()) filesWithErrors_.insert(file.first);
  return byFile;
}

}  // namespace gxls
