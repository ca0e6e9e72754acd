/*
 * Serves a program from C stdio, mmap and the steady clock, and refuses native calls and input
 * boxes. Printed bytes gather in stdout's buffer, so the methods that write to stderr or touch
 * stdin flush it first, which keeps output, messages and prompts in order. A memory block must be
 * freed with the byte count it was requested with.
 */
#include "basic/posix/posix_platform.h"

#include <sys/mman.h>

#include <chrono>
#include <cstdio>

#include "basic/stdio_input.h"

namespace gxbasic {

void PosixPlatform::Print(std::string_view bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

// No desktop to show a box on: the message goes to stderr, so stdout stays the program's output.
void PosixPlatform::ShowMessage(const std::string& text, const std::string& title) {
  std::fflush(stdout);
  std::fprintf(stderr, "[%s] %s\n", title.c_str(), text.c_str());
}

void PosixPlatform::ReportRuntimeError(const std::string& line) {
  std::fflush(stdout);
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

double PosixPlatform::Seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void* PosixPlatform::AllocateExecutable(std::size_t bytes) {
  // mmap fails on a length of 0, so a request for 0 bytes maps 1; FreeExecutable makes the same
  // substitution.
  if (bytes == 0) bytes = 1;
  void* block =
      mmap(nullptr, bytes, PROT_READ | PROT_WRITE | PROT_EXEC, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) {
    // Some kernels refuse writable and executable pages; the bytes still work as data.
    block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  }
  // mmap signals failure with MAP_FAILED, which is not null, so it is turned into the nullptr that
  // Platform promises.
  return block == MAP_FAILED ? nullptr : block;
}

void PosixPlatform::FreeExecutable(void* block, std::size_t bytes) {
  munmap(block, bytes == 0 ? 1 : bytes);
}

void PosixPlatform::FlushPrinted() { std::fflush(stdout); }

void PosixPlatform::SetProgramFile(const std::string& path) {
  programPath_ = system_->FullPath(path);
}

void* PosixPlatform::BindNative(const std::string&, const std::string&, std::string& whyNot) {
  whyNot = "native calls need 32-bit Windows";
  return nullptr;
}

NativeCallOutcome PosixPlatform::CallNative(void*, const std::uint32_t*, int) {
  NativeCallOutcome outcome;
  // The status starts as Ok, so without this the refused call would pass for one that returned 0.
  outcome.status = NativeCallOutcome::Status::Fault;
  return outcome;
}

bool PosixPlatform::ReadInputLine(std::string& line) {
  std::fflush(stdout);
  return ReadStdioLine(stdin, line);
}

bool PosixPlatform::InputAtEnd() {
  std::fflush(stdout);
  return StdioAtEnd(stdin);
}

bool PosixPlatform::AskInBox(const std::string&, const std::string&, const std::string&,
                             std::string&) {
  return false;
}

}  // namespace gxbasic
