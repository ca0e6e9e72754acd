// The SHOW menu: the Talvas code and the four texts a compile leaves.
#include "tool/text.h"
#include "tool/tool.h"

namespace morwick {

After Tool::ShowMonitoring() { return ShowGeneratedView(state_.monitorText, false); }

After Tool::ShowAsmCodes() { return ShowGeneratedView(state_.asmCodesText, true); }

After Tool::ShowCompilatorOutputs() { return ShowGeneratedView(state_.outputsText, false); }

After Tool::ShowIncludeFile() { return ShowGeneratedView(state_.includeText, false); }

After Tool::ShowTalvasCode() {
  gx::Editor& editor = runtime_.TheEditor();
  editor.SetColor(kBlue);
  editor.SetReadOnly(false);
  editor.SetText(state_.sourceText);
  return After::EnableMenuBar;
}

After Tool::ShowGeneratedView(const std::string& text, bool numbered) {
  gx::Editor& editor = runtime_.TheEditor();
  editor.SetColor(kRed);
  editor.SetReadOnly(true);
  editor.SetText(text);
  if (numbered) NumberAsmLines();
  // Viewing state: only SHOW is left, so no file command can take the view for Talvas code.
  menus_.show.SetEnabled(true);
  return After::KeepMenus;
}

void Tool::NumberAsmLines() {
  // Line 0 is the "x" that opens the ASM text and is dropped; lines 1 to 7 are the headings.
  constexpr int kUntaggedLines = 7;
  gx::Editor& editor = runtime_.TheEditor();
  int lineCount = editor.LineCount();
  std::string result;
  for (int i = 1; i <= lineCount - 1; ++i) {
    if (i > kUntaggedLines) result += AsmLineTag(i - kUntaggedLines) + "____";
    result += editor.Line(i);
    // Only the last line has no line end of its own.
    if (i < lineCount - 1) result += '\n';
  }
  editor.SetText(result);
}

}  // namespace morwick
