#pragma once
// Test fixtures: the tool on the headless runtime, drive C: in a fresh temporary directory, the
// executable at C:\Tools\morwick.exe and a virtual clock. HeadlessTool runs the tool's GX BASIC
// program through the interpreter on a thread of its own; HeadlessCppTool the C++ tool, for the
// tests that still reach into it. Both are driven alike: what the user does goes through Click,
// Close and the popup, what the tool shows is read from the runtime.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "basic/testing/headless_program.h"
#include "runtime/headless/headless_runtime.h"
#include "runtime/testing/temp_dir.h"
#include "tool/menu_captions.h"
#include "tool/tool.h"

namespace morwick::tooltest {

class ToolDriver {
 public:
  virtual ~ToolDriver() = default;
  ToolDriver(const ToolDriver&) = delete;
  ToolDriver& operator=(const ToolDriver&) = delete;

  // Starts the tool; returns with its window shown and waiting for the user.
  virtual void Start() = 0;
  // A menu click as the user makes it; false when the item cannot be clicked.
  bool Click(const std::vector<std::string>& captionPath);
  gx::MenuItem& Item(const std::vector<std::string>& captionPath) {
    return *runtime.MainWindow().FindMenuItem(captionPath);
  }
  // The user closes the window.
  void Close();
  // The editor's popup as the user opens it: its visible items.
  std::vector<gx::MenuItem*> OpenPopup();
  bool ClickPopup(const std::string& caption);

  // Host-side access to a program path on drive C:.
  std::string Host(const std::string& windowsPath) const { return runtime.HostPath(windowsPath); }
  std::string ReadFile(const std::string& windowsPath) const;
  bool FileExists(const std::string& windowsPath) const;
  void WriteFile(const std::string& windowsPath, const std::string& bytes);
  const std::string& Root() const { return drive_.Path(); }
  // A key of the settings file beside C:\Tools\morwick.exe, or defaultValue.
  std::string Setting(const std::string& key, const std::string& defaultValue = "<unset>");

  gx::HeadlessEditor& Editor() { return runtime.TheEditor(); }
  // The menu bar as four letters, '-' for a disabled entry: "FCOS" when all are enabled.
  std::string MenuBar();

 protected:
  explicit ToolDriver(std::unique_ptr<gx::HeadlessRuntime> testRuntime);
  // Runs what the user does where the tool serves its window.
  virtual void Act(const std::function<void()>& action) = 0;

 private:
  gx::TestTempDir drive_{"morwick"};
  std::unique_ptr<gx::HeadlessRuntime> ownRuntime_;

 public:
  gx::HeadlessRuntime& runtime;
};

// The tool's GX BASIC program, compiled once per test run from its source.
class HeadlessTool : public ToolDriver {
 public:
  HeadlessTool() : HeadlessTool(std::make_unique<gx::HeadlessRuntime>()) {}
  // On a runtime of the test's own, e.g. one that overrides a Windows behaviour.
  explicit HeadlessTool(std::unique_ptr<gx::HeadlessRuntime> testRuntime);

  // As the windowed launcher starts it: the executable's path is the program's name.
  void Start() override { program_.Start({runtime.ExecutablePath()}); }
  gxbasic::HeadlessProgram& Program() { return program_; }

 protected:
  void Act(const std::function<void()>& action) override { program_.Do(action); }

 private:
  gxbasic::HeadlessProgram program_;
};

// The C++ tool.
class HeadlessCppTool : public ToolDriver {
 public:
  HeadlessCppTool() : HeadlessCppTool(std::make_unique<gx::HeadlessRuntime>()) {}
  explicit HeadlessCppTool(std::unique_ptr<gx::HeadlessRuntime> testRuntime)
      : ToolDriver(std::move(testRuntime)) {}

  void Start() override { tool.StartTool(); }

 protected:
  void Act(const std::function<void()>& action) override { action(); }

 public:
  Tool tool{runtime};
};

}  // namespace morwick::tooltest
