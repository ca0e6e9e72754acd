#pragma once
// A Platform kept in memory: collects output, messages and errors, keeps files in memory and
// answers input and input boxes from a script; for tests.
#include <string>
#include <vector>

#include "basic/platform.h"
#include "basic/testing/memory_file_system.h"
#include "basic/testing/memory_system_services.h"

namespace gxbasic {

class MemoryPlatform : public Platform {
 public:
  void Print(std::string_view bytes) override { output.append(bytes); }
  void ShowMessage(const std::string& text, const std::string& title) override {
    messages.push_back(title + ": " + text);
  }
  void ReportRuntimeError(const std::string& line) override { errors.push_back(line); }
  double Seconds() override { return clock += 0.25; }
  void* AllocateExecutable(std::size_t bytes) override;
  void FreeExecutable(void* block, std::size_t bytes) override;
  bool NativeCallsAvailable() const override { return nativeCalls; }
  void* BindNative(const std::string& library, const std::string& symbol,
                   std::string& whyNot) override;
  NativeCallOutcome CallNative(void* address, const std::uint32_t* args, int count) override;
  gx::Runtime* Desktop() override { return desktop; }
  gx::FileSystem& Files() override { return files; }
  bool ReadInputLine(std::string& line) override;
  bool InputAtEnd() override { return inputRead >= input.size(); }
  bool AsksInBox() const override { return windowed; }
  bool AskInBox(const std::string& prompt, const std::string& title, const std::string& initialText,
                std::string& answer) override;
  MemorySystemServices& System() override { return system; }
  std::string ProgramPath() override { return programPath; }
  void ServeEvents() override { ++eventsServed; }

  std::string output;
  std::vector<std::string> messages;
  std::vector<std::string> errors;
  double clock = 0;
  bool nativeCalls = false;
  // Native calls as seen: "library!symbol(arg,arg)"; answered with nativeResult.
  std::vector<std::string> nativeLog;
  NativeCallOutcome nativeResult;
  std::size_t allocatedBytes = 0;
  // The window, editor, menus and dialogs: a test's headless runtime, or none.
  gx::Runtime* desktop = nullptr;

  gx::MemoryFileSystem files;
  std::vector<std::string> input;  // standard input, line by line
  std::size_t inputRead = 0;
  bool windowed = false;  // input statements ask in a box
  // The boxes' answers in turn: OK with the text, or Cancel; no answer left is Cancel.
  struct BoxAnswer {
    bool ok = true;
    std::string text;
  };
  std::vector<BoxAnswer> boxAnswers;
  std::size_t boxesAnswered = 0;
  std::vector<std::string> boxesShown;  // "title: prompt [initial]"
  MemorySystemServices system;
  std::string programPath = "C:\\work\\t.gxb";
  int eventsServed = 0;
};

}  // namespace gxbasic
