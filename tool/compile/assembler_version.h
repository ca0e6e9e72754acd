#pragma once
// Which error-file option the assembler takes, asked of the assembler itself once per path.
#include <string>

namespace morwick {

class Tool;

// The assembler only prints its version (-v) to a console that a windowless start cannot read,
// so it is asked through its own version macro instead: it assembles a one-byte probe holding
// __NASM_MAJOR__ (known to 0.98 and every later NASM). The probe lives beside the procedures'
// outputs in talvasDir and is deleted again. The answer is kept for each assembler path.
int AssemblerMajorVersion(Tool& tool);

// The probe's NASM source.
std::string VersionProbeSource();

}  // namespace morwick
