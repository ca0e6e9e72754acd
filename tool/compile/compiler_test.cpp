/*
 * Runs whole compiles in batch through the fixture's runtime and checks both the returned report
 * and the files left on disk. One test takes a good source through the assembler to a finished
 * include; the other stops at a source that does not exist. Expected text is built with the
 * compiler's own include helpers, so these tests check how the parts are assembled, not the
 * wording of each block.
 */
#include "tool/compile/compiler.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tool/testing/batch_compile.h"
#include "tool/compile/include_text.h"
#include "tool/testing/compile_fixture.h"

namespace morwick {
namespace {

using CompilerTest = CompileFixture;

// The checkout, from this file's own path (tool/compile/ below it).
std::string SourceRoot() {
  // The three steps up drop the file name, then compile, then tool.
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().string();
}

// The sample of examples/ compiles cleanly into three sections.
TEST_F(CompilerTest, CompilesTheExampleSource) {
  std::filesystem::copy_file(SourceRoot() + "/examples/arith.Talvas", HostFile("arith.Talvas"));
  BatchProgress progress(runtime.Files());
  CompileReport result = CompileInBatch(
      runtime,
      RequestForFiles(TalvasDir() + "arith.Talvas", TalvasDir() + "arith.Inc", kRealNasm, true),
      progress);

  ASSERT_TRUE(result.includeWritten);
  EXPECT_FALSE(result.failed) << result.outputsText;
  EXPECT_TRUE(progress.Messages().empty());
  // Sections must appear in source order; the flag marks a function and the number is its
  // parameter count.
  EXPECT_EQ(result.includeText, OpeningBlock(true) +
                                    IncludeSection("addTwo", true, 2, ReadHost("addTwo.bin")) +
                                    IncludeSection("mulAcc", true, 4, ReadHost("mulAcc.bin")) +
                                    IncludeSection("storeSum", false, 3, ReadHost("storeSum.bin")));
  // The file on disk is compared in its written form, as the report keeps the text before that
  // conversion.
  EXPECT_EQ(ReadHost("arith.Inc"), IncludeFileBytes(result.includeText));
}

TEST_F(CompilerTest, MissingSourceEndsWithoutInclude) {
  const std::string sourcePath = TalvasDir() + "none.Talvas";
  BatchProgress progress(runtime.Files());
  CompileReport result = CompileInBatch(
      runtime, RequestForFiles(sourcePath, TalvasDir() + "none.Inc", kRealNasm, true), progress);
  EXPECT_FALSE(result.includeWritten);
  EXPECT_EQ(result.stop, CompileStop::SourceUnreadable);
  // Comparing the whole list also proves that no second message was shown.
  EXPECT_EQ(progress.Messages(), std::vector<std::string>{"Cannot Open File " + sourcePath});
  EXPECT_FALSE(HostExists("none.Inc"));
}

}  // namespace
}  // namespace morwick
