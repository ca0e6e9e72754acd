// morwick.exe's FILE and SHOW commands under wine, through the real common dialogs: what each
// dialog offers, what reaches the files and MORWICK.INI, the messages and the menus left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/wine/gui/ui_client.h"
#include "tests/wine/harness/wine_session.h"
#include "tests/wine/morwick/morwick_copy.h"

namespace gxmorwick {
namespace {

using gxtest::ReadFileBytes;
using gxtest::WineSession;
using Path = std::vector<std::string>;

const char* const kNew = caption::kNew;
const char* const kOpen = caption::kOpen;
const char* const kSave = caption::kSaveSource;
const char* const kSaveAs = caption::kSaveSourceAs;
const char* const kSaveInc = caption::kSaveInclude;
const char* const kSaveIncAs = caption::kSaveIncludeAs;
const char* const kSaveDisplay = caption::kSaveDisplay;
// Dialogs are found by these titles and messages are compared whole, so the runs of blanks and the
// odd spellings must stay exactly as the tool shows them.
const char kNewTitle[] = "TALVAS CODE SAVED AS *.TALVAS";
const char kOpenTitle[] = "SELECT   A   TALVAS   FILE";
const char kIncludeTitle[] = "TORVEN  INCLUDE  FILE  SAVED  As ?";
const char kSaveAsTitle[] = "Save As *.Talvas";
const char kDisplayTitle[] = "SAVE CURRENT DISPLAY AS TEXT *.Txt";
const char kOpenFailed[] = "ERROR IN OPENDIALOG,\nNOTHING DONE";
const char kSaveFailed[] = "ERROR IN SAVEDIALOG,\nNOTHING DONE";
const char kNotTalvas[] = "The Text in the Window is NOT an Talvas Code\n\nNOTHONG DONE";
const char kSaveAsNotice[] =
    "THIS WONT MODIFY THE DIRECTORIES\n  OR FILENAME SETTING\n\nIT JUST SAVE THE FILE ELSEWHERE";
const char kStartUpTextCrLf[] =
    "\r\n In MENU FILE, LOAD A Talvas FILE or CREATE A NEW Talvas FIRST\r\n\r\n Then this windows "
    "will be write enabled";
// Colours read 0x00BBGGRR, with blue in the high byte, so 0xFF0000 is blue and 0x0000FF is red.
const char kBlue[] = "0xFF0000";
const char kRed[] = "0x0000FF";

// Builds the whole text of the box that follows the two dialogs of NEW and OPEN, from Windows
// paths. An include that was never chosen is passed as "" and leaves the second line ending in ":
// ".
std::string Confirmation(const std::string& source, const std::string& include) {
  return "Talvas File Will Be Saved As  : " + source + "\n" +
         "Gx Inc File Will be Saved As : " + include;
}

// A copy of the tool whose settings point at its own source and include folders.
struct Workspace {
  // The tool has to find these settings when it starts, so a test calls Start only afterwards, and
  // one that wants other settings writes them before Start. The suffixes keep the source and
  // include folders apart, so a file written to the wrong one shows up.
  explicit Workspace(const std::string& tag)
      : copy(tag),
        sources(gxtest::MakeTempDir(tag + "_src")),
        includes(gxtest::MakeTempDir(tag + "_inc")) {
    copy.WriteIni({{"talvasDir", StoredDir(sources)}, {"incDir", StoredDir(includes)}});
  }
  std::string Source(const std::string& name) const { return sources + "/" + name; }
  std::string Include(const std::string& name) const { return includes + "/" + name; }
  MorwickCopy copy;
  std::string sources, includes;
};

// Checks what a dialog offers before anything is chosen in it. The folder comes as a host path and
// is compared in its Windows form, without the closing backslash that the settings store. The
// filter index counts from 1: with two filters, 2 is "All Files". A failed ASSERT_TRUE leaves only
// this helper, so the calling test goes on.
void ExpectDialog(const gxui::FileDialogInfo& dialog, const std::vector<std::string>& filters,
                  int filterIndex, const std::string& folder) {
  ASSERT_TRUE(dialog.found);
  EXPECT_EQ(dialog.filters, filters) << dialog.title;
  EXPECT_EQ(dialog.filterIndex, filterIndex) << dialog.title;
  EXPECT_EQ(dialog.folder, WineSession::WindowsPath(folder)) << dialog.title;
}

// Follows NEW from its two dialogs to the first saves: neither file exists at the start, both are
// there and empty once the menus are ready, and each save command then writes the editor's text to
// its own file.
TEST(MorwickFiles, NewThenTypedTextIsSavedWithCrLf) {
  Workspace work("new_save");
  ASSERT_TRUE(work.copy.Start().found);
  gxui::UiClient& ui = work.copy.Ui();
  const std::string source = WineSession::WindowsPath(work.Source("fresh.Talvas"));
  const std::string include = WineSession::WindowsPath(work.Include("fresh.Inc"));

  ASSERT_TRUE(ui.Click({kFile, kNew}));
  gxui::FileDialogInfo dialog = ui.WaitFileDialog(kNewTitle);
  ExpectDialog(dialog, {"Talvas Files", "All Files"}, 1, work.sources);
  EXPECT_EQ(dialog.name, "");
  ASSERT_TRUE(ui.ChooseFile(kNewTitle, source).closed);

  dialog = ui.WaitFileDialog(kIncludeTitle);
  ExpectDialog(dialog, {"GX INC Files", "All Files"}, 1, work.includes);
  EXPECT_EQ(dialog.name, "");  // no include chosen yet
  ASSERT_TRUE(ui.ChooseFile(kIncludeTitle, include).closed);

  gxui::MessageBoxInfo box = ui.WaitMessageBox();
  ASSERT_TRUE(box.found);
  EXPECT_EQ(box.text, Confirmation(source, include));
  // 6 and 7 are the Win32 button codes IDYES and IDNO, so the box offers no Cancel.
  EXPECT_EQ(box.buttons, (std::vector<std::string>{"6:&Yes", "7:&No"}));
  ui.Answer("yes");
  EXPECT_EQ(work.copy.WaitBarStates("1 1 1 1"), "1 1 1 1");
  EXPECT_TRUE(std::filesystem::exists(work.Source("fresh.Talvas")));
  EXPECT_EQ(ReadFileBytes(work.Source("fresh.Talvas")), "");
  EXPECT_TRUE(std::filesystem::exists(work.Include("fresh.Inc")));
  EXPECT_EQ(ReadFileBytes(work.Include("fresh.Inc")), "");

  gxui::EditorState editor = ui.Editor(false);
  EXPECT_EQ(editor.text, "");
  EXPECT_FALSE(editor.readOnly);
  ASSERT_TRUE(ui.TypeText("PROC one\n  mov eax, 1\nEND"));
  // The typed line feeds become CRLF in the file; the last line has no line end and gets none
  // added.
  const std::string saved = "PROC one\r\n  mov eax, 1\r\nEND";
  ASSERT_TRUE(ui.Click({kFile, kSave}));
  // The menus show "1 1 1 1" before and after a save, so they can't tell when it is done; the file
  // itself is polled instead.
  EXPECT_TRUE(WaitUntil([&] { return ReadFileBytes(work.Source("fresh.Talvas")) == saved; }))
      << ReadFileBytes(work.Source("fresh.Talvas"));
  // SAVE of the include writes the same text there.
  ASSERT_TRUE(ui.Click({kFile, kSaveInc}));
  EXPECT_TRUE(WaitUntil([&] { return ReadFileBytes(work.Include("fresh.Inc")) == saved; }))
      << ReadFileBytes(work.Include("fresh.Inc"));
  EXPECT_EQ(work.copy.WaitBarStates("1 1 1 1"), "1 1 1 1");
  EXPECT_EQ(work.copy.Close(), 0);
}

// Looks at the settings between the steps of OPEN: choosing the source stores talvasDir while
// incDir still holds the old folder, and choosing the include stores incDir before the
// confirmation is answered. Answering No then brings one more message but takes nothing back.
TEST(MorwickFiles, OpenShowsTheSourceAndStoresEachDirectoryAsSoonAsItIsChosen) {
  Workspace work("open");
  // The settings start elsewhere, so every stored directory comes from a dialog.
  std::string before = gxtest::MakeTempDir("open_before");
  work.copy.WriteIni({{"talvasDir", StoredDir(before)}, {"incDir", StoredDir(before)}});
  // One CRLF, one bare line feed and no final line end: the editor is expected to show line feeds
  // for both, and the include file written from it to hold CRLF for both.
  gxtest::WriteFileBytes(work.Source("lines.Talvas"), "first line\r\nsecond line\nthird");
  ASSERT_TRUE(work.copy.Start().found);
  gxui::UiClient& ui = work.copy.Ui();
  const std::string source = WineSession::WindowsPath(work.Source("lines.Talvas"));
  const std::string include = WineSession::WindowsPath(work.Include("lines.Inc"));

  ASSERT_TRUE(ui.Click({kFile, kOpen}));
  gxui::FileDialogInfo dialog = ui.WaitFileDialog(kOpenTitle);
  ExpectDialog(dialog, {"Talvas Source Files", "All Files"}, 1, before);
  ASSERT_TRUE(ui.ChooseFile(kOpenTitle, source).closed);

  // Once the include dialog is up, the choice in the open dialog has been dealt with, so the
  // settings can be read without polling.
  ASSERT_TRUE(ui.WaitFileDialog(kIncludeTitle).found);
  EXPECT_EQ(IniValue(work.copy.Ini(), "talvasDir"), StoredDir(work.sources));
  EXPECT_EQ(IniValue(work.copy.Ini(), "incDir"), StoredDir(before));
  ASSERT_TRUE(ui.ChooseFile(kIncludeTitle, include).closed);

  gxui::MessageBoxInfo box = ui.WaitMessageBox();
  ASSERT_TRUE(box.found);
  EXPECT_EQ(box.text, Confirmation(source, include));
  EXPECT_EQ(IniValue(work.copy.Ini(), "incDir"), StoredDir(work.includes));
  ui.Answer("no");
  EXPECT_EQ(work.copy.Acknowledge(), "Go Back To File Open/New !");
  EXPECT_EQ(work.copy.WaitBarStates("1 1 1 1"), "1 1 1 1");

  gxui::EditorState editor = ui.Editor();
  EXPECT_EQ(editor.text, "first line\nsecond line\nthird");
  EXPECT_FALSE(editor.readOnly);
  EXPECT_EQ(editor.color, kBlue);
  // The include dialog saved the loaded text there; No undid nothing.
  EXPECT_EQ(ReadFileBytes(work.Include("lines.Inc")), "first line\r\nsecond line\r\nthird");

  // The open dialog offers the chosen source again.
  ASSERT_TRUE(ui.Click({kFile, kOpen}));
  dialog = ui.WaitFileDialog(kOpenTitle);
  ExpectDialog(dialog, {"Talvas Source Files", "All Files"}, 1, work.sources);
  EXPECT_EQ(dialog.name, "lines.Talvas");
  EXPECT_TRUE(ui.CancelFileDialog(kOpenTitle));
  EXPECT_EQ(work.copy.Acknowledge(), kOpenFailed);
  EXPECT_EQ(work.copy.Close(), 0);
}

// SAVE AS must not switch the tool to the new file: the copy gets the edited text, the source
// keeps its bytes and talvasDir its folder, and a later SAVE still goes to main.Talvas.
TEST(MorwickFiles, SaveAsWritesACopyAndTheSourceStaysTheOneSaved) {
  Workspace work("save_as");
  gxtest::WriteFileBytes(work.Source("main.Talvas"), "original\n");
  std::string elsewhere = gxtest::MakeTempDir("save_as_copy");
  ASSERT_TRUE(work.copy.Start().found);
  gxui::UiClient& ui = work.copy.Ui();
  const std::string source = WineSession::WindowsPath(work.Source("main.Talvas"));
  ASSERT_TRUE(ui.Click({kFile, kOpen}));
  ASSERT_TRUE(ui.ChooseFile(kOpenTitle, source).closed);
  ASSERT_TRUE(
      ui.ChooseFile(kIncludeTitle, WineSession::WindowsPath(work.Include("main.Inc"))).closed);
  work.copy.Acknowledge("yes");
  ASSERT_EQ(work.copy.WaitBarStates("1 1 1 1"), "1 1 1 1");
  ASSERT_TRUE(ui.SetEditorText("changed\ntext"));

  ASSERT_TRUE(ui.Click({kFile, kSaveAs}));
  EXPECT_EQ(work.copy.Acknowledge(), kSaveAsNotice);
  gxui::FileDialogInfo dialog = ui.WaitFileDialog(kSaveAsTitle);
  ExpectDialog(dialog, {"Talvas Files", "All Files"}, 1, work.sources);
  EXPECT_EQ(dialog.name, "main.Talvas");  // the current source offered
  ASSERT_TRUE(
      ui.ChooseFile(kSaveAsTitle, WineSession::WindowsPath(elsewhere + "/copy.Talvas")).closed);
  EXPECT_EQ(work.copy.WaitBarStates("1 1 1 1"), "1 1 1 1");
  EXPECT_EQ(ReadFileBytes(elsewhere + "/copy.Talvas"), "changed\r\ntext");
  // The bare line feed is a further sign that the source was not rewritten, since a save from the
  // editor would have left CRLF.
  EXPECT_EQ(ReadFileBytes(work.Source("main.Talvas")), "original\n");
  EXPECT_EQ(IniValue(work.copy.Ini(), "talvasDir"), StoredDir(work.sources));

  ASSERT_TRUE(ui.Click({kFile, kSave}));
  EXPECT_TRUE(
      WaitUntil([&] { return ReadFileBytes(work.Source("main.Talvas")) == "changed\r\ntext"; }));
  EXPECT_EQ(work.copy.Close(), 0);
}

// Each cancel gives its message and leaves the menus as the command says; the text, the files
// and the stored directories stay.
TEST(MorwickFiles, CancellingEachDialogReportsItAndLeavesItsMenus) {
  Workspace work("cancel");
  ASSERT_TRUE(work.copy.Start().found);
  gxui::UiClient& ui = work.copy.Ui();
  const std::string iniBefore = work.copy.Ini();

  using Filters = std::vector<std::string>;
  const Filters talvas = {"Talvas Files", "All Files"};
  // One row is one command taken to its dialog and cancelled there. The rows run in order in one
  // program, so the menus a row leaves are what the next one meets: after OPEN, "1 1 0 0" means
  // FILE and COMPILE enabled, OPTIONS and SHOW disabled.
  struct Case {
    Path item;
    std::string notice;  // the box before the dialog, if any
    std::string title;
    Filters filters;
    int filterIndex;
    std::string folder;
    std::string message;
    std::string barAfter;  // FILE COMPILE OPTIONS SHOW
  } cases[] = {
      {{kFile, kNew}, "", kNewTitle, talvas, 1, work.sources, kSaveFailed, "1 1 1 1"},
      {{kFile, kOpen},
       "",
       kOpenTitle,
       {"Talvas Source Files", "All Files"},
       1,
       work.sources,
       kOpenFailed,
       "1 1 0 0"},
      {{kFile, kSaveDisplay},
       "",
       kDisplayTitle,
       {"Text Files", "All Files"},
       2,
       work.sources,
       kSaveFailed,
       "1 1 0 0"},
      {{kFile, kSaveAs},
       kSaveAsNotice,
       kSaveAsTitle,
       talvas,
       1,
       work.sources,
       kSaveFailed,
       "1 1 0 0"},
      {{kFile, kSaveIncAs},
       "",
       kIncludeTitle,
       {"GX INC Files", "All Files"},
       1,
       work.includes,
       kSaveFailed,
       "1 1 1 1"},
  };
  // SAVE AS needs Talvas code in the editor: the (empty) Talvas code view gives it.
  ASSERT_TRUE(ui.Click({kShow, caption::kShowTalvasCode}));
  // The click returns before the command has run, and until then the editor still holds the
  // read-only start-up text.
  ASSERT_TRUE(work.copy.WaitReadOnly(false));
  ASSERT_TRUE(ui.SetEditorText("kept text"));
  for (const Case& c : cases) {
    // NEW cancelled ends through the common end: all four menus back.
    if (work.copy.BarStates() != "1 1 1 1") {
      // Each row has to start with all four menus enabled, so that a "1 1 0 0" seen after its
      // cancel comes from that row. This reset runs before the third, fourth and fifth rows, since
      // OPEN, SAVE CURRENT DISPLAY and SAVE AS each leave "1 1 0 0".
      ASSERT_TRUE(ui.Click({kFile, kNew}));
      EXPECT_TRUE(ui.CancelFileDialog(kNewTitle));
      EXPECT_EQ(work.copy.Acknowledge(), kSaveFailed);
      ASSERT_EQ(work.copy.WaitBarStates("1 1 1 1"), "1 1 1 1");
    }
    ASSERT_TRUE(ui.Click(c.item)) << c.title;
    if (!c.notice.empty()) {
      EXPECT_EQ(work.copy.Acknowledge(), c.notice);
    }
    gxui::FileDialogInfo dialog = ui.WaitFileDialog(c.title);
    ASSERT_TRUE(dialog.found) << c.title << "\n" << ui.Windows();
    ExpectDialog(dialog, c.filters, c.filterIndex, c.folder);
    EXPECT_TRUE(ui.CancelFileDialog(c.title));
    EXPECT_EQ(work.copy.Acknowledge(), c.message) << c.title;
    EXPECT_EQ(work.copy.WaitBarStates(c.barAfter), c.barAfter) << c.title;
    EXPECT_EQ(ui.Editor(false).text, "kept text") << c.title;
  }
  EXPECT_EQ(work.copy.Ini(), iniBefore);
  EXPECT_TRUE(std::filesystem::is_empty(work.sources));
  EXPECT_TRUE(std::filesystem::is_empty(work.includes));
  EXPECT_EQ(work.copy.Close(), 0);
}

// Cancelling the include does not end OPEN: the message about the failed dialog comes first, then
// the usual confirmation with an empty include path, and after Yes the source is loaded and
// writable.
TEST(MorwickFiles, CancelledIncludeDialogInsideOpenStillLoadsTheSource) {
  Workspace work("cancel_include");
  gxtest::WriteFileBytes(work.Source("only.Talvas"), "only source\n");
  ASSERT_TRUE(work.copy.Start().found);
  gxui::UiClient& ui = work.copy.Ui();
  const std::string source = WineSession::WindowsPath(work.Source("only.Talvas"));

  ASSERT_TRUE(ui.Click({kFile, kOpen}));
  ASSERT_TRUE(ui.ChooseFile(kOpenTitle, source).closed);
  EXPECT_TRUE(ui.CancelFileDialog(kIncludeTitle));
  EXPECT_EQ(work.copy.Acknowledge(), kSaveFailed);
  EXPECT_EQ(work.copy.Acknowledge("yes"), Confirmation(source, ""));
  EXPECT_EQ(work.copy.WaitBarStates("1 1 1 1"), "1 1 1 1");
  gxui::EditorState editor = ui.Editor();
  EXPECT_EQ(editor.text, "only source\n");
  EXPECT_FALSE(editor.readOnly);
  EXPECT_EQ(IniValue(work.copy.Ini(), "incDir"), StoredDir(work.includes));

  // No include chosen: SAVE of the include has nowhere to write.
  EXPECT_EQ(work.copy.ClickAndAcknowledge({kFile, kSaveInc}),
            "Choose The GX Inc File First\n\nNOTHING DONE");
  EXPECT_TRUE(std::filesystem::is_empty(work.includes));
  EXPECT_EQ(work.copy.Close(), 0);
}

// SAVE CURRENT DISPLAY takes read-only text too, unlike the other saves. The start-up text is
// written first, then typed text onto the same file, where the dialog asks before replacing.
TEST(MorwickFiles, SaveCurrentDisplayWritesWhatIsShownAndAsksBeforeReplacing) {
  Workspace work("display");
  ASSERT_TRUE(work.copy.Start().found);
  gxui::UiClient& ui = work.copy.Ui();
  const std::string target = WineSession::WindowsPath(work.Source("shown.txt"));

  // The read-only start-up text is written as shown.
  ASSERT_TRUE(ui.Click({kFile, kSaveDisplay}));
  gxui::FileDialogInfo dialog = ui.WaitFileDialog(kDisplayTitle);
  ExpectDialog(dialog, {"Text Files", "All Files"}, 2, work.sources);
  EXPECT_EQ(dialog.name, "");
  ASSERT_TRUE(ui.ChooseFile(kDisplayTitle, target).closed);
  EXPECT_EQ(work.copy.WaitBarStates("1 1 1 1"), "1 1 1 1");
  EXPECT_EQ(ReadFileBytes(work.Source("shown.txt")), kStartUpTextCrLf);

  // Onto the same file: the overwrite prompt; No keeps the file and the dialog.
  ASSERT_TRUE(ui.Click({kShow, caption::kShowTalvasCode}));
  ASSERT_TRUE(work.copy.WaitReadOnly(false));
  ASSERT_TRUE(ui.TypeText("typed\nlines"));
  ASSERT_TRUE(ui.Click({kFile, kSaveDisplay}));
  dialog = ui.WaitFileDialog(kDisplayTitle);
  ASSERT_TRUE(dialog.found);
  EXPECT_EQ(dialog.name, "shown.txt");  // what the save dialog held last
  gxui::FileChoice over = ui.ChooseFile(kDisplayTitle, target);
  // Done without closed means that the dialog has put up its overwrite prompt and is still open
  // behind it. The prompt is searched for one word, not compared whole, as its wording belongs to
  // the common dialog and not to the tool.
  ASSERT_TRUE(over.done);
  EXPECT_FALSE(over.closed);
  EXPECT_NE(over.prompt.text.find("exists"), std::string::npos) << over.prompt.text;
  ui.Answer("no");
  EXPECT_EQ(ReadFileBytes(work.Source("shown.txt")), kStartUpTextCrLf);
  // Only done is required here: the file still exists, so the prompt comes again, and it is the
  // Yes that lets the dialog finish.
  ASSERT_TRUE(ui.ChooseFile(kDisplayTitle, target).done);
  ui.Answer("yes");
  EXPECT_EQ(work.copy.WaitBarStates("1 1 1 1"), "1 1 1 1");
  EXPECT_EQ(ReadFileBytes(work.Source("shown.txt")), "typed\r\nlines");
  EXPECT_EQ(work.copy.Close(), 0);
}

// The four commands that write the source or the include refuse the start-up text with the same
// message. No include has been chosen either, but the complaint about the text is the one that
// comes; the missing include has its own message, seen in the cancelled include test.
TEST(MorwickFiles, SavingTheStartUpTextOverSourceOrIncludeIsRefused) {
  Workspace work("read_only");
  ASSERT_TRUE(work.copy.Start().found);
  for (const char* item : {kSave, kSaveAs, kSaveInc, kSaveIncAs}) {
    // A refused click or a missing box gives a string other than kNotTalvas, so this one
    // comparison catches both.
    EXPECT_EQ(work.copy.ClickAndAcknowledge({kFile, item}), kNotTalvas) << item;
    EXPECT_EQ(work.copy.WaitBarStates("1 1 1 1"), "1 1 1 1") << item;
  }
  EXPECT_TRUE(work.copy.Ui().Editor(false).readOnly);
  EXPECT_TRUE(std::filesystem::is_empty(work.sources));
  EXPECT_TRUE(std::filesystem::is_empty(work.includes));
  EXPECT_EQ(work.copy.Close(), 0);
}

// Goes from the source to each of four generated views and back. A view leaves only SHOW enabled,
// so the way back is the Talvas code view, which brings the text as loaded and not as last typed.
TEST(MorwickFiles, GeneratedViewsLeaveOnlyShowAndTheTalvasCodeViewBringsBackTheSource) {
  Workspace work("views");
  gxtest::WriteFileBytes(work.Source("view.Talvas"), "loaded source\r\n");
  ASSERT_TRUE(work.copy.Start().found);
  gxui::UiClient& ui = work.copy.Ui();
  ASSERT_TRUE(ui.Click({kFile, kOpen}));
  ASSERT_TRUE(
      ui.ChooseFile(kOpenTitle, WineSession::WindowsPath(work.Source("view.Talvas"))).closed);
  ASSERT_TRUE(
      ui.ChooseFile(kIncludeTitle, WineSession::WindowsPath(work.Include("view.Inc"))).closed);
  work.copy.Acknowledge("yes");
  ASSERT_EQ(work.copy.WaitBarStates("1 1 1 1"), "1 1 1 1");
  // Typed and never saved: gone after a view.
  ASSERT_TRUE(ui.TypeText("typed, not saved"));

  for (const char* view : {caption::kShowMonitoring, caption::kShowAsmCodes, caption::kShowOutputs,
                           caption::kShowInclude}) {
    ASSERT_TRUE(ui.Click({kShow, view})) << view;
    // The states change from "1 1 1 1" to "0 0 0 1" and back in each round, so here the wait does
    // prove that the command has run.
    EXPECT_EQ(work.copy.WaitBarStates("0 0 0 1"), "0 0 0 1") << view;
    gxui::EditorState editor = ui.Editor();
    EXPECT_EQ(editor.text, "") << view;  // nothing compiled yet
    EXPECT_TRUE(editor.readOnly) << view;
    EXPECT_EQ(editor.defaultColor, kRed) << view;
    // The FILE menu cannot be reached from a view.
    EXPECT_FALSE(ui.Click({kFile, kSave})) << view;

    ASSERT_TRUE(ui.Click({kShow, caption::kShowTalvasCode})) << view;
    EXPECT_EQ(work.copy.WaitBarStates("1 1 1 1"), "1 1 1 1") << view;
    editor = ui.Editor();
    EXPECT_EQ(editor.text, "loaded source\n") << view;
    EXPECT_FALSE(editor.readOnly) << view;
    EXPECT_EQ(editor.color, kBlue) << view;
  }
  // Switching views writes nothing to the source: the typed text is absent from it.
  EXPECT_EQ(ReadFileBytes(work.Source("view.Talvas")), "loaded source\r\n");
  EXPECT_EQ(work.copy.Close(), 0);
}

}  // namespace
}  // namespace gxmorwick
