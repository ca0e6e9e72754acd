/*
 * Drives one copy of morwick.exe through its real windows and hands back plain values that tests
 * can compare. Settings are written by WriteIni or PrepareCompile before Start launches the
 * program; the other steps then act on the running window through the one client ui_. Since
 * commands run after their click returns, results are polled or awaited with a time limit.
 * Failures come back as values: "" means success from PrepareCompile and Open, but failure from
 * Compile, which leaves the reason in lastProblem_.
 */
#include "tests/wine/morwick/morwick_copy.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include "tests/wine/harness/wine_session.h"

namespace gxmorwick {
namespace {

using gxtest::WineSession;

// Windows ignores case in INI section and key names, so "[Morwick]" has to match "[MORWICK]". The
// casts are needed because std::tolower is undefined for negative char values.
bool SameLetters(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

KeyValues IniKeys(const std::string& iniText) {
  KeyValues keys;
  std::istringstream in(iniText);
  std::string line;
  bool inSection = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() == '[') {
      // Any other section header ends the section, so keys of the same name elsewhere in the file
      // are not picked up.
      inSection = SameLetters(line, "[MORWICK]");
      continue;
    }
    // Only the first "=" splits, so "a=b=c" gives key "a" and value "b=c"; a line without one is
    // skipped.
    std::size_t equals = line.find('=');
    if (inSection && equals != std::string::npos) {
      keys.emplace_back(line.substr(0, equals), line.substr(equals + 1));
    }
  }
  return keys;
}

std::string IniValue(const std::string& iniText, const std::string& key) {
  for (const auto& [name, value] : IniKeys(iniText)) {
    // The first match wins, and a key with nothing after "=" gives "", which stays distinct from
    // "<missing>".
    if (SameLetters(name, key)) return value;
  }
  return "<missing>";
}

std::string StoredDir(const std::string& hostDir) {
  return WineSession::WindowsPath(hostDir) + "\\";
}

bool WaitUntil(const std::function<bool()>& done) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    // The limit is checked only after a failed try, so done runs at least once, and a slow try can
    // overrun the 10 s.
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return true;
}

MorwickCopy::MorwickCopy(const std::string& tag)
    : dir_(gxtest::MakeTempDir(tag)), ui_(kCaption, 15) {
  const std::string bin = WineSession::Get().Win32Bin();
  // GoogleTest's ASSERT macros can't be used in a constructor, so a failed copy is recorded and
  // the test goes on.
  EXPECT_TRUE(gxtest::CopyFile(bin + "/morwick.exe", Exe()));
  EXPECT_TRUE(gxtest::CopyFile(bin + "/TORVENCC.DLL", dir_ + "/TORVENCC.DLL"));
}

// A test left early by a failed ASSERT has not closed the program; this ends it.
MorwickCopy::~MorwickCopy() { ui_.Program().Kill(); }

bool MorwickCopy::HasIni() const { return std::filesystem::exists(IniPath()); }

std::string MorwickCopy::Ini() const { return gxtest::ReadFileBytes(IniPath()); }

void MorwickCopy::WriteIni(const KeyValues& keys) const {
  std::string text = "[MORWICK]\r\n";
  // The file is replaced whole: to change one key and keep the rest, pass the full list from
  // IniKeys.
  for (const auto& [key, value] : keys) text += key + "=" + value + "\r\n";
  gxtest::WriteFileBytes(IniPath(), text);
}

gxui::WindowInfo MorwickCopy::Start(const std::string& cwd) {
  ui_.Start({Exe()}, cwd.empty() ? dir_ : cwd);
  ui_.SetTimeout(60);  // the first window of a fresh prefix takes its time
  gxui::WindowInfo window = ui_.WaitWindow();
  // Back to the 15 s given to ui_ in the constructor; Compile restores the same value, so the
  // three must agree.
  ui_.SetTimeout(15);
  EXPECT_TRUE(window.found) << ui_.Program().Stderr();
  return window;
}

int MorwickCopy::Close() {
  // -2 marks a window that could not be closed, apart from the exit code 0 the tests expect.
  if (!ui_.Close()) return -2;
  return ui_.Program().Wait(20);
}

std::string MorwickCopy::BarStates() {
  std::vector<gxui::MenuEntry> bar = ui_.MenuBar();
  std::string states;
  for (const char* caption : {kFile, kCompile, kOptions, kShow}) {
    const gxui::MenuEntry* entry = gxui::FindMenu(bar, {caption});
    if (!states.empty()) states += ' ';
    // A caption not found gives "?", so a bar without OPTIONS reads like "1 1 ? 1" and matches no
    // expected state.
    states += entry ? (entry->enabled ? "1" : "0") : "?";
  }
  return bar.empty() ? "" : states;
}

std::string MorwickCopy::WaitBarStates(const std::string& expected) {
  std::string states;
  WaitUntil([&] { return (states = BarStates()) == expected; });
  return states;
}

bool MorwickCopy::WaitReadOnly(bool readOnly) {
  return WaitUntil([&] {
    gxui::EditorState editor = ui_.Editor(false);
    return editor.found && editor.readOnly == readOnly;
  });
}

std::string MorwickCopy::Acknowledge(const std::string& button) {
  gxui::MessageBoxInfo box = ui_.WaitMessageBox();
  if (!box.found) return "";
  ui_.Answer(button);
  return box.text;
}

std::string MorwickCopy::ClickAndAcknowledge(const std::vector<std::string>& path) {
  if (!ui_.Click(path)) return "<click refused>";
  return Acknowledge();
}

std::string MorwickCopy::PrepareCompile(const std::string& windowsNasm) {
  sourceHostDir_ = dir_ + "/Talvas Work";
  std::filesystem::create_directories(sourceHostDir_);
  std::filesystem::create_directories(dir_ + "/Nasm Dir");
  nasmHostPath_ = dir_ + "/Nasm Dir/nasm.exe";
  if (!gxtest::CopyFile(windowsNasm, nasmHostPath_)) {
    return windowsNasm + " is missing: run scripts/build-nasm-win32";
  }
  // NasmWinPath and SourceWinDir read the members set above, so those have to come first. Open and
  // the source accessors depend on them too.
  WriteIni({{"nasmwPathFile", NasmWinPath()},
            {"talvasDir", SourceWinDir()},
            {"incDir", SourceWinDir()}});
  return "";
}

std::string MorwickCopy::NasmWinPath() const { return WineSession::WindowsPath(nasmHostPath_); }

std::string MorwickCopy::Open(const std::string& sourceName, const std::string& includeName) {
  if (!ui_.Click({kFile, caption::kOpen})) return "OPEN not clickable";
  if (!ui_.ChooseFile("SELECT   A   TALVAS   FILE", SourceWinDir() + sourceName).closed) {
    return "open dialog: " + ui_.Windows();
  }
  if (!ui_.ChooseFile("TORVEN  INCLUDE  FILE  SAVED  As ?", SourceWinDir() + includeName).closed) {
    return "include dialog: " + ui_.Windows();
  }
  gxui::MessageBoxInfo confirm = ui_.WaitMessageBox();
  const std::string expected = "Talvas File Will Be Saved As  : " + SourceWinDir() + sourceName +
                               "\nGx Inc File Will be Saved As : " + SourceWinDir() + includeName;
  if (confirm.text != expected) return "confirmation box: " + confirm.text;
  if (!ui_.Answer("yes").found) return "confirmation box not answered";
  return "";
}

std::string MorwickCopy::Compile(double timeoutSeconds) {
  lastProblem_.clear();
  if (!ui_.Click({kCompile})) {
    lastProblem_ = "compile not clickable";
    return "";
  }
  auto contains = [](const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
  };
  auto deadline = std::chrono::steady_clock::now() +
                  std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                      std::chrono::duration<double>(timeoutSeconds));
  while (std::chrono::steady_clock::now() < deadline) {
    gxui::EditorState editor = ui_.Editor(false);
    if (contains(editor.text, kOkSummary) || contains(editor.text, kErrorSummary)) {
      return editor.text;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  lastProblem_ =
      "no summary in time; windows:\n" + ui_.Windows() + "editor:\n" + ui_.Editor(false).text;
  // The time for the compile is already spent, so a box that may explain the failure gets only 1 s
  // to be found; it is reported but not answered.
  ui_.SetTimeout(1);
  gxui::MessageBoxInfo box = ui_.WaitMessageBox();
  ui_.SetTimeout(15);
  if (box.found) lastProblem_ += "\nmessage box: " + box.text;
  return "";
}

gxui::EditorState MorwickCopy::Show(const std::string& item, const std::string& expected) {
  if (!ui_.Click({kShow, item})) return {};
  // The outcome of the wait is not passed on: at a timeout the caller gets the editor as it is and
  // has to compare the text itself.
  ui_.WaitEditorText(expected);
  return ui_.Editor();
}

}  // namespace gxmorwick
