#pragma once
// Runs Windows programs under wine for the end-to-end tests: one WINEPREFIX and one Xvfb per
// test binary, both made on first use and removed at exit.
#include <string>
#include <vector>

namespace gxtest {

struct RunResult {
  int exitCode = -1;
  bool timedOut = false;
  std::string out;
  std::string err;
};

// Runs argv without a shell in cwd ("" keeps the current one), with extra "NAME=value"
// entries in its environment, ending it after timeoutSeconds. Standard input is the file
// inputPath, or empty.
RunResult RunProcess(const std::vector<std::string>& argv, const std::string& cwd,
                     const std::vector<std::string>& extraEnv, double timeoutSeconds,
                     const std::string& inputPath = "");

// A fresh empty directory under the session's scratch root.
std::string MakeTempDir(const std::string& tag);
std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);
bool CopyFile(const std::string& from, const std::string& to);

// Puts wine's own fonts (Courier, Tahoma, ...) into the prefix, where wine finds them.
void InstallWineFonts(const std::string& prefix);

class WineSession {
 public:
  static WineSession& Get();

  // Where the Windows artefacts of the build are (build/win32/bin).
  std::string Win32Bin() const;
  std::string Prefix() const { return prefix_; }
  // ":N" of the session's own Xvfb.
  std::string Display() const { return display_; }
  // The environment every wine run gets.
  std::vector<std::string> Environment() const;

  // wine PROGRAM ARGS... in cwd.
  RunResult Wine(const std::vector<std::string>& programAndArgs, const std::string& cwd = "",
                 double timeoutSeconds = 60, const std::vector<std::string>& extraEnv = {},
                 const std::string& inputPath = "");

  // How a program under wine names a host path: Z: followed by the path with backslashes.
  static std::string WindowsPath(const std::string& hostPath);

  ~WineSession();

 private:
  WineSession();
  void StartXvfb();
  void BootPrefix();

  std::string root_;
  std::string prefix_;
  std::string display_;
  int xvfbPid_ = -1;
};

}  // namespace gxtest
