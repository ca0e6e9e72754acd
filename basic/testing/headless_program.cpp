/*
 * The test thread and the program's thread take turns, handing over through phase_, pending_ and
 * the failure pointers, which mutex_ guards and changed_ announces. Start launches the thread and
 * blocks; once the window is shown, ServeUser runs there and marks the phase as waiting, which
 * releases the test. Do hands over one action and blocks again until the next wait or the end.
 */
#include "basic/testing/headless_program.h"

#include <stdexcept>
#include <utility>

namespace gxbasic {

HeadlessProgram::HeadlessProgram(gx::HeadlessRuntime& runtime,
                                 std::shared_ptr<const CompiledProgram> program,
                                 std::vector<std::string> arguments)
    : runtime_(runtime),
      program_(std::move(program)),
      arguments_(std::move(arguments)),
      platform_(runtime) {
  runtime_.MainWindow().SetUser([this] { ServeUser(); });
}

HeadlessProgram::~HeadlessProgram() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  // Joined before the hook is taken off the window, since the program's thread may still be inside
  // ServeUser, which uses this object.
  if (thread_.joinable()) thread_.join();
  runtime_.MainWindow().SetUser(nullptr);
}

void HeadlessProgram::Start() {
  std::unique_lock<std::mutex> lock(mutex_);
  if (phase_ != Phase::NotStarted) throw std::logic_error("the program has been started already");
  phase_ = Phase::Busy;
  thread_ = std::thread([this] { RunOnThread(); });
  AwaitUserOrEnd(lock);
}

void HeadlessProgram::Do(const std::function<void()>& action) {
  std::unique_lock<std::mutex> lock(mutex_);
  // Before Start, after the end, or from within a running action there is no waiting window to
  // take the action.
  if (phase_ != Phase::WaitingForUser) throw gx::ProgramEnded{};
  pending_ = action;
  // Must leave WaitingForUser before the wait below, or AwaitUserOrEnd would return at once, with
  // the action not yet run.
  phase_ = Phase::Busy;
  changed_.notify_all();
  AwaitUserOrEnd(lock);
}

bool HeadlessProgram::Running() {
  std::lock_guard<std::mutex> lock(mutex_);
  return phase_ == Phase::Busy || phase_ == Phase::WaitingForUser;
}

int HeadlessProgram::ExitCode() {
  std::lock_guard<std::mutex> lock(mutex_);
  return exitCode_;
}

void HeadlessProgram::AwaitUserOrEnd(std::unique_lock<std::mutex>& lock) {
  changed_.wait(lock, [&] { return phase_ == Phase::WaitingForUser || phase_ == Phase::Ended; });
  // The exchange clears the failure, so it is thrown once; a later Do reports ProgramEnded. An
  // action's own failure comes before the run's failure and before runtime errors.
  if (actionFailure_) std::rethrow_exception(std::exchange(actionFailure_, nullptr));
  if (phase_ != Phase::Ended) return;
  if (programFailure_) std::rethrow_exception(std::exchange(programFailure_, nullptr));
  if (!platform_.RuntimeErrors().empty())
    throw std::runtime_error(platform_.RuntimeErrors().back());
  throw gx::ProgramEnded{};
}

void HeadlessProgram::RunOnThread() {
  // Stays -1 when the run is stopped or an exception escapes it.
  int code = -1;
  std::exception_ptr failure;
  try {
    code = RunProgram(*program_, platform_, arguments_);
  } catch (const Stopped&) {
  } catch (...) {
    failure = std::current_exception();
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    exitCode_ = code;
    // What an action threw is its own failure; what escaped the program otherwise is the run's.
    if (!actionFailure_) programFailure_ = failure;
    phase_ = Phase::Ended;
  }
  changed_.notify_all();
}

void HeadlessProgram::ServeUser() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    // Covers a program that shows its window again after being told to stop: it gets no further
    // action.
    if (stopping_ || actionFailure_) throw Stopped{};
    if (phase_ != Phase::WaitingForUser) {
      phase_ = Phase::WaitingForUser;
      changed_.notify_all();
    }
    changed_.wait(lock, [&] { return pending_ || stopping_; });
    if (stopping_) throw Stopped{};
    // Emptied as it is taken, so the next wait blocks until Do brings another action.
    std::function<void()> action = std::exchange(pending_, nullptr);
    // The mutex is not recursive: an action that calls Running or ExitCode would deadlock if it
    // were still held.
    lock.unlock();
    try {
      action();
    } catch (...) {
      lock.lock();
      actionFailure_ = std::current_exception();
      throw Stopped{};
    }
    lock.lock();
    // An event Sub that ended the program, or closed the window, hid it: the program goes on
    // from its Window.Show and either ends or shows the window again.
    if (!runtime_.MainWindow().IsOpen()) return;
  }
}

std::shared_ptr<const CompiledProgram> CompileFile(const std::string& path,
                                                   std::vector<std::string>& errors) {
  FileSourceReader reader;
  CompileOutcome outcome = CompileProgram(path, reader);
  for (const Diagnostic& error : outcome.errors) errors.push_back(FormatCompileError(error));
  return outcome.program;
}

}  // namespace gxbasic
