#pragma once
// The scripted runtime's complaint that a test asked for an answer it never scripted.
#include <stdexcept>
#include <string>

namespace gx {

// Thrown when the program asks for an answer (a dialog, a Yes/No box) that the script lacks.
struct ScriptExhausted : std::logic_error {
  explicit ScriptExhausted(const std::string& what) : std::logic_error(what) {}
};

}  // namespace gx
