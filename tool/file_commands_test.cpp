// The FILE commands driven through the menus: dialogs, boxes, files, settings and menu states.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

#include "runtime/host/text_file.h"
#include "runtime/testing/file_size_limit.h"
#include "tool/split_path.h"
#include "tool/testing/headless_tool.h"
#include "tool/text.h"

namespace morwick {
namespace {

using tooltest::kBlue;
using tooltest::kRed;

namespace fs = std::filesystem;
using Path = std::vector<std::string>;

// Each path is what Click takes: the menu's caption, then the item's.
const Path kNew = {caption::kFile, caption::kNew};
const Path kOpen = {caption::kFile, caption::kOpen};
const Path kSaveSource = {caption::kFile, caption::kSaveSource};
const Path kSaveSourceAs = {caption::kFile, caption::kSaveSourceAs};
const Path kSaveInclude = {caption::kFile, caption::kSaveInclude};
const Path kSaveIncludeAs = {caption::kFile, caption::kSaveIncludeAs};
const Path kSaveDisplay = {caption::kFile, caption::kSaveDisplay};
const Path kSeparator = {caption::kFile, caption::kFileSeparator};
const Path kTalvasView = {caption::kShow, caption::kShowTalvasCode};

const char kStartUpText[] =
    "\n In MENU FILE, LOAD A Talvas FILE or CREATE A NEW Talvas FIRST\n\n Then this windows will "
    "be write enabled";
// The boxes are compared whole, so these texts have to match the tool's letter for letter,
// spelling, blanks and line feeds included.
const char kOpenFailed[] = "ERROR IN OPENDIALOG,\nNOTHING DONE";
const char kSaveFailed[] = "ERROR IN SAVEDIALOG,\nNOTHING DONE";
const char kNotTalvas[] = "The Text in the Window is NOT an Talvas Code\n\nNOTHONG DONE";
const char kGoBack[] = "Go Back To File Open/New !";
const char kSaveAsNotice[] =
    "THIS WONT MODIFY THE DIRECTORIES\n  OR FILENAME SETTING\n\nIT JUST SAVE THE FILE ELSEWHERE";

const char kSrc[] = "C:\\src\\prog.Talvas";
// One program in its two forms: "\r\n" on disk here, "\n" in the editor in kSrcText. Comparing
// both shows that loading and saving convert the line ends.
const char kSrcOnDisk[] = "SUB A\r\n  mov eax, 1\r\nEND SUB\r\n";
const char kSrcText[] = "SUB A\n  mov eax, 1\nEND SUB\n";
const char kInc[] = "C:\\inc\\prog.Inc";
const char kMonitor[] = "\n      **** GLOBAL PROCESS MONITORING ****\n      ===\n done";

// The question the tool asks at the end of NEW and OPEN. With no include file chosen, the second
// line simply ends after "As : ".
std::string Confirmation(const std::string& source, const std::string& include) {
  return "Talvas File Will Be Saved As  : " + source + "\n" +
         "Gx Inc File Will be Saved As : " + include;
}

// The tool after start-up, with every dialog and box scripted: an unexpected one throws.
struct Fixture : tooltest::HeadlessTool {
  Fixture() {
    // No default answer: a confirmation has to be scripted by the case that expects it.
    runtime.SetConfirmDefault(std::nullopt);
    // A save dialog only offers directories that exist.
    for (const char* dir : {"src", "inc", "copy", "other", "out", "new", "newinc"}) {
      fs::create_directories(fs::path(Root()) / dir);
    }
    Start();
  }

  // Needs at least one dialog to have run. The probes below run dialogs of their own, so a case
  // reads the command's dialog before it calls them.
  const gx::FileDialog& LastDialog() { return runtime.DialogRuns().back().fields; }

  // What the tool holds of its files, as its commands offer it: each probe runs one command
  // with its dialog cancelled and gives the dialog's fields.
  gx::FileDialog Offered(const Path& command, bool openDialog) {
    // The scripted answer has to be of the kind the command runs, an open or a save dialog.
    if (openDialog)
      runtime.CancelOpenDialog();
    else
      runtime.CancelSaveDialog();
    EXPECT_TRUE(Click(command));
    // If the answer were still waiting, back() below would give the fields of some earlier dialog
    // and the case would check the wrong one.
    EXPECT_EQ(runtime.PendingDialogAnswers(), 0u) << "the probe's dialog did not run";
    return runtime.DialogRuns().back().fields;
  }
  // fileName: the include file, initialDir: its folder. The editor's text becomes the source
  // text, as this command does.
  gx::FileDialog IncludeOffered() { return Offered(kSaveIncludeAs, false); }
  // fileName: the source file, initialDir: its folder; FILE and COMPILE are left enabled.
  gx::FileDialog SourceOffered() { return Offered(kSaveSourceAs, false); }
  // fileName: the source's name, initialDir: its folder; works on a read-only editor too.
  gx::FileDialog OpenOffered() { return Offered(kOpen, true); }
  // The source text as the Talvas code view brings it back.
  std::string SourceText() {
    // This replaces what the editor shows, so typed text that was not taken as source text is gone
    // afterwards.
    EXPECT_TRUE(Click(kTalvasView));
    return Editor().Text();
  }

  // OPEN of kSrc with kInc as the include file, both confirmed.
  void OpenProgram() {
    // The answers follow the order in which OPEN asks: the source, the include file, then the
    // confirmation. Afterwards two dialogs have run, the number later cases count from, and kInc
    // holds the same bytes as kSrc.
    WriteFile(kSrc, kSrcOnDisk);
    runtime.AnswerOpenDialog(kSrc);
    runtime.AnswerSaveDialog(kInc);
    runtime.AnswerConfirm(true);
    ASSERT_TRUE(Click(kOpen));
  }
  // What the end of a compile leaves: the monitoring text, red and read-only, menus enabled.
  void AfterCompile() {
    // Sets the editor directly instead of running a compile, so the cases need no assembler.
    Editor().SetColor(kRed);
    Editor().SetReadOnly(true);
    Editor().SetText(kMonitor);
  }
  // Replaces the whole text by way of the selection, as a user would, and requires the editor to
  // accept it; the editor therefore has to be writable by then.
  void Type(const std::string& text) {
    Editor().SelectAll();
    ASSERT_TRUE(Editor().ReplaceSelection(text));
  }
};

// One command run: what precedes it, the command, and what it must show and leave behind.
struct FileCase {
  std::string name;
  std::function<void(Fixture&)> arrange;  // the state before, and the script of the command
  Path command;
  std::vector<std::string> boxes;  // every box the command shows, in order
  std::string menuBar;             // afterwards
  std::function<void(Fixture&)> check;
};

// Found by GoogleTest through the argument's namespace, so a failing case is reported by its name.
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class FileCommand : public ::testing::TestWithParam<FileCase> {};

// Runs one case on a fresh tool: arrange, one click, then the boxes, the menu bar and the dialogs,
// and last the case's own check.
TEST_P(FileCommand, ShowsItsBoxesAndLeavesItsMenusAndFiles) {
  const FileCase& c = GetParam();
  Fixture t;
  c.arrange(t);
  // arrange may already have shown boxes, such as the confirmation in OpenProgram; only those
  // after this point belong to the command.
  std::size_t before = t.runtime.Messages().size();
  ASSERT_TRUE(t.Click(c.command));
  std::vector<std::string> boxes(t.runtime.Messages().begin() + before, t.runtime.Messages().end());
  EXPECT_EQ(boxes, c.boxes);
  EXPECT_EQ(t.MenuBar(), c.menuBar);
  EXPECT_EQ(t.runtime.PendingDialogAnswers(), 0u) << "a scripted dialog was not run";
  // Last on purpose: the probes a check uses show boxes and change the menu bar themselves, which
  // would spoil the comparisons above.
  if (c.check) c.check(t);
}

// This table copies the paths and calls Confirmation while the program starts up. It has to stay
// below those constants, because objects in one source file are initialised in the order they are
// written.
const FileCase kFileCases[] = {
    {"OpenCancelledChangesNothing",
     [](Fixture& t) {
       t.OpenProgram();
       // Empties the settings that OpenProgram has just stored, so that a value written by the
       // cancelled OPEN would be noticed.
       t.WriteFile("C:\\Tools\\MORWICK.INI", "[MORWICK]\r\n");
       t.runtime.CancelOpenDialog();
     },
     kOpen,
     {kOpenFailed},
     "FC--",
     [](Fixture& t) {
       EXPECT_EQ(t.Editor().Text(), kSrcText);
       EXPECT_EQ(t.Setting("talvasDir"), "<unset>");
       // The former source is still held: the next dialog offers its full path and folder.
       gx::FileDialog source = t.SourceOffered();
       EXPECT_EQ(source.fileName, kSrc);
       EXPECT_EQ(source.initialDir, "C:\\src\\");
     }},
    {"OpenCancelledAtStartUp",
     [](Fixture& t) { t.runtime.CancelOpenDialog(); },
     kOpen,
     {kOpenFailed},
     "FC--",
     [](Fixture& t) {
       EXPECT_EQ(t.Editor().Text(), kStartUpText);
       EXPECT_TRUE(t.Editor().ReadOnly());
       // A cancelled dialog must not even create the settings file.
       EXPECT_FALSE(t.FileExists("C:\\Tools\\MORWICK.INI"));
       EXPECT_EQ(t.OpenOffered().initialDir, "C:\\");
       // No source file: the compile refuses at once.
       ASSERT_TRUE(t.Click({caption::kCompile}));
       // Shows that the cancelled OPEN left no source path behind, since CompileCommand gives this
       // box when the path is empty.
       EXPECT_EQ(t.runtime.Messages().back(),
                 "Save The Talvas Code First\n\n POSSIBLY NO CODE IN THE WINDOW");
     }},
    {"OpenDialogFields",
     [](Fixture& t) {
       t.OpenProgram();
       t.runtime.CancelOpenDialog();
     },
     kOpen,
     {kOpenFailed},
     "FC--",
     [](Fixture& t) {
       // OPEN offers the bare name beside the folder, whereas SAVE AS offers the full path.
       const gx::FileDialog& d = t.LastDialog();
       EXPECT_EQ(d.title, "SELECT   A   TALVAS   FILE");
       EXPECT_EQ(d.initialDir, "C:\\src\\");
       EXPECT_EQ(d.filter, "Talvas Source Files|*.Talvas|All Files|*.*");
       EXPECT_EQ(d.filterIndex, 1);
       EXPECT_EQ(d.fileName, "prog.Talvas");
     }},
    {"OpenLoadsAsksForTheIncludeAndConfirms",
     [](Fixture& t) {
       t.WriteFile(kSrc, kSrcOnDisk);
       // Two dialogs run, the source's first and the include's second, and then the confirmation.
       t.runtime.AnswerOpenDialog(kSrc);
       t.runtime.AnswerSaveDialog(kInc);
       t.runtime.AnswerConfirm(true);
     },
     kOpen,
     {Confirmation(kSrc, kInc)},
     "FCOS",
     [](Fixture& t) {
       EXPECT_EQ(t.Editor().Text(), kSrcText);
       EXPECT_FALSE(t.Editor().ReadOnly());
       EXPECT_EQ(t.Editor().Color(), kBlue);
       EXPECT_EQ(t.Setting("talvasDir"), "C:\\src\\");
       EXPECT_EQ(t.Setting("incDir"), "C:\\inc\\");
       // The include file holds the Talvas text until the next compile replaces it.
       EXPECT_EQ(t.ReadFile(kInc), kSrcOnDisk);
       // The last dialog is the include's. Its folder is still "C:\" and its name empty, because
       // no include file was known when it opened.
       const gx::FileDialog& d = t.LastDialog();
       EXPECT_EQ(d.title, "TORVEN  INCLUDE  FILE  SAVED  As ?");
       EXPECT_EQ(d.initialDir, "C:\\");
       EXPECT_EQ(d.filter, "GX INC Files|*.Inc|All Files|*.*");
       EXPECT_EQ(d.filterIndex, 1);
       EXPECT_EQ(d.fileName, "");
       gx::FileDialog include = t.IncludeOffered();
       EXPECT_EQ(include.fileName, kInc);
       EXPECT_EQ(include.initialDir, "C:\\inc\\");
       EXPECT_EQ(t.OpenOffered().fileName, "prog.Talvas");
     }},
    {"OpenWithIncludeCancelledAtStartUpConfirmsAnEmptyIncludePath",
     [](Fixture& t) {
       t.WriteFile(kSrc, kSrcOnDisk);
       t.runtime.AnswerOpenDialog(kSrc);
       // Cancelling the include dialog does not end OPEN: the source is loaded, the failure box
       // appears, and the confirmation follows with an empty include path.
       t.runtime.CancelSaveDialog();
       t.runtime.AnswerConfirm(true);
     },
     kOpen,
     {kSaveFailed, Confirmation(kSrc, "")},
     "FCOS",
     [](Fixture& t) {
       EXPECT_EQ(t.Editor().Text(), kSrcText);
       EXPECT_FALSE(t.Editor().ReadOnly());
       // The source's folder is stored by OPEN, but without a chosen include there is no folder to
       // store for it.
       EXPECT_EQ(t.Setting("incDir"), "<unset>");
     }},
    {"OpenWithIncludeCancelledConfirmsTheFormerIncludePath",
     [](Fixture& t) {
       // The same cancel as in the case before, but with an include file already known: the
       // confirmation then names the former one.
       t.OpenProgram();
       t.WriteFile("C:\\two\\other.Talvas", "FUNCTION B\r\nEND FUNCTION\r\n");
       t.runtime.AnswerOpenDialog("C:\\two\\other.Talvas");
       t.runtime.CancelSaveDialog();
       t.runtime.AnswerConfirm(true);
     },
     kOpen,
     {kSaveFailed, Confirmation("C:\\two\\other.Talvas", kInc)},
     "FCOS",
     [](Fixture& t) {
       // The new source is in the editor although the include dialog was cancelled.
       EXPECT_EQ(t.Editor().Text(), "FUNCTION B\nEND FUNCTION\n");
       EXPECT_EQ(t.ReadFile(kInc), kSrcOnDisk) << "the former include is not written";
       // The cancelled dialog had offered the former include file and its folder.
       EXPECT_EQ(t.LastDialog().fileName, kInc);
       EXPECT_EQ(t.LastDialog().initialDir, "C:\\inc\\");
     }},
    {"ConfirmationAnsweredNoUndoesNothing",
     [](Fixture& t) {
       t.WriteFile(kSrc, kSrcOnDisk);
       t.runtime.AnswerOpenDialog(kSrc);
       t.runtime.AnswerSaveDialog(kInc);
       // By the time the question is asked both files are chosen and the include is written; "No"
       // only adds the box that sends the user back.
       t.runtime.AnswerConfirm(false);
     },
     kOpen,
     {Confirmation(kSrc, kInc), kGoBack},
     "FCOS",
     [](Fixture& t) {
       EXPECT_EQ(t.ReadFile(kInc), kSrcOnDisk);
       EXPECT_FALSE(t.Editor().ReadOnly());
       // Both chosen paths stay in force after the "No".
       EXPECT_EQ(t.IncludeOffered().fileName, kInc);
       EXPECT_EQ(t.SourceOffered().fileName, kSrc);
     }},
    {"NewCancelledChangesNothing",
     [](Fixture& t) {
       t.OpenProgram();
       t.runtime.CancelSaveDialog();
     },
     kNew,
     {kSaveFailed},
     "FCOS",
     [](Fixture& t) {
       // The editor keeps the open program. The menu bar ends as "FCOS" here, while a cancelled
       // OPEN ends as "FC--".
       EXPECT_EQ(t.Editor().Text(), kSrcText);
       const gx::FileDialog& d = t.LastDialog();
       EXPECT_EQ(d.title, "TALVAS CODE SAVED AS *.TALVAS");
       EXPECT_EQ(d.initialDir, "C:\\src\\");
       EXPECT_EQ(d.filter, "Talvas Files|*.Talvas|All Files|*.*");
       EXPECT_EQ(d.filterIndex, 1);
       // Not preset: the name the include dialog of OPEN left is offered.
       EXPECT_EQ(d.fileName, kInc);
       EXPECT_EQ(t.SourceOffered().fileName, kSrc);
     }},
    {"NewCreatesBothFilesEmpty",
     [](Fixture& t) {
       // The file exists with text in it beforehand, so finding it empty later proves that NEW
       // emptied it.
       t.WriteFile("C:\\new\\a.Talvas", "old text\r\n");
       // NEW runs two save dialogs, the source's and then the include's.
       t.runtime.AnswerSaveDialog("C:\\new\\a.Talvas");
       t.runtime.AnswerSaveDialog("C:\\newinc\\a.Inc");
       t.runtime.AnswerConfirm(true);
     },
     kNew,
     {Confirmation("C:\\new\\a.Talvas", "C:\\newinc\\a.Inc")},
     "FCOS",
     [](Fixture& t) {
       // Existence is checked apart from the content, so that the empty reads below are known to
       // come from real files.
       EXPECT_TRUE(t.FileExists("C:\\new\\a.Talvas"));
       EXPECT_TRUE(t.FileExists("C:\\newinc\\a.Inc"));
       EXPECT_EQ(t.ReadFile("C:\\new\\a.Talvas"), "");
       EXPECT_EQ(t.ReadFile("C:\\newinc\\a.Inc"), "");
       EXPECT_EQ(t.Editor().Text(), "");
       EXPECT_FALSE(t.Editor().ReadOnly());
       EXPECT_EQ(t.Editor().Color(), kBlue);
       // Both folders come from the chosen paths and keep their final backslash.
       EXPECT_EQ(t.Setting("talvasDir"), "C:\\new\\");
       EXPECT_EQ(t.Setting("incDir"), "C:\\newinc\\");
       EXPECT_EQ(t.OpenOffered().fileName, "a.Talvas");
     }},
    {"SaveSourceAsWritesACopyAndKeepsTheSource",
     [](Fixture& t) {
       t.OpenProgram();
       // The typed text differs from the file, so the copy and the untouched source can be told
       // apart.
       t.Type("SUB COPY\nEND SUB");
       t.runtime.AnswerSaveDialog("C:\\copy\\copy.Talvas");
     },
     kSaveSourceAs,
     {kSaveAsNotice},
     "FCOS",
     [](Fixture& t) {
       // The text has no final line feed, and the copy gains none.
       EXPECT_EQ(t.ReadFile("C:\\copy\\copy.Talvas"), "SUB COPY\r\nEND SUB");
       EXPECT_EQ(t.ReadFile(kSrc), kSrcOnDisk);
       // The folder setting stays with the source, as the notice box tells the user.
       EXPECT_EQ(t.Setting("talvasDir"), "C:\\src\\");
       const gx::FileDialog& d = t.LastDialog();
       EXPECT_EQ(d.title, "Save As *.Talvas");
       EXPECT_EQ(d.initialDir, "C:\\src\\");
       EXPECT_EQ(d.filter, "Talvas Files|*.Talvas|All Files|*.*");
       EXPECT_EQ(d.fileName, kSrc);
       // SAVE AS did not take the typed text as source text. The view has now replaced it in the
       // editor, so it is typed again for the SAVE that follows.
       EXPECT_EQ(t.SourceText(), kSrcText);
       // The next SAVE still writes to the former path.
       t.Type("SUB COPY\nEND SUB");
       ASSERT_TRUE(t.Click(kSaveSource));
       EXPECT_EQ(t.ReadFile(kSrc), "SUB COPY\r\nEND SUB");
       // Asked after the SAVE: neither the copy nor the SAVE has moved the source path.
       gx::FileDialog source = t.SourceOffered();
       EXPECT_EQ(source.fileName, kSrc);
       EXPECT_EQ(source.initialDir, "C:\\src\\");
       EXPECT_EQ(t.OpenOffered().fileName, "prog.Talvas");
     }},
    {"SaveSourceAsCancelled",
     [](Fixture& t) {
       t.OpenProgram();
       // The notice comes before the dialog, so a cancel shows two boxes, the notice and then the
       // failure. The menu bar is left as "FC--".
       t.runtime.CancelSaveDialog();
     },
     kSaveSourceAs,
     {kSaveAsNotice, kSaveFailed},
     "FC--",
     nullptr},
    {"SaveSourceWritesTheEditorAndTakesItAsSourceText",
     [](Fixture& t) {
       t.OpenProgram();
       t.Type("SUB B\nEND SUB\n");
     },
     kSaveSource,
     {},
     "FCOS",
     [](Fixture& t) {
       EXPECT_EQ(t.ReadFile(kSrc), "SUB B\r\nEND SUB\r\n");
       // SAVE, unlike SAVE AS, makes the editor's text the source text.
       EXPECT_EQ(t.SourceText(), "SUB B\nEND SUB\n");
     }},
    {"SaveIncludeWritesTheTalvasText",
     [](Fixture& t) {
       t.OpenProgram();
       t.Type("SUB C\nEND SUB\n");
     },
     kSaveInclude,
     {},
     "FCOS",
     [](Fixture& t) {
       // SAVE INCLUDE writes the editor's text as it stands; nothing is compiled. The source file
       // and the source text stay as they were.
       EXPECT_EQ(t.ReadFile(kInc), "SUB C\r\nEND SUB\r\n");
       EXPECT_EQ(t.ReadFile(kSrc), kSrcOnDisk);
       EXPECT_EQ(t.SourceText(), kSrcText);
     }},
    {"SaveIncludeAsChoosesAnotherInclude",
     [](Fixture& t) {
       t.OpenProgram();
       t.Type("SUB D\nEND SUB\n");
       // The folder of the answer is one that the fixture creates before the tool starts.
       t.runtime.AnswerSaveDialog("C:\\other\\d.Inc");
     },
     kSaveIncludeAs,
     {},
     "FCOS",
     [](Fixture& t) {
       EXPECT_EQ(t.ReadFile("C:\\other\\d.Inc"), "SUB D\r\nEND SUB\r\n");
       EXPECT_EQ(t.Setting("incDir"), "C:\\other\\");
       EXPECT_EQ(t.LastDialog().fileName, kInc);
       EXPECT_EQ(t.LastDialog().initialDir, "C:\\inc\\");
       // Read before IncludeOffered, which itself makes the editor's text the source text and
       // would hide a command that had not done so.
       EXPECT_EQ(t.SourceText(), "SUB D\nEND SUB\n");
       gx::FileDialog include = t.IncludeOffered();
       EXPECT_EQ(include.fileName, "C:\\other\\d.Inc");
       EXPECT_EQ(include.initialDir, "C:\\other\\");
     }},
    {"SaveIncludeAsOnTheSourceIsRefusedAndKeepsBoth",
     [](Fixture& t) {
       t.OpenProgram();
       t.Type("SUB E\nEND SUB\n");
       // The path is upper-cased, so it differs from kSrc as a string but names the same file to
       // Windows. Comparing the strings as they are would let the include overwrite the source.
       t.runtime.AnswerSaveDialog(UpperCaseCp1252(kSrc));
     },
     kSaveIncludeAs,
     {"The GX Inc File cannot be the Talvas File\n\nNOTHING DONE"},
     "FCOS",
     [](Fixture& t) {
       EXPECT_EQ(t.ReadFile(kSrc), kSrcOnDisk);
       // The refused path is not remembered: the next dialog still offers the former include.
       EXPECT_EQ(t.IncludeOffered().fileName, kInc);
     }},
    {"SaveIncludeAsCancelledKeepsTheIncludeAndEndsNormally",
     [](Fixture& t) {
       t.OpenProgram();
       // The former include stays chosen, and unlike a cancelled SAVE SOURCE AS this ends with
       // "FCOS".
       t.runtime.CancelSaveDialog();
     },
     kSaveIncludeAs,
     {kSaveFailed},
     "FCOS",
     [](Fixture& t) { EXPECT_EQ(t.IncludeOffered().fileName, kInc); }},
    {"SaveDisplayAfterACompileWritesTheMonitoringText",
     [](Fixture& t) {
       t.OpenProgram();
       // This command accepts the read-only monitoring text that the source and include saves
       // refuse.
       t.AfterCompile();
       t.runtime.AnswerSaveDialog("C:\\out\\monitor.Txt");
     },
     kSaveDisplay,
     {},
     "FCOS",
     [](Fixture& t) {
       EXPECT_EQ(t.ReadFile("C:\\out\\monitor.Txt"), gx::ToCrLf(kMonitor));
       const gx::FileDialog& d = t.LastDialog();
       EXPECT_EQ(d.title, "SAVE CURRENT DISPLAY AS TEXT *.Txt");
       EXPECT_EQ(d.initialDir, "C:\\src\\");
       EXPECT_EQ(d.filter, "Text Files|*.Txt|All Files|*.*");
       // The second entry, "All Files", is the one preselected here, not the text filter.
       EXPECT_EQ(d.filterIndex, 2);
       EXPECT_EQ(d.fileName, kInc) << "not preset";
     }},
    {"SaveDisplayOfTheStartUpText",
     [](Fixture& t) { t.runtime.AnswerSaveDialog("C:\\start.Txt"); },
     kSaveDisplay,
     {},
     "FCOS",
     [](Fixture& t) { EXPECT_EQ(t.ReadFile("C:\\start.Txt"), gx::ToCrLf(kStartUpText)); }},
    {"SaveDisplayCancelled",
     [](Fixture& t) { t.runtime.CancelSaveDialog(); },
     kSaveDisplay,
     {kSaveFailed},
     "FC--",
     nullptr},
    {"SeparatorDoesNothing", [](Fixture&) {}, kSeparator, {}, "FCOS", nullptr},

    // A read-only editor never holds the user's source: no SAVE may write it over a file.
    {"SaveSourceAfterACompileIsRefused",
     [](Fixture& t) {
       t.OpenProgram();
       t.AfterCompile();
     },
     kSaveSource,
     {kNotTalvas},
     "FCOS",
     [](Fixture& t) {
       // The file still holds the program and not the monitoring text, and the view can still
       // bring the source back.
       EXPECT_EQ(t.ReadFile(kSrc), kSrcOnDisk);
       EXPECT_EQ(t.SourceText(), kSrcText);
     }},
    {"SaveSourceAsAfterACompileIsRefused",
     [](Fixture& t) {
       t.OpenProgram();
       t.AfterCompile();
     },
     kSaveSourceAs,
     {kNotTalvas},
     "FCOS",
     [](Fixture& t) { EXPECT_EQ(t.runtime.DialogRuns().size(), 2u) << "no dialog"; }},
    {"SaveIncludeAfterACompileIsRefused",
     [](Fixture& t) {
       t.OpenProgram();
       // The command runs no dialog, so its refusal has to come from the state of the editor
       // alone.
       t.AfterCompile();
     },
     kSaveInclude,
     {kNotTalvas},
     "FCOS",
     [](Fixture& t) { EXPECT_EQ(t.ReadFile(kInc), kSrcOnDisk); }},
    {"SaveIncludeAsAfterACompileIsRefused",
     [](Fixture& t) {
       t.OpenProgram();
       t.AfterCompile();
     },
     kSaveIncludeAs,
     {kNotTalvas},
     "FCOS",
     [](Fixture& t) {
       EXPECT_EQ(t.ReadFile(kInc), kSrcOnDisk);
       // The two runs are those of OpenProgram: the refusal comes before any dialog could open.
       EXPECT_EQ(t.runtime.DialogRuns().size(), 2u) << "no dialog";
       EXPECT_EQ(t.SourceText(), kSrcText);
     }},
    {"SaveSourceAtStartUpIsRefused", [](Fixture&) {}, kSaveSource, {kNotTalvas}, "FCOS", nullptr},

    // No file chosen yet: the Talvas code view makes the editor writable before NEW or OPEN.
    {"SaveSourceWithNoFile",
     [](Fixture& t) {
       // Makes the editor writable, so that the refusal below comes from the lack of a path and
       // not from a read-only editor.
       ASSERT_TRUE(t.Click(kTalvasView));
       t.Type("SUB E\nEND SUB\n");
     },
     kSaveSource,
     {"Save The Talvas Code First\n\n POSSIBLY NO CODE IN THE WINDOW"},
     "FCOS",
     [](Fixture& t) { EXPECT_EQ(t.SourceText(), ""); }},
    {"SaveIncludeWithNoFile",
     [](Fixture& t) {
       // As above, the editor is made writable first; what is lacking here is the include path.
       ASSERT_TRUE(t.Click(kTalvasView));
       t.Type("SUB E\nEND SUB\n");
     },
     kSaveInclude,
     {"Choose The GX Inc File First\n\nNOTHING DONE"},
     "FCOS",
     nullptr},

    // A source that cannot be loaded changes nothing; nothing after the load runs.
    {"OpenOfAnUnreadableSource",
     [](Fixture& t) {
       t.OpenProgram();
       // Nothing was written under this name, so the dialog succeeds and the load fails.
       t.runtime.AnswerOpenDialog("C:\\gone\\missing.Talvas");
     },
     kOpen,
     {"Cannot Open File C:\\gone\\missing.Talvas"},
     "FCOS",
     [](Fixture& t) {
       EXPECT_EQ(t.Editor().Text(), kSrcText);
       EXPECT_EQ(t.Setting("talvasDir"), "C:\\src\\");
       // Two runs from OpenProgram and one for the failed OPEN; a fourth would be an include
       // dialog.
       EXPECT_EQ(t.runtime.DialogRuns().size(), 3u) << "no include dialog";
       EXPECT_EQ(t.SourceText(), kSrcText);
       EXPECT_EQ(t.IncludeOffered().fileName, kInc);
       // The path of the failed OPEN is not kept: name and folder are still those of the program
       // loaded before.
       gx::FileDialog source = t.SourceOffered();
       EXPECT_EQ(source.fileName, kSrc);
       EXPECT_EQ(source.initialDir, "C:\\src\\");
     }},
    {"OpenAtStartUpOfAnUnreadableSourceLeavesTheEditorReadOnly",
     [](Fixture& t) { t.runtime.AnswerOpenDialog("C:\\missing.Talvas"); },
     kOpen,
     {"Cannot Open File C:\\missing.Talvas"},
     "FCOS",
     [](Fixture& t) {
       EXPECT_EQ(t.Editor().Text(), kStartUpText);
       // A failed load must not unlock the editor, or the start-up text could be saved as source.
       EXPECT_TRUE(t.Editor().ReadOnly());
     }},
    {"NewOnADriveThatCannotBeWritten",
     [](Fixture& t) {
       t.OpenProgram();
       // No drive Q is set up, so the file chosen in the dialog cannot be created.
       t.runtime.AnswerSaveDialog("Q:\\a.Talvas");
     },
     kNew,
     {"Cannot Open File Q:\\a.Talvas"},
     "FCOS",
     [](Fixture& t) {
       // NEW stops at the source file: two runs from OpenProgram and one of its own.
       EXPECT_EQ(t.runtime.DialogRuns().size(), 3u) << "no include dialog";
       EXPECT_EQ(t.SourceText(), kSrcText);
       EXPECT_EQ(t.IncludeOffered().fileName, kInc);
     }},
    {"IncludeOnADriveThatCannotBeWritten",
     [](Fixture& t) {
       t.OpenProgram();
       // Here the failed path is kept: the next dialog offers "Q:\x.Inc". NEW and OPEN, in the
       // cases above, keep their former files when the source fails.
       t.runtime.AnswerSaveDialog("Q:\\x.Inc");
     },
     kSaveIncludeAs,
     {"Cannot Open File Q:\\x.Inc"},
     "FCOS",
     [](Fixture& t) { EXPECT_EQ(t.IncludeOffered().fileName, "Q:\\x.Inc"); }},
};

// Each case's name becomes part of its test's name, so it has to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, FileCommand, ::testing::ValuesIn(kFileCases),
                         [](const auto& info) { return info.param.name; });

// Follows the source text through OPEN, NEW and SAVE in one session, which the single-command
// cases above cannot show.
TEST(FileCommands, SourceTextFollowsNewAndOpen) {
  Fixture t;
  t.OpenProgram();
  ASSERT_TRUE(t.Click(kTalvasView));
  EXPECT_EQ(t.Editor().Text(), kSrcText);

  t.runtime.AnswerSaveDialog("C:\\src\\fresh.Talvas");
  // NEW takes the same include file again; the source is the path that changes.
  t.runtime.AnswerSaveDialog(kInc);
  t.runtime.AnswerConfirm(true);
  ASSERT_TRUE(t.Click(kNew));
  ASSERT_TRUE(t.Click(kTalvasView));
  // The text from the earlier OPEN is gone from the view, not just from the editor.
  EXPECT_EQ(t.Editor().Text(), "");
  // A SAVE from the view cannot bring the former source back over the new file.
  ASSERT_TRUE(t.Click(kSaveSource));
  // The SAVE went to the new path with the new, empty text, and the file opened first is
  // untouched.
  EXPECT_EQ(t.ReadFile("C:\\src\\fresh.Talvas"), "");
  EXPECT_EQ(t.ReadFile(kSrc), kSrcOnDisk);
}

// A chosen path without a backslash lies in the working directory; run there in a scratch one.
class InScratchDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    // The working directory belongs to the whole process, so the old one is remembered here and
    // put back in TearDown, which runs before t_ is destroyed.
    saved_ = fs::current_path();
    fs::current_path(t_.Root());
  }
  void TearDown() override { fs::current_path(saved_); }
  Fixture t_;
  fs::path saved_;
};

TEST_F(InScratchDirectory, PathWithoutBackslashGivesAnEmptyDirectoryThatIsStored) {
  // The common dialogs give a full path; a name without one is the tool's to take all the same.
  t_.runtime.AnswerAsWritten(gx::HeadlessRuntime::DialogKind::Save, "plain.Talvas");
  // Answers are used up in order, so this second one goes to the include dialog.
  t_.runtime.AnswerAsWritten(gx::HeadlessRuntime::DialogKind::Save, "plain.Inc");
  t_.runtime.AnswerConfirm(true);
  ASSERT_TRUE(t_.Click(kNew));
  // An empty string, not "<unset>": the folder was stored, and it is empty.
  EXPECT_EQ(t_.Setting("talvasDir"), "");
  EXPECT_EQ(t_.Setting("incDir"), "");
  // Looked up under Root(), the working directory at this point, to show where the bare name ended
  // up.
  EXPECT_TRUE(fs::is_regular_file(fs::path(t_.Root()) / "plain.Talvas"));
  gx::FileDialog include = t_.IncludeOffered();
  EXPECT_EQ(include.initialDir, "");
  EXPECT_EQ(include.fileName, "plain.Inc");
  gx::FileDialog open = t_.OpenOffered();
  EXPECT_EQ(open.initialDir, "");
  EXPECT_EQ(open.fileName, "plain.Talvas");
}

// Ways a save can fail after the old file was there; each must leave it whole.
enum class Failure { TargetIsDirectory, FileSizeLimit, ReadOnlyDirectory };

// Serves both the failure messages and the test names, so each text has to be letters and digits
// only.
const char* FailureName(Failure failure) {
  switch (failure) {
    case Failure::TargetIsDirectory:
      return "TargetIsDirectory";
    case Failure::FileSizeLimit:
      return "FileSizeLimit";
    case Failure::ReadOnlyDirectory:
      return "ReadOnlyDirectory";
  }
  // Reached only by a value outside the enumeration.
  return "";
}

void PrintTo(Failure failure, std::ostream* os) { *os << FailureName(failure); }

class FailedSave : public ::testing::TestWithParam<Failure> {};

// Sorted because directory_iterator gives no fixed order, and two listings are compared for
// equality.
std::vector<std::string> Listing(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Saves a long text over something that exists, makes the write fail in one of three ways, and
// checks that the old bytes, the directory listing and the menus are as they should be.
TEST_P(FailedSave, LeavesTheOldFileByteForByte) {
  Fixture t;
  t.OpenProgram();
  // More than 4000 characters, well over the 1024 bytes that the size limit below allows.
  t.Type(std::string(4000, 'x') + "\nEND SUB\n");
  fs::path srcDir = fs::path(t.Host(kSrc)).parent_path();
  // For two of the causes the target is the open source file itself; the directory cause picks its
  // own.
  std::string target = kSrc;
  std::string oldBytes = kSrcOnDisk;

  // Declared outside the switch so that the limit stays in force during the save and ends at
  // reset().
  std::unique_ptr<gx::FileSizeLimit> limit;
  switch (GetParam()) {
    case Failure::TargetIsDirectory:
      // The new text is written beside it; only the rename over the directory fails.
      target = "C:\\src\\folder.Talvas";
      t.WriteFile("C:\\src\\folder.Talvas\\inside.txt", "keep me");
      oldBytes = "keep me";
      break;
    case Failure::FileSizeLimit:
      limit = std::make_unique<gx::FileSizeLimit>(1024);
      break;
    case Failure::ReadOnlyDirectory:
      // Read and search rights remain, so the directory can still be listed and the old file read,
      // but no new file can be created in it.
      fs::permissions(srcDir, fs::perms::owner_read | fs::perms::owner_exec);
      // The removed right does not bind a privileged user, so the save would succeed. The rights
      // are put back before skipping, because the lines further down are then not reached.
      if (access(srcDir.c_str(), W_OK) == 0) {
        fs::permissions(srcDir, fs::perms::owner_all);
        GTEST_SKIP() << "a privileged user writes into read-only directories";
      }
      break;
  }
  // Taken after the switch, so the directory made for the first cause is part of the listing.
  std::vector<std::string> before = Listing(srcDir);
  t.runtime.AnswerSaveDialog(target);
  ASSERT_TRUE(t.Click(kSaveSourceAs));
  // Both obstacles are lifted before the checks, so that a failing check can still write its
  // report and the files can be removed.
  limit.reset();
  fs::permissions(srcDir, fs::perms::owner_all);

  EXPECT_EQ(t.runtime.Messages().back(), "Cannot Open File " + target);
  if (GetParam() == Failure::TargetIsDirectory) {
    EXPECT_EQ(t.ReadFile("C:\\src\\folder.Talvas\\inside.txt"), oldBytes);
  } else {
    EXPECT_EQ(t.ReadFile(kSrc), oldBytes);
  }
  // A new name here would be a partly written file that the failed save left behind.
  EXPECT_EQ(Listing(srcDir), before) << "no temporary file is left";
  EXPECT_EQ(t.MenuBar(), "FCOS");
}

// One test per cause, so a skipped cause does not hide the other two.
INSTANTIATE_TEST_SUITE_P(Causes, FailedSave,
                         ::testing::Values(Failure::TargetIsDirectory, Failure::FileSizeLimit,
                                           Failure::ReadOnlyDirectory),
                         [](const auto& info) { return FailureName(info.param); });

// The same promise for plain SAVE, which writes to the known path without a dialog.
TEST(FileCommands, FailedSaveOfTheSourceKeepsTheFile) {
  Fixture t;
  t.OpenProgram();
  t.Type(std::string(4000, 'y'));
  {
    // The inner block ends the limit before the message and the file are examined.
    gx::FileSizeLimit limit(1024);
    ASSERT_TRUE(t.Click(kSaveSource));
  }
  EXPECT_EQ(t.runtime.Messages().back(), std::string("Cannot Open File ") + kSrc);
  EXPECT_EQ(t.ReadFile(kSrc), kSrcOnDisk);
}

// The directory keeps its final backslash, so joining the two parts gives the path back: "C:\" and
// "c.Inc" make "C:\c.Inc". Without a backslash all of it is the file name, and a path that ends in
// one has an empty file name.
TEST(SplitPath, CutsAtTheLastBackslash) {
  struct Case {
    const char* path;
    const char* directory;
    const char* fileName;
  };
  const Case cases[] = {
      {"C:\\a\\b\\c.Talvas", "C:\\a\\b\\", "c.Talvas"},
      {"C:\\c.Inc", "C:\\", "c.Inc"},
      {"plain.Talvas", "", "plain.Talvas"},
      {"C:\\dir\\", "C:\\dir\\", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    PathParts parts = SplitPath(c.path);
    EXPECT_EQ(parts.directory, c.directory) << c.path;
    EXPECT_EQ(parts.fileName, c.fileName) << c.path;
  }
}

}  // namespace
}  // namespace morwick
