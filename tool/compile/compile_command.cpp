// The compile: not built yet.
#include "tool/tool.h"

namespace morwick {
After Tool::CompileCommand() { return After::CommonEnd; }
void Tool::CompileSource() {}
void Tool::WriteAsmHeader(const std::string&) {}
void Tool::WriteAsmFooter() {}
void Tool::AssembleProcedure() {}
void Tool::AppendIncludeSection() {}
}  // namespace morwick
