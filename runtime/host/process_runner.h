#pragma once
// Starts a host program without a shell and waits for it, at most a given time.
#include <string>
#include <vector>

#include "runtime/component/system_services.h"

namespace gx {

// POSIX: arguments[0] is looked up on PATH when it has no '/'; standard input, output and
// error go to /dev/null; the program runs in its own process group, which is killed at the
// time limit. A program that cannot be executed gives CouldNotStart.
ProgramRun RunHostProgram(const std::vector<std::string>& arguments, double timeoutSeconds);

// The same, but standard output and error go to a pipe whose text is appended to output, also
// what came before a time limit ended the program.
ProgramRun CaptureHostProgram(const std::vector<std::string>& arguments, double timeoutSeconds,
                              std::string& output);

// How RunHostProgramUntilEnd runs a program: a timeout of 0 or less is no limit; with output, its
// standard output and error are collected there, at most outputLimit bytes (a program that writes
// more is ended as at the time limit); else they are this process's own when shareOutput, else
// /dev/null.
struct HostRun {
  double timeoutSeconds = 0;
  std::string* output = nullptr;
  std::size_t outputLimit = 0;
  bool shareOutput = false;
};

// As above, with the exit code of a program that finished (128 + N when signal N ended it).
ProgramOutcome RunHostProgramUntilEnd(const std::vector<std::string>& arguments,
                                      const HostRun& how);

}  // namespace gx
