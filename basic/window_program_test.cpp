// Windows programs on the headless runtime: menus built by the program and clicked by a script,
// their states in the runtime's menu objects, the popup, dialogs and boxes answered from the
// script, the close handler, the editor, and what is refused.
#include <gtest/gtest.h>

#include "basic/testing/test_support.h"
#include "basic/ui_functions.h"
#include "runtime/testing/headless_runtime.h"
#include "runtime/testing/temp_dir.h"

namespace gxbasic {
namespace {

// Runs source (t.gxb) on a memory platform whose desktop is runtime.
RunResult RunOnDesktop(const std::string& source, gx::HeadlessRuntime& runtime) {
  // The platform lasts only for this call; the runtime belongs to the test, which can queue
  // answers and clicks before it and read the records afterwards.
  MemoryPlatform platform;
  platform.desktop = &runtime;
  return RunSource(source, {"t.gxb"}, false, &platform);
}

// Copy and Wrap stand both under Edit and in the popup, recent(3) is hidden, and the elements of
// recent share one Sub that tells them apart by index. The last line must not be printed, because
// End 3 ends the program while Window.Show is still running.
const char kViewer[] =
    "DefMenu fileMenu = \"&File\"\n"
    "DefMenu openItem = \"&Open\", exitItem = \"E&xit\"\n"
    "DefMenu recent (1 To 3) = \"-\"\n"
    "DefMenu editMenu = \"&Edit\", copyItem = \"&Copy\", wrapItem = \"&Wrap\"\n"
    "DefMenu viewMenu = \"&View\", zoomItem = \"&Zoom\"\n"
    "MenuAdd fileMenu, openItem, recent, exitItem\n"
    "MenuAdd viewMenu, zoomItem\n"
    "MenuAdd editMenu, copyItem, wrapItem, viewMenu\n"
    "MenuBar fileMenu, editMenu\n"
    "PopupMenu copyItem, wrapItem\n"
    "recent(2).Caption = \"two.txt\"\n"
    "recent(3).Caption = \"three.txt\" : recent(3).Visible = 0\n"
    "zoomItem.Checked = 7\n"
    "Window.Caption = \"Viewer\"\n"
    "Sub openItem_Click()\n"
    "    Print \"open \"; OpenFileName$(\"Open\", \"Text|*.txt|All|*.*\", \"C:\\docs\", \"\", 2)\n"
    "End Sub\n"
    "Sub recent_Click(index As Long)\n"
    "    Print \"recent \"; index; \" \"; recent(index).Caption\n"
    "End Sub\n"
    "Sub wrapItem_Click()\n"
    "    wrapItem.Checked = 1 - wrapItem.Checked\n"
    "End Sub\n"
    "Sub zoomItem_Click()\n"
    "    Print \"zoom \"; zoomItem.Checked\n"
    "End Sub\n"
    "Sub Popup_Open()\n"
    "    copyItem.Enabled = Editor.SelLength > 0\n"
    "End Sub\n"
    "Sub copyItem_Click()\n"
    "    Editor.Copy\n"
    "    Print \"copied \"; Clipboard$\n"
    "End Sub\n"
    "Sub exitItem_Click()\n"
    "    If Confirm(\"Leave?\") Then End 3\n"
    "End Sub\n"
    "Print Window.Caption\n"
    "Editor.Text = \"alpha\" & Chr$(10) & \"beta\"\n"
    "Window.Show\n"
    "Print \"never here\"\n";

// A scripted user drives kViewer, and then the output, the exit code and the runtime's records are
// compared. The order of the clicks matters, since queued answers are used up in turn and some
// clicks change state that later checks read.
TEST(WindowPrograms, MenusClickedByTheUserRunTheirSubs) {
  gx::HeadlessRuntime runtime;
  gx::HeadlessWindow& window = runtime.MainWindow();
  runtime.AnswerOpenDialog("C:\\docs\\a.txt");
  // exitItem_Click asks twice: the first answer keeps the program running, the second lets it
  // reach End 3.
  runtime.AnswerConfirm(false);
  runtime.AnswerConfirm(true);
  std::vector<std::string> popupBefore, popupAfter;
  // The script runs once the program shows its window, so the menus, captions and editor text are
  // in place by then.
  window.SetUser([&] {
    ASSERT_EQ(window.MenuBar().size(), 2u);
    EXPECT_TRUE(window.ClickMenu({"&File", "&Open"}));
    // Finds recent(2) by the caption the program gave it; its Sub must receive 2, counted from the
    // declared low bound 1.
    EXPECT_TRUE(window.ClickMenu({"&File", "two.txt"}));
    EXPECT_FALSE(window.ClickMenu({"&File", "three.txt"}));  // hidden
    EXPECT_TRUE(window.ClickMenu({"&Edit", "&Wrap"}));
    EXPECT_EQ(window.FindMenuItem({"&Edit", "&Wrap"})->Checked(), 1);
    EXPECT_TRUE(window.ClickMenu({"&Edit", "&View", "&Zoom"}));
    // Opening the popup runs Popup_Open first. With no selection Editor.SelLength > 0 is false, so
    // Copy is listed as disabled; the click after SelectAll opens it anew and finds Copy enabled.
    for (gx::MenuItem* item : runtime.OpenPopup())
      popupBefore.push_back(item->Caption() + (item->Enabled() ? "" : " (off)"));
    EXPECT_FALSE(runtime.ClickPopup("&Copy"));  // nothing selected: disabled by Popup_Open
    runtime.TheEditor().SelectAll();
    EXPECT_TRUE(runtime.ClickPopup("&Copy"));
    EXPECT_TRUE(runtime.ClickPopup("&Wrap"));
    // Wrap in the popup is the same item as under Edit: the menu click took it from 0 to 1, and
    // the popup click takes it back, 1 - 1 = 0.
    EXPECT_EQ(window.FindMenuItem({"&Edit", "&Wrap"})->Checked(), 0);
    EXPECT_TRUE(window.ClickMenu({"&File", "E&xit"}));  // No: the program goes on
    EXPECT_TRUE(window.IsOpen());
    EXPECT_TRUE(window.ClickMenu({"&File", "E&xit"}));  // Yes: End 3 hides the window
    EXPECT_FALSE(window.IsOpen());
  });
  RunResult result = RunOnDesktop(kViewer, runtime);
  // GoogleTest evaluates what follows << only when the check fails, so element 0 is not read from
  // an empty list.
  ASSERT_TRUE(result.compileErrors.empty()) << result.compileErrors[0];
  // The refused clicks on three.txt and the disabled Copy add nothing here. The copied text itself
  // holds the line break between alpha and beta.
  EXPECT_EQ(result.output,
            "Viewer\nopen C:\\docs\\a.txt\nrecent 2 two.txt\nzoom 7\ncopied alpha\nbeta\n");
  EXPECT_TRUE(result.runtimeErrors.empty()) << result.runtimeErrors[0];
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_EQ(popupBefore, (std::vector<std::string>{"&Copy (off)", "&Wrap"}));
  ASSERT_EQ(runtime.DialogRuns().size(), 1u);
  const gx::FileDialog& asked = runtime.DialogRuns()[0].fields;
  EXPECT_EQ(asked.title, "Open");
  EXPECT_EQ(asked.filter, "Text|*.txt|All|*.*");
  EXPECT_EQ(asked.initialDir, "C:\\docs");
  EXPECT_EQ(asked.filterIndex, 2);
  // Confirm was called without a title, so the program's own title, t, stands in both times.
  EXPECT_EQ(runtime.ConfirmTitles(), (std::vector<std::string>{"t", "t"}));
  // The program's menus leave the runtime's window with the program.
  EXPECT_TRUE(window.MenuBar().empty());
}

TEST(WindowPrograms, StatesFollowIntoTheRuntimesMenuItems) {
  gx::HeadlessRuntime runtime;
  RunResult result = RunOnDesktop(
      "DefMenu top = \"&Top\", a = \"&A\", b = \"&B\"\n"
      "MenuAdd top, a, b\n"
      "MenuBar top\n"
      "a.Enabled = 0 : b.Visible = 0 : b.Checked = 1 : a.Caption = \"&New A\"\n"
      "Print a.Enabled; b.Visible; b.Checked; \" \"; a.Caption\n"
      "a.Enabled = 5\n"
      "Print a.Enabled\n",
      runtime);
  ASSERT_TRUE(result.compileErrors.empty()) << result.compileErrors[0];
  // Semicolons put nothing between the values, so 001 is Enabled 0, Visible 0 and Checked 1.
  // Enabled set to 5 reads back as -1, since a nonzero value counts as true.
  EXPECT_EQ(result.output, "001 &New A\n-1\n");
  std::vector<std::string> seen;
  // Each record holds the item's whole state after one change, in the order of the assignments. So
  // b comes twice, first hidden and then also checked, and a stays off when its caption changes.
  for (const gx::HeadlessWindow::MenuChange& change : runtime.MainWindow().MenuChanges()) {
    seen.push_back(change.caption + (change.enabled ? " on" : " off") +
                   (change.visible ? " shown" : " hidden") + " " + std::to_string(change.checked));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"&A off shown 0", "&B on hidden 0", "&B on hidden 1",
                                            "&New A off shown 0", "&New A on shown 0"}));
}

TEST(WindowPrograms, DialogsAnsweredAndCancelled) {
  gx::HeadlessRuntime runtime;
  runtime.AnswerSaveDialog("C:\\out\\b.txt");
  runtime.CancelOpenDialog();
  runtime.CancelSaveDialog();
  runtime.AnswerConfirm(true);
  runtime.AnswerConfirm(false);
  RunResult result = RunOnDesktop(
      "Print \"[\"; SaveFileName$(\"Save\", \"Text|*.txt\"); \"]\"\n"
      "Print \"[\"; OpenFileName$(\"Open\", \"Text|*.txt\"); \"]\"\n"
      "Print \"[\"; SaveFileName(\"Save\", \"Text|*.txt\", \"\", \"b.txt\"); \"]\"\n"
      "Print Confirm(\"Sure?\", \"Asking\"); Confirm(\"Really?\")\n"
      "Print ClipboardHasText; : SetClipboard \"one\" & Chr$(10) & \"two\"\n"
      "Print ClipboardHasText; \" \"; Clipboard$\n",
      runtime);
  ASSERT_TRUE(result.compileErrors.empty()) << result.compileErrors[0];
  // Cancelled dialogs print as empty brackets. The -10 is Confirm's -1 and 0 side by side, and 0-1
  // is ClipboardHasText before and after SetClipboard.
  EXPECT_EQ(result.output, "[C:\\out\\b.txt]\n[]\n[]\n-10\n0-1 one\ntwo\n");
  // This dialog was cancelled: the suggested name stays in its fields, yet the program got an
  // empty string.
  EXPECT_EQ(runtime.DialogRuns()[2].fields.fileName, "b.txt");
  EXPECT_EQ(runtime.DialogRuns()[2].fields.filterIndex, 1);
  EXPECT_EQ(runtime.Confirmations(), (std::vector<std::string>{"Sure?", "Really?"}));
  EXPECT_EQ(runtime.ConfirmTitles(), (std::vector<std::string>{"Asking", "t"}));
}

// The same close request meets a Sub that closes the window only the second time, a Sub that ends
// the program, and no Sub at all.
TEST(WindowPrograms, TheCloseHandlerKeepsTheWindowOrEndsTheProgram) {
  // The first close only raises closes to 1. The second makes it 2, Window.Close hides the window,
  // Window.Show returns and the last line prints.
  const char kRefusesOnce[] =
      "DefInt closes\n"
      "Sub Window_Close()\n"
      "    closes = closes + 1\n"
      "    If closes = 2 Then Window.Close\n"
      "End Sub\n"
      "Window.Show\n"
      "Print \"closed after \"; closes\n";
  const char kEnds[] =
      "Sub Window_Close()\n"
      "    Print \"bye\"\n"
      "    End 4\n"
      "End Sub\n"
      "Window.Show\n"
      "Print \"never here\"\n";
  const char kNoHandler[] = "Window.Show\nPrint \"closed\"\n";
  struct Case {
    const char* source;
    int closes;
    // Holds one entry for each close, so its length must equal closes.
    std::vector<bool> openAfterEach;
    const char* output;
    int exitCode;
  } cases[] = {
      {kRefusesOnce, 2, {true, false}, "closed after 2\n", 0},
      {kEnds, 1, {false}, "bye\n", 4},
      {kNoHandler, 1, {false}, "closed\n", 0},
  };
  for (const Case& c : cases) {
    gx::HeadlessRuntime runtime;
    gx::HeadlessWindow& window = runtime.MainWindow();
    std::vector<bool> open;
    window.SetUser([&] {
      for (int i = 0; i < c.closes; ++i) {
        window.Close();
        open.push_back(window.IsOpen());
      }
    });
    RunResult result = RunOnDesktop(c.source, runtime);
    ASSERT_TRUE(result.compileErrors.empty()) << result.compileErrors[0];
    EXPECT_EQ(open, c.openAfterEach) << c.source;
    EXPECT_EQ(result.output, c.output) << c.source;
    EXPECT_EQ(result.exitCode, c.exitCode) << c.source;
  }
}

// The main program's On Error Resume Next does not catch an error in an event Sub: the window is
// closed by the time the click returns, and the program ends with exit code 1 without reaching the
// Print after Window.Show.
TEST(WindowPrograms, AnErrorInAnEventSubEndsTheProgramWithIt) {
  gx::HeadlessRuntime runtime;
  gx::HeadlessWindow& window = runtime.MainWindow();
  window.SetUser([&] {
    EXPECT_TRUE(window.ClickMenu({"&Go"}));
    EXPECT_FALSE(window.IsOpen());
  });
  RunResult result = RunOnDesktop(
      "DefMenu go = \"&Go\"\n"
      "MenuBar go\n"
      "DefInt zero\n"
      "Sub go_Click()\n"
      "    Print \"clicked\"\n"
      "    Print 1 \\ zero\n"
      "End Sub\n"
      "On Error Resume Next\n"
      "Window.Show\n"
      "Print \"never here\"\n",
      runtime);
  EXPECT_EQ(result.output, "clicked\n");
  ASSERT_EQ(result.runtimeErrors.size(), 1u);
  EXPECT_EQ(result.runtimeErrors[0], "t.gxb:6: runtime error: division by zero");
  EXPECT_EQ(result.exitCode, 1);
}

TEST(WindowPrograms, TheEditorThroughItsMembers) {
  gx::TestTempDir dir;
  dir.Write("in.txt", "first\r\nsecond\r\nthird");
  gx::HeadlessRuntime runtime;
  // Maps drive C: to the temporary directory, so the program's C:\in.txt is the file written
  // above.
  runtime.Paths().SetDriveRoot('C', dir.Path());
  RunResult result = RunOnDesktop(
      "Print Editor.Load(\"C:\\in.txt\"); Editor.LineCount; \" \"; Editor.Line(1)\n"
      "Print \"[\"; Editor.Line(-1); \"][\"; Editor.Line(3); \"]\"\n"
      "Editor.ReadOnly = 1 : Editor.Color = &HFF : Editor.SetFont \"Courier New\", 12\n"
      "Print Editor.ReadOnly; Editor.Color\n"
      "Editor.ReadOnly = 0\n"
      "Editor.Text = \"one\" & Chr$(10) & \"two\"\n"
      "Editor.SelectAll : Print Editor.SelLength; : Editor.Cut\n"
      "Print \" [\"; Editor.Text; \"] \"; Editor.CanUndo; : Editor.Undo : Print \" \"; "
      "Editor.Text\n"
      "Print Editor.Save(\"C:\\out.txt\"); Editor.Load(\"C:\\missing.txt\")\n"
      "Editor.Save \"C:\\again.txt\"\n"
      "Editor.Clear : Print Editor.LineCount; \"[\"; Editor.Text; \"]\"\n",
      runtime);
  ASSERT_TRUE(result.compileErrors.empty()) << result.compileErrors[0];
  EXPECT_EQ(result.output, "-13 second\n[][]\n-1255\n7 [] -1 one\ntwo\n-10\n1[]\n");
  EXPECT_TRUE(result.runtimeErrors.empty()) << result.runtimeErrors[0];
  // The text had a bare line feed between its lines; saving writes a carriage return and a line
  // feed.
  EXPECT_EQ(dir.Read("out.txt"), "one\r\ntwo");
  // Saved after the failed Load, which therefore left the text as it was.
  EXPECT_EQ(dir.Read("again.txt"), "one\r\ntwo");
}

// Each source compiles and then stops with one error, which names the line of the refused
// statement. In the second case b is already under a, so putting a under b would make a contain
// itself.
TEST(WindowPrograms, WhatIsRefusedAtRunTime) {
  struct Case {
    const char* source;
    const char* error;
  } cases[] = {
      {"DefMenu a = \"A\"\nMenuAdd a, a", "t.gxb:2: runtime error: MenuAdd: a cannot hold itself"},
      {"DefMenu a = \"A\", b = \"B\"\nMenuAdd a, b\nMenuAdd b, a",
       "t.gxb:3: runtime error: MenuAdd: a cannot hold itself"},
      {"DefMenu a = \"A\", b = \"B\", c = \"C\"\nMenuAdd a, c\nMenuAdd b, c",
       "t.gxb:3: runtime error: MenuAdd: c is already in the menu a"},
      {"DefMenu a = \"A\", b = \"B\"\nMenuBar b\nMenuAdd a, b",
       "t.gxb:3: runtime error: MenuAdd: b is already in the menu bar"},
      {"DefMenu a = \"A\", b = \"B\"\nMenuAdd a, b\nMenuBar a, b",
       "t.gxb:3: runtime error: MenuBar: b is already in the menu a"},
      {"DefMenu a = \"A\"\nMenuBar a, a", "t.gxb:2: runtime error: MenuBar: a is named twice"},
      {"DefMenu a = \"A\"\nPopupMenu a, a", "t.gxb:2: runtime error: PopupMenu: a is named twice"},
      {"DefMenu r (1 To 2) = \"R\"\nDefInt i = 3\nr(i).Checked = 1",
       "t.gxb:3: runtime error: index 3 is outside the bounds of r (1 To 2)"},
      {"Window.Move 0, 0, -1, 100",
       "t.gxb:1: runtime error: Window.Width -1 is outside 0 To 32767"},
      {"Window.Move 0, 0, 100, 40000",
       "t.gxb:1: runtime error: Window.Height 40000 is outside 0 To 32767"},
      {"Window.Left = -40000",
       "t.gxb:1: runtime error: Window.Left -40000 is outside -32768 To 32767"},
      {"Editor.SetFont \"Courier\", 0",
       "t.gxb:1: runtime error: Editor.SetFont size 0 is outside 1 To 1000"},
  };
  for (const Case& c : cases) {
    // A fresh runtime for each case keeps the menus and bounds of one program from reaching the
    // next.
    gx::HeadlessRuntime runtime;
    RunResult result = RunOnDesktop(c.source, runtime);
    ASSERT_TRUE(result.compileErrors.empty()) << c.source << "\n" << result.compileErrors[0];
    ASSERT_EQ(result.runtimeErrors.size(), 1u) << c.source;
    EXPECT_EQ(result.runtimeErrors[0], c.error) << c.source;
  }
}

TEST(WindowPrograms, DefinedResultsOfEdgeCases) {
  gx::HeadlessRuntime runtime;
  RunResult result = RunOnDesktop(
      "DefMenu a = \"&A\"\n"
      "MenuBar a\n"
      "MenuBar\n"  // no items: the window has no menu bar
      "PopupMenu a\n"
      "PopupMenu\n"  // and the editor no popup
      "Window.Move -10, -20, 0, 0\n"
      "Print Window.Left; Window.Top; Window.Width; Window.Height\n"
      "Window.Move 1, 2, 32767, 32767\n"
      "Window.Width = 300\n"
      "Print Window.Left; Window.Top; Window.Width; Window.Height\n"
      "Window.Font = \"Courier New\"\n",
      runtime);
  ASSERT_TRUE(result.runtimeErrors.empty()) << result.runtimeErrors[0];
  // The first line is -10, -20, 0 and 0: negative places and zero sizes are accepted. The second
  // is 1, 2, 300 and 32767, as setting Width alone left the other three unchanged.
  EXPECT_EQ(result.output, "-10-2000\n1230032767\n");
  EXPECT_TRUE(runtime.MainWindow().MenuBar().empty());
  EXPECT_TRUE(runtime.OpenPopup().empty());
  // A program can set Window.Font but not read it, so the name is checked in the runtime.
  EXPECT_EQ(runtime.MainWindow().FontName(), "Courier New");
}

// Using the window compiles without a desktop and is refused only when the statement runs, so the
// 1 printed before it still comes out.
TEST(WindowPrograms, WithoutADesktopARuntimeErrorAfterWhatRan) {
  RunResult result = RunSource("Print 1\nWindow.Caption = \"x\"\n");
  EXPECT_EQ(result.output, "1\n");
  ASSERT_EQ(result.runtimeErrors.size(), 1u);
  EXPECT_EQ(result.runtimeErrors[0],
            "t.gxb:2: runtime error: the window, its editor and menus, the dialogs and the "
            "clipboard need Windows: there is no desktop here");
}

TEST(WindowPrograms, CompileErrors) {
  struct Case {
    const char* source;
    const char* error;
  } cases[] = {
      {"Sub saveItem_Click()\nEnd Sub",
       "t.gxb:1: error: saveItem_Click is an event Sub of a menu item saveItem, which is not "
       "declared (DefMenu)"},
      {"DefMenu a = \"A\"\nSub a_Click(n As Long)\nEnd Sub",
       "t.gxb:2: error: a_Click must be a Sub without parameters"},
      {"DefMenu r (3) = \"R\"\nSub r_Click()\nEnd Sub",
       "t.gxb:2: error: r_Click must be a Sub of one Long, the index (r is a menu array)"},
      {"Function Popup_Open() As Long\nEnd Function",
       "t.gxb:1: error: Popup_Open must be a Sub without parameters (it runs before the popup "
       "menu opens)"},
      {"Sub S()\nDefMenu a = \"A\"\nEnd Sub",
       "t.gxb:2: error: DefMenu stands at the top level only"},
      {"DefMenu a = \"A\"\nDefInt a", "t.gxb:2: error: a is already declared as a menu item"},
      {"DefInt a\nDefMenu a = \"A\"", "t.gxb:2: error: a is already declared"},
      {"DefStr c = \"x\"\nDefMenu a = c",
       "t.gxb:2: error: the caption of a must be a constant String"},
      {"DefMenu r (3) = \"R\"\nPrint r.Caption", "t.gxb:2: error: menu array r needs an index"},
      {"DefMenu a = \"A\"\nPrint a(1).Caption", "t.gxb:2: error: a is not a menu array"},
      {"DefInt n\nMenuBar n", "t.gxb:2: error: n is not a menu item"},
      {"Print Window.Font", "t.gxb:1: error: Window.Font has no value"},
      {"Print Window.Show", "t.gxb:1: error: Window.Show has no value"},
      {"Window.LineCount = 3", "t.gxb:1: error: Window has no member LineCount"},
      {"Editor.LineCount = 3", "t.gxb:1: error: Editor.LineCount cannot be assigned"},
      {"Editor.Text", "t.gxb:1: error: Editor.Text is no statement"},
      {"Editor.Caption = 3", "t.gxb:1: error: Editor has no member Caption"},
      {"Window.Caption = 3",
       "t.gxb:1: error: type mismatch: argument 1 of Window.Caption is Long, String is needed"},
      {"Window.Move 1, 2, 3",
       "t.gxb:1: error: wrong number of arguments to Window.Move: 4 expected, 3 given"},
      {"Print OpenFileName$(\"a\")",
       "t.gxb:1: error: wrong number of arguments to OpenFileName$: 2 to 5 expected, 1 given"},
      {"MenuAdd", "t.gxb:1: error: MenuAdd needs a menu and at least one item to add under it"},
      {"DefInt x\nPrint x.Caption", "t.gxb:2: error: x has no members"},
  };
  for (const Case& c : cases) {
    RunResult result = RunSource(c.source);
    ASSERT_FALSE(result.compileErrors.empty()) << c.source;
    // Only the first error is compared, so a source may cause further ones.
    EXPECT_EQ(result.compileErrors[0], c.error) << c.source;
  }
}

// Looks up the signature of every number below Count and expects the same number back, so an
// operation whose signature stands in another position than in UiFunction fails here.
TEST(WindowPrograms, EveryOperationIsListedUnderItsOwnNumber) {
  for (int i = 0; i < int(UiFunction::Count); ++i)
    EXPECT_EQ(int(UiSignatureOf(UiFunction(i)).function), i);
}

}  // namespace
}  // namespace gxbasic
