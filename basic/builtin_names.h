#pragma once
// The built-in functions and statements as the compiler knows them, for editors: those with
// instructions of their own and the library's, by the names a program writes.
#include <string>
#include <vector>

namespace gxbasic {

struct BuiltinName {
  std::string name;  // lower case, without '$'
  bool returnsString = false;
  bool isStatement = false;  // a library routine called as a statement
};

std::vector<BuiltinName> BuiltinNames();

}  // namespace gxbasic
