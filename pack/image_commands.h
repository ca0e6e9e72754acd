#pragma once
// The program-data side of gxpack: making program data and describing what an image holds.
#include <ostream>
#include <string>
#include <vector>

namespace gxpack {

// gxpack image NAME [PAYLOAD] -o DATA; args are the words after "image". Returns the exit code:
// 0 done, 2 bad arguments or unreadable or unwritable files; messages go to err.
int ImageCommand(const std::vector<std::string>& args, std::ostream& err);

// Prints the program-data fields of data (the N bytes before the trailer) and whether its
// CRC holds, or that it is no program data.
void DescribeProgramData(const std::string& data, std::ostream& out);

}  // namespace gxpack
