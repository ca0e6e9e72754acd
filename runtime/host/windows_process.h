#pragma once
// Starting a program on Windows the way both backends do: CreateProcessA with the command line
// as it stands (no shell), and a wait with a time limit.
#include <string>

#include "runtime/component/runtime.h"

namespace gx {

// windowShow is the STARTUPINFO show value; 0 (hidden) also gives no console window.
ProgramRun RunWindowsCommandLine(const std::string& commandLine, int windowShow,
                                 double timeoutSeconds);

// Hidden, with standard output and error to a pipe that is read into output while it runs.
ProgramRun CaptureWindowsCommandLine(const std::string& commandLine, double timeoutSeconds,
                                     std::string& output);

}  // namespace gx
