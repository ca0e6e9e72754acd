/*
 * Sets up a private directory for the tool and drives its window through one UI client. The
 * constructor prepares the files, Start launches the program, and Open must finish its dialogs
 * before Compile has a source to work on. Start and Open report a failure as text, while Compile
 * returns an empty string and leaves the reason in lastProblem_.
 */
#include "tests/wine/compile/morwick_run.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "tests/wine/harness/wine_session.h"

namespace gxcompile {

using gxtest::WineSession;

namespace {

const char kCaption[] = "frmmorwick  V2.1.12";

std::string WindowsNasm() {
  // An unset or empty variable falls back to the path fixed at build time.
  const char* fromEnv = std::getenv("GX_NASM_WIN32");
  return fromEnv && *fromEnv ? fromEnv : GX_NASM_WIN32;
}

double Now() {
  using Clock = std::chrono::steady_clock;
  // The clock's zero point is arbitrary, so only differences between two calls mean anything.
  return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

MorwickRun::MorwickRun() : client_(kCaption) {
  runDir_ = gxtest::MakeTempDir("morwick");
  sourceHostDir_ = runDir_ + "/Talvas Work";
  std::filesystem::create_directories(sourceHostDir_);
  std::filesystem::create_directories(runDir_ + "/Nasm Dir");
  nasmHostPath_ = runDir_ + "/Nasm Dir/nasm.exe";
  std::string bin = WineSession::Get().Win32Bin();
  gxtest::CopyFile(bin + "/morwick.exe", runDir_ + "/morwick.exe");
  gxtest::CopyFile(bin + "/TORVENCC.DLL", runDir_ + "/TORVENCC.DLL");
  gxtest::CopyFile(WindowsNasm(), nasmHostPath_);
  // Written last, because both paths are derived from the members set above.
  gxtest::WriteFileBytes(runDir_ + "/MORWICK.INI", "[MORWICK]\r\nnasmwPathFile=" + NasmWinPath() +
                                                       "\r\ntalvasDir=" + SourceWinDir() +
                                                       "\r\nincDir=" + SourceWinDir() + "\r\n");
}

std::string MorwickRun::SourceWinDir() const {
  return WineSession::WindowsPath(sourceHostDir_) + "\\";
}

std::string MorwickRun::NasmWinPath() const { return WineSession::WindowsPath(nasmHostPath_); }

std::string MorwickRun::Start() {
  // Tested before launching, so that a missing NASM gives a clear message instead of a failed
  // compile later.
  if (!std::filesystem::exists(nasmHostPath_)) {
    return WindowsNasm() + " is missing: run scripts/build-nasm-win32";
  }
  client_.Start({runDir_ + "/morwick.exe"}, runDir_);
  client_.SetTimeout(60);  // the first window of a fresh prefix takes its time
  gxui::WindowInfo window = client_.WaitWindow();
  client_.SetTimeout(10);
  if (!window.found) return "no window: " + client_.Program().Stderr();
  return "";
}

// The dialogs are answered in the order source, include, confirmation. The first step that fails
// ends the sequence, and its text names that step.
std::string MorwickRun::Open(const std::string& sourceName, const std::string& includeName) {
  if (!client_.Click({"&FILE", "&OPEN     Talvas file"})) return "OPEN not clickable";
  if (!client_.ChooseFile("SELECT   A   TALVAS   FILE", SourceWinDir() + sourceName).closed) {
    return "open dialog: " + client_.Windows();
  }
  if (!client_.ChooseFile("TORVEN  INCLUDE  FILE  SAVED  As ?", SourceWinDir() + includeName)
           .closed) {
    return "include dialog: " + client_.Windows();
  }
  gxui::MessageBoxInfo confirm = client_.WaitMessageBox();
  const std::string expected = "Talvas File Will Be Saved As  : " + SourceWinDir() + sourceName +
                               "\nGx Inc File Will be Saved As : " + SourceWinDir() + includeName;
  // The whole text is compared, which shows that both typed paths reached the tool unchanged.
  if (confirm.text != expected) return "confirmation box: " + confirm.text;
  if (!client_.Answer("yes").found) return "confirmation box not answered";
  return "";
}

std::string MorwickRun::Compile(double timeoutSeconds) {
  lastProblem_.clear();
  if (!client_.Click({kCompileItem})) {
    lastProblem_ = "compile not clickable";
    return "";
  }
  double deadline = Now() + timeoutSeconds;
  // Looks at the editor about every 300 ms until either summary appears. A failed compile also
  // ends the wait and returns its text, so the caller must tell the two apart.
  while (Now() < deadline) {
    gxui::EditorState editor = client_.Editor(false);
    if (Contains(editor.text, kOkSummary) || Contains(editor.text, kErrorSummary)) {
      return editor.text;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  lastProblem_ = "no summary in time; windows:\n" + client_.Windows() + "editor:\n" +
                 client_.Editor(false).text;
  // The full wait is already over, so a message box gets just one more second before the timeout
  // returns to the value Start left.
  client_.SetTimeout(1);
  gxui::MessageBoxInfo box = client_.WaitMessageBox();
  client_.SetTimeout(10);
  if (box.found) lastProblem_ += "\nmessage box: " + box.text;
  return "";
}

gxui::EditorState MorwickRun::Show(const std::string& item, const std::string& expected) {
  if (!client_.Click({kShowMenu, item})) return {};
  // The outcome of the wait is not used: after a timeout the actual text is returned, and the
  // caller's comparison shows the difference.
  client_.WaitEditorText(expected);
  return client_.Editor();
}

}  // namespace gxcompile
