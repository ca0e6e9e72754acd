#pragma once
// The command lines of the windowed launcher's own splitting rules and the tokens each gives
// after the program name: shared by the unit test of the rules and the test under wine.
#include <string>
#include <vector>

namespace gxlaunch::testing {

struct SplittingCase {
  std::string afterName;            // the command line after the program name and a space
  std::vector<std::string> tokens;  // what the collection holds after the program name
};

inline const std::vector<SplittingCase>& SplittingCases() {
  static const std::vector<SplittingCase> cases = {
      {"a b", {"a", "b"}},
      {"\"two words\" four", {"two words", "four"}},
      {"\"\" b", {}},  // the empty quoted token ends the collection
      {"a\tb", {"a\tb"}},
      {"a \tb", {"a", "b"}},
      {"\"ab\"cd", {"ab", "cd"}},
      {"ab\"c d\"", {"ab\"c", "d\""}},
      {"\"a\"\"b\"", {"a", "b"}},
      {"\"abc", {"abc"}},
      {"\"", {}},
      {"a   ", {"a"}},
      {"\x87x", {"\x87x"}},
  };
  return cases;
}

}  // namespace gxlaunch::testing
