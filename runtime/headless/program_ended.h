#pragma once
// The exceptions by which the headless backend leaves the program: its normal end, and a test
// script that has run out of answers.
#include <stdexcept>
#include <string>

namespace gx {

// Thrown by HeadlessRuntime::EndProgram; the host (a test, the batch compiler) catches it.
// Deliberately no std::exception, so that no handler for errors takes the end for one.
struct ProgramEnded {};

// Thrown when the program asks for an answer (a dialog, a Yes/No box) that the script lacks.
struct ScriptExhausted : std::logic_error {
  explicit ScriptExhausted(const std::string& what) : std::logic_error(what) {}
};

}  // namespace gx
