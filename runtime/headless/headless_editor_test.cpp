/*
 * Checks the in-memory editor: line counting, clipboard commands, single-step undo, read-only
 * mode, and line ends on loading and saving. The fixture gives each test a fresh editor, wired to
 * a clipboard string that the test reads and sets directly and to a temporary folder that stands
 * for drive C:. The texts expected from the editor have "\n" line ends, while files and pasted
 * text may bring "\r\n".
 */
#include "runtime/headless/headless_editor.h"

#include <gtest/gtest.h>

#include "runtime/headless/path_mapper.h"
#include "runtime/headless/test_temp_dir.h"
#include "runtime/host/stdio_file_system.h"

namespace gx {
namespace {

class HeadlessEditorTest : public ::testing::Test {
 protected:
  HeadlessEditorTest() : files_([this](const std::string& p) { return mapper_.Map(p); }) {
    mapper_.SetDriveRoot('C', dir_.Path());
  }
  // The order of these members matters: files_ maps paths through mapper_, and editor_ is built
  // from files_ and clipboard_, so each must be declared after what it uses.
  TestTempDir dir_;
  WindowsPathMapper mapper_;
  StdioFileSystem files_;
  std::string clipboard_;
  HeadlessEditor editor_{files_, clipboard_};
};

TEST_F(HeadlessEditorTest, CountsLinesAsTheControlDoes) {
  struct Case {
    const char* text;
    int lines;
    std::vector<std::string> wanted;  // Line(0), Line(1), ...
  };
  const Case cases[] = {
      {"", 1, {""}},
      {"abc", 1, {"abc"}},
      {"abc\n", 2, {"abc", ""}},
      {"a\nb\n\nc", 4, {"a", "b", "", "c"}},
      {"\n\n", 3, {"", "", ""}},
  };
  for (const Case& c : cases) {
    editor_.SetText(c.text);
    EXPECT_EQ(editor_.LineCount(), c.lines) << c.text;
    for (std::size_t i = 0; i < c.wanted.size(); ++i)
      EXPECT_EQ(editor_.Line(static_cast<int>(i)), c.wanted[i]) << c.text << " line " << i;
    // One past the last line and -1 both read as empty text, so an index out of range is no error.
    EXPECT_EQ(editor_.Line(c.lines), "") << c.text;
    EXPECT_EQ(editor_.Line(-1), "") << c.text;
  }
}

TEST_F(HeadlessEditorTest, ClipboardCommandsAndOneStepUndo) {
  editor_.SetText("hello world");
  EXPECT_EQ(editor_.SendMessage(kEmCanUndo, 0, 0), 0);

  editor_.SetSelection(0, 6);
  editor_.Cut();
  EXPECT_EQ(editor_.Text(), "world");
  EXPECT_EQ(clipboard_, "hello ");
  EXPECT_EQ(editor_.SendMessage(kEmCanUndo, 0, 0), 1);
  EXPECT_EQ(editor_.SendMessage(kEmUndo, 0, 0), 1);
  EXPECT_EQ(editor_.Text(), "hello world");
  EXPECT_EQ(editor_.SelectionLength(), 6);
  EXPECT_EQ(editor_.SendMessage(kEmCanUndo, 0, 0), 0);  // one step only
  EXPECT_EQ(editor_.SendMessage(kEmUndo, 0, 0), 0);

  // The caret stands at the end of the 11 characters. The pasted "\r\nline" is stored as "\nline",
  // 5 characters, which puts the caret at 16.
  editor_.SetSelection(11, 0);
  clipboard_ = "\r\nline";
  editor_.Paste();
  EXPECT_EQ(editor_.Text(), "hello world\nline");
  EXPECT_EQ(editor_.SelectionStart(), 16);

  editor_.SetSelection(5, 6);
  editor_.Copy();
  EXPECT_EQ(clipboard_, " world");
  editor_.SendMessage(kWmKeyDown, kVkDelete, 0);
  EXPECT_EQ(editor_.Text(), "hello\nline");
  // The first Delete removed the selected " world" and left the caret at 5, so this one takes the
  // line feed and joins the two lines.
  editor_.SendMessage(kWmKeyDown, kVkDelete, 0);  // no selection: the character after the caret
  EXPECT_EQ(editor_.Text(), "helloline");
  editor_.SetSelection(9, 0);
  editor_.SendMessage(kWmKeyDown, kVkDelete, 0);  // at the end: nothing
  EXPECT_EQ(editor_.Text(), "helloline");

  editor_.SelectAll();
  EXPECT_EQ(editor_.SelectionLength(), 9);
  editor_.SetText("new");
  EXPECT_EQ(editor_.SelectionLength(), 0);
  EXPECT_EQ(editor_.SendMessage(kEmCanUndo, 0, 0), 0);  // a new text forgets the undo step
  // The log holds what went through SendMessage: five undo messages, three Delete keys and the
  // last undo query make 9. Cut, Paste, Copy and SetText add nothing to it, so index 5 is the
  // first Delete.
  ASSERT_EQ(editor_.SentMessages().size(), 9u);
  EXPECT_EQ(editor_.SentMessages()[5].message, kWmKeyDown);
  EXPECT_EQ(editor_.SentMessages()[5].wParam, kVkDelete);
}

TEST_F(HeadlessEditorTest, ReadOnlyRefusesChangesButCopies) {
  editor_.SetText("fixed text");
  editor_.SetReadOnly(true);
  clipboard_ = "x";
  editor_.SetSelection(0, 5);
  editor_.Cut();
  editor_.Paste();
  editor_.SendMessage(kWmKeyDown, kVkDelete, 0);
  EXPECT_FALSE(editor_.ReplaceSelection("typed"));
  EXPECT_EQ(editor_.Text(), "fixed text");
  // A refused Cut does not copy either: "fixed" was selected, yet the clipboard still holds "x".
  EXPECT_EQ(clipboard_, "x");
  editor_.Copy();
  EXPECT_EQ(clipboard_, "fixed");
  EXPECT_EQ(editor_.SendMessage(kEmCanUndo, 0, 0), 0);
}

TEST_F(HeadlessEditorTest, EmptySelectionAndClipboardChangeNothing) {
  editor_.SetText("abc");
  clipboard_ = "keep";
  editor_.SetSelection(1, 0);
  editor_.Cut();
  editor_.Copy();
  EXPECT_EQ(clipboard_, "keep");
  clipboard_.clear();
  editor_.Paste();
  EXPECT_EQ(editor_.Text(), "abc");
  EXPECT_FALSE(editor_.CanUndo());
  // Only one character follows offset 2 in "abc", so a length of 100 shrinks to 1.
  editor_.SetSelection(2, 100);  // clamped
  EXPECT_EQ(editor_.SelectedText(), "c");
}

TEST_F(HeadlessEditorTest, LoadsLfOrCrLfAndSavesCrLfThroughThePathMapping) {
  dir_.Write("Src/crlf.talvas", "SUB a\r\nEND SUB\r\n");
  dir_.Write("Src/lf.talvas", "SUB b\nEND SUB");
  // The path differs in case from the Src/crlf.talvas on disk, so this load also needs the mapper
  // to match names without regard to case.
  ASSERT_TRUE(editor_.LoadFromFile("C:\\SRC\\CRLF.TALVAS"));
  EXPECT_EQ(editor_.Text(), "SUB a\nEND SUB\n");
  ASSERT_TRUE(editor_.LoadFromFile("C:\\Src\\lf.talvas"));
  EXPECT_EQ(editor_.Text(), "SUB b\nEND SUB");

  editor_.SetText("one\ntwo\n");
  ASSERT_TRUE(editor_.SaveToFile("C:\\Src\\out.txt"));
  EXPECT_EQ(dir_.Read("Src/out.txt"), "one\r\ntwo\r\n");

  EXPECT_FALSE(editor_.LoadFromFile("C:\\Src\\missing.talvas"));
  EXPECT_FALSE(editor_.LoadFromFile(""));
  EXPECT_EQ(editor_.Text(), "one\ntwo\n");  // unchanged by a failed load
  EXPECT_FALSE(editor_.SaveToFile("C:\\NoDir\\out.txt"));
  EXPECT_FALSE(editor_.SaveToFile(""));
}

}  // namespace
}  // namespace gx
