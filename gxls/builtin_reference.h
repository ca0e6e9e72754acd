#pragma once
// The built-in functions as the language reference describes them: each one's form and the
// one line saying what it gives, read from the reference's tables of built-in functions.
#include <string>
#include <vector>

namespace gxls {

struct BuiltinEntry {
  std::string name;         // lower case, '$' kept: "left$", "len", "timer"
  std::string form;         // as the reference writes it: "Left$(s, n)"
  std::string description;  // "the first n bytes (all when s is shorter)"
};

// The rows of the tables under the reference's heading "Built-in functions".
std::vector<BuiltinEntry> ReadBuiltinReference(const std::string& markdown);

// The reference gxls was built with.
const std::vector<BuiltinEntry>& BuiltinReference();

// The entry for name in any case, with or without its '$'; null when none.
const BuiltinEntry* FindBuiltin(const std::string& name);

}  // namespace gxls
