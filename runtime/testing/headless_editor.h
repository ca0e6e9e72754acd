#pragma once
// The editor control in memory: text, selection and a one-step undo.
#include <string>
#include <vector>

#include "runtime/component/editor.h"
#include "runtime/component/file_system.h"

namespace gx {

// What tests read and set besides the Editor interface:
// - SetSelection(start, length) / SelectionStart(): a selection in characters of Text();
// - ReplaceSelection(text): the user typing over the selection (refused when read-only);
// - FontName() / FontSize(), Popup().
// Rules, as the rich-edit control keeps them:
// - SetText, Clear and LoadFromFile put the caret at 0 and forget the undo step;
// - Cut, Paste, the Delete key and ReplaceSelection keep one undo step: CanUndo gives true and
//   Undo brings the text and selection back once (an undo is not itself undone);
// - read-only refuses Cut, Paste, Delete and typing; Copy and SelectAll still work;
// - the Delete key deletes the selection, or the character after the caret when none;
// - Paste turns CR LF in the clipboard into "\n".
class HeadlessEditor : public Editor {
 public:
  // files maps the program paths of LoadFromFile/SaveToFile; clipboard is the shared text.
  HeadlessEditor(FileSystem& files, std::string& clipboard)
      : files_(files), clipboard_(clipboard) {}

  std::string Text() const override { return text_; }
  void SetText(const std::string& text) override;
  void Clear() override { SetText(""); }
  int LineCount() const override;
  std::string Line(int index) const override;

  bool LoadFromFile(const std::string& path) override;
  bool SaveToFile(const std::string& path) override;

  bool ReadOnly() const override { return readOnly_; }
  void SetReadOnly(bool readOnly) override { readOnly_ = readOnly; }
  int Color() const override { return color_; }
  void SetColor(int color) override { color_ = color; }
  void SetFont(const std::string& name, int size) override;
  int SelectionLength() const override { return static_cast<int>(selLength_); }

  void Cut() override;
  void Copy() override;
  void Paste() override;
  void SelectAll() override;
  bool CanUndo() const override { return canUndo_; }
  bool Undo() override;
  void DeleteKey() override;

  void SetPopupMenu(PopupMenu* popup) override { popup_ = popup; }

  // For tests.
  // Clamped to the text.
  void SetSelection(int start, int length);
  int SelectionStart() const { return static_cast<int>(selStart_); }
  std::string SelectedText() const { return text_.substr(selStart_, selLength_); }
  // False (and nothing changes) when read-only.
  bool ReplaceSelection(const std::string& text);
  const std::string& FontName() const { return fontName_; }
  int FontSize() const { return fontSize_; }
  PopupMenu* Popup() const { return popup_; }

 private:
  void Remember();
  void Replace(const std::string& text);

  FileSystem& files_;
  std::string& clipboard_;
  std::string text_;
  std::size_t selStart_ = 0;
  std::size_t selLength_ = 0;
  bool readOnly_ = false;
  int color_ = 0;
  std::string fontName_;
  int fontSize_ = 0;
  PopupMenu* popup_ = nullptr;
  bool canUndo_ = false;
  std::string undoText_;
  std::size_t undoSelStart_ = 0;
  std::size_t undoSelLength_ = 0;
};

}  // namespace gx
