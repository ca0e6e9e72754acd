// backendcheck.exe: exercises the Win32 components in their own process, where menus and the
// clipboard can be read, and prints one "ok NAME" or "FAIL NAME: detail" line per check.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/testing/dialog_contract.h"
#include "runtime/testing/editor_contract.h"
#include "runtime/text/windows_1252.h"
#include "runtime/win32/file_dialogs.h"
#include "runtime/win32/win32_runtime.h"
#include "runtime/win32/windows_api.h"
#include "tests/wine/runtime_smoke/common_dialog_user.h"

namespace {

// Raised in Check alone, which the other helpers go through; main prints it and derives the exit
// code from it.
int failures = 0;

// Line n of the endless flood: eight bytes, so that the kept output ends on a line's end.
std::string CountLine(int n) {
  char text[16];
  // The modulo holds the number to seven digits, so line n starts at byte 8n until the count
  // wraps: 12 gives "0000012\n". The endless child and the check on its output both build their
  // lines here, so they must stay in step.
  std::snprintf(text, sizeof text, "%07d\n", n % 10000000);
  return text;
}

void Check(const char* name, bool passed, const std::string& detail = "") {
  if (passed) {
    std::printf("ok %s\n", name);
  } else {
    ++failures;
    std::printf("FAIL %s: %s\n", name, detail.c_str());
  }
  // Flushed line by line, so a crash in a later check does not lose the results before it.
  std::fflush(stdout);
}

// Compares whole strings including embedded null characters, which the filter list check relies
// on.
void CheckEqual(const char* name, const std::string& got, const std::string& want) {
  Check(name, got == want, "got " + gx::ShowLineEnds(got) + ", want " + gx::ShowLineEnds(want));
}

void CheckEqual(const char* name, long got, long want) {
  Check(name, got == want, "got " + std::to_string(got) + ", want " + std::to_string(want));
}

// Takes a position, not a command id. The zeroed buffer makes a failed lookup come back as an
// empty string, and longer captions are cut at 255 characters.
std::string MenuText(HMENU menu, UINT position) {
  char text[256] = {0};
  GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
  return text;
}

// The rules both backends keep, reported as check lines.
class PrintingReporter : public gx::ContractReporter {
 public:
  explicit PrintingReporter(std::string contract) : contract_(std::move(contract)) {}
  // Passes each rule on to Check, so a broken contract rule counts as a failure like any other.
  void Report(const std::string& rule, bool held, const std::string& detail) override {
    Check((contract_ + " contract: " + rule).c_str(), held, detail);
  }

 private:
  std::string contract_;
};

bool SetClipboardText(const std::string& text) {
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  bool placed = false;
  // The clipboard requires movable global memory; the extra byte holds the terminating null that
  // CF_TEXT needs.
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
    std::memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
    GlobalUnlock(memory);
    placed = SetClipboardData(CF_TEXT, memory) != nullptr;
    // Once SetClipboardData succeeds the system owns the block, so it is freed here only when the
    // call failed.
    if (!placed) GlobalFree(memory);
  }
  CloseClipboard();
  return placed;
}

void CheckEditorContract(gx::Editor& editor) {
  gx::EditorContractHost host;
  // A failure to set the clipboard gets its own line, so it can be told apart from a broken editor
  // rule.
  host.setClipboardText = [](const std::string& text) {
    Check("clipboard takes the contract's text", SetClipboardText(text));
  };
  host.readFile = [](const std::string& path) -> std::optional<std::string> {
    // Binary mode keeps CR LF and LF distinct, which a text-mode read would blur. A file that
    // cannot be opened gives nullopt, an empty one an empty string.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  host.writeFile = [](const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    return static_cast<bool>(out << bytes);
  };
  host.folder = "";  // the current directory, the test's own
  PrintingReporter reporter("editor");
  gx::CheckEditorContract(editor, host, reporter);
  // Removes the files named here from the current directory, so they do not linger into a later
  // run.
  for (const char* name : {"contract_saved.txt", "contract_crlf.txt", "contract_lf.txt"}) {
    DeleteFileA(name);
  }
}

// The open and save dialog rules both backends keep, on the common dialogs.
void CheckDialogContract(gx::Runtime& runtime) {
  char folder[MAX_PATH];
  // Only turns the name into a full path; it neither creates the folder nor needs it to exist.
  GetFullPathNameA("dialog rules", sizeof folder, folder, nullptr);
  CommonDialogUser user;
  PrintingReporter reporter("dialog");
  gx::CheckDialogContract(runtime, user, folder, reporter);
}

CHARFORMAT2A SelectionFormat(HWND control) {
  CHARFORMAT2A format{};
  // Must be set before the message is sent: the control tells the versions of the structure apart
  // by this size.
  format.cbSize = sizeof format;
  SendMessageA(control, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
  return format;
}

// What only the RichEdit control shows: its character format, style and the real clipboard.
void CheckRichEditor(gx::Runtime& runtime) {
  gx::Editor& editor = runtime.TheEditor();
  HWND control = static_cast<gxwin::RichEditor&>(editor).Handle();
  // Ten characters when each line break counts as one: 1 + 1 + 2 + 1 + 1 + 4.
  editor.SetText("a\nbc\n\nlast");
  editor.SelectAll();
  // The control may count its final paragraph mark too.
  Check("editor select all", editor.SelectionLength() >= 10,
        std::to_string(editor.SelectionLength()));

  editor.SetFont("courier", 10);
  const int kRed = 0x000000FF;  // 0x00BBGGRR
  editor.SetColor(kRed);
  // The text is set after the colour, so the check covers characters that arrive later and not
  // just those present when the colour was chosen.
  editor.SetText("red text");
  editor.SelectAll();
  CHARFORMAT2A format = SelectionFormat(control);
  CheckEqual("editor colour reaches the control", static_cast<long>(format.crTextColor), kRed);
  // With the automatic colour effect on, the control would ignore crTextColor, so the colour value
  // alone proves too little.
  Check("editor colour is not automatic", (format.dwEffects & CFE_AUTOCOLOR) == 0);
  // A twip is a twentieth of a point: 10 * 20 = 200.
  CheckEqual("editor font size in twips", format.yHeight, 200);
  CheckEqual("editor colour", editor.Color(), kRed);
  DWORD style = static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE));
  Check("editor has both scroll bars", (style & WS_HSCROLL) && (style & WS_VSCROLL));

  // Clipboard: empty, then the editor's copy, then a paste at the end.
  if (OpenClipboard(nullptr)) {
    EmptyClipboard();
    CloseClipboard();
  }
  Check("clipboard empty", !runtime.ClipboardHasText());
  editor.SetText("clip");
  editor.SelectAll();
  editor.Copy();
  Check("clipboard has the copy", runtime.ClipboardHasText());
  // Puts the caret behind "clip" with nothing selected; with the selection left in place the paste
  // would replace the text and give "clip" once.
  SendMessageA(control, EM_SETSEL, 4, 4);
  editor.Paste();
  CheckEqual("paste inserts the clipboard", editor.Text(), "clipclip");
  editor.SelectAll();
  format = SelectionFormat(control);
  // The control clears a mask bit when that attribute varies within the selection, so CFM_COLOR
  // shows that old and pasted characters share one colour.
  Check("paste keeps the editor's colour",
        (format.dwMask & CFM_COLOR) && format.crTextColor == kRed);
  editor.Clear();
}

void CheckMenuBar(gx::Runtime& runtime) {
  HWND window = static_cast<gxwin::MainWindow&>(runtime.MainWindow()).Handle();
  int clicks = 0;
  gx::MenuItem file("&FILE"), first("&First"), separator("-"), second("&Second");
  // Has a click handler and no children, so it should appear in the bar as a plain command while
  // its neighbours open submenus.
  gx::MenuItem command("    &COMMAND    ", [&](gx::MenuItem&) { ++clicks; });
  gx::MenuItem options("&OPTIONS"), option("&Option");
  file.Add(first);
  file.Add(separator);
  file.Add(second);
  options.Add(option);
  runtime.MainWindow().SetMenuBar({&file, &command, &options});

  HMENU bar = GetMenu(window);
  CheckEqual("bar entries", GetMenuItemCount(bar), 3);
  CheckEqual("bar command caption", MenuText(bar, 1), "    &COMMAND    ");
  Check("bar command is no popup", GetSubMenu(bar, 1) == nullptr);
  HMENU fileMenu = GetSubMenu(bar, 0);
  CheckEqual("submenu items", GetMenuItemCount(fileMenu), 3);
  Check("submenu separator", (GetMenuState(fileMenu, 1, MF_BYPOSITION) & MF_SEPARATOR) != 0);

  file.SetEnabled(false);
  Check("bar entry disabled", (GetMenuState(bar, 0, MF_BYPOSITION) & MF_GRAYED) != 0);
  file.SetEnabled(true);
  Check("bar entry enabled", (GetMenuState(bar, 0, MF_BYPOSITION) & MF_GRAYED) == 0);
  HMENU optionsMenu = GetSubMenu(bar, 2);
  option.SetChecked(1);
  Check("check mark shown", (GetMenuState(optionsMenu, 0, MF_BYPOSITION) & MF_CHECKED) != 0);
  option.SetChecked(2);
  Check("other numbers unchecked", (GetMenuState(optionsMenu, 0, MF_BYPOSITION) & MF_CHECKED) == 0);

  // Disabled before the other item is hidden, so the later check can tell whether the grey state
  // survives the rebuild.
  second.SetEnabled(false);
  first.SetVisible(false);
  // Both handles are fetched again, because a rebuild can leave the earlier ones stale.
  bar = GetMenu(window);
  fileMenu = GetSubMenu(bar, 0);
  // The separator and "&Second" remain, at positions 0 and 1.
  CheckEqual("hidden item left out", GetMenuItemCount(fileMenu), 2);
  CheckEqual("items after it move up", MenuText(fileMenu, 1), "&Second");
  Check("state kept over a rebuild", (GetMenuState(fileMenu, 1, MF_BYPOSITION) & MF_GRAYED) != 0);
  first.SetVisible(true);
  fileMenu = GetSubMenu(GetMenu(window), 0);
  CheckEqual("shown again", MenuText(fileMenu, 0), "&First");

  UINT id = GetMenuItemID(GetMenu(window), 1);
  // Sent, not posted, so the handler has finished before clicks is read. The zero high word marks
  // the command as coming from a menu.
  SendMessageA(window, WM_COMMAND, MAKEWPARAM(id, 0), 0);
  CheckEqual("command runs its click", clicks, 1);
}

// The popup: read from inside its modal loop by a timer, then chosen by keys.
std::vector<std::string> popupSeen;
// Set in the popup's onOpen: true if popupSeen was still empty then. Both are globals because a
// timer callback has no parameter for caller data.
bool openRanFirst = false;

// Runs on the same thread while the menu's modal loop dispatches messages. It copies the entries
// into popupSeen, then queues the keys that close the menu so that CheckPopup can continue.
void CALLBACK ReadPopup(HWND, UINT, UINT_PTR timer, DWORD) {
  // Windows timers repeat, so this one is stopped before anything else to make it fire once.
  KillTimer(nullptr, timer);
  // "#32768" is the system's window class for menus.
  HWND menuWindow = FindWindowA("#32768", nullptr);
  HMENU menu =
      menuWindow ? reinterpret_cast<HMENU>(SendMessageA(menuWindow, MN_GETHMENU, 0, 0)) : nullptr;
  if (!menu) {
    // Without a menu handle no keys will be queued, so any open menu is closed here; otherwise
    // CheckPopup could wait in it forever.
    EndMenu();
    return;
  }
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    bool isSeparator = (GetMenuState(menu, i, MF_BYPOSITION) & MF_SEPARATOR) != 0;
    popupSeen.push_back(isSeparator ? "-" : MenuText(menu, i));
  }
  // Posted so that the menu's own loop handles the keys after this callback returns. One Down
  // passes the separator at the top and selects "&Copy"; Enter then chooses it.
  PostMessageA(menuWindow, WM_KEYDOWN, VK_DOWN, 0);
  PostMessageA(menuWindow, WM_KEYDOWN, VK_RETURN, 0);
}

void CheckPopup(gx::Runtime& runtime) {
  gx::Editor& editor = runtime.TheEditor();
  HWND control = static_cast<gxwin::RichEditor&>(editor).Handle();
  std::string clicked;
  auto record = [&](gx::MenuItem& item) { clicked = item.Caption(); };
  gx::MenuItem undo("&Undo", record), separator("-"), copy("&Copy", record),
      selectAll("Select &All", record);
  gx::PopupMenu popup;
  popup.Add(undo);
  popup.Add(separator);
  popup.Add(copy);
  popup.Add(selectAll);
  // Hides "&Undo" while the menu is opening, so its absence from the list read later shows that
  // the change came in time to be displayed.
  popup.onOpen = [&] {
    openRanFirst = popupSeen.empty();
    undo.SetVisible(false);
  };
  editor.SetPopupMenu(&popup);
  ShowWindow(GetParent(control), SW_SHOW);
  // Must be started before the message below, which does not return until the popup is closed.
  // With no window given, whichever loop runs on this thread dispatches it, the menu's included.
  SetTimer(nullptr, 0, 300, ReadPopup);
  SendMessageA(control, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(control), MAKELPARAM(300, 300));
  Check("popup on-open runs before the menu", openRanFirst);
  std::string seen;
  for (const std::string& s : popupSeen) seen += s + "|";
  CheckEqual("popup shows only visible items", seen, "-|&Copy|Select &All|");
  CheckEqual("popup runs the chosen item", clicked, "&Copy");
}

// Windows' own upper-casing against the headless backend's table, byte by byte.
void CheckUpperCase(gx::Runtime& runtime) {
  CheckEqual("upper case of a file name", runtime.UpperCase("morwick.exe"), "MORWICK.EXE");
  // The table describes code page 1252 only; under another one a difference would mean nothing, so
  // the check reports itself skipped and adds no failure.
  if (GetACP() != 1252) {
    std::printf("ok upper case table skipped: code page %u\n", GetACP());
    return;
  }
  std::string differing;
  // Starts at 1, leaving out the null byte. Differing bytes are collected, so one failure line
  // names them all.
  for (int byte = 1; byte < 256; ++byte) {
    std::string one(1, static_cast<char>(byte));
    if (runtime.UpperCase(one) != gx::UpperCaseWindows1252(one)) {
      differing += " " + std::to_string(byte);
    }
  }
  Check("upper case as the code page 1252 table", differing.empty(), "bytes" + differing);
}

void CheckProfileAndPrograms(gx::Runtime& runtime) {
  char full[MAX_PATH];
  // Windows' profile functions look for a bare file name in the Windows directory; a full path
  // keeps the file in the current one.
  GetFullPathNameA("check.ini", sizeof full, full, nullptr);
  std::string ini = full;
  // A file left from an earlier run would defeat the check for a missing one.
  DeleteFileA(ini.c_str());
  CheckEqual("profile default when missing", runtime.ReadProfileString("S", "k", "dflt", 260, ini),
             "dflt");
  Check("profile write", runtime.WriteProfileString("S", "k", "abcdefgh", ini));
  CheckEqual("profile read back, other case", runtime.ReadProfileString("s", "K", "", 260, ini),
             "abcdefgh");
  // The size of 5 counts the terminating null, so four of the eight characters fit.
  CheckEqual("profile value cut to the buffer", runtime.ReadProfileString("S", "k", "", 5, ini),
             "abcd");
  // The key exists but holds nothing, which must read as empty and not fall back to "dflt".
  runtime.WriteProfileString("S", "empty", "", ini);
  CheckEqual("profile empty value is no default",
             runtime.ReadProfileString("S", "empty", "dflt", 260, ini), "");
  DeleteFileA(ini.c_str());

  // The process checks start this same program again in one of the child modes at the top of main.
  // The path is quoted because it may contain spaces.
  std::string self = runtime.ExecutablePath();
  double start = runtime.Seconds();
  Check("program finishes",
        runtime.RunProgram("\"" + self + "\" exit", 0, 30) == gx::ProgramRun::Finished);
  Check("missing program cannot start",
        runtime.RunProgram("no-such-program.exe", 0, 30) == gx::ProgramRun::CouldNotStart);
  start = runtime.Seconds();
  Check("program ended at the time limit",
        runtime.RunProgram("\"" + self + "\" sleep", 0, 0.5) == gx::ProgramRun::TimedOut);
  double waited = runtime.Seconds() - start;
  // The child sleeps for 20 seconds, so finishing below 8 shows it was ended, not waited for. The
  // 0.4 leaves slack under the 0.5 limit for coarse clocks.
  Check("time limit kept", waited >= 0.4 && waited < 8, std::to_string(waited));

  std::string output;
  Check("captured program finishes",
        runtime.CaptureProgramOutput("\"" + self + "\" print", 30, output) ==
            gx::ProgramRun::Finished);
  // The child writes \n in text mode, hence \r\n here, and flushes stdout before touching stderr,
  // which fixes the order.
  CheckEqual("captured output and error", output, "to stdout\r\nto stderr\r\n");
  // More than the pipe holds is drained; past the output limit the program is ended.
  runtime.CaptureProgramOutput("\"" + self + "\" flood", 30, output);
  // Holds only while the limit is no larger than the 200000 bytes the child writes.
  CheckEqual("captured output larger than the pipe is cut", static_cast<long>(output.size()),
             static_cast<long>(gx::kCapturedOutputLimit));
  // A program that never ends and never stops writing is ended at the limit, not at its time
  // limit, and what is kept is the start of what it wrote, in order.
  start = runtime.Seconds();
  const gx::ProgramRun endless =
      runtime.CaptureProgramOutput("\"" + self + "\" endless", 60, output);
  waited = runtime.Seconds() - start;
  // Hitting the output limit is reported as TimedOut too, so only the elapsed time below can tell
  // the two apart.
  Check("endless flood ended as at the time limit", endless == gx::ProgramRun::TimedOut);
  Check("endless flood ended at the output limit, long before the time limit", waited < 30,
        std::to_string(waited));
  std::string counted;
  // Rebuilds the expected bytes in whole lines, so it can equal the output only if the limit is a
  // multiple of eight.
  for (int line = 0; counted.size() < gx::kCapturedOutputLimit; ++line) counted += CountLine(line);
  // Counts the matching leading bytes, just to show in the failure text where the two part.
  std::size_t same = 0;
  while (same < output.size() && same < counted.size() && output[same] == counted[same]) ++same;
  Check("endless flood keeps exactly its first bytes", output == counted,
        std::to_string(output.size()) + " bytes, the same as written up to byte " +
            std::to_string(same));
  Check("captured missing program cannot start",
        runtime.CaptureProgramOutput("no-such-program.exe -v", 30, output) ==
            gx::ProgramRun::CouldNotStart);
  start = runtime.Seconds();
  Check("captured program ended at the time limit",
        runtime.CaptureProgramOutput("\"" + self + "\" sleep", 0.5, output) ==
            gx::ProgramRun::TimedOut);
  waited = runtime.Seconds() - start;
  Check("captured time limit kept", waited >= 0.4 && waited < 8, std::to_string(waited));
}

}  // namespace

// The child modes return before the runtime is constructed, so a child run does none of the window
// setup or checks below.
int main(int argc, char** argv) {
  // Child modes for the process checks.
  if (argc > 1 && std::string(argv[1]) == "exit") return 0;
  if (argc > 1 && std::string(argv[1]) == "print") {
    std::printf("to stdout\n");
    std::fflush(stdout);
    std::fprintf(stderr, "to stderr\n");
    return 0;
  }
  if (argc > 1 && std::string(argv[1]) == "flood") {
    // Contains no line ends, so text mode adds no bytes to the count.
    std::fwrite(std::string(200000, 'x').data(), 1, 200000, stdout);
    return 0;
  }
  if (argc > 1 && std::string(argv[1]) == "endless") {
    // Binary mode stops \n from growing to \r\n, which would break the byte-for-byte comparison
    // with CountLine.
    _setmode(_fileno(stdout), _O_BINARY);
    for (int line = 0;; ++line) {
      const std::string text = CountLine(line);
      // A short write means the reading end is gone; leaving here keeps an orphaned child from
      // looping on.
      if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) return 1;
    }
  }
  if (argc > 1 && std::string(argv[1]) == "sleep") {
    Sleep(20000);
    return 0;
  }
  // The length is given because a plain C string would end at the first null: 13 + 9 + 10 + 4 for
  // the four terminated strings, plus the null that closes the list, makes 37.
  CheckEqual("filter list", gxwin::DialogFilterList("Talvas Files|*.Talvas|All Files|*.*"),
             std::string("Talvas Files\0*.Talvas\0All Files\0*.*\0\0", 37));
  // One runtime serves all the checks below, so window, editor and clipboard state carries over
  // from one to the next.
  gxwin::Win32Runtime runtime("backendcheck");
  runtime.MainWindow().SetBounds(50, 60, 700, 500);
  CheckEqual("window left", runtime.MainWindow().Left(), 50);
  CheckEqual("window width", runtime.MainWindow().Width(), 700);
  runtime.MainWindow().SetCaption("check caption");
  CheckEqual("window caption", runtime.MainWindow().Caption(), "check caption");
  CheckEqual("executable name", runtime.ExecutableName(), "backendcheck.exe");
  // Only the lengths are checked here, as the text itself changes with the clock.
  CheckEqual("date text length", static_cast<long>(runtime.DateText().size()), 10);
  CheckEqual("time text length", static_cast<long>(runtime.TimeText().size()), 8);
  double start = runtime.Seconds();
  Sleep(50);
  // Asks for 40 of the 50 milliseconds slept, to allow for a coarse clock.
  Check("clock advances", runtime.Seconds() - start >= 0.04);
  CheckEditorContract(runtime.TheEditor());
  CheckDialogContract(runtime);
  CheckRichEditor(runtime);
  CheckMenuBar(runtime);
  CheckPopup(runtime);
  CheckUpperCase(runtime);
  CheckProfileAndPrograms(runtime);
  std::printf("failures %d\n", failures);
  return failures == 0 ? 0 : 1;
}
