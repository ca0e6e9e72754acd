#pragma once
// Test fixture: the tool on the headless runtime, drive C: in a fresh temporary directory,
// the executable at C:\Tools\morwick.exe and a virtual clock.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/headless/headless_runtime.h"
#include "tool/tool.h"

namespace morwick::testing {

class HeadlessTool {
 public:
  HeadlessTool() : root_(MakeRoot()) {
    runtime.Paths().SetDriveRoot('C', root_);
    runtime.UseVirtualClock();
    runtime.SetDateText("12-18-2026");
    runtime.SetTimeText("11:30:00");
    std::filesystem::create_directories(root_ + "/Tools");
    runtime.SetExecutablePath("C:\\Tools\\morwick.exe");
  }
  ~HeadlessTool() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  HeadlessTool(const HeadlessTool&) = delete;
  HeadlessTool& operator=(const HeadlessTool&) = delete;

  void Start() { tool.StartTool(); }
  // A menu click as the user makes it; false when the item cannot be clicked.
  bool Click(const std::vector<std::string>& captionPath) {
    return runtime.MainWindow().ClickMenu(captionPath);
  }
  gx::MenuItem& Item(const std::vector<std::string>& captionPath) {
    return *runtime.MainWindow().FindMenuItem(captionPath);
  }

  // Host-side access to a program path on drive C:.
  std::string Host(const std::string& windowsPath) const { return runtime.HostPath(windowsPath); }
  std::string ReadFile(const std::string& windowsPath) const {
    std::ifstream in(Host(windowsPath), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  bool FileExists(const std::string& windowsPath) const {
    return std::filesystem::is_regular_file(Host(windowsPath));
  }
  void WriteFile(const std::string& windowsPath, const std::string& bytes) {
    std::filesystem::path host(Host(windowsPath));
    std::filesystem::create_directories(host.parent_path());
    std::ofstream(host, std::ios::binary | std::ios::trunc) << bytes;
  }
  const std::string& Root() const { return root_; }

  gx::HeadlessEditor& Editor() { return runtime.TheEditor(); }
  // The menu bar as four letters, '-' for a disabled entry: "FCOS" when all are enabled.
  std::string MenuBar() {
    ToolMenus& m = tool.Menus();
    std::string bar;
    bar += m.file.Enabled() ? 'F' : '-';
    bar += m.compile.Enabled() ? 'C' : '-';
    bar += m.options.Enabled() ? 'O' : '-';
    bar += m.show.Enabled() ? 'S' : '-';
    return bar;
  }

  gx::HeadlessRuntime runtime;
  Tool tool{runtime};

 private:
  static std::string MakeRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "morwick.XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary drive");
    return pattern;
  }
  std::string root_;
};

}  // namespace morwick::testing
