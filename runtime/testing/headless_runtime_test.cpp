/*
 * Tests the headless runtime as a program under test would use it: scripted dialogs and boxes,
 * clocks, menus and windows, profile files, and running programs. Many tests first queue answers
 * or install a runner, then make the call, then compare the result with what the runtime recorded.
 * Those that touch files map a drive to a temporary folder. The process tests start real POSIX
 * programs, while the runner tests replace the process and check only the arguments it would have
 * got.
 */
#include "runtime/testing/headless_runtime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "runtime/testing/dialog_contract.h"
#include "runtime/testing/temp_dir.h"

namespace gx {
namespace {

// Open and save dialogs have separate queues, so the one open answer and the two save answers are
// each used in the order they were queued.
TEST(HeadlessRuntime, DialogsAnswerFromTheScriptAndAreRecorded) {
  HeadlessRuntime runtime;
  runtime.AnswerOpenDialog("C:\\Work\\mix.Talvas");
  runtime.CancelSaveDialog();
  runtime.ScriptSaveDialog([](FileDialog& dialog) {
    dialog.fileName = "C:\\out.Inc";
    dialog.filterIndex = 2;
    return true;
  });

  FileDialog open{"Open", "Talvas|*.Talvas", "C:\\Work\\", "old.Talvas", 1};
  EXPECT_TRUE(runtime.RunOpenDialog(open));
  EXPECT_EQ(open.fileName, "C:\\Work\\mix.Talvas");
  FileDialog save{"Save", "Inc|*.Inc|All|*.*", "C:\\", "", 1};
  EXPECT_FALSE(runtime.RunSaveDialog(save));
  EXPECT_EQ(save.fileName, "");
  // The same dialog object runs again; this time the third script answers and changes the filter
  // entry to 2.
  EXPECT_TRUE(runtime.RunSaveDialog(save));
  EXPECT_EQ(save.filterIndex, 2);

  ASSERT_EQ(runtime.DialogRuns().size(), 3u);
  const auto& first = runtime.DialogRuns()[0];
  EXPECT_EQ(first.kind, HeadlessRuntime::DialogKind::Open);
  EXPECT_EQ(first.fields.title, "Open");
  EXPECT_EQ(first.fields.filter, "Talvas|*.Talvas");
  EXPECT_EQ(first.fields.initialDir, "C:\\Work\\");
  EXPECT_EQ(first.fields.fileName, "old.Talvas");  // as it was before the answer
  EXPECT_TRUE(first.chosen);
  EXPECT_FALSE(runtime.DialogRuns()[1].chosen);
  // The record keeps the entry passed in, 1, although the answer set the dialog itself to 2.
  EXPECT_EQ(runtime.DialogRuns()[2].fields.filterIndex, 1);

  // Nothing is left in the open queue, so this run has to throw instead of returning as cancelled.
  FileDialog more{"Find  NASMW.EXE  File (# 1)", "", "", "", 1};
  EXPECT_THROW(runtime.RunOpenDialog(more), ScriptExhausted);
  EXPECT_EQ(runtime.DialogRuns().size(), 4u);  // the unanswered run is recorded too
}

// The person at the scripted dialogs: answers queued for the next run, the fields as recorded.
class ScriptedDialogUser : public DialogUser {
 public:
  explicit ScriptedDialogUser(HeadlessRuntime& runtime) : runtime_(runtime) {}
  void WillCancel(FileDialogKind kind) override { Script(kind, HeadlessRuntime::Cancel()); }
  void WillChoose(FileDialogKind kind, int filterIndex, const std::string& typedName) override {
    // The values are captured by copy, since the answer runs only when the contract opens the
    // dialog.
    Script(kind, [filterIndex, typedName](FileDialog& dialog) {
      dialog.filterIndex = filterIndex;
      dialog.fileName = typedName;
      return true;
    });
  }
  ShownDialog LastShown() override {
    // Without a run there is nothing to report, and the default ShownDialog says so with seen set
    // to false.
    if (runtime_.DialogRuns().empty()) return {};
    // The recorded fields are those from before the answer, which is what a user would have found
    // in the dialog.
    const FileDialog& shown = runtime_.DialogRuns().back().fields;
    return {true, shown.title, shown.initialDir, shown.fileName, shown.filterIndex};
  }

 private:
  void Script(FileDialogKind kind, HeadlessRuntime::DialogAnswer answer) {
    if (kind == FileDialogKind::Open) {
      runtime_.ScriptOpenDialog(std::move(answer));
    } else {
      runtime_.ScriptSaveDialog(std::move(answer));
    }
  }
  HeadlessRuntime& runtime_;
};

// The rules the common dialogs keep too (checked there under wine).
TEST(HeadlessRuntime, KeepsTheDialogContract) {
  TestTempDir dir;
  HeadlessRuntime runtime;
  // The contract makes its folder under this root, so its files land in the temporary folder.
  runtime.Paths().SetDriveRoot('C', dir.Path());
  ScriptedDialogUser user(runtime);
  struct GoogleTestReporter : ContractReporter {
    int rules = 0;
    void Report(const std::string& rule, bool held, const std::string& detail) override {
      ++rules;
      EXPECT_TRUE(held) << rule << ": " << detail;
    }
  } reporter;
  CheckDialogContract(runtime, user, "C:\\dialog rules", reporter);
  // A contract that stopped early could otherwise pass without having checked much.
  EXPECT_GT(reporter.rules, 20);
  // An answer left over would mean that a dialog the contract prepared for was never run.
  EXPECT_EQ(runtime.PendingDialogAnswers(), 0u);
  // Confirms on the real disk that the contract removed the folder it made.
  EXPECT_FALSE(std::filesystem::exists(dir / "dialog rules"));
}

// A name typed without its folder lies in the folder the dialog shows; one with a drive or a
// share stands as typed. Without an initial directory there is no folder to join.
TEST(HeadlessRuntime, AChosenNameBecomesAFullPathInTheInitialDirectory) {
  struct Case {
    const char* initialDir;
    const char* typed;
    const char* returned;
  };
  const Case cases[] = {
      {"C:\\Work", "a.txt", "C:\\Work\\a.txt"},
      {"C:\\Work\\", "a.txt", "C:\\Work\\a.txt"},
      {"C:\\Work", "sub\\a.txt", "C:\\Work\\sub\\a.txt"},
      {"C:\\Work", "D:\\b.txt", "D:\\b.txt"},
      {"C:\\Work", "D:/b.txt", "D:/b.txt"},
      {"C:\\Work", "\\\\server\\share\\c.txt", "\\\\server\\share\\c.txt"},
      {"C:\\Work", "\\top.txt", "C:\\top.txt"},
      {"", "plain.txt", "plain.txt"},
  };
  for (const Case& c : cases) {
    // A new runtime for each case keeps answers and records of one case out of the next.
    HeadlessRuntime runtime;
    runtime.AnswerSaveDialog(c.typed);
    FileDialog dialog{"Save", "", c.initialDir, "", 1};
    EXPECT_TRUE(runtime.RunSaveDialog(dialog));
    EXPECT_EQ(dialog.fileName, c.returned) << c.initialDir << " + " << c.typed;
  }
}

// As the real dialogs do, a cancelled one keeps the name it held: the caller must not take it.
TEST(HeadlessRuntime, ACancelledDialogKeepsItsFileName) {
  HeadlessRuntime runtime;
  runtime.CancelOpenDialog();
  // One answer is queued for each kind, because a cancel in the open queue does not serve the save
  // dialog.
  runtime.CancelSaveDialog();
  FileDialog open{"Find  NASMW.EXE  File (# 1)", "", "c:\\", "C:\\Work\\src.Talvas", 1};
  EXPECT_FALSE(runtime.RunOpenDialog(open));
  EXPECT_EQ(open.fileName, "C:\\Work\\src.Talvas");
  FileDialog save{"Save", "", "C:\\", "C:\\Work\\out.Inc", 1};
  EXPECT_FALSE(runtime.RunSaveDialog(save));
  EXPECT_EQ(save.fileName, "C:\\Work\\out.Inc");

  // Whatever a scripted answer did to the fields before it cancelled.
  runtime.ScriptOpenDialog([](FileDialog& dialog) {
    // Both changes must be undone, since the fields are restored from the record made before the
    // answer ran.
    dialog.fileName.clear();
    dialog.filterIndex = 3;
    return false;
  });
  EXPECT_FALSE(runtime.RunOpenDialog(open));
  EXPECT_EQ(open.fileName, "C:\\Work\\src.Talvas");
  EXPECT_EQ(open.filterIndex, 1);
}

TEST(HeadlessRuntime, BoxesAreRecordedAndConfirmAnswersFromItsQueue) {
  HeadlessRuntime runtime;
  runtime.ShowMessage("Cannot Open File x");
  // The queued No is used up by the first box; the second falls back to the default, which is Yes
  // in a new runtime.
  runtime.AnswerConfirm(false);
  EXPECT_FALSE(runtime.Confirm("first?"));
  EXPECT_TRUE(runtime.Confirm("second?"));  // default Yes
  runtime.SetConfirmDefault(false);
  EXPECT_FALSE(runtime.Confirm("third?"));
  // With no default and an empty queue there is nothing left to answer with, so the next box
  // throws.
  runtime.SetConfirmDefault(std::nullopt);
  EXPECT_THROW(runtime.Confirm("fourth?"), ScriptExhausted);
  // Message boxes and Yes/No boxes share this list in the order shown, "fourth?" included although
  // it threw. Confirmations leaves out the plain message.
  EXPECT_EQ(runtime.Messages(), (std::vector<std::string>{"Cannot Open File x", "first?", "second?",
                                                          "third?", "fourth?"}));
  EXPECT_EQ(runtime.Confirmations(),
            (std::vector<std::string>{"first?", "second?", "third?", "fourth?"}));
}

TEST(HeadlessRuntime, VirtualClockAdvancesByTicksAndRunsTheHook) {
  HeadlessRuntime runtime;
  // Start and tick are exact binary fractions, so the sums can be compared with EXPECT_EQ.
  runtime.UseVirtualClock(10.0, 0.25);
  std::vector<double> seen;
  runtime.SetEventHook([&](double now) { seen.push_back(now); });
  EXPECT_EQ(runtime.Seconds(), 10.0);
  runtime.ProcessEvents();
  runtime.ProcessEvents();
  EXPECT_EQ(runtime.Seconds(), 10.5);
  // Moves the clock without processing events: the hook does not run, and seen keeps its two
  // entries.
  runtime.AdvanceClock(1.0);
  EXPECT_EQ(runtime.Seconds(), 11.5);
  EXPECT_EQ(seen, (std::vector<double>{10.25, 10.5}));
  EXPECT_EQ(runtime.ProcessEventsCount(), 2);
}

// No virtual clock is set here, so the time comes from the host and must be strictly later after
// ProcessEvents.
TEST(HeadlessRuntime, RealClockIsMonotonic) {
  HeadlessRuntime runtime;
  double before = runtime.Seconds();
  runtime.ProcessEvents();
  EXPECT_GT(runtime.Seconds(), before);
}

TEST(HeadlessRuntime, PopupShowsVisibleItemsAfterItsOnOpen) {
  HeadlessRuntime runtime;
  MenuItem undo("&Undo"), copy("&Copy"), cut("Cu&t");
  int cuts = 0;
  cut.SetOnClick([&](MenuItem&) { ++cuts; });
  PopupMenu popup;
  popup.Add(undo);
  popup.Add(copy);
  popup.Add(cut);
  // Works like a program's own handler: it hides one item and enables another by the clipboard,
  // each time the popup opens.
  popup.onOpen = [&] {
    undo.SetVisible(false);
    cut.SetEnabled(runtime.ClipboardHasText());
  };
  EXPECT_TRUE(runtime.OpenPopup().empty());  // no popup attached yet
  runtime.TheEditor().SetPopupMenu(&popup);
  // Cut is listed although it is disabled at this point; only hidden items are left out.
  EXPECT_EQ(runtime.OpenPopup(), (std::vector<MenuItem*>{&copy, &cut}));
  EXPECT_FALSE(runtime.ClickPopup("Cu&t"));  // disabled: the clipboard is empty
  // No other step is needed before the click, because ClickPopup runs onOpen again and that
  // enables the item.
  runtime.SetClipboardText("x");
  EXPECT_TRUE(runtime.ClickPopup("Cu&t"));
  EXPECT_FALSE(runtime.ClickPopup("&Undo"));  // hidden
  EXPECT_EQ(cuts, 1);
}

TEST(HeadlessRuntime, WindowMenusUserAndClose) {
  HeadlessRuntime runtime;
  HeadlessWindow& window = runtime.MainWindow();
  MenuItem file("&File"), open("&Open"), compile("    &Go  ");
  file.Add(open);
  std::vector<std::string> clicked;
  open.SetOnClick([&](MenuItem& item) { clicked.push_back(item.Caption()); });
  compile.SetOnClick([&](MenuItem& item) { clicked.push_back(item.Caption()); });
  window.SetMenuBar({&file, &compile});
  // EndProgram throws, so closing the window leaves ShowModal by an exception and not by a normal
  // return.
  window.SetCloseHandler([&] { runtime.EndProgram(); });

  EXPECT_EQ(window.FindMenuItem({"&File", "&Open"}), &open);
  EXPECT_EQ(window.FindMenuItem({"&File", "nothing"}), nullptr);
  // An item directly on the menu bar can be clicked too; its caption has to match with its blanks.
  EXPECT_TRUE(window.ClickMenu({"    &Go  "}));
  file.SetEnabled(false);
  // The item itself is still enabled, but a user could not reach it through a disabled parent.
  EXPECT_FALSE(window.ClickMenu({"&File", "&Open"}));  // parent disabled
  file.SetEnabled(true);
  EXPECT_TRUE(window.ClickMenu({"&File", "&Open"}));
  EXPECT_EQ(clicked, (std::vector<std::string>{"    &Go  ", "&Open"}));
  // The two SetEnabled calls on the File menu made after SetMenuBar, off and then on again.
  ASSERT_EQ(window.MenuChanges().size(), 2u);
  EXPECT_FALSE(window.MenuChanges()[0].enabled);
  EXPECT_TRUE(window.MenuChanges()[1].enabled);
  EXPECT_EQ(window.MenuChanges()[1].caption, "&File");

  window.ShowModal();  // no user: returns at once
  window.SetUser([&] { window.Close(); });
  // The scripted user closes the window while it is shown, and the handler's ProgramEnded passes
  // through ShowModal to the test.
  EXPECT_THROW(window.ShowModal(), ProgramEnded);
  // The modal show that ended by an exception counts as well.
  EXPECT_EQ(window.ShowCount(), 2);
  EXPECT_EQ(runtime.EndCount(), 1);
}

TEST(HeadlessRuntime, ProfileStringsGoThroughThePathMapping) {
  TestTempDir dir;
  HeadlessRuntime runtime;
  runtime.Paths().SetDriveRoot('Z', dir.Path());
  // The file uses other cases for its folder, section and key than the calls below, so finding
  // "800" needs the lookup to ignore case at each level.
  dir.Write("morwick/MORWICK.INI", "[morwick]\r\nformWidth=800\r\n");
  EXPECT_EQ(
      runtime.ReadProfileString("MORWICK", "FORMWIDTH", "1000", 260, "Z:\\MORWICK\\MORWICK.INI"),
      "800");
  EXPECT_TRUE(
      runtime.WriteProfileString("MORWICK", "formHeight", "600", "Z:\\MORWICK\\MORWICK.INI"));
  // The new key is added at the end of the existing section, spelled as passed, and the line
  // already there stays as it was.
  EXPECT_EQ(dir.Read("morwick/MORWICK.INI"), "[morwick]\r\nformWidth=800\r\nformHeight=600\r\n");
  EXPECT_TRUE(runtime.Files().Exists("z:\\Morwick\\morwick.ini"));
}

TEST(HeadlessRuntime, ExecutableDateAndTime) {
  HeadlessRuntime runtime;
  EXPECT_EQ(runtime.ExecutablePath(), "Z:\\morwick\\morwick.exe");
  EXPECT_EQ(runtime.ExecutableName(), "morwick.exe");
  runtime.SetExecutablePath("C:\\Tools\\Edit.exe");
  EXPECT_EQ(runtime.ExecutableName(), "Edit.exe");

  const char* saved = std::getenv("SOURCE_DATE_EPOCH");
  // Copied into a string, because setenv may invalidate the pointer that getenv returned.
  std::string savedValue = saved ? saved : "";
  setenv("SOURCE_DATE_EPOCH", "1700000000", 1);  // 2023-11-14 22:13:20 UTC
  EXPECT_EQ(runtime.DateText(), "11-14-2023");
  EXPECT_EQ(runtime.TimeText(), "22:13:20");
  // Puts the environment back, or removes the variable if it was not set, so that later tests in
  // this process are not affected.
  if (saved)
    setenv("SOURCE_DATE_EPOCH", savedValue.c_str(), 1);
  else
    unsetenv("SOURCE_DATE_EPOCH");
  // With the variable restored the date may be any day, so only the length of the form MM-DD-YYYY
  // is checked.
  EXPECT_EQ(runtime.DateText().size(), 10u);
  // The date is fixed first, and setting the time afterwards must keep it.
  runtime.SetDateText("01-02-2003");
  runtime.SetTimeText("04:05:06");
  EXPECT_EQ(runtime.DateText(), "01-02-2003");
  EXPECT_EQ(runtime.TimeText(), "04:05:06");

  runtime.Tone(440, 3);
  ASSERT_EQ(runtime.Tones().size(), 1u);
  EXPECT_EQ(runtime.Tones()[0].frequency, 440);
  EXPECT_EQ(runtime.Tones()[0].ticks, 3);
}

TEST(HeadlessRuntime, RunsRealProgramsWithoutAShell) {
  TestTempDir dir;
  dir.Write("notexec", "plain text");
  HeadlessRuntime runtime;
  runtime.Paths().SetDriveRoot('C', dir.Path());
  EXPECT_EQ(runtime.RunProgram("/bin/true", 0, 10), ProgramRun::Finished);
  // The program exits with a failure status and still counts as Finished: the result tells only
  // how the run ended, not what the program returned.
  EXPECT_EQ(runtime.RunProgram("/bin/false", 0, 10), ProgramRun::Finished);
  EXPECT_EQ(runtime.RunProgram("echo to-dev-null", 0, 10), ProgramRun::Finished);  // on PATH
  EXPECT_EQ(runtime.RunProgram("no-such-program-gx x", 0, 10), ProgramRun::CouldNotStart);
  // The file exists but has no execute permission, which is reported like a missing program.
  EXPECT_EQ(runtime.RunProgram("C:\\notexec", 0, 10), ProgramRun::CouldNotStart);
  EXPECT_EQ(runtime.RunProgram("", 0, 10), ProgramRun::CouldNotStart);
  // The program and its path arguments are mapped (glued options too); quoting follows the
  // Windows rules; there is no shell, so '>' is a plain argument.
  dir.Write("Args.sh",
            "#!/bin/sh\nout=\"$1\"; shift\nfor a in \"$@\"; do echo \"$a\"; done > \"$out\"\n");
  std::filesystem::permissions(dir / "Args.sh", std::filesystem::perms::owner_all);
  // The program is named in capitals and found as Args.sh. The quoted path stays one argument
  // despite its blank, "-Z" keeps its place before the mapped path, and "a\"b" arrives with a
  // plain quote inside.
  EXPECT_EQ(runtime.RunProgram(
                "C:\\ARGS.SH C:\\out.txt \"C:\\with blank.txt\" -ZC:\\e.$$$ > \"a\\\"b\"", 0, 10),
            ProgramRun::Finished);
  // The / binds tighter than the +, so this is two mapped paths joined together, each carrying the
  // lines that follow it.
  EXPECT_EQ(dir.Read("out.txt"), dir / "with blank.txt\n-Z" + dir / "e.$$$\n>\na\"b\n");
  EXPECT_EQ(runtime.RunProgram("sleep 30", 0, 0.2), ProgramRun::TimedOut);
  // Includes the two programs that could not start and the empty command line.
  EXPECT_EQ(runtime.ProgramRuns().size(), 8u);  // every run, started or not
  EXPECT_EQ(runtime.ProgramRuns()[3], "no-such-program-gx x");
}

TEST(HeadlessRuntime, CapturesTheOutputOfRealPrograms) {
  TestTempDir dir;
  dir.Write("talk.sh", "#!/bin/sh\necho \"out $1\"\necho err >&2\n");
  std::filesystem::permissions(dir / "talk.sh", std::filesystem::perms::owner_all);
  HeadlessRuntime runtime;
  runtime.Paths().SetDriveRoot('C', dir.Path());
  // Old content that the call has to discard, not append to.
  std::string output = "left over";
  // Standard output and error both; the program and its path arguments are mapped.
  EXPECT_EQ(runtime.CaptureProgramOutput("C:\\talk.sh C:\\x.txt", 10, output),
            ProgramRun::Finished);
  EXPECT_EQ(output, "out " + dir / "x.txt\nerr\n");
  // More than a pipe holds must not stall the program.
  EXPECT_EQ(runtime.CaptureProgramOutput("head -c 60000 /dev/zero", 10, output),
            ProgramRun::Finished);
  EXPECT_EQ(output.size(), 60000u);
  // A program that does not start must clear the output as well, here the 60000 bytes of the call
  // before.
  EXPECT_EQ(runtime.CaptureProgramOutput("no-such-program-gx -v", 10, output),
            ProgramRun::CouldNotStart);
  EXPECT_EQ(output, "");
  // What came before the time limit is kept.
  EXPECT_EQ(runtime.CaptureProgramOutput("sh -c \"echo early; sleep 30\"", 0.5, output),
            ProgramRun::TimedOut);
  EXPECT_EQ(output, "early\n");
  // The program's end is the end, even while a program it started still holds the pipe.
  const double start = runtime.Seconds();
  EXPECT_EQ(runtime.CaptureProgramOutput("sh -c \"sleep 8 & echo gone\"", 10, output),
            ProgramRun::Finished);
  EXPECT_LT(runtime.Seconds() - start, 6);
  EXPECT_EQ(output, "gone\n");
  EXPECT_EQ(runtime.ProgramRuns().size(), 5u);
  EXPECT_EQ(runtime.ProgramRuns()[2], "no-such-program-gx -v");
  // A flood, with or without end, is ended at the output limit, not waited for.
  for (const char* flood : {"head -c 3000000 /dev/zero", "yes"}) {
    const double started = runtime.Seconds();
    EXPECT_EQ(runtime.CaptureProgramOutput(flood, 20, output), ProgramRun::TimedOut) << flood;
    EXPECT_EQ(output.size(), kCapturedOutputLimit) << flood;
    EXPECT_LT(runtime.Seconds() - started, 10) << flood;
  }
}

TEST(HeadlessRuntime, OutputRunnerFakesTheOutput) {
  HeadlessRuntime runtime;
  // With case matching off, the drive root can be a plain "/c" and the expected paths are simple
  // joins under it, with no temporary folder.
  runtime.Paths().SetMatchCase(false);
  runtime.Paths().SetDriveRoot('C', "/c");
  std::vector<std::string> seen;
  runtime.SetOutputRunner(
      [&](const std::string&, const std::vector<std::string>& arguments, std::string& output) {
        seen = arguments;
        output = "NASM version 0.98.39";
        return ProgramRun::Finished;
      });
  std::string output;
  EXPECT_EQ(runtime.CaptureProgramOutput("C:\\Nasm\\nasmw.exe -v", 60, output),
            ProgramRun::Finished);
  EXPECT_EQ(output, "NASM version 0.98.39");
  // The runner gets the command line already split and mapped, while an option such as "-v" passes
  // unchanged.
  EXPECT_EQ(seen, (std::vector<std::string>{"/c/Nasm/nasmw.exe", "-v"}));
  // Without an output runner the program runner stands in, with no output.
  runtime.SetOutputRunner(nullptr);
  runtime.SetProgramRunner(
      [](const std::string&, const std::vector<std::string>&) { return ProgramRun::TimedOut; });
  EXPECT_EQ(runtime.CaptureProgramOutput("C:\\Nasm\\nasmw.exe -v", 60, output),
            ProgramRun::TimedOut);
  // The version text from the first call has to be gone, because output is cleared before a runner
  // is chosen.
  EXPECT_EQ(output, "");
  // Both runs are recorded with the program's own paths, not the mapped ones, whichever runner
  // answered.
  EXPECT_EQ(runtime.ProgramRuns(),
            (std::vector<std::string>{"C:\\Nasm\\nasmw.exe -v", "C:\\Nasm\\nasmw.exe -v"}));
}

TEST(HeadlessRuntime, ProgramRunnerReplacesTheProcess) {
  HeadlessRuntime runtime;
  runtime.Paths().SetMatchCase(false);
  runtime.Paths().SetDriveRoot('C', "/c");
  std::vector<std::string> seen;
  runtime.SetProgramRunner([&](const std::string&, const std::vector<std::string>& arguments) {
    seen = arguments;
    return ProgramRun::CouldNotStart;
  });
  // Covers a path as the program, as a plain argument, after a separate option, and glued to one:
  // "-EC:\W\m.$$$" must become "-E/c/W/m.$$$".
  EXPECT_EQ(
      runtime.RunProgram("C:\\Nasm\\nasmw.exe C:\\W\\m.asm -o C:\\W\\m.bin -EC:\\W\\m.$$$", 0, 60),
      ProgramRun::CouldNotStart);
  // The runner is never given a choice of process: its result is returned as it is, and no file
  // under "/c" has to exist.
  EXPECT_EQ(seen, (std::vector<std::string>{"/c/Nasm/nasmw.exe", "/c/W/m.asm", "-o", "/c/W/m.bin",
                                            "-E/c/W/m.$$$"}));
}

// The ANSI code page of a Western Windows; backendcheck holds Windows itself to the same table.
TEST(HeadlessRuntime, UpperCasesAsWindowsDoesInCodePage1252) {
  HeadlessRuntime runtime;
  // The texts are single bytes, not UTF-8. Many accented letters lie 0x20 above their capital, as
  // E9 does above C9, but 9A goes to 8A and FF to 9F. F7 is a division sign amid the letters and
  // must not become D7.
  const struct {
    const char* text;
    const char* upper;
  } cases[] = {
      {"nasm.exe", "NASM.EXE"},
      {"Caf\xE9 \xE0\xFE", "CAF\xC9 \xC0\xDE"},  // é à þ
      {"\x9A\x9C\x9E\xFF", "\x8A\x8C\x8E\x9F"},  // š œ ž ÿ
      {"\xDF\xB5\xF7\xC9", "\xDF\xB5\xF7\xC9"},  // ß µ ÷ and a capital stay
  };
  for (const auto& c : cases) EXPECT_EQ(runtime.UpperCase(c.text), c.upper) << c.text;
}

}  // namespace
}  // namespace gx
