// The settings store: one INI file beside the executable, one section named after it; and the
// declaration option, whose check mark is the truth, stored at once on every toggle.
#include <cstdlib>

#include "tool/text.h"
#include "tool/tool.h"

namespace morwick {
namespace {
constexpr int kSettingBufferSize = 260;
}

std::string Tool::ReadSetting(const std::string& key, const std::string& defaultValue) {
  if (key.empty() || settingsSection_.empty()) return "";
  return runtime_.ReadProfileString(settingsSection_, key, defaultValue, kSettingBufferSize,
                                    settingsFile_);
}

void Tool::WriteSetting(const std::string& key, const std::string& value) {
  runtime_.WriteProfileString(settingsSection_, key, value, settingsFile_);
}

void Tool::LoadSettings() {
  settingsFile_ = WithoutSuffix(RuntimeUpperCase(runtime_.ExecutablePath()), ".EXE") + ".INI";
  settingsSection_ = WithoutSuffix(RuntimeUpperCase(runtime_.ExecutableName()), ".EXE");

  // Each default is the value the window has at that moment, so a missing key changes nothing.
  gx::Window& window = runtime_.MainWindow();
  int width = static_cast<int>(Val(ReadSetting("formWidth", Decimal(window.Width()))));
  window.SetBounds(window.Left(), window.Top(), width, window.Height());
  int height = static_cast<int>(Val(ReadSetting("formHeight", Decimal(window.Height()))));
  window.SetBounds(window.Left(), window.Top(), window.Width(), height);
  int top = static_cast<int>(Val(ReadSetting("formTop", Decimal(window.Top()))));
  window.SetBounds(window.Left(), top, window.Width(), window.Height());
  int left = static_cast<int>(Val(ReadSetting("formLeft", Decimal(window.Left()))));
  window.SetBounds(left, window.Top(), window.Width(), window.Height());

  menus_.declareOption.SetChecked(
      static_cast<int>(Val(ReadSetting("mnuAddDeclareCallAsmProc", Decimal(1)))));

  state_.incDir = ReadSetting("incDir", "C:\\");
  state_.talvasDir = ReadSetting("talvasDir", "C:\\");
  state_.nasmPath = ReadSetting("nasmwPathFile", "C:\\Nasm\\nasmw.exe");
}

void Tool::SaveSettings() {
  gx::Window& window = runtime_.MainWindow();
  WriteSetting("formWidth", Decimal(window.Width()));
  WriteSetting("formHeight", Decimal(window.Height()));
  WriteSetting("formTop", Decimal(window.Top()));
  WriteSetting("formLeft", Decimal(window.Left()));
  WriteSetting("mnuAddDeclareCallAsmProc", Decimal(menus_.declareOption.Checked()));
  WriteSetting("nasmwPathFile", state_.nasmPath);
  WriteSetting("incDir", state_.incDir);
  WriteSetting("talvasDir", state_.talvasDir);
  runtime_.EndProgram();
  // A backend whose end returns would break every caller that relies on nothing running after.
  std::abort();
}

After Tool::ToggleDeclarationOption() {
  gx::MenuItem& option = menus_.declareOption;
  // Any number other than 1, as a hand-edited file may hold, counts as unchecked.
  if (option.Checked() == 1) {
    option.SetChecked(0);
    WriteSetting("mnuAddDeclareCallAsmProc", "0");
  } else {
    option.SetChecked(1);
    WriteSetting("mnuAddDeclareCallAsmProc", "1");
  }
  return After::EnableMenuBar;
}

}  // namespace morwick
