// uidriver.exe: drives a windowed program under test for the end-to-end tests. Each call does one
// thing, prints what it saw on stdout (key=value lines, texts escaped) and returns 0, or prints
// "error ..." and returns nonzero: 1 usage, 2 not found in time, 3 refused, 4 probe failure.
#include <windows.h>
// Must follow windows.h.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/wine/gui/driver_dialogs.h"
#include "tests/wine/gui/probe_client.h"
#include "tests/wine/gui/text_escape.h"
#include "tests/wine/gui/window_search.h"

namespace {

using namespace gxui;

// Each run finds the program's main window by caption, carries out one command on it and reports
// through stdout and the exit code. main parses and unescapes the arguments, then Run waits for
// the window and hands it to the function for the command. Window texts, styles and key presses
// are handled from here with plain window calls, while menus, character formats and file dialog
// details are asked of a probe addressed by process id. Whatever may take time to appear or vanish
// is polled through WaitFor until the timeout.
constexpr UINT kTimeoutMs = 3000;

const char kUsage[] =
    "usage: uidriver [--timeout S] [--force] [--nocolor] COMMAND CAPTION ARGS... (all escaped)\n"
    "  find CAPTION                 wait for the window, print hwnd, pid, rect, caption\n"
    "  windows CAPTION              top-level windows of its process\n"
    "  menu CAPTION                 the menu bar tree (depth kind enabled checked id caption)\n"
    "  click CAPTION ITEM...        post the command of the item at this caption path\n"
    "  editor CAPTION               the editor's text, read-only flag and colour\n"
    "  font CAPTION                 the face, pitch and height the editor draws with\n"
    "  settext CAPTION TEXT         replace the editor's text (TEXT escaped)\n"
    "  type CAPTION TEXT            type TEXT (escaped) into the editor as key presses would\n"
    "  box CAPTION                  wait for a message box, print it\n"
    "  answer CAPTION BUTTON        wait for a message box, press ok|cancel|yes|no|ID\n"
    "  filedialog CAPTION TITLE     wait for the file dialog, print its state\n"
    "  choose CAPTION TITLE NAME    type NAME into the dialog and press its OK button\n"
    "  cancel CAPTION TITLE         press the dialog's Cancel button\n"
    "  popup CAPTION [KEY]          open the editor's context menu, print it, press KEY or Esc\n"
    "  close CAPTION                close the window (not while disabled), wait till gone\n"
    "  move CAPTION L T W H         move and size the window as a user would, print it\n";

// args[0] is the window caption and is always there, since main insists on it; what a command
// needs beyond that starts at args[1] and is checked by the command itself.
struct Options {
  double timeout = 10;
  bool force = false;
  bool color = true;
  std::string command;
  std::vector<std::string> args;
};

// Returns the code it was given, so a caller can print the reason and leave in one statement.
int Fail(int code, const std::string& why) {
  std::printf("error %s\n", why.c_str());
  return code;
}

// Window handles carry only 32 significant bits even in a 64-bit process, so the cast to unsigned
// long loses nothing. The longest result is "0x" plus eight digits.
std::string HexHandle(HWND window) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%lX",
                static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(window)));
  return text;
}

DWORD ProcessOf(HWND window) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  return pid;
}

// Calls find until it gives something true or the time is up, and returns its last result, so a
// timeout shows as a null handle or false. The deadline is tested after the call, which means that
// even a timeout of 0 looks once.
template <typename Find>
auto WaitFor(double seconds, Find find) -> decltype(find()) {
  double deadline = Clock() + seconds;
  while (true) {
    auto found = find();
    if (found || Clock() > deadline) return found;
    Pause();
  }
}

HWND MainWindow(const Options& options) {
  return WaitFor(options.timeout, [&] { return FindTopLevel(options.args[0]); });
}

// A rich edit control wins wherever it stands among the children; the first plain edit control is
// only the fallback. Class names are lowercased first, so "RichEdit20A" matches "richedit". Null
// when there is neither.
HWND EditorOf(HWND main) {
  HWND plain = nullptr;
  for (HWND child : ChildrenOf(main)) {
    std::string name = ClassOf(child);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a char above 127 may have.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name.find("richedit") != std::string::npos) return child;
    if (name == "edit" && !plain) plain = child;
  }
  return plain;
}

// A plain SendMessage would block for good on a hung window; this one gives up after kTimeoutMs.
// The result is then 0, which callers cannot tell from a real answer of 0.
LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD_PTR result = 0;
  SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL, kTimeoutMs, &result);
  return static_cast<LRESULT>(result);
}

// Right and bottom lie just outside the window, so the differences are the exact size: left 120
// and right 760 give width 640.
void PrintRect(HWND window) {
  RECT rect = {};
  GetWindowRect(window, &rect);
  std::printf("left=%ld\ntop=%ld\nwidth=%ld\nheight=%ld\n", rect.left, rect.top,
              rect.right - rect.left, rect.bottom - rect.top);
}

int Find(const Options& options, HWND main) {
  std::printf("hwnd=%s\npid=%lu\ncaption=%s\n", HexHandle(main).c_str(), ProcessOf(main),
              Escape(TextOf(main)).c_str());
  PrintRect(main);
  std::printf("enabled=%d\n", IsWindowEnabled(main) ? 1 : 0);
  (void)options;
  return 0;
}

// A user's drag ends in the same WM_WINDOWPOSCHANGED as this call does.
int Move(const Options& options, HWND main) {
  // Five arguments are the caption plus the four numbers.
  if (options.args.size() < 5) return Fail(1, "missing left, top, width, height");
  int bounds[4];
  for (int i = 0; i < 4; ++i) bounds[i] = std::atoi(options.args[1 + i].c_str());
  // With SWP_NOZORDER the null insert-after handle is ignored, so the window keeps its place in
  // the stack, and it is not activated either.
  if (!SetWindowPos(main, nullptr, bounds[0], bounds[1], bounds[2], bounds[3],
                    SWP_NOZORDER | SWP_NOACTIVATE)) {
    return Fail(3, "SetWindowPos failed");
  }
  // The rectangle is read back from the window, which may have adjusted the size it was asked to
  // take.
  return Find(options, main);
}

// Class and caption are escaped so that a tab or line end inside them cannot be mistaken for a
// column or row break.
int Windows(HWND main) {
  for (HWND window : TopLevelOfProcess(ProcessOf(main))) {
    std::printf("%s\t%s\t%d\t%s\n", HexHandle(window).c_str(), Escape(ClassOf(window)).c_str(),
                IsWindowEnabled(window) ? 1 : 0, Escape(TextOf(window)).c_str());
  }
  return 0;
}

// The target handle goes in right after the command name: {"click", "0", "&File"} is sent as
// {"click", "0x1A2B", "0", "&File"}. fields must hold at least the command name. A failed answer
// whose text begins with "refused" becomes exit code 3, anything else 4.
int Probe(HWND target, DWORD pid, const std::vector<std::string>& fields) {
  std::vector<std::string> request = {fields[0], HexHandle(target)};
  request.insert(request.end(), fields.begin() + 1, fields.end());
  ProbeAnswer answer = AskProbe(pid, request);
  if (!answer.ok) return Fail(answer.body.rfind("refused", 0) == 0 ? 3 : 4, answer.body);
  std::fputs(answer.body.c_str(), stdout);
  return 0;
}

int Editor(const Options& options, HWND main) {
  HWND editor = EditorOf(main);
  if (!editor) return Fail(2, "the window has no editor");
  LONG style = GetWindowLongA(editor, GWL_STYLE);
  std::printf("hwnd=%s\nclass=%s\nreadonly=%d\n", HexHandle(editor).c_str(),
              Escape(ClassOf(editor)).c_str(), (style & ES_READONLY) ? 1 : 0);
  std::printf("hscroll=%d\nvscroll=%d\n", (style & WS_HSCROLL) ? 1 : 0,
              (style & WS_VSCROLL) ? 1 : 0);
  bool answered = false;
  // The flag tells an editor that is empty from one that did not respond, as both give an empty
  // text.
  std::string text = TextOf(editor, &answered);
  if (!answered) return Fail(2, "the editor does not answer");
  std::printf("text=%s\n", Escape(text).c_str());
  if (!options.color) return 0;
  // The lines above are already printed when the probe is asked, so a probe failure adds an error
  // line after them.
  return Probe(editor, ProcessOf(main), {"charformat"});
}

// WM_SETTEXT replaces the whole text even in a read-only editor; typed characters go in at the
// caret and are dropped when it is read-only. Either way the text the editor now holds is printed.
int SetText(const Options& options, HWND main, bool typed) {
  if (options.args.size() < 2) return Fail(1, "missing text");
  HWND editor = EditorOf(main);
  if (!editor) return Fail(2, "the window has no editor");
  const std::string& text = options.args[1];
  if (!typed) {
    Send(editor, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  } else {
    for (char c : text) {
      // Dropping CR makes a CR LF pair count as a single Return.
      if (c == '\r') continue;
      if (c == '\n') {
        // The line break comes from the Return key itself; its WM_CHAR alone does nothing.
        Send(editor, WM_KEYDOWN, VK_RETURN, 0x001C0001);
        Send(editor, WM_CHAR, '\r', 0x001C0001);
        Send(editor, WM_KEYUP, VK_RETURN, 0xC01C0001);
        continue;
      }
      // Without the cast a byte such as 0xE9 would be sign-extended into a huge WPARAM.
      Send(editor, WM_CHAR, static_cast<unsigned char>(c), 1);
    }
  }
  std::printf("text=%s\n", Escape(TextOf(editor)).c_str());
  return 0;
}

// The box is printed before the button is pressed, so the reply to "answer" still describes what
// was answered.
int Box(const Options& options, HWND main, bool press) {
  DWORD pid = ProcessOf(main);
  HWND box = WaitFor(options.timeout, [&] { return FindMessageBox(pid); });
  if (!box) return Fail(2, "no message box");
  std::fputs(DescribeMessageBox(box).c_str(), stdout);
  if (!press) return 0;
  if (options.args.size() < 2) return Fail(1, "missing button");
  if (!PressButton(box, ButtonId(options.args[1]))) {
    return Fail(3, "the box has no button " + options.args[1]);
  }
  // A hidden box counts as gone too, since its window may outlive its use.
  bool gone = WaitFor(options.timeout, [&] { return !IsWindow(box) || !IsWindowVisible(box); });
  return gone ? 0 : Fail(2, "the box stays open");
}

// The caller must have checked that args[1], the title, is present.
HWND WaitFileDialog(const Options& options, DWORD pid) {
  return WaitFor(options.timeout, [&] { return FindFileDialog(pid, options.args[1]); });
}

// All three actions wait for the dialog first. "describe" only reads, while "choose" and "cancel"
// press a button and then watch what comes of it.
int FileDialog(const Options& options, HWND main, const std::string& action) {
  if (options.args.size() < 2) return Fail(1, "missing dialog title");
  DWORD pid = ProcessOf(main);
  HWND dialog = WaitFileDialog(options, pid);
  if (!dialog) return Fail(2, "no file dialog \"" + Escape(options.args[1]) + "\"");
  if (action == "describe") {
    std::printf("title=%s\nname=%s\n", Escape(TextOf(dialog)).c_str(),
                Escape(FileNameOf(dialog)).c_str());
    return Probe(dialog, pid, {"filedialog"});
  }
  if (action == "choose") {
    if (options.args.size() < 3) return Fail(1, "missing file name");
    if (!SetFileName(dialog, options.args[2])) return Fail(3, "no file name field");
  }
  PressButton(dialog, action == "choose" ? IDOK : IDCANCEL);
  // The dialog closes, or stays and shows a box (the overwrite prompt, or a file not found).
  HWND prompt = nullptr;
  // The dialog is looked at before the search for a box, so a message the program shows after the
  // dialog has closed is not taken for a prompt over it.
  bool settled = WaitFor(options.timeout, [&] {
    if (!IsWindow(dialog) || !IsWindowVisible(dialog)) return true;
    prompt = FindMessageBox(pid);
    return prompt != nullptr;
  });
  if (!settled) return Fail(2, "the dialog stays open");
  if (!prompt) {
    std::printf("result=closed\n");
    return 0;
  }
  // A prompt is a success as well: it is left standing, and a separate "answer" run has to deal
  // with it.
  std::printf("result=prompt\n");
  std::fputs(DescribeMessageBox(prompt).c_str(), stdout);
  return 0;
}

// The tracked popup's own window class; it belongs to the process that opened it.
HWND FindPopupWindow(DWORD pid) {
  HWND window = nullptr;
  // Each search continues behind the window found last, starting at the top with null, until a
  // visible menu of this process turns up.
  while ((window = FindWindowExA(nullptr, window, "#32768", nullptr)) != nullptr) {
    if (IsWindowVisible(window) && ProcessOf(window) == pid) return window;
  }
  return nullptr;
}

// Opens the menu, reads it and dismisses it in one run, because an open menu keeps the program in
// its tracking loop.
int Popup(const Options& options, HWND main) {
  HWND editor = EditorOf(main);
  if (!editor) return Fail(2, "the window has no editor");
  DWORD pid = ProcessOf(main);
  RECT rect = {};
  GetWindowRect(editor, &rect);
  // Posted, not sent, because the call would otherwise wait until the menu closes. The point is in
  // screen coordinates, 40 pixels in from the editor's corner: an editor at left 120 is clicked at
  // x 160.
  PostMessageA(editor, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(editor),
               MAKELPARAM(rect.left + 40, rect.top + 40));
  HWND popup = WaitFor(options.timeout, [&] { return FindPopupWindow(pid); });
  if (!popup) return Fail(2, "no popup menu");
  // The code is kept for later, so the menu gets closed even when the probe could not read it.
  int code = Probe(popup, pid, {"popup"});
  if (options.args.size() >= 2 && !options.args[1].empty()) {
    // Only the first character of KEY counts, as a mnemonic is a single letter.
    PostMessageA(popup, WM_CHAR, static_cast<unsigned char>(options.args[1][0]), 0);
  } else {
    PostMessageA(popup, WM_KEYDOWN, VK_ESCAPE, 0);
  }
  bool gone = WaitFor(options.timeout, [&] { return !IsWindowVisible(popup); });
  return gone ? code : Fail(2, "the popup stays open");
}

// Every command needs the main window first, so a caption that does not turn up ends with code 2
// before the command name is even looked at.
int Run(const Options& options) {
  HWND main = MainWindow(options);
  if (!main) return Fail(2, "no window \"" + Escape(options.args[0]) + "\"");
  const std::string& command = options.command;
  if (command == "find") return Find(options, main);
  if (command == "windows") return Windows(main);
  if (command == "menu") return Probe(main, ProcessOf(main), {"menu"});
  if (command == "click") {
    if (options.args.size() < 2) return Fail(1, "missing menu path");
    // The force flag travels as a field ahead of the captions, so a click on "&File", "&Open"
    // without --force becomes {"click", "0", "&File", "&Open"}.
    std::vector<std::string> fields = {"click", options.force ? "1" : "0"};
    fields.insert(fields.end(), options.args.begin() + 1, options.args.end());
    return Probe(main, ProcessOf(main), fields);
  }
  if (command == "editor") return Editor(options, main);
  if (command == "font") {
    HWND editor = EditorOf(main);
    if (!editor) return Fail(2, "the window has no editor");
    return Probe(editor, ProcessOf(main), {"font"});
  }
  if (command == "settext") return SetText(options, main, false);
  if (command == "type") return SetText(options, main, true);
  if (command == "box") return Box(options, main, false);
  if (command == "answer") return Box(options, main, true);
  if (command == "filedialog") return FileDialog(options, main, "describe");
  if (command == "choose") return FileDialog(options, main, "choose");
  if (command == "cancel") return FileDialog(options, main, "cancel");
  if (command == "popup") return Popup(options, main);
  if (command == "move") return Move(options, main);
  if (command == "close") {
    // A user cannot close a window that a modal box has disabled.
    if (!options.force && !IsWindowEnabled(main)) return Fail(3, "the window is disabled");
    // Posting returns at once even if the program reacts with a question box; in that case the
    // window remains and the wait below ends with code 2.
    PostMessageA(main, WM_CLOSE, 0, 0);
    bool gone = WaitFor(options.timeout, [&] { return !IsWindow(main); });
    return gone ? 0 : Fail(2, "the window stays open");
  }
  return Fail(1, "unknown command " + command);
}

}  // namespace

int main(int argc, char** argv) {
  // In text mode the C runtime would turn each LF into CR LF and change the lines the caller
  // parses.
  _setmode(_fileno(stdout), _O_BINARY);
  Options options;
  int i = 1;
  // Options are accepted only ahead of the command; from the first argument without "--" on,
  // everything belongs to the command, even a text that starts with dashes.
  for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; ++i) {
    // The value is consumed together with its option. A trailing --timeout without a value matches
    // no branch and ends in the usage text.
    if (std::strcmp(argv[i], "--timeout") == 0 && i + 1 < argc) {
      options.timeout = std::atof(argv[++i]);
    } else if (std::strcmp(argv[i], "--force") == 0) {
      options.force = true;
    } else if (std::strcmp(argv[i], "--nocolor") == 0) {
      options.color = false;
    } else {
      std::fputs(kUsage, stdout);
      return 1;
    }
  }
  // A command and a caption are the minimum, which lets the code behind Run use args[0] unchecked.
  if (argc - i < 2) {
    std::fputs(kUsage, stdout);
    return 1;
  }
  options.command = argv[i];
  // Every caption, title, text and file name arrives escaped, so blanks, tabs and line ends
  // survive the command line.
  for (int a = i + 1; a < argc; ++a) options.args.push_back(Unescape(argv[a]));
  int code = Run(options);
  std::fflush(stdout);
  return code;
}
