/*
 * Checks how compiler names and reference rows are joined, first on a small made-up reference and
 * then on the one built in. The first test passes its own names and markdown, so changes to the
 * real ones do not touch it; the second goes through FindBuiltin and the shared table.
 */
#include "gxls/builtin_reference.h"

#include <gtest/gtest.h>

namespace gxls {
namespace {

// Print x, Gone(x) and Line Input match none of the names asked for and must not appear. Timer
// stands twice, and the row under the built-ins heading must win.
const char kReference[] =
    "## 8. Statements\n"
    "| `Print x` | not a built-in function |\n"
    "## 9. Built-in functions\n"
    "| Function | Gives | Example |\n"
    "|---|---|---|\n"
    "| `Left$(s, n)` | the first n bytes | `Left$(\"ab\", 1)` |\n"
    "| `UCase$(s)`, `LCase$(s)` | letters changed | |\n"
    "| `Timer` | seconds | |\n"
    "| `Gone(x)` | a function the compiler no longer has | |\n"
    "## 10. Files\n"
    "| `Len(s)` | described in another section. More words: `Len(a)` | |\n"
    "| `Timer` | seconds again | |\n"
    "| `FreeFile` | the lowest file number: `f = FreeFile` |\n"
    "| `Line Input #N, var` | a statement of its own syntax | |\n";

TEST(BuiltinReference, TheCompilersNamesWithTheReferencesWords) {
  std::vector<BuiltinEntry> entries = DescribeBuiltins({{"left", true, false},
                                                        {"lcase", true, false},
                                                        {"timer", false, false},
                                                        {"len", false, false},
                                                        {"freefile", false, false},
                                                        {"newer", true, false}},
                                                       ReadBuiltinReference(kReference));
  // One entry comes out per name, in the order given. "newer" has no row, so its form is made from
  // the name plus the '$' for a string result.
  ASSERT_EQ(entries.size(), 6u);
  const struct {
    const char* name;
    const char* form;
    const char* description;
  } expected[] = {
      {"left$", "Left$(s, n)", "the first n bytes"},
      {"lcase$", "LCase$(s)", "letters changed"},
      {"timer", "Timer", "seconds"},
      {"len", "Len(s)", "described in another section"},
      {"freefile", "FreeFile", "the lowest file number"},
      {"newer$", "Newer$", ""},
  };
  for (std::size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(entries[i].name, expected[i].name);
    EXPECT_EQ(entries[i].form, expected[i].form);
    EXPECT_EQ(entries[i].description, expected[i].description);
  }
}

TEST(BuiltinReference, BuiltWithEveryBuiltinOfTheCompiler) {
  for (const gxbasic::BuiltinName& builtin : gxbasic::BuiltinNames()) {
    SCOPED_TRACE(builtin.name);
    EXPECT_NE(FindBuiltin(builtin.name), nullptr);
  }
  // Capitals and a missing '$' must both be ignored for this to find "left$".
  ASSERT_NE(FindBuiltin("LEFT"), nullptr);
  EXPECT_EQ(FindBuiltin("LEFT")->description, "the first n bytes (all when s is shorter)");
}

}  // namespace
}  // namespace gxls
