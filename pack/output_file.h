#pragma once
// How gxpack writes what a command makes: never over one of the command's inputs (compared by
// file identity, so a link to an input is that input), never over a directory, device or pipe,
// and through a new file renamed over the old one, so a failed write leaves what was there.
#include <ostream>
#include <string>
#include <vector>

namespace gxpack {

// True when written; otherwise the refusal or failure is told on err as "gxpack: ...".
bool WriteOutput(const std::string& output, const std::string& bytes,
                 const std::vector<std::string>& inputs, std::ostream& err);

}  // namespace gxpack
