#pragma once
// Why a program cannot start, told where its user sees it: a console program writes it to its
// standard error (a message box is invisible without a desktop), a windowed one shows a box.
#include <string>

namespace torvencc {

// The launcher that started the process is a console program (conlaunch.exe).
bool IsConsoleProcess();

void TellStartFailure(const std::string& text);

}  // namespace torvencc
