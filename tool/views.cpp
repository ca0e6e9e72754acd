// Views: not built yet.
#include "tool/tool.h"

namespace morwick {
After Tool::ShowMonitoring() { return After::CommonEnd; }
After Tool::ShowTalvasCode() { return After::CommonEnd; }
After Tool::ShowAsmCodes() { return After::CommonEnd; }
After Tool::ShowCompilatorOutputs() { return After::CommonEnd; }
After Tool::ShowIncludeFile() { return After::CommonEnd; }
After Tool::ShowGeneratedView(const std::string&, bool) { return After::EndAtOnce; }
void Tool::NumberAsmLines() {}
}  // namespace morwick
