#pragma once
// Report lines of the compile that go to the monitoring and outputs texts alike.
#include <string>

namespace morwick {

class Tool;

// Adds "\n" + line to monitorText and outputsText, marks the compile failed and shows the
// monitoring text.
void ReportCompileFault(Tool& tool, const std::string& line);

}  // namespace morwick
