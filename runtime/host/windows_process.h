#pragma once
// Starting a program on Windows the way both backends do: CreateProcessA with the command line
// as it stands (no shell), and a wait with a time limit.
#include <string>

#include "runtime/component/system_services.h"

namespace gx {

// Starts the command line without waiting for it. windowShow is the STARTUPINFO show value; 0
// (hidden) also gives no console window. The process's handle (the caller waits on it and
// closes it), or null when the program could not be started.
void* StartWindowsCommandLine(const std::string& commandLine, int windowShow);

// Starts it and waits at most timeoutSeconds; a program past its time is ended.
ProgramRun RunWindowsCommandLine(const std::string& commandLine, int windowShow,
                                 double timeoutSeconds);

// Hidden, with standard output and error to a pipe that is read into output while it runs.
ProgramRun CaptureWindowsCommandLine(const std::string& commandLine, double timeoutSeconds,
                                     std::string& output);

// As above, with the exit code of a program that finished; a timeout of 0 or less is no limit. A
// program that writes more than outputLimit bytes is ended as at the time limit.
ProgramOutcome RunWindowsCommandLineUntilEnd(const std::string& commandLine, int windowShow,
                                             double timeoutSeconds);
ProgramOutcome CaptureWindowsCommandLineUntilEnd(const std::string& commandLine,
                                                 double timeoutSeconds, std::size_t outputLimit,
                                                 std::string& output);

}  // namespace gx
