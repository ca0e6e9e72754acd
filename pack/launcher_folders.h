#pragma once
// Where gxpack build --console and --windowed find conlaunch.exe and winlaunch.exe: the share
// folder of an installed gxpack, the folder of gxpack.exe itself, or the Windows tree when gxpack
// runs from its build tree.
#include <string>
#include <vector>

namespace gxpack {

// The folders to look in, first first, for a gxpack running as the file `executable`.
std::vector<std::string> LauncherFolders(const std::string& executable);

// The path of the running gxpack, or "" when the system does not say.
std::string RunningExecutable();

// The first folder that holds `launcher`, joined to it; "" when none does.
std::string FindLauncher(const std::string& launcher, const std::vector<std::string>& folders);

}  // namespace gxpack
