// $Include: the file's text stands where it is named, relative paths, once per program.
#include <gtest/gtest.h>

#include "basic/parser.h"
#include "basic/testing/test_support.h"

namespace gxbasic {
namespace {

// What one build and run gave, flattened so that a test can compare it with plain strings.
struct Built {
  std::vector<std::string> errors;
  std::string output;  // then the first runtime error, if any
};

// The path serves both as the file to compile and as the program's only argument. Only the first
// runtime error is kept, joined to the output without a separator.
Built Build(MemorySourceReader& reader, const std::string& path) {
  RunResult run = RunFiles(reader, path, {path});
  return {run.compileErrors, run.output + (run.runtimeErrors.empty() ? "" : run.runtimeErrors[0])};
}

// ready gets its 21 where the include stands, ahead of the last Print, so Twice gives 42; an
// include moved to the end would print another number.
TEST(Include, TopLevelLinesRunWhereTheIncludeStandsAndProceduresAreVisible) {
  MemorySourceReader reader;
  reader.files["app/main.gxb"] =
      "Print \"before\"\n$Include \"lib/util.gxb\"\nPrint Twice(ready)\n";
  reader.files["app/lib/util.gxb"] =
      "DefInt ready = 21\nPrint \"in util\"\nFunction Twice(n As Long) As Long\n"
      "Result = n * 2\nEnd Function";  // no line end at the end
  Built built = Build(reader, "app/main.gxb");
  EXPECT_TRUE(built.errors.empty()) << built.errors[0];
  EXPECT_EQ(built.output, "before\nin util\n42\n");
}

// From p/a/one.gxb, ../b/two.gxb resolves to p/b/two.gxb, the same path main.gxb names next. That
// include and the repeated one.gxb are therefore skipped, and each text prints once. The directive
// is also written in three letter cases.
TEST(Include, PathsAreRelativeToTheIncludingFileAndEachFileComesOnce) {
  MemorySourceReader reader;
  reader.files["p/main.gxb"] =
      "$Include \"a/one.gxb\"\n$INCLUDE \"b/two.gxb\"\n$include \"a/one.gxb\"\n";
  reader.files["p/a/one.gxb"] = "Print \"one\"\n$Include \"../b/two.gxb\"\n";
  reader.files["p/b/two.gxb"] = "Print \"two\"\n";
  Built built = Build(reader, "p/main.gxb");
  EXPECT_TRUE(built.errors.empty()) << built.errors[0];
  EXPECT_EQ(built.output, "one\ntwo\n");
}

// ./self.gxb resolves to self.gxb, so both includes name the file already being compiled.
TEST(Include, AnIncludeOfItselfIsSkipped) {
  MemorySourceReader reader;
  reader.files["self.gxb"] = "Print 1\n$Include \"self.gxb\"\n$Include \"./self.gxb\"\nPrint 2\n";
  Built built = Build(reader, "self.gxb");
  EXPECT_EQ(built.output, "1\n2\n");
}

// An unreadable include does not stop the compile: errors of main.gxb and of the part that could
// be read are all reported, main.gxb's first.
TEST(Include, ErrorsNameTheIncludedFileAndItsLine) {
  MemorySourceReader reader;
  reader.files["main.gxb"] =
      "DefInt a\n$Include \"inc/part.gxb\"\na = q\n$Include \"inc/none.gxb\"\n";
  reader.files["inc/part.gxb"] = "Print 1\n\nPrint \"x\" & 1\n";
  Built built = Build(reader, "main.gxb");
  std::vector<std::string> expected = {
      "main.gxb:3: error: q is not declared",
      "main.gxb:4: error: cannot read include file inc/none.gxb",
      "inc/part.gxb:3: error: type mismatch: '&' of String and Long",
  };
  ASSERT_EQ(built.errors.size(), 3u);
  EXPECT_EQ(built.errors[0], expected[0]);
  EXPECT_EQ(built.errors[1], expected[1]);
  EXPECT_EQ(built.errors[2].substr(0, 16), "inc/part.gxb:3: ");
}

TEST(Include, RuntimeErrorsNameTheIncludedFile) {
  MemorySourceReader reader;
  reader.files["main.gxb"] = "$Include \"lib.gxb\"\nPrint Divide(1, 0)\n";
  reader.files["lib.gxb"] =
      "Function Divide(a As Long, b As Long) As Long\nResult = a \\ b\nEnd Function\n";
  Built built = Build(reader, "main.gxb");
  EXPECT_EQ(built.output, "lib.gxb:2: runtime error: division by zero");
}

// A folder that holds itself (a link to "."), as a file system may have it: every file reads the
// same, and each one includes two under paths one folder deeper.
class SelfHoldingFolder : public SourceReader {
 public:
  // Paths grow with each level: d/x.gxb leads to d/d/x.gxb and d/d/y.gxb, and so on. No path comes
  // twice, so the once-per-file rule never stops the reading, and the files double at each level.
  bool Read(const std::string& path, std::string& text) override {
    ++reads;
    text = path == "main.gxb" ? "$Include \"d/x.gxb\"\n"
                              : "$Include \"d/x.gxb\"\n$Include \"d/y.gxb\"\n";
    return true;
  }
  std::size_t reads = 0;
};

TEST(Include, FilesThatIncludeEachOtherWithoutEndAreRefusedNotReadForever) {
  SelfHoldingFolder reader;
  CompileOutcome outcome = CompileProgram("main.gxb", reader);
  EXPECT_FALSE(outcome.errors.empty());
  // One read more than the limit, for main.gxb itself, which is not an include.
  EXPECT_LE(reader.reads, kMostIncludedFiles + 1);

  // The same limit, met plainly: a program naming more files than it allows.
  MemorySourceReader many;
  std::string main;
  for (std::size_t i = 0; i <= kMostIncludedFiles; ++i) {
    std::string name = "part" + std::to_string(i) + ".gxb";
    main += "$Include \"" + name + "\"\n";
    many.files[name] = "";
  }
  many.files["main.gxb"] = main;
  Built built = Build(many, "main.gxb");
  ASSERT_EQ(built.errors.size(), 1u);
  EXPECT_EQ(built.errors[0], "main.gxb:1025: error: too many include files (more than 1024)");
}

// Resolving works on the text of the paths: the including file's folder is put in front, then .
// and .. are folded away, so dir/sub/ and ./a/../b.gxb give dir/sub/b.gxb. An absolute path
// ignores the folder.
TEST(Include, ResolvePathTable) {
  struct Case {
    const char* including;
    const char* named;
    const char* path;
  } cases[] = {
      {"main.gxb", "x.gxb", "x.gxb"},
      {"dir/main.gxb", "x.gxb", "dir/x.gxb"},
      {"dir/main.gxb", "../x.gxb", "x.gxb"},
      {"dir/sub/main.gxb", "./a/../b.gxb", "dir/sub/b.gxb"},
      {"dir/main.gxb", "/abs/x.gxb", "/abs/x.gxb"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ResolveIncludePath(c.including, c.named), c.path) << c.named;
}

}  // namespace
}  // namespace gxbasic
