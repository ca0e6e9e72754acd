#pragma once
// The head line of a procedure split into its name and parameters, and the %define lines.
#include <string>
#include <vector>

namespace morwick {

struct HeadFields {
  std::string procName;
  std::vector<std::string> parameters;  // at most four
};

// Trims the head, halves its blank runs in one pass and takes the fields between single
// blanks: field 2 is the name, fields 3 to 6 the parameters up to the first empty one.
HeadFields SplitHead(const std::string& headLine);

// Field n (from 1) of text split at every single blank; empty past the end.
std::string Field(const std::string& text, int n);

// "\n%define name [ebp+08]" and so on, one per parameter, in order.
std::string DefineLines(const std::vector<std::string>& parameters);

}  // namespace morwick
