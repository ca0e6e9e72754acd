#pragma once
// The built-in functions: the compiler's names, each with its form and the one line saying
// what it gives, as the language reference's tables of built-in functions describe them.
#include <string>
#include <vector>

#include "basic/builtin_names.h"

namespace gxls {

struct BuiltinEntry {
  std::string name;         // lower case, '$' kept: "left$", "len", "timer"
  std::string form;         // as the reference writes it: "Left$(s, n)"
  std::string description;  // "the first n bytes (all when s is shorter)"
};

// The rows of the reference's tables that start with a form in backquotes, those under the
// heading "Built-in functions" first; each description cut to its first line.
std::vector<BuiltinEntry> ReadBuiltinReference(const std::string& markdown);

// Every built-in the compiler knows, described as the reference describes it (an entry with an
// empty description where the reference says nothing yet).
std::vector<BuiltinEntry> DescribeBuiltins(const std::vector<gxbasic::BuiltinName>& names,
                                           const std::vector<BuiltinEntry>& documented);

// The built-ins of the compiler gxls was built with, described by the reference it was built
// with.
const std::vector<BuiltinEntry>& BuiltinReference();

// The entry for name in any case, with or without its '$'; null when none.
const BuiltinEntry* FindBuiltin(const std::string& name);

}  // namespace gxls
