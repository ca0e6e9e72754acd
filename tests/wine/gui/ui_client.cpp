/*
 * Drives a Windows program under wine from a Unix test. BackgroundProgram forks the program and
 * sends its output to files, while UiClient runs uidriver.exe anew for each operation and turns
 * the printed lines into a DriverReply. The operations read that reply into structures, or into a
 * tree in the case of menus, which the free functions at the end can search. Constructing a
 * UiClient prepares the wine session, so it comes before the program is started through it.
 */
#include "tests/wine/gui/ui_client.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <thread>

#include "tests/wine/gui/text_escape.h"

namespace gxui {

namespace fs = std::filesystem;
using gxtest::WineSession;

namespace {

// A steady clock, so that deadlines do not move when the system time is changed.
double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields(1);
  for (char c : line) {
    if (c == '\t') {
      fields.emplace_back();
    } else {
      fields.back().push_back(c);
    }
  }
  return fields;
}

std::string WithoutCarriageReturns(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Drops the CR of a CR LF pair and turns a lone CR into LF: "a\r\nb\rc" becomes "a\nb\nc".
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out.push_back(text[i] == '\r' ? '\n' : text[i]);
  }
  return out;
}

// Menu lines are depth-first with their depth in front; rebuild the tree from them.
std::vector<MenuEntry> ParseMenu(const std::string& out) {
  std::vector<MenuEntry> root;
  // levels[d] is the list that takes entries of depth d. It starts with the root alone and grows
  // by the child list of each entry added.
  std::vector<std::vector<MenuEntry>*> levels = {&root};
  for (const std::string& line : Lines(out)) {
    std::vector<std::string> fields = SplitTabs(line);
    // Skips output that is not a menu line, which has at least six tab-separated fields and a
    // digit in front.
    if (fields.size() < 6 || fields[0].empty() || !std::isdigit(fields[0][0])) continue;
    std::size_t depth = std::stoul(fields[0]);
    // An entry more than one level below the one before it has no parent to go under and is
    // dropped.
    if (depth >= levels.size()) continue;
    // Forgets the lists below this depth before the push_back, which may move the entries they
    // belong to and leave those pointers dangling. After a first entry of depth 0 there are two
    // lists; a second one of depth 0 cuts them back to the root before it is added.
    levels.resize(depth + 1);
    MenuEntry entry;
    entry.kind = fields[1];
    entry.enabled = fields[2] == "1";
    entry.checked = fields[3] == "1";
    entry.id = std::atoi(fields[4].c_str());
    entry.caption = Unescape(fields[5]);
    levels[depth]->push_back(entry);
    // Must point into the stored copy, not the local entry, or the children would be lost.
    levels.push_back(&levels[depth]->back().items);
  }
  return root;
}

MessageBoxInfo BoxFrom(const DriverReply& reply) {
  MessageBoxInfo box;
  // A reply that is not Ok() still counts as a box found if it carries a title.
  box.found = reply.Ok() || !reply.Get("title").empty();
  box.title = reply.Get("title");
  box.text = reply.Get("text");
  box.owner = reply.Get("owner");
  box.buttons = reply.All("button");
  return box;
}

std::string ScratchFile(const std::string& tag) { return gxtest::MakeTempDir(tag) + "/out"; }

}  // namespace

std::string DriverReply::Get(const std::string& key) const {
  auto found = values.find(key);
  return found == values.end() ? "" : found->second;
}

std::vector<std::string> DriverReply::All(const std::string& key) const {
  std::vector<std::string> all;
  auto range = values.equal_range(key);
  for (auto it = range.first; it != range.second; ++it) all.push_back(it->second);
  return all;
}

// Gives the rest of the first line that begins with "error ", whose length is the 6 below; empty
// when there is none.
std::string DriverReply::Error() const {
  for (const std::string& line : Lines(out)) {
    if (line.rfind("error ", 0) == 0) return line.substr(6);
  }
  return "";
}

BackgroundProgram::~BackgroundProgram() { Kill(); }

void BackgroundProgram::Start(const std::vector<std::string>& programAndArgs,
                              const std::string& cwd, const std::vector<std::string>& extraEnv) {
  // The object tracks a single process, so an earlier one is ended before its pid and output paths
  // are replaced.
  Kill();
  std::string base = ScratchFile("background");
  outPath_ = base + ".stdout";
  errPath_ = base + ".stderr";
  std::vector<std::string> env = WineSession::Get().Environment();
  // The extra entries come last and putenv runs in this order, so they override session entries of
  // the same name.
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  exitCode_ = -1;
  pid_ = fork();
  if (pid_ == 0) {
    // The child leads a process group of its own, so that Kill also reaches processes started
    // under it that stay in the group.
    setpgid(0, 0);
    int in = open("/dev/null", O_RDONLY);
    int out = open(outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    // The child leaves with _exit, so it neither runs the test's exit handlers nor flushes its
    // copied output buffers. Code 126 means the directory could not be entered, 127 that wine
    // could not be started.
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
    // putenv keeps the pointer it is given, so each entry needs a copy that lasts until execvp.
    for (const std::string& entry : env) putenv(strdup(entry.c_str()));
    std::vector<char*> args = {const_cast<char*>("wine")};
    for (const std::string& a : programAndArgs) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  // Set in the parent as well, because either process may run first after the fork and Kill relies
  // on the group being there.
  if (pid_ > 0) setpgid(pid_, pid_);
}

bool BackgroundProgram::Running() {
  if (pid_ <= 0) return false;
  int status = 0;
  // waitpid gives 0 while the child runs. Once it returns the pid, the child has been reaped and
  // the number may be reused, so the exit code is stored and pid_ cleared. An end by signal is
  // stored as -1.
  if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
  exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  pid_ = -1;
  return false;
}

// Returns -1 when the time runs out, and leaves the program running then. A program ended by a
// signal or never started gives -1 too.
int BackgroundProgram::Wait(double seconds) {
  double deadline = Now() + seconds;
  while (Running()) {
    if (Now() > deadline) return -1;
    Sleep(0.05);
  }
  return exitCode_;
}

void BackgroundProgram::Kill() {
  // Running() also reaps a program that has already ended, so its stored exit code survives and no
  // signal is sent.
  if (!Running()) return;
  // The negative pid addresses the whole process group. The waitpid after it collects the child so
  // that no zombie stays behind.
  kill(-pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

std::string BackgroundProgram::Stdout() const { return gxtest::ReadFileBytes(outPath_); }
std::string BackgroundProgram::Stderr() const { return gxtest::ReadFileBytes(errPath_); }

namespace {
// Without a window manager wine waits up to two seconds for every closing window to be
// withdrawn; unmanaged windows close at once, which keeps dialog-heavy tests fast.
void PrepareSession() {
  // Kept for the whole test process, so only the first UiClient writes the registry setting.
  static bool done = false;
  if (done) return;
  done = true;
  WineSession::Get().Wine(
      {"reg", "add", "HKCU\\Software\\Wine\\X11 Driver", "/v", "Managed", "/d", "N", "/f"});
}
}  // namespace

UiClient::UiClient(std::string caption, double timeoutSeconds)
    : caption_(std::move(caption)), timeout_(timeoutSeconds) {
  PrepareSession();
}

void UiClient::Start(const std::vector<std::string>& programAndArgs, const std::string& cwd,
                     const std::vector<std::string>& extraEnv) {
  program_.Start(programAndArgs, cwd, extraEnv);
}

DriverReply UiClient::Run(const std::string& command, const std::vector<std::string>& args,
                          const std::vector<std::string>& options) {
  WineSession& session = WineSession::Get();
  std::vector<std::string> argv = {session.Win32Bin() + "/uidriver.exe", "--timeout",
                                   std::to_string(timeout_)};
  // Options go before the command as they are. The caption and arguments after it are escaped, so
  // that line ends, tabs and bytes outside ASCII pass through the command line.
  argv.insert(argv.end(), options.begin(), options.end());
  argv.push_back(command);
  argv.push_back(Escape(caption_));
  for (const std::string& arg : args) argv.push_back(Escape(arg));
  // The outer limit is well above the driver's own, so that the driver can report a timeout
  // itself: 10 seconds there give 60 here.
  gxtest::RunResult run = session.Wine(argv, "", timeout_ * 3 + 30);
  DriverReply reply;
  reply.exitCode = run.timedOut ? -1 : run.exitCode;
  reply.out = run.out;
  for (const std::string& line : Lines(run.out)) {
    std::size_t equals = line.find('=');
    // Lines with a tab are menu lines, whose captions may hold an equals sign; they stay in out
    // for ParseMenu. Other lines split at the first equals sign, so "text=a=b" gives text the
    // value "a=b".
    if (equals == std::string::npos || line.find('\t') != std::string::npos) continue;
    reply.values.emplace(line.substr(0, equals), Unescape(line.substr(equals + 1)));
  }
  return reply;
}

namespace {
WindowInfo WindowFrom(const DriverReply& reply) {
  WindowInfo info;
  info.found = reply.Ok();
  // Without a window the remaining members keep their defaults.
  if (!info.found) return info;
  info.caption = reply.Get("caption");
  info.left = std::atoi(reply.Get("left").c_str());
  info.top = std::atoi(reply.Get("top").c_str());
  info.width = std::atoi(reply.Get("width").c_str());
  info.height = std::atoi(reply.Get("height").c_str());
  info.enabled = reply.Get("enabled") == "1";
  return info;
}
}  // namespace

WindowInfo UiClient::WaitWindow() { return WindowFrom(Run("find", {})); }

WindowInfo UiClient::Move(int left, int top, int width, int height) {
  return WindowFrom(Run("move", {std::to_string(left), std::to_string(top), std::to_string(width),
                                 std::to_string(height)}));
}

std::vector<MenuEntry> UiClient::MenuBar() {
  DriverReply reply = Run("menu", {});
  return reply.Ok() ? ParseMenu(reply.out) : std::vector<MenuEntry>{};
}

bool UiClient::Click(const std::vector<std::string>& path, bool force) {
  return Run("click", path,
             force ? std::vector<std::string>{"--force"} : std::vector<std::string>{})
      .Ok();
}

EditorState UiClient::Editor(bool withColor) {
  DriverReply reply = Run(
      "editor", {}, withColor ? std::vector<std::string>{} : std::vector<std::string>{"--nocolor"});
  EditorState state;
  state.found = reply.Ok();
  state.rawText = reply.Get("text");
  state.text = WithoutCarriageReturns(state.rawText);
  state.readOnly = reply.Get("readonly") == "1";
  state.color = reply.Get("color");
  state.defaultColor = reply.Get("defaultcolor");
  state.fontName = reply.Get("font");
  // The probe leaves the size line out when sizes are mixed, and the empty string then reads as 0.
  // A missing bold line reads as false in the same way.
  state.fontSize = std::atoi(reply.Get("size").c_str());
  state.bold = reply.Get("bold") == "1";
  return state;
}

bool UiClient::SetEditorText(const std::string& text) { return Run("settext", {text}).Ok(); }

bool UiClient::TypeText(const std::string& text) { return Run("type", {text}).Ok(); }

bool UiClient::WaitEditorText(const std::string& text) {
  double deadline = Now() + timeout_;
  while (true) {
    EditorState state = Editor(false);
    // state.text has LF line ends only, so an expected text that contains a CR never matches.
    if (state.found && state.text == text) return true;
    // Tested after a read, so the text is compared at least once however short the timeout.
    if (Now() > deadline) return false;
    Sleep(0.1);
  }
}

MessageBoxInfo UiClient::WaitMessageBox() { return BoxFrom(Run("box", {})); }

MessageBoxInfo UiClient::Answer(const std::string& button) {
  DriverReply reply = Run("answer", {button});
  MessageBoxInfo box = BoxFrom(reply);
  // Stricter than BoxFrom: a box that was reported but not answered successfully has its texts
  // filled in and found false.
  box.found = reply.Ok();
  return box;
}

FileDialogInfo UiClient::WaitFileDialog(const std::string& title) {
  DriverReply reply = Run("filedialog", {title});
  FileDialogInfo info;
  info.found = reply.Ok();
  info.title = reply.Get("title");
  info.name = reply.Get("name");
  info.folder = reply.Get("folder");
  info.fileSpec = reply.Get("filespec");
  info.filters = reply.All("filter");
  info.filterIndex = std::atoi(reply.Get("filterindex").c_str());
  return info;
}

FileChoice UiClient::ChooseFile(const std::string& title, const std::string& windowsPath) {
  DriverReply reply = Run("choose", {title, windowsPath});
  FileChoice choice;
  choice.done = reply.Ok();
  choice.closed = reply.Get("result") == "closed";
  // The file dialog may bring up a message box of its own instead of closing; its title, text and
  // buttons are then in the same reply.
  if (reply.Get("result") == "prompt") choice.prompt = BoxFrom(reply);
  return choice;
}

bool UiClient::CancelFileDialog(const std::string& title) {
  // Goes by the reported result and not by Ok(), so true means the dialog was reported closed.
  return Run("cancel", {title}).Get("result") == "closed";
}

std::vector<MenuEntry> UiClient::Popup(const std::string& key) {
  DriverReply reply =
      Run("popup", key.empty() ? std::vector<std::string>{} : std::vector<std::string>{key});
  return reply.Ok() ? ParseMenu(reply.out) : std::vector<MenuEntry>{};
}

bool UiClient::Close(bool force) {
  return Run("close", {}, force ? std::vector<std::string>{"--force"} : std::vector<std::string>{})
      .Ok();
}

std::string UiClient::Windows() { return Run("windows", {}).out; }

// Follows the captions down one level each and takes the first match. An empty path gives null.
// The result points into the caller's tree, so it is valid only while that tree lives and is not
// changed.
const MenuEntry* FindMenu(const std::vector<MenuEntry>& menus,
                          const std::vector<std::string>& path) {
  const std::vector<MenuEntry>* level = &menus;
  const MenuEntry* found = nullptr;
  for (const std::string& caption : path) {
    // Cleared at each level, or a failed search would return the parent found one level up.
    found = nullptr;
    for (const MenuEntry& entry : *level) {
      if (entry.caption == caption) {
        found = &entry;
        break;
      }
    }
    if (!found) return nullptr;
    level = &found->items;
  }
  return found;
}

std::vector<std::string> Captions(const std::vector<MenuEntry>& menus) {
  std::vector<std::string> captions;
  for (const MenuEntry& entry : menus) captions.push_back(entry.caption);
  return captions;
}

std::string SaveScreenshot(const std::string& name) {
  fs::path dir = GX_TEST_ARTIFACTS_DIR;
  std::error_code ignored;
  fs::create_directories(dir, ignored);
  std::string path = (dir / (name + ".png")).string();
  // Removes an earlier picture of the same name, so that the check for the file below cannot be
  // met by a leftover. These calls report errors through the error code and do not throw for them.
  fs::remove(path, ignored);
  gxtest::RunResult run = gxtest::RunProcess({"import", "-window", "root", path}, "",
                                             {"DISPLAY=" + WineSession::Get().Display()}, 60);
  return run.exitCode == 0 && fs::exists(path) ? path : "";
}

}  // namespace gxui
