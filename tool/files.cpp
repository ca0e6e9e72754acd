// File commands: not built yet.
#include "tool/tool.h"

namespace morwick {
After Tool::NewSource() { return After::CommonEnd; }
After Tool::OpenSource() { return After::CommonEnd; }
After Tool::SaveSource() { return After::CommonEnd; }
After Tool::SaveSourceAs() { return After::CommonEnd; }
After Tool::SaveInclude() { return After::CommonEnd; }
After Tool::SaveIncludeAs() { return After::CommonEnd; }
After Tool::SaveCurrentDisplayAs() { return After::CommonEnd; }
void Tool::ChooseIncludeFile() {}
void Tool::RestoreAfterFailedDialog() {}
}  // namespace morwick
