/*
 * Holds the text as one string, the selection as a start and a length inside it, and one saved
 * state for undo. The user's edits all end in Replace, which saves the state through Remember
 * before it changes the text; Undo puts that state back once. SetText, which loading also uses,
 * bypasses Replace and drops the saved state.
 */
#include "runtime/testing/headless_editor.h"

#include <algorithm>

#include "runtime/host/text_file.h"

namespace gx {

void HeadlessEditor::SetText(const std::string& text) {
  text_ = text;
  selStart_ = 0;
  selLength_ = 0;
  canUndo_ = false;
}

int HeadlessEditor::LineCount() const {
  return static_cast<int>(std::count(text_.begin(), text_.end(), '\n')) + 1;
}

// Skips index line ends, then takes the text up to the next one. For "a\n" and index 1 the start
// becomes 2, the size of the text, where substr still gives "".
std::string HeadlessEditor::Line(int index) const {
  if (index < 0) return "";
  std::size_t start = 0;
  for (int i = 0; i < index; ++i) {
    start = text_.find('\n', start);
    if (start == std::string::npos) return "";
    ++start;
  }
  std::size_t end = text_.find('\n', start);
  return text_.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool HeadlessEditor::LoadFromFile(const std::string& path) {
  if (path.empty()) return false;
  std::optional<std::string> text = LoadTextFile(files_.HostPath(path));
  if (!text) return false;
  // Reached only after a successful read, so a failed load keeps text, selection and undo step.
  SetText(*text);
  return true;
}

bool HeadlessEditor::SaveToFile(const std::string& path) {
  return !path.empty() && SaveTextFileAtomically(files_.HostPath(path), text_);
}

void HeadlessEditor::SetFont(const std::string& name, int size) {
  fontName_ = name;
  fontSize_ = size;
}

// Negative values become 0 before the cast, which would otherwise make them huge. In "abc", start
// 2 and length 100 become 2 and 1.
void HeadlessEditor::SetSelection(int start, int length) {
  std::size_t size = text_.size();
  selStart_ = std::min<std::size_t>(static_cast<std::size_t>(std::max(start, 0)), size);
  selLength_ =
      std::min<std::size_t>(static_cast<std::size_t>(std::max(length, 0)), size - selStart_);
}

void HeadlessEditor::Remember() {
  undoText_ = text_;
  undoSelStart_ = selStart_;
  undoSelLength_ = selLength_;
  canUndo_ = true;
}

void HeadlessEditor::Replace(const std::string& text) {
  // Must come before the change, since it copies the text and selection that Undo restores.
  Remember();
  text_.replace(selStart_, selLength_, text);
  selStart_ += text.size();
  selLength_ = 0;
}

bool HeadlessEditor::ReplaceSelection(const std::string& text) {
  if (readOnly_) return false;
  Replace(text);
  return true;
}

void HeadlessEditor::Cut() {
  if (readOnly_ || selLength_ == 0) return;
  clipboard_ = SelectedText();
  Replace("");
}

void HeadlessEditor::Copy() {
  if (selLength_ > 0) clipboard_ = SelectedText();
}

void HeadlessEditor::Paste() {
  if (readOnly_ || clipboard_.empty()) return;
  Replace(ToLf(clipboard_));
}

void HeadlessEditor::SelectAll() {
  selStart_ = 0;
  selLength_ = text_.size();
}

void HeadlessEditor::DeleteKey() {
  if (readOnly_) return;
  if (selLength_ == 0) {
    // Nothing to delete at the end of the text; returning before Replace keeps an earlier undo
    // step usable.
    if (selStart_ >= text_.size()) return;
    selLength_ = 1;
  }
  Replace("");
}

bool HeadlessEditor::Undo() {
  if (!canUndo_) return false;
  text_ = undoText_;
  selStart_ = undoSelStart_;
  selLength_ = undoSelLength_;
  canUndo_ = false;
  return true;
}

}  // namespace gx
