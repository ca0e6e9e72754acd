#pragma once
// A fault of the compile: one line in the monitoring and outputs texts, and the compile failed.
#include <string>

namespace morwick {

class Tool;

// Adds "\n" + line to monitorText and outputsText, marks the compile failed and shows the
// monitoring text.
void ReportCompileFault(Tool& tool, const std::string& line);

}  // namespace morwick
