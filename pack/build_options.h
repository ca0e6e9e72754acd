#pragma once
// gxpack build's options beyond --launcher: --console and --windowed pick a known launcher,
// --depfile FILE writes a make-format depfile of the program and every file it includes.
#include <ostream>
#include <string>
#include <vector>

#include "basic/basic.h"

namespace gxpack {

// gxpack build with those options; the rest goes to BuildCommand. launcherFolders are searched
// for conlaunch.exe / winlaunch.exe. Exit codes as BuildCommand's.
int BuildWithOptions(const std::vector<std::string>& args, gxbasic::SourceReader& reader,
                     const std::vector<std::string>& launcherFolders, std::ostream& out,
                     std::ostream& err);

// "TARGET: PREREQUISITE ...\n" with make's escapes for blanks, '#' and '$'.
std::string MakeDepfile(const std::string& target, const std::vector<std::string>& prerequisites);

}  // namespace gxpack
