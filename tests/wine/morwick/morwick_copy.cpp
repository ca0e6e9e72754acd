#include "tests/wine/morwick/morwick_copy.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "tests/wine/harness/wine_session.h"

namespace gxmorwick {
namespace {

using gxtest::WineSession;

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
      inSection = SameLetters(line, "[MORWICK]");
      continue;
    }
    std::size_t equals = line.find('=');
    if (inSection && equals != std::string::npos) {
      keys.emplace_back(line.substr(0, equals), line.substr(equals + 1));
    }
  }
  return keys;
}

std::string IniValue(const std::string& iniText, const std::string& key) {
  for (const auto& [name, value] : IniKeys(iniText)) {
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
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return true;
}

MorwickCopy::MorwickCopy(const std::string& tag)
    : dir_(gxtest::MakeTempDir(tag)), ui_(kCaption, 15) {
  const std::string bin = WineSession::Get().Win32Bin();
  EXPECT_TRUE(gxtest::CopyFile(bin + "/morwick.exe", Exe()));
  EXPECT_TRUE(gxtest::CopyFile(bin + "/TORVENCC.DLL", dir_ + "/TORVENCC.DLL"));
}

MorwickCopy::~MorwickCopy() { ui_.Program().Kill(); }

bool MorwickCopy::HasIni() const { return std::filesystem::exists(IniPath()); }

std::string MorwickCopy::Ini() const { return gxtest::ReadFileBytes(IniPath()); }

void MorwickCopy::WriteIni(const KeyValues& keys) const {
  std::string text = "[MORWICK]\r\n";
  for (const auto& [key, value] : keys) text += key + "=" + value + "\r\n";
  gxtest::WriteFileBytes(IniPath(), text);
}

gxui::WindowInfo MorwickCopy::Start(const std::string& cwd) {
  ui_.Start({Exe()}, cwd.empty() ? dir_ : cwd);
  gxui::WindowInfo window = ui_.WaitWindow();
  EXPECT_TRUE(window.found) << ui_.Program().Stderr();
  return window;
}

int MorwickCopy::Close() {
  if (!ui_.Close()) return -2;
  return ui_.Program().Wait(20);
}

std::string MorwickCopy::BarStates() {
  std::vector<gxui::MenuEntry> bar = ui_.MenuBar();
  std::string states;
  for (const char* caption : {kFile, kCompile, kOptions, kShow}) {
    const gxui::MenuEntry* entry = gxui::FindMenu(bar, {caption});
    if (!states.empty()) states += ' ';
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

}  // namespace gxmorwick
