/*
 * Drives a gx::Editor through text, undo, clipboard, read-only and file operations and reports
 * each expectation as a rule that held or not. CheckEditorContract builds one Rules object over
 * the editor, the host and the reporter and runs its groups in turn. The groups share the editor
 * and its clipboard, so each one sets the text it starts from. A broken rule is only reported and
 * the run goes on, so later checks still run after an early failure. Clipboard and file contents
 * are set and read through the host's callbacks.
 */
#include "runtime/testing/editor_contract.h"

#include <vector>

namespace gx {
namespace {

class Rules {
 public:
  Rules(Editor& editor, const EditorContractHost& host, ContractReporter& reporter)
      : editor_(editor), host_(host), reporter_(reporter) {}

  // Both forms of Equal end here. The detail goes to the reporter for held rules too, so the
  // reporter decides when to show it.
  void Holds(const std::string& rule, bool held, const std::string& detail = "") {
    reporter_.Report(rule, held, detail);
  }
  void Equal(const std::string& rule, const std::string& got, const std::string& want) {
    Holds(rule, got == want, "got " + ShowLineEnds(got) + ", want " + ShowLineEnds(want));
  }
  void Equal(const std::string& rule, int got, int want) {
    Holds(rule, got == want, "got " + std::to_string(got) + ", want " + std::to_string(want));
  }

  // A text has one line more than it has "\n": "a\nb\n\nc" holds three of them and so four lines,
  // the third one empty.
  void LinesAsTheControlCountsThem() {
    struct Case {
      const char* text;
      std::vector<std::string> lines;  // Line(0), Line(1), ...
    };
    const Case cases[] = {
        {"", {""}},
        {"abc", {"abc"}},
        {"abc\n", {"abc", ""}},  // a final line end starts one more line
        {"a\nb\n\nc", {"a", "b", "", "c"}},
        {"\n\n", {"", "", ""}},
    };
    for (const Case& c : cases) {
      std::string name = "text " + ShowLineEnds(c.text);
      editor_.SetText(c.text);
      Equal(name + " reads back", editor_.Text(), c.text);
      int count = static_cast<int>(c.lines.size());
      Equal(name + " line count", editor_.LineCount(), count);
      for (int i = 0; i < count; ++i) {
        Equal(name + " line " + std::to_string(i), editor_.Line(i), c.lines[i]);
      }
      // The first index past the end and a negative index must both give an empty string, so
      // callers need no range check of their own.
      Equal(name + " past the last line", editor_.Line(count), "");
      Equal(name + " line -1", editor_.Line(-1), "");
    }
    // This text opens like an RTF document, which a rich-text control could parse instead of
    // showing it character by character.
    editor_.SetText("{\\rtf1 not rich}");
    Equal("a text is never read as rich text", editor_.Text(), "{\\rtf1 not rich}");
    editor_.SetText("something");
    editor_.Clear();
    Equal("clear empties the text", editor_.Text(), "");
    Equal("an empty text has one line", editor_.LineCount(), 1);
  }

  void NewTextForgetsTheUndoStep() {
    editor_.SetText("first");
    Holds("a new text cannot be undone", !editor_.CanUndo());
    Holds("undo without a step does nothing", !editor_.Undo());
    Equal("undo without a step keeps the text", editor_.Text(), "first");

    editor_.SelectAll();
    editor_.DeleteKey();
    Equal("the Delete key removes the selection", editor_.Text(), "");
    Holds("the Delete key can be undone", editor_.CanUndo());
    Holds("undo takes the Delete key back", editor_.Undo());
    Equal("undo brings the text back", editor_.Text(), "first");

    // Leaves an undo step pending, so that the next SetText has something to forget.
    editor_.SelectAll();
    editor_.DeleteKey();
    editor_.SetText("second");
    Holds("a new text forgets the last edit", !editor_.CanUndo());
    // The result is not looked at here; the text check below shows that the deletion of "first"
    // did not come back.
    editor_.Undo();
    Equal("the new text stays after an undo", editor_.Text(), "second");
  }

  void ClipboardCommands() {
    editor_.SetText("clip");
    editor_.SelectAll();
    editor_.Cut();
    Equal("cut removes the selection", editor_.Text(), "");
    Holds("a cut can be undone", editor_.CanUndo());
    editor_.Paste();
    // The second paste shows that the first leaves nothing selected: a pasted text still selected
    // would be replaced, giving "clip" and not "clipclip".
    editor_.Paste();
    Equal("paste inserts at the caret and moves past it", editor_.Text(), "clipclip");

    editor_.SetText("copied");
    editor_.SelectAll();
    editor_.Copy();
    Equal("copy leaves the text", editor_.Text(), "copied");
    // Emptied first, so that the text read back can only have come from the clipboard.
    editor_.SetText("");
    editor_.Paste();
    Equal("paste of the copy", editor_.Text(), "copied");

    host_.setClipboardText("one\r\ntwo\r\n");
    editor_.SetText("");
    editor_.Paste();
    Equal("paste turns CR LF into one line end", editor_.Text(), "one\ntwo\n");
    // Two line ends make three lines; a CR counted as a line end of its own would make more.
    Equal("pasted lines count once", editor_.LineCount(), 3);
    Holds("a paste can be undone", editor_.CanUndo());
  }

  void ReadOnlyRefusesEdits() {
    editor_.SetText("fixed text");
    editor_.SetReadOnly(true);
    Holds("read-only is kept", editor_.ReadOnly());
    // Gives Paste something to insert, so that the refusal comes from read-only and not from an
    // empty clipboard.
    host_.setClipboardText("x");
    editor_.SelectAll();
    editor_.Cut();
    editor_.Paste();
    editor_.DeleteKey();
    Equal("read-only refuses cut, paste and the Delete key", editor_.Text(), "fixed text");
    Holds("read-only leaves nothing to undo", !editor_.CanUndo());
    // This copy is checked only at the end of the group, after SetText has replaced the text and
    // the editor is writable again. It must have replaced the "x" on the clipboard.
    editor_.SelectAll();
    editor_.Copy();
    editor_.SetText("shown");
    Equal("a new text is shown while read-only", editor_.Text(), "shown");
    editor_.SetReadOnly(false);
    Holds("writable again", !editor_.ReadOnly());
    editor_.SetText("");
    editor_.Paste();
    Equal("read-only still copies", editor_.Text(), "fixed text");
  }

  void FilesInCrLf() {
    std::string saved = host_.folder + "contract_saved.txt";
    editor_.SetText("one\ntwo\n");
    Holds("save to a file", editor_.SaveToFile(saved));
    // Read as raw bytes through the host, because loading the file back into the editor would turn
    // CR LF into "\n" and hide what was written.
    std::optional<std::string> bytes = host_.readFile(saved);
    Equal("a save writes CR LF", bytes.value_or("(unreadable)"), "one\r\ntwo\r\n");

    struct Case {
      const char* name;
      const char* bytes;
      const char* text;
    };
    // The second case has no final line end, and loading must not add one.
    const Case cases[] = {
        {"contract_crlf.txt", "SUB a\r\nEND SUB\r\n", "SUB a\nEND SUB\n"},
        {"contract_lf.txt", "SUB b\nEND SUB", "SUB b\nEND SUB"},
    };
    for (const Case& c : cases) {
      std::string path = host_.folder + c.name;
      Holds(std::string("write ") + c.name, host_.writeFile(path, c.bytes));
      Holds(std::string("load ") + c.name, editor_.LoadFromFile(path));
      Equal(std::string("loaded ") + c.name, editor_.Text(), c.text);
    }
    Holds("a loaded text cannot be undone", !editor_.CanUndo());
    Holds("a missing file does not load",
          !editor_.LoadFromFile(host_.folder + "contract_missing.txt"));
    // Still the text of the last case above, so the order of the cases matters here.
    Equal("a failed load keeps the text", editor_.Text(), "SUB b\nEND SUB");
    // This group runs last, so this line is what leaves the editor empty for the caller.
    editor_.SetText("");
  }

 private:
  // References only: the editor, the host and the reporter must outlive the Rules.
  Editor& editor_;
  const EditorContractHost& host_;
  ContractReporter& reporter_;
};

}  // namespace

std::string ShowLineEnds(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out.push_back(c);
    }
  }
  return out + "\"";
}

void CheckEditorContract(Editor& editor, const EditorContractHost& host,
                         ContractReporter& reporter) {
  // An editor handed over as read-only would refuse the edits that the first groups expect to
  // work.
  editor.SetReadOnly(false);
  Rules rules(editor, host, reporter);
  rules.LinesAsTheControlCountsThem();
  rules.NewTextForgetsTheUndoStep();
  rules.ClipboardCommands();
  rules.ReadOnlyRefusesEdits();
  rules.FilesInCrLf();
}

}  // namespace gx
