#pragma once
// Test fixture: a windowed GX BASIC program on the headless runtime, driven from the test in a
// straight line (Start(); Do(click); EXPECT...). The program runs on a thread of its own; while
// its window is shown it waits for the test's actions and runs each on its own thread, so a
// click runs the program's event Subs there while the test thread waits for the action's end.
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "basic/basic.h"
#include "basic/runtime_platform.h"
#include "runtime/testing/headless_runtime.h"

namespace gxbasic {

class HeadlessProgram {
 public:
  // arguments[0] is the program's file name (Command$(0)).
  HeadlessProgram(gx::HeadlessRuntime& runtime, std::shared_ptr<const CompiledProgram> program,
                  std::vector<std::string> arguments);
  // A program still running is ended where it waits for the user.
  ~HeadlessProgram();
  HeadlessProgram(const HeadlessProgram&) = delete;
  HeadlessProgram& operator=(const HeadlessProgram&) = delete;

  // Starts the program; returns once its window waits for the user. As the headless runtime's
  // EndProgram does, a program that has ended by then throws gx::ProgramEnded.
  void Start();
  // The same with the program's arguments set now (a launcher's, known only when it starts).
  void Start(std::vector<std::string> arguments) {
    arguments_ = std::move(arguments);
    Start();
  }
  // Runs action on the program's thread while its window waits for the user. What the action
  // throws comes back here (and the program is ended: its state past such a throw is not to be
  // trusted). An action after which the program has ended throws gx::ProgramEnded; one after
  // which it ended with a runtime error throws std::runtime_error with the error's line.
  void Do(const std::function<void()>& action);
  // The same for an action with a result.
  template <typename Result>
  Result Get(const std::function<Result()>& action) {
    Result result{};
    Do([&] { result = action(); });
    return result;
  }

  bool Running();
  // End's code, or the runtime error's; -1 while the program runs.
  int ExitCode();
  RuntimePlatform& Platform() { return platform_; }

 private:
  enum class Phase { NotStarted, Busy, WaitingForUser, Ended };
  // Thrown where the program waits for the user, to end a program the test is done with.
  struct Stopped {};

  void RunOnThread();
  // The user of the headless window: serves the test's actions until the window is hidden.
  void ServeUser();
  // Waits (lock held) until the program waits for the user or has ended; throws as Start and Do
  // say.
  void AwaitUserOrEnd(std::unique_lock<std::mutex>& lock);

  gx::HeadlessRuntime& runtime_;
  std::shared_ptr<const CompiledProgram> program_;
  std::vector<std::string> arguments_;
  RuntimePlatform platform_;

  std::mutex mutex_;
  std::condition_variable changed_;
  Phase phase_ = Phase::NotStarted;
  std::function<void()> pending_;
  bool stopping_ = false;
  std::exception_ptr actionFailure_;
  std::exception_ptr programFailure_;
  int exitCode_ = -1;
  std::thread thread_;
};

// Compiles a program from real files (its includes beside it); the compile errors, formatted,
// in errors when it fails.
std::shared_ptr<const CompiledProgram> CompileFile(const std::string& path,
                                                   std::vector<std::string>& errors);

}  // namespace gxbasic
