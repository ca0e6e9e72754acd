/*
 * Tests HeadlessEditor in two ways: once through the shared editor contract, and then with its own
 * selection, caret and clipboard checks that the Editor interface alone does not offer. The
 * fixture maps drive C to a temporary folder, so program paths such as "C:\Src\out.txt" reach real
 * files there. The clipboard is a plain string shared with the editor, which tests set and read
 * directly.
 */
#include "runtime/testing/headless_editor.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>

#include "runtime/host/path_mapper.h"
#include "runtime/host/stdio_file_system.h"
#include "runtime/testing/editor_contract.h"
#include "runtime/testing/temp_dir.h"

namespace gx {
namespace {

class HeadlessEditorTest : public ::testing::Test {
 protected:
  // The lambda uses mapper_ each time a path is mapped, so the drive root set in the body below
  // still takes effect.
  HeadlessEditorTest() : files_([this](const std::string& p) { return mapper_.Map(p); }) {
    mapper_.SetDriveRoot('C', dir_.Path());
  }
  // The order of these members matters: files_ maps through mapper_, and editor_ keeps references
  // to files_ and clipboard_, so each is built after what it uses and destroyed before it.
  TestTempDir dir_;
  WindowsPathMapper mapper_;
  StdioFileSystem files_;
  std::string clipboard_;
  HeadlessEditor editor_{files_, clipboard_};
};

// The rules the RichEdit control keeps too (checked there under wine).
TEST_F(HeadlessEditorTest, KeepsTheEditorContract) {
  struct GoogleTestReporter : ContractReporter {
    int rules = 0;
    void Report(const std::string& rule, bool held, const std::string& detail) override {
      ++rules;
      EXPECT_TRUE(held) << rule << ": " << detail;
    }
  } reporter;
  EditorContractHost host;
  host.setClipboardText = [this](const std::string& text) { clipboard_ = text; };
  // Opened as binary so that CR LF reaches the contract unchanged on any platform.
  host.readFile = [this](const std::string& path) -> std::optional<std::string> {
    std::ifstream in(mapper_.Map(path), std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  host.writeFile = [this](const std::string& path, const std::string& bytes) {
    std::ofstream out(mapper_.Map(path), std::ios::binary);
    return static_cast<bool>(out << bytes);
  };
  // Ends in a separator because the contract appends file names directly, as in
  // "C:\contract_saved.txt".
  host.folder = "C:\\";
  CheckEditorContract(editor_, host, reporter);
  // Guards against a contract that passes only because it reported next to nothing.
  EXPECT_GT(reporter.rules, 50);
}

TEST_F(HeadlessEditorTest, ClipboardCommandsAndOneStepUndo) {
  editor_.SetText("hello world");
  EXPECT_EQ(editor_.CanUndo(), false);

  // Six characters, so the blank after "hello" is cut as well.
  editor_.SetSelection(0, 6);
  editor_.Cut();
  EXPECT_EQ(editor_.Text(), "world");
  EXPECT_EQ(clipboard_, "hello ");
  EXPECT_EQ(editor_.CanUndo(), true);
  EXPECT_EQ(editor_.Undo(), true);
  EXPECT_EQ(editor_.Text(), "hello world");
  EXPECT_EQ(editor_.SelectionLength(), 6);
  EXPECT_EQ(editor_.CanUndo(), false);  // one step only
  EXPECT_EQ(editor_.Undo(), false);

  // The caret stands at the end, at 11. The pasted "\r\nline" shrinks to five characters, which
  // puts the caret at 16.
  editor_.SetSelection(11, 0);
  clipboard_ = "\r\nline";
  editor_.Paste();
  EXPECT_EQ(editor_.Text(), "hello world\nline");
  EXPECT_EQ(editor_.SelectionStart(), 16);

  // Selects " world". After its deletion the caret stays at 5, just before the line end, so the
  // next Delete key joins the two lines.
  editor_.SetSelection(5, 6);
  editor_.Copy();
  EXPECT_EQ(clipboard_, " world");
  editor_.DeleteKey();
  EXPECT_EQ(editor_.Text(), "hello\nline");
  editor_.DeleteKey();  // no selection: the character after the caret
  EXPECT_EQ(editor_.Text(), "helloline");
  editor_.SetSelection(9, 0);
  editor_.DeleteKey();  // at the end: nothing
  EXPECT_EQ(editor_.Text(), "helloline");

  editor_.SelectAll();
  EXPECT_EQ(editor_.SelectionLength(), 9);
  editor_.SetText("new");
  EXPECT_EQ(editor_.SelectionLength(), 0);
  EXPECT_EQ(editor_.CanUndo(), false);  // a new text forgets the undo step
}

TEST_F(HeadlessEditorTest, ReadOnlyRefusesChangesButCopies) {
  editor_.SetText("fixed text");
  editor_.SetReadOnly(true);
  // A refused Cut must leave this "x" alone, while the Copy further down must replace it.
  clipboard_ = "x";
  editor_.SetSelection(0, 5);
  editor_.Cut();
  editor_.Paste();
  editor_.DeleteKey();
  EXPECT_FALSE(editor_.ReplaceSelection("typed"));
  EXPECT_EQ(editor_.Text(), "fixed text");
  EXPECT_EQ(clipboard_, "x");
  editor_.Copy();
  EXPECT_EQ(clipboard_, "fixed");
  EXPECT_EQ(editor_.CanUndo(), false);
}

TEST_F(HeadlessEditorTest, EmptySelectionAndClipboardChangeNothing) {
  editor_.SetText("abc");
  clipboard_ = "keep";
  editor_.SetSelection(1, 0);
  editor_.Cut();
  // Copy without a selection must not empty the clipboard, and Cut must not either.
  editor_.Copy();
  EXPECT_EQ(clipboard_, "keep");
  clipboard_.clear();
  editor_.Paste();
  EXPECT_EQ(editor_.Text(), "abc");
  EXPECT_FALSE(editor_.CanUndo());
  editor_.SetSelection(2, 100);  // clamped
  EXPECT_EQ(editor_.SelectedText(), "c");
}

TEST_F(HeadlessEditorTest, LoadsLfOrCrLfAndSavesCrLfThroughThePathMapping) {
  dir_.Write("Src/crlf.talvas", "SUB a\r\nEND SUB\r\n");
  dir_.Write("Src/lf.talvas", "SUB b\nEND SUB");
  // Written as "Src/crlf.talvas" and asked for in capitals: the path mapping has to find the file
  // whatever the case of the name.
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
  // Saving does not create a missing folder; it fails instead.
  EXPECT_FALSE(editor_.SaveToFile("C:\\NoDir\\out.txt"));
  EXPECT_FALSE(editor_.SaveToFile(""));
}

}  // namespace
}  // namespace gx
