#pragma once
// The line-number tag of the ASM codes view: four places padded with underscores on the left.
#include <string>

namespace morwick {

// 1 gives "___1", 10 gives "__10"; a number too wide for the field is written plainly.
std::string AsmLineTag(int number);

}  // namespace morwick
