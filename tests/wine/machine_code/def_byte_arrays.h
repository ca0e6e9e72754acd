#pragma once
// Reads the machine code arrays ("DefByte NAME (0 To n) = _" and their &H items) of an include.
#include <cstdint>
#include <string>
#include <vector>

namespace coderun {

struct DefByteArray {
  std::string name;
  long declaredLast = -1;  // n of "(0 To n)"
  std::vector<std::uint8_t> bytes;
};

// Every DefByte array of the include text, in file order. CR LF and LF line ends both work.
// Returns false with a message in error when an array is malformed (bad item, no closing "}").
bool ReadDefByteArrays(const std::string& text, std::vector<DefByteArray>& arrays,
                       std::string& error);

}  // namespace coderun
