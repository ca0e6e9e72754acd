#pragma once
// Test fixture: the tool on the headless runtime, drive C: in a fresh temporary directory,
// the executable at C:\Tools\morwick.exe and a virtual clock.
#include <memory>
#include <string>
#include <vector>

#include "runtime/headless/headless_runtime.h"
#include "runtime/testing/temp_dir.h"
#include "tool/menu_captions.h"
#include "tool/tool.h"

namespace morwick::tooltest {

class HeadlessTool {
 public:
  HeadlessTool() : HeadlessTool(std::make_unique<gx::HeadlessRuntime>()) {}
  // On a runtime of the test's own, e.g. one that overrides a Windows behaviour.
  explicit HeadlessTool(std::unique_ptr<gx::HeadlessRuntime> testRuntime);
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
  // The user closes the window.
  void Close() { runtime.MainWindow().Close(); }
  // The editor's popup as the user opens it: its visible items.
  std::vector<gx::MenuItem*> OpenPopup() { return runtime.OpenPopup(); }
  bool ClickPopup(const std::string& caption) { return runtime.ClickPopup(caption); }

  // A key of the settings file beside C:\Tools\morwick.exe, or defaultValue.
  std::string Setting(const std::string& key, const std::string& defaultValue = "<unset>");

  // Host-side access to a program path on drive C:.
  std::string Host(const std::string& windowsPath) const { return runtime.HostPath(windowsPath); }
  std::string ReadFile(const std::string& windowsPath) const;
  bool FileExists(const std::string& windowsPath) const;
  void WriteFile(const std::string& windowsPath, const std::string& bytes);
  const std::string& Root() const { return drive_.Path(); }

  gx::HeadlessEditor& Editor() { return runtime.TheEditor(); }
  // The menu bar as four letters, '-' for a disabled entry: "FCOS" when all are enabled.
  std::string MenuBar();

 private:
  gx::TestTempDir drive_{"morwick"};
  std::unique_ptr<gx::HeadlessRuntime> ownRuntime_;

 public:
  gx::HeadlessRuntime& runtime;
  Tool tool{runtime};
};

}  // namespace morwick::tooltest
