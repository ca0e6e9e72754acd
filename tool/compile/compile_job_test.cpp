/*
 * Checks a compile job from end to end, once with a source that compiles and once with a source
 * path that does not exist. Both tests fill a job with paths in the fixture's directory, run it on
 * the fixture's runtime and compare the messages, the returned state and the files on disk.
 */
#include "tool/compile/compile_job.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tool/compile/compile_fixture.h"
#include "tool/compile/include_text.h"

namespace morwick {
namespace {

using CompileJobTest = CompileFixture;

// The checkout, from this file's own path (tool/compile/ below it).
std::string SourceRoot() {
  // The three steps up lead from the file to tool/compile, then to tool, then to the root.
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().string();
}

// The sample of examples/ compiles cleanly into three sections.
TEST_F(CompileJobTest, CompilesTheExampleSource) {
  // A copy is compiled because the job saves the source back and puts its outputs beside it.
  std::filesystem::copy_file(SourceRoot() + "/examples/arith.Talvas", HostFile("arith.Talvas"));
  CompileJob job;
  job.sourcePath = TalvasDir() + "arith.Talvas";
  job.includePath = TalvasDir() + "arith.Inc";
  job.nasmPath = kRealNasm;
  CompileJobResult result = RunCompileJob(runtime, job);

  ASSERT_TRUE(result.includeWritten);
  EXPECT_FALSE(result.state.compileFailed) << result.state.outputsText;
  EXPECT_TRUE(runtime.Messages().empty());
  // The sections are expected in one fixed order, each built from the binary that the assembler
  // left on disk.
  EXPECT_EQ(result.state.includeText,
            OpeningBlock(true) + IncludeSection("addTwo", true, 2, ReadHost("addTwo.bin")) +
                IncludeSection("mulAcc", true, 4, ReadHost("mulAcc.bin")) +
                IncludeSection("storeSum", false, 3, ReadHost("storeSum.bin")));
  EXPECT_EQ(ReadHost("arith.Inc"), IncludeFileBytes(result.state.includeText));
}

TEST_F(CompileJobTest, MissingSourceEndsWithoutInclude) {
  CompileJob job;
  job.sourcePath = TalvasDir() + "none.Talvas";
  job.includePath = TalvasDir() + "none.Inc";
  job.nasmPath = kRealNasm;
  CompileJobResult result = RunCompileJob(runtime, job);
  EXPECT_FALSE(result.includeWritten);
  EXPECT_EQ(runtime.Messages(), std::vector<std::string>{"Cannot Open File " + job.sourcePath});
  EXPECT_FALSE(HostExists("none.Inc"));
}

}  // namespace
}  // namespace morwick
