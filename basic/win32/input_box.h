#pragma once
// A modal input box built in code (no resource file): the prompt, a text field, OK and Cancel.
#include <string>

#include "runtime/win32/windows_api.h"

namespace gxbasic {

// True and the text typed for OK, false for Cancel or when the box cannot be shown.
bool RunInputBox(HWND owner, const std::string& title, const std::string& prompt,
                 const std::string& initialText, std::string& answer);

}  // namespace gxbasic
