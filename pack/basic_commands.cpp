/*
 * Turns a GX BASIC source file into program data, alone or behind a launcher. Both commands sort
 * their words with ReadWords, compile through CompileToProgramData and hand the bytes to
 * WriteOutput. An empty string from the compile step is the sign of failure, so WriteOutput is
 * reached only when there is data to write.
 */
#include "pack/basic_commands.h"

#include "pack/gxpack_files.h"
#include "pack/output_file.h"
#include "runtime/component/exit_status.h"
#include "runtime/image/basic_program.h"

namespace gxpack {
namespace {

const char kCompileUsage[] = "usage: gxpack compile PROGRAM.gxb -o DATA\n";
// BuildCommand itself knows only --launcher and -o; BuildWithOptions handles the other options
// before it calls BuildCommand.
const char kBuildUsage[] =
    "usage: gxpack build PROGRAM.gxb --console|--windowed|--launcher LAUNCHER -o OUT.exe"
    " [--depfile FILE]\n";

// The program's name: its file's base name without the extension.
std::string ProgramName(const std::string& path) {
  std::size_t slash = path.find_last_of("/\\");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // Only the last dot counts, and not in first place: a.b.gxb gives a.b, while .gxb stays .gxb. A
  // path that ends in a slash leaves no name and gives program.
  std::size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name.empty() ? "program" : name.substr(0, 0xFFFF);
}

struct Words {
  std::string program, launcher, output;
  bool ok = true;
};

// An option as the last word has no value and falls through to the refusal, as do a second program
// and, without wantLauncher, --launcher. Of a repeated option the last value wins.
Words ReadWords(const std::vector<std::string>& args, bool wantLauncher) {
  Words words;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if ((args[i] == "-o" || (wantLauncher && args[i] == "--launcher")) && i + 1 < args.size()) {
      (args[i] == "-o" ? words.output : words.launcher) = args[i + 1];
      ++i;
    } else if (words.program.empty() && !args[i].empty() && args[i][0] != '-') {
      words.program = args[i];
    } else {
      words.ok = false;
    }
  }
  // Also catches an option whose value is an empty word.
  if (words.program.empty() || words.output.empty() || (wantLauncher && words.launcher.empty()))
    words.ok = false;
  return words;
}

}  // namespace

std::string CompileToProgramData(const std::string& path, gxbasic::SourceReader& reader,
                                 std::ostream& err) {
  gxbasic::CompileOutcome outcome = gxbasic::CompileProgram(path, reader);
  // All collected errors go out, not just the first, and the empty result tells the caller to
  // stop.
  if (!outcome.program) {
    for (const gxbasic::Diagnostic& error : outcome.errors)
      err << gxbasic::FormatCompileError(error) << "\n";
    return std::string();
  }
  gx::ProgramData data =
      gx::MakeBasicProgram(ProgramName(path), gxbasic::SerializeProgram(*outcome.program));
  return gx::WriteProgramData(data);
}

int CompileCommand(const std::vector<std::string>& args, gxbasic::SourceReader& reader,
                   std::ostream& out, std::ostream& err) {
  Words words = ReadWords(args, false);
  if (!words.ok) {
    err << kCompileUsage;
    return gx::kExitGxpackCannotRun;
  }
  std::string data = CompileToProgramData(words.program, reader, err);
  if (data.empty()) {
    err << "gxpack: " << words.program << " has errors; nothing written\n";
    return gx::kExitGxpackCompileErrors;
  }
  if (!WriteOutput(words.output, data, {words.program}, err)) return gx::kExitGxpackCannotRun;
  out << words.output << ": " << data.size() << " bytes of program data\n";
  return gx::kExitSuccess;
}

int BuildCommand(const std::vector<std::string>& args, gxbasic::SourceReader& reader,
                 std::ostream& out, std::ostream& err) {
  Words words = ReadWords(args, true);
  if (!words.ok) {
    err << kBuildUsage;
    return gx::kExitGxpackCannotRun;
  }
  std::string launcher;
  // Read before the compile, so an unreadable launcher ends with exit code 2 even if the program
  // has errors too.
  if (!ReadWholeFile(words.launcher, launcher)) {
    err << "gxpack: cannot read launcher " << words.launcher << "\n";
    return gx::kExitGxpackCannotRun;
  }
  std::string data = CompileToProgramData(words.program, reader, err);
  if (data.empty()) {
    err << "gxpack: " << words.program << " has errors; nothing written\n";
    return gx::kExitGxpackCompileErrors;
  }
  if (!WriteOutput(words.output, AppendImage(launcher, data), {words.program, words.launcher},
                   err)) {
    return gx::kExitGxpackCannotRun;
  }
  out << words.output << ": " << launcher.size() << " bytes of launcher, " << data.size()
      << " bytes of program data, 4 bytes of trailer\n";
  return gx::kExitSuccess;
}

}  // namespace gxpack
