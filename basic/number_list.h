#pragma once
// A run of plain numbers in a list of initial values ({ 1, &HC8, 2.5, ... }), kept as the values
// alone. An include carrying machine code holds millions of them: as tokens and expressions they
// took some 370 bytes each, folded here about 8.
#include <cstddef>
#include <memory>
#include <vector>

#include "basic/token.h"

namespace gxbasic {

struct NumberList {
  std::vector<double> values;  // a Long is exact in a double
  std::vector<bool> isDouble;  // which were written as Doubles
  std::size_t size() const { return values.size(); }
};

// Appends token to tokens, folding "{ N, N, ... " as it comes: a number followed by ',' or '}'
// joins the NumberList token after the '{'; the ',' after it is held back until the next token
// shows whether another number follows. Line ends inside the list are dropped, as the parser
// skips them there. Any other token ends the run and is appended as it is. Returns the token
// just appended (a held-back token when none was).
Token& AppendFoldingNumbers(std::vector<Token>& tokens, Token token);

}  // namespace gxbasic
