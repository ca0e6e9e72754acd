/*
 * Puts a RichEdit window behind the gx::Editor interface. A window property holds the object's
 * address, so the static window procedure can find the object and open its popup on a context-menu
 * message. SetText, SetColor and SetFont each end in ApplyCharFormat, which gives the whole text
 * one format and empties the undo buffer.
 */
#pragma once
// The editor as a RichEdit control filling its parent's client area.
#include <string>

#include "runtime/component/editor.h"
#include "runtime/win32/windows_api.h"

namespace gxwin {

class RichEditor : public gx::Editor {
 public:
  explicit RichEditor(HWND parent);
  ~RichEditor() override;
  // The window property points at this very object, so a copy would not be the one the control
  // calls.
  RichEditor(const RichEditor&) = delete;
  RichEditor& operator=(const RichEditor&) = delete;

  HWND Handle() const { return control_; }

  std::string Text() const override;
  void SetText(const std::string& text) override;
  void Clear() override;
  int LineCount() const override;
  std::string Line(int index) const override;
  bool LoadFromFile(const std::string& path) override;
  bool SaveToFile(const std::string& path) override;
  bool ReadOnly() const override;
  void SetReadOnly(bool readOnly) override;
  int Color() const override { return color_; }
  void SetColor(int color) override;
  void SetFont(const std::string& name, int size) override;
  int SelectionLength() const override;
  void Cut() override;
  void Copy() override;
  void Paste() override;
  void SelectAll() override;
  bool CanUndo() const override;
  bool Undo() override;
  void DeleteKey() override;
  void SetPopupMenu(gx::PopupMenu* popup) override { popup_ = popup; }

 private:
  static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Runs the popup's on-open handler, then shows its visible items and runs the one chosen.
  void ShowPopup(int x, int y);
  void ApplyCharFormat();

  struct StreamSource {
    std::string bytes;
    // Count of bytes already handed over; once it reaches the end, ReadStream reports 0 bytes and
    // the streaming stops.
    std::size_t at;
  };
  static DWORD CALLBACK ReadStream(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* got);

  HWND control_ = nullptr;
  WNDPROC controlProc_ = nullptr;
  // Not owned: it has to outlive its use here, or be replaced through SetPopupMenu first.
  gx::PopupMenu* popup_ = nullptr;
  int color_ = 0;
  std::string fontName_ = "courier";
  // In points; ApplyCharFormat multiplies by 20, so 10 becomes 200 twips.
  int fontSize_ = 10;
};

}  // namespace gxwin
