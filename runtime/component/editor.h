#pragma once
// The rich-text editor control: the program's one display. Text goes in and out with "\n" line
// ends.
#include <string>

#include "runtime/component/menu_item.h"

namespace gx {

class Editor {
 public:
  virtual ~Editor() = default;

  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& text) = 0;
  virtual void Clear() = 0;
  // As the control counts them: the number of line feeds + 1 (an empty text has one line).
  virtual int LineCount() const = 0;
  // Line i (0-based) without its line end; empty past the last line.
  virtual std::string Line(int index) const = 0;

  // Loading accepts LF and CR LF; saving writes CR LF, atomically. Both report failure.
  virtual bool LoadFromFile(const std::string& path) = 0;
  virtual bool SaveToFile(const std::string& path) = 0;

  virtual bool ReadOnly() const = 0;
  virtual void SetReadOnly(bool readOnly) = 0;
  // A Windows colour reference, 0x00BBGGRR.
  virtual int Color() const = 0;
  virtual void SetColor(int color) = 0;
  virtual void SetFont(const std::string& name, int size) = 0;
  virtual int SelectionLength() const = 0;

  virtual void Cut() = 0;
  virtual void Copy() = 0;
  virtual void Paste() = 0;
  virtual void SelectAll() = 0;
  // The control's undo step: the last cut, paste, Delete key or typing. A new text has none.
  virtual bool CanUndo() const = 0;
  // Takes the step back; false when there is none.
  virtual bool Undo() = 0;
  // As the user's Delete key: the selection, or the character after the caret when none.
  virtual void DeleteKey() = 0;

  virtual void SetPopupMenu(PopupMenu* popup) = 0;
};

}  // namespace gx
