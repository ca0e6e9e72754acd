#pragma once
// Test fixture: the tool on the headless runtime, drive C: in a fresh temporary directory, the
// executable at C:\Tools\morwick.exe and a virtual clock. The tool's GX BASIC program runs
// through the interpreter on a thread of its own. What the user does goes through Click, Close
// and the popup, run where the program serves its window; what the tool shows is read from the
// runtime.
#include <memory>
#include <string>
#include <vector>

#include "basic/testing/headless_program.h"
#include "runtime/testing/headless_runtime.h"
#include "runtime/testing/temp_dir.h"
#include "tool/testing/menu_captions.h"

namespace morwick::tooltest {

// The editor's colours as Windows colour references, 0x00BBGGRR.
constexpr int kBlue = 0x00FF0000;  // Talvas code
constexpr int kRed = 0x000000FF;   // generated text

class HeadlessTool {
 public:
  HeadlessTool() : HeadlessTool(std::make_unique<gx::HeadlessRuntime>()) {}
  // On a runtime of the test's own, e.g. one that overrides a Windows behaviour.
  explicit HeadlessTool(std::unique_ptr<gx::HeadlessRuntime> testRuntime);
  // Another program in the tool's place: one that tries a part of the tool in the same world.
  explicit HeadlessTool(std::shared_ptr<const gxbasic::CompiledProgram> program);
  HeadlessTool(const HeadlessTool&) = delete;
  HeadlessTool& operator=(const HeadlessTool&) = delete;

  // Starts the tool as the windowed launcher does, the executable's path as the program's
  // name; returns with its window waiting for the user.
  void Start() { program_->Start({runtime.ExecutablePath()}); }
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

 private:
  HeadlessTool(std::unique_ptr<gx::HeadlessRuntime> testRuntime,
               std::shared_ptr<const gxbasic::CompiledProgram> program);

  gx::TestTempDir drive_{"morwick"};
  std::unique_ptr<gx::HeadlessRuntime> ownRuntime_;

 public:
  gx::HeadlessRuntime& runtime;

 private:
  // Ends before the runtime and the drive go.
  std::unique_ptr<gxbasic::HeadlessProgram> program_;
};

// A program whose text lies beside the tool's sources, so that its $Include lines reach them;
// compile errors fail the test and give null.
std::shared_ptr<const gxbasic::CompiledProgram> CompileBesideTheTool(const std::string& text);

}  // namespace morwick::tooltest
