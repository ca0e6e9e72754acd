#include "tool/testing/headless_tool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace morwick::tooltest {
namespace {

// Compiled at the first use; every test starts its own run of the one program.
std::shared_ptr<const gxbasic::CompiledProgram> ToolProgram() {
  static std::shared_ptr<const gxbasic::CompiledProgram> program = [] {
    std::vector<std::string> errors;
    auto compiled = gxbasic::CompileFile(MORWICK_TOOL_SOURCE, errors);
    for (const std::string& error : errors) ADD_FAILURE() << error;
    return compiled;
  }();
  if (!program) throw std::runtime_error("the tool's program does not compile");
  return program;
}

}  // namespace

ToolDriver::ToolDriver(std::unique_ptr<gx::HeadlessRuntime> testRuntime)
    : ownRuntime_(std::move(testRuntime)), runtime(*ownRuntime_) {
  runtime.Paths().SetDriveRoot('C', Root());
  runtime.UseVirtualClock();
  runtime.SetDateText("12-18-2026");
  runtime.SetTimeText("11:30:00");
  std::filesystem::create_directories(Root() + "/Tools");
  runtime.SetExecutablePath("C:\\Tools\\morwick.exe");
}

bool ToolDriver::Click(const std::vector<std::string>& captionPath) {
  bool clicked = false;
  Act([&] { clicked = runtime.MainWindow().ClickMenu(captionPath); });
  return clicked;
}

void ToolDriver::Close() {
  Act([&] { runtime.MainWindow().Close(); });
}

std::vector<gx::MenuItem*> ToolDriver::OpenPopup() {
  std::vector<gx::MenuItem*> shown;
  Act([&] { shown = runtime.OpenPopup(); });
  return shown;
}

bool ToolDriver::ClickPopup(const std::string& caption) {
  bool clicked = false;
  Act([&] { clicked = runtime.ClickPopup(caption); });
  return clicked;
}

std::string ToolDriver::ReadFile(const std::string& windowsPath) const {
  std::ifstream in(Host(windowsPath), std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool ToolDriver::FileExists(const std::string& windowsPath) const {
  return std::filesystem::is_regular_file(Host(windowsPath));
}

void ToolDriver::WriteFile(const std::string& windowsPath, const std::string& bytes) {
  std::filesystem::path host(Host(windowsPath));
  std::filesystem::create_directories(host.parent_path());
  std::ofstream(host, std::ios::binary | std::ios::trunc) << bytes;
}

std::string ToolDriver::Setting(const std::string& key, const std::string& defaultValue) {
  return runtime.ReadProfileString("MORWICK", key, defaultValue, 260, "C:\\Tools\\MORWICK.INI");
}

std::string ToolDriver::MenuBar() {
  const char letters[] = "FCOS";
  std::string bar;
  const std::vector<gx::MenuItem*>& entries = runtime.MainWindow().MenuBar();
  for (std::size_t i = 0; i < entries.size() && i < 4; ++i)
    bar += entries[i]->Enabled() ? letters[i] : '-';
  return bar;
}

HeadlessTool::HeadlessTool(std::unique_ptr<gx::HeadlessRuntime> testRuntime)
    : ToolDriver(std::move(testRuntime)), program_(runtime, ToolProgram(), {"morwick.exe"}) {}

}  // namespace morwick::tooltest
