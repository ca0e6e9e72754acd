/*
 * Starts programs with fork and exec, collects their output through pipes under a deadline, and
 * keeps one wine prefix with its own X display for the test binary. The first call of Get runs the
 * constructor, which must have the display before it boots the prefix, because the environment of
 * the wine commands names it. Wine adds that environment to a command and hands it to RunProcess.
 * Temporary directories and the prefix share one scratch root. The destructor stops the server,
 * then the display, and deletes the root unless GX_KEEP_WINE_SCRATCH is set.
 */
#include "tests/wine/harness/wine_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "runtime/testing/temp_dir.h"

extern char** environ;

namespace gxtest {
namespace fs = std::filesystem;

namespace {

// A steady clock, so that setting the system time does not move a deadline.
double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string& ScratchRoot() {
  static std::string root = gx::MakeFreshTempDir("gxwine");
  return root;
}

// Reads once, up to 4096 bytes. End of file and errors append nothing, and RunProcess takes the
// unchanged size as a closed pipe.
void DrainInto(int fd, std::string& sink) {
  char chunk[4096];
  ssize_t got = read(fd, chunk, sizeof chunk);
  if (got > 0) sink.append(chunk, static_cast<std::size_t>(got));
}

}  // namespace

void InstallWineFonts(const std::string& prefix) {
  // Debian's wine does not find its own fonts where it looks for them; without them Courier
  // and Tahoma fall back to other faces. A prefix's Fonts folder is always searched.
  const fs::path source = "/usr/share/wine/fonts";
  const fs::path target = fs::path(prefix) / "drive_c/windows/Fonts";
  // The error_code overloads do not throw, so a failure to link fonts does not end the session.
  // Names already in the folder are left alone.
  std::error_code error;
  if (!fs::is_directory(source, error)) return;
  fs::create_directories(target, error);
  for (const fs::directory_entry& font : fs::directory_iterator(source, error)) {
    fs::path link = target / font.path().filename();
    if (!fs::exists(link, error)) fs::create_symlink(font.path(), link, error);
  }
}

RunResult RunProcess(const std::vector<std::string>& argv, const std::string& cwd,
                     const std::vector<std::string>& extraEnv, double timeoutSeconds,
                     const std::string& inputPath) {
  // exitCode keeps its -1 when a signal ends the program, as after a timeout. 126 means cwd could
  // not be entered and 127 that the program could not be started.
  RunResult result;
  int outPipe[2], errPipe[2];
  if (pipe(outPipe) != 0 || pipe(errPipe) != 0) throw std::runtime_error("pipe failed");
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // A process group of its own lets the timeout kill the program together with its children.
    // Parent and child both set it, since either may run first.
    setpgid(0, 0);
    dup2(outPipe[1], 1);
    dup2(errPipe[1], 2);
    int input = open(inputPath.empty() ? "/dev/null" : inputPath.c_str(), O_RDONLY);
    if (input >= 0) dup2(input, 0);
    close(outPipe[0]);
    close(errPipe[0]);
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
    for (const std::string& entry : extraEnv) putenv(strdup(entry.c_str()));
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // _exit skips the exit handlers and static destructors copied from the parent; the session's
    // destructor would otherwise stop the parent's wine server.
    _exit(127);
  }
  setpgid(pid, pid);
  // While the parent holds a write end, the pipe cannot report end of file.
  close(outPipe[1]);
  close(errPipe[1]);
  double deadline = Now() + timeoutSeconds;
  bool outOpen = true, errOpen = true;
  int status = 0;
  bool exited = false;
  while (true) {
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    // Waits at most 50 ms, so a silent program is still checked for its end and its deadline.
    poll(fds, 2, 50);
    if (fds[0].revents) {
      std::size_t before = result.out.size();
      DrainInto(outPipe[0], result.out);
      if (result.out.size() == before) outOpen = false;
    }
    if (fds[1].revents) {
      std::size_t before = result.err.size();
      DrainInto(errPipe[0], result.err);
      if (result.err.size() == before) errOpen = false;
    }
    if (!exited && waitpid(pid, &status, WNOHANG) == pid) exited = true;
    // Wine may leave helpers holding the pipes; once the program has ended, stop reading soon.
    if (exited && (!outOpen && !errOpen)) break;
    if (exited && Now() > deadline) break;
    if (!exited && Now() > deadline) {
      result.timedOut = true;
      kill(-pid, SIGKILL);
      // SIGKILL cannot be ignored, so this wait ends soon and reaps the child.
      waitpid(pid, &status, 0);
      exited = true;
      break;
    }
    if (exited && !fds[0].revents && !fds[1].revents) {
      // Give late output a moment, then stop.
      deadline = std::min(deadline, Now() + 0.5);
    }
  }
  close(outPipe[0]);
  close(errPipe[0]);
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}

std::string MakeTempDir(const std::string& tag) {
  // One counter serves every tag, so names run like launch.1, start.2, launch.3.
  static int counter = 0;
  fs::path dir = fs::path(ScratchRoot()) / (tag + "." + std::to_string(++counter));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir.string();
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  // A file that cannot be opened gives an empty string, the same as an empty file.
  buffer << in.rdbuf();
  return buffer.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool CopyFile(const std::string& from, const std::string& to) {
  std::error_code error;
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
  return !error;
}

WineSession& WineSession::Get() {
  // Made on the first call, so tests that do not use wine start neither Xvfb nor a server. If the
  // constructor throws, the next call tries again.
  static WineSession session;
  return session;
}

WineSession::WineSession() {
  root_ = ScratchRoot();
  prefix_ = root_ + "/prefix";
  StartXvfb();
  BootPrefix();
}

WineSession::~WineSession() {
  // BootPrefix made the server persistent, so it does not end by itself.
  RunProcess({"wineserver", "-k"}, "", Environment(), 20);
  // The check matters: kill with -1 would signal every process the user may signal.
  if (xvfbPid_ > 0) {
    kill(xvfbPid_, SIGTERM);
    waitpid(xvfbPid_, nullptr, 0);
  }
  if (!std::getenv("GX_KEEP_WINE_SCRATCH")) {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
}

std::string WineSession::Win32Bin() const {
  const char* fromEnv = std::getenv("GX_WIN32_BIN_DIR");
  // An empty variable counts as unset. The fallback at the end is relative to the current
  // directory.
  if (fromEnv && *fromEnv) return fromEnv;
#ifdef GX_WIN32_BIN_DIR
  return GX_WIN32_BIN_DIR;
#else
  return "build/win32/bin";
#endif
}

std::vector<std::string> WineSession::Environment() const {
  // WINEDEBUG=-all keeps wine's own messages out of the captured standard error. The empty
  // override disables mscoree and mshtml, so that creating the prefix does not offer to install
  // Mono or Gecko.
  return {"WINEPREFIX=" + prefix_, "WINEDEBUG=-all",
          "WINEDLLOVERRIDES=mscoree,mshtml=", "WINEARCH=win32", "DISPLAY=" + display_};
}

// With -displayfd Xvfb picks a free display number and writes it to the pipe once it is ready, so
// test binaries running side by side do not clash.
void WineSession::StartXvfb() {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    int devnull = open("/dev/null", O_RDWR);
    dup2(devnull, 0);
    dup2(devnull, 1);
    dup2(devnull, 2);
    std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
           "tcp", "-ac", static_cast<char*>(nullptr));
    _exit(127);
  }
  // Without this, an Xvfb that dies early would not show as end of file and the loop would wait
  // its full 20 seconds.
  close(fds[1]);
  xvfbPid_ = pid;
  std::string number;
  double deadline = Now() + 20;
  while (Now() < deadline) {
    pollfd p = {fds[0], POLLIN, 0};
    if (poll(&p, 1, 100) > 0) {
      char c;
      ssize_t got = read(fds[0], &c, 1);
      // The newline ends the number: "99" and a newline make the display ":99".
      if (got <= 0 || c == '\n') break;
      number.push_back(c);
    }
  }
  close(fds[0]);
  if (number.empty()) throw std::runtime_error("Xvfb did not start");
  display_ = ":" + number;
}

void WineSession::BootPrefix() {
  RunResult boot = RunProcess({"wineboot", "-i"}, "", Environment(), 180);
  // Waits for the first server to end, by which time the background work of wineboot is done. It
  // must come before the persistent server is started, or it would not return.
  RunProcess({"wineserver", "-w"}, "", Environment(), 180);
  if (boot.timedOut) throw std::runtime_error("wineboot timed out");
  InstallWineFonts(prefix_);
  // A server that stays until the session ends: one that quits between two programs can meet
  // the next one's connection while it goes ("wine client error: recvmsg").
  RunProcess({"wineserver", "-p"}, "", Environment(), 20);
}

RunResult WineSession::Wine(const std::vector<std::string>& programAndArgs, const std::string& cwd,
                            double timeoutSeconds, const std::vector<std::string>& extraEnv,
                            const std::string& inputPath) {
  std::vector<std::string> argv = {"wine"};
  argv.insert(argv.end(), programAndArgs.begin(), programAndArgs.end());
  std::vector<std::string> env = Environment();
  // Later entries replace earlier ones in the child, so a test can override a session value, such
  // as DISPLAY.
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  return RunProcess(argv, cwd, env, timeoutSeconds, inputPath);
}

// Wine maps Z: to the host's root directory, so /tmp/a becomes Z:\tmp\a. A relative path is
// resolved against the current directory first.
std::string WineSession::WindowsPath(const std::string& hostPath) {
  std::string absolute = fs::absolute(hostPath).string();
  std::string out = "Z:";
  for (char c : absolute) out.push_back(c == '/' ? '\\' : c);
  return out;
}

}  // namespace gxtest
