// The system of a Windows process: CreateProcessA, the kernel32 profile functions, the local
// clock, the environment, Sleep, MessageBeep and Beep, and the ANSI code page's case.
#include <windows.h>

#include <vector>

#include "runtime/component/system_services.h"
#include "runtime/host/windows_process.h"

namespace gx {
namespace {

// Has no fields: each call asks Windows afresh. Both profile methods pass their file name through
// FullPath, so a read and a write of the same name reach the same file as long as the current
// directory does not change.
class Win32SystemServices : public SystemServices {
 public:
  ProgramOutcome RunProgram(const std::string& commandLine, int windowShow,
                            double timeoutSeconds) override {
    return RunWindowsCommandLineUntilEnd(commandLine, windowShow, timeoutSeconds);
  }

  ProgramOutcome CaptureProgramOutput(const std::string& commandLine, double timeoutSeconds,
                                      std::size_t outputLimit, std::string& output) override {
    return CaptureWindowsCommandLineUntilEnd(commandLine, timeoutSeconds, outputLimit, output);
  }

  // A bare file name would be looked up in the Windows folder; the program means its own.
  std::string ReadProfileString(const std::string& file, const std::string& section,
                                const std::string& key, const std::string& defaultValue,
                                int bufferSize) override {
    // The size includes the terminating NUL, so 1 leaves room for no characters and 0 or less has
    // nothing to ask for.
    if (bufferSize <= 0) return "";
    std::vector<char> buffer(static_cast<std::size_t>(bufferSize), '\0');
    DWORD got =
        GetPrivateProfileStringA(section.c_str(), key.c_str(), defaultValue.c_str(), buffer.data(),
                                 static_cast<DWORD>(bufferSize), FullPath(file).c_str());
    return std::string(buffer.data(), got);
  }

  bool WriteProfileString(const std::string& file, const std::string& section,
                          const std::string& key, const std::string& value) override {
    return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(),
                                      FullPath(file).c_str()) != 0;
  }

  // Resolves against the current directory: with C:\work current, "a.ini" becomes "C:\work\a.ini".
  // The file need not exist.
  std::string FullPath(const std::string& path) override {
    char full[MAX_PATH * 4];
    DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    // 0 means failure, and a length at or above the buffer size is the room that would have been
    // needed; in both cases the path comes back unchanged.
    if (length == 0 || length >= sizeof full) return path;
    return std::string(full, length);
  }

  WallClockTime WallClock() override {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
  }

  std::string Environment(const std::string& name) override {
    if (name.empty()) return "";
    // Asked without a buffer, the function returns the size including the NUL; the second call
    // returns the length without it. The value "abc" gives 4, then 3.
    DWORD length = GetEnvironmentVariableA(name.c_str(), nullptr, 0);
    if (length == 0) return "";
    std::vector<char> value(length, '\0');
    DWORD got = GetEnvironmentVariableA(name.c_str(), value.data(), length);
    // If the variable grew between the two calls, got is the larger size now needed and the buffer
    // holds no usable value, so the result is empty.
    return got < length ? std::string(value.data(), got) : "";
  }

  void Pause(int milliseconds) override {
    // A negative number cast to DWORD would become an enormous wait.
    if (milliseconds > 0) Sleep(static_cast<DWORD>(milliseconds));
  }

  void Beep() override { MessageBeep(MB_OK); }

  void Tone(int frequency, int ticks) override {
    // Beep returns when the tone is over; without a sound device it may return at once.
    DWORD length = static_cast<DWORD>(ticks * 1000.0 / 18.2 + 0.5);
    DWORD start = GetTickCount();
    ::Beep(static_cast<DWORD>(frequency), length);
    // Unsigned subtraction stays right even when the tick count wraps to 0 during the tone.
    DWORD spent = GetTickCount() - start;
    // Waits out the rest so that the call lasts as long as the tone should: 9 ticks are 495 ms,
    // and if Beep came back after 5 ms, 490 ms are slept.
    if (spent < length) Sleep(length - spent);
  }

  std::string AnsiUpperCase(const std::string& text) override {
    std::string upper = text;
    if (!upper.empty()) CharUpperBuffA(&upper[0], static_cast<DWORD>(upper.size()));
    return upper;
  }

  std::string AnsiLowerCase(const std::string& text) override {
    std::string lower = text;
    if (!lower.empty()) CharLowerBuffA(&lower[0], static_cast<DWORD>(lower.size()));
    return lower;
  }
};

}  // namespace

// The class is local to its namespace block, so callers get it through this function and own the
// result.
std::unique_ptr<SystemServices> MakeHostSystemServices() {
  return std::make_unique<Win32SystemServices>();
}

}  // namespace gx
