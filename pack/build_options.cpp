/*
 * Adds launcher kinds and depfiles on top of BuildCommand. ReadOptions takes out the words it
 * handles and leaves the rest in order; a launcher kind is looked up in the folders and goes back
 * in as --launcher and a path. BuildCommand then reads its sources through a RecordingReader, and
 * after a successful build the recorded files become the depfile's prerequisites.
 */
#include "pack/build_options.h"

#include <cstdio>

#include "pack/basic_commands.h"
#include "pack/gxpack_files.h"
#include "pack/launcher_folders.h"
#include "runtime/component/exit_status.h"

namespace gxpack {
namespace {

// Passes reads through and remembers every file read, each once, in the order read.
class RecordingReader : public gxbasic::SourceReader {
 public:
  // Keeps a reference, so inner must outlive the recorder.
  explicit RecordingReader(gxbasic::SourceReader& inner) : inner_(inner) {}
  bool Read(const std::string& path, std::string& text) override {
    // A file that can't be read is not recorded. Paths are compared as text, so two spellings of
    // one file count as two.
    if (!inner_.Read(path, text)) return false;
    for (const std::string& seen : read_)
      if (seen == path) return true;
    read_.push_back(path);
    return true;
  }
  const std::vector<std::string>& FilesRead() const { return read_; }

 private:
  gxbasic::SourceReader& inner_;
  std::vector<std::string> read_;
};

struct Options {
  std::vector<std::string> rest;  // for BuildCommand
  std::string launcher;           // conlaunch.exe or winlaunch.exe when asked for by kind
  std::string depfile;
  // A copy for the depfile's target; -o and its value stay in rest too.
  std::string output;
  bool givenLauncher = false;
  std::string problem;
};

Options ReadOptions(const std::vector<std::string>& args) {
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (word == "--console" || word == "--windowed") {
      std::string launcher = word == "--console" ? "conlaunch.exe" : "winlaunch.exe";
      // Repeating the same kind is allowed; only two different kinds clash.
      if (!options.launcher.empty() && options.launcher != launcher)
        options.problem = "--console and --windowed exclude each other";
      options.launcher = launcher;
    } else if (word == "--depfile") {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        options.problem = "--depfile needs a file name";
      } else {
        options.depfile = args[++i];
      }
    } else {
      if (word == "--launcher") options.givenLauncher = true;
      // Only looks ahead: the value is the next round's word and is handled there. The last -o
      // wins, as it does in ReadWords.
      if (word == "-o" && i + 1 < args.size()) options.output = args[i + 1];
      options.rest.push_back(word);
    }
  }
  // Checked after the loop so that the order of the two options doesn't matter.
  if (options.givenLauncher && !options.launcher.empty())
    options.problem = "--launcher and a launcher kind exclude each other";
  return options;
}

std::string Escaped(const std::string& path) {
  std::string text;
  for (char c : path) {
    if (c == ' ' || c == '#') text += '\\';
    if (c == '$') text += '$';
    text += c;
  }
  return text;
}

}  // namespace

std::string MakeDepfile(const std::string& target, const std::vector<std::string>& prerequisites) {
  std::string text = Escaped(target) + ":";
  // Each prerequisite gets its own line, joined by a backslash before the line break; with none
  // the text is just the target and a colon.
  for (const std::string& file : prerequisites) text += " \\\n  " + Escaped(file);
  return text + "\n";
}

int BuildWithOptions(const std::vector<std::string>& args, gxbasic::SourceReader& reader,
                     const std::vector<std::string>& launcherFolders, std::ostream& out,
                     std::ostream& err) {
  Options options = ReadOptions(args);
  if (!options.problem.empty()) {
    err << "gxpack: " << options.problem << "\n";
    return gx::kExitGxpackCannotRun;
  }
  if (!options.launcher.empty()) {
    std::string found = FindLauncher(options.launcher, launcherFolders);
    if (found.empty()) {
      err << "gxpack: " << options.launcher << " not found in";
      for (const std::string& folder : launcherFolders) err << " " << folder;
      err << "; name one with --launcher\n";
      return gx::kExitGxpackCannotRun;
    }
    options.rest.push_back("--launcher");
    options.rest.push_back(found);
  }
  RecordingReader recording(reader);
  int code = BuildCommand(options.rest, recording, out, err);
  if (code != 0 || options.depfile.empty()) return code;
  // The launcher is not among the prerequisites, as BuildCommand reads it without the reader.
  if (!WriteWholeFile(options.depfile, MakeDepfile(options.output, recording.FilesRead()))) {
    // Without its depfile the build would not know when to run again: undo it whole.
    std::remove(options.depfile.c_str());
    std::remove(options.output.c_str());
    err << "gxpack: cannot write " << options.depfile << "\n";
    return gx::kExitGxpackCannotRun;
  }
  return gx::kExitSuccess;
}

}  // namespace gxpack
