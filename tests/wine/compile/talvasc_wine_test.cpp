// talvasc.exe under wine with the Windows NASM: the include is the one the headless tool
// writes with the Linux nasm, byte for byte, and its diagnostics name the Talvas lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "tests/wine/compile/headless_reference.h"
#include "tests/wine/harness/wine_session.h"

namespace gxcompile {
namespace {

using gxtest::WineSession;

// kReferenceDate and kReferenceTime (01-02-2024 10:20:30) as seconds of the epoch, UTC.
constexpr const char* kReferenceEpoch = "SOURCE_DATE_EPOCH=1704190830";

const char kBadSource[] =
    "FUNCTION first a\n"
    "    mov eax, a\n"
    "END FUNCTION\n"
    "SUB bad p\n"
    "    frobnicate eax\n"
    "END SUB\n"
    "END SUB\n";

TEST(TalvascUnderWine, WritesTheHeadlessToolsIncludeAndMapsItsDiagnostics) {
  const struct {
    const char* name;
    std::string source;
    int exitCode;
    std::string errors;
  } cases[] = {
      {"arith.Talvas", gxtest::ReadFileBytes(GX_EXAMPLES_DIR "/arith.Talvas"), 0, ""},
      {"broken.Talvas", kBadSource, 1,
       "broken.Talvas:5: error: parser: instruction expected\n"
       "broken.Talvas:7: error: END without an open SUB or FUNCTION\n"},
  };
  WineSession& wine = WineSession::Get();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.source.empty());
    const std::string include =
        std::string(c.name).substr(0, std::string(c.name).find('.')) + ".Inc";
    ReferenceCompile reference = CompileHeadless(c.source, c.name, include);
    ASSERT_TRUE(reference.includeWritten) << reference.report.monitorText;

    const std::string dir = gxtest::MakeTempDir("talvasc");
    gxtest::WriteFileBytes(dir + "/" + c.name, c.source);
    gxtest::RunResult run = wine.Wine({wine.Win32Bin() + "/talvasc.exe", "-q", "--nasm",
                                       WineSession::WindowsPath(GX_NASM_WIN32), c.name},
                                      dir, 120, {kReferenceEpoch});
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    // The console's text mode gives CR LF line ends.
    std::string errors = run.err;
    errors.erase(std::remove(errors.begin(), errors.end(), '\r'), errors.end());
    EXPECT_EQ(errors, c.errors);
    // The error blocks name the source directory, which differs between the two runs.
    EXPECT_EQ(gxtest::ReadFileBytes(dir + "/" + include),
              ReplaceAll(reference.includeBytes, reference.talvasDir,
                         WineSession::WindowsPath(dir) + "\\"));
  }
}

// Two talvasc.exe started together on one source: the folder's lock makes one wait for the
// other, so both compile it whole instead of assembling what the other deletes.
TEST(TalvascUnderWine, TwoRunsAtOnceOnOneSourceBothCompileIt) {
  std::string source;
  for (int i = 0; i < 16; ++i) {
    source += "FUNCTION f" + std::to_string(i) + " a\n    mov eax, a\n    add eax, " +
              std::to_string(i) + "\nEND FUNCTION\n";
  }
  ReferenceCompile reference = CompileHeadless(source, "src.Talvas", "src.Inc");
  ASSERT_TRUE(reference.includeWritten) << reference.report.monitorText;
  WineSession& wine = WineSession::Get();
  const std::string dir = gxtest::MakeTempDir("talvasc_at_once");
  gxtest::WriteFileBytes(dir + "/src.Talvas", source);
  const std::vector<std::string> talvasc = {wine.Win32Bin() + "/talvasc.exe", "-q", "--nasm",
                                            WineSession::WindowsPath(GX_NASM_WIN32), "src.Talvas"};
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    gxtest::RunResult runs[2];
    std::thread second([&] { runs[1] = wine.Wine(talvasc, dir, 120, {kReferenceEpoch}); });
    runs[0] = wine.Wine(talvasc, dir, 120, {kReferenceEpoch});
    second.join();
    for (const gxtest::RunResult& run : runs) {
      EXPECT_EQ(run.exitCode, 0) << run.err;
      EXPECT_EQ(run.err, "");
    }
    EXPECT_EQ(gxtest::ReadFileBytes(dir + "/src.Inc"), reference.includeBytes);
  }
}

// The names a compile shows are upper-cased as code page 1252 does, without loading USER32.
TEST(TalvascUnderWine, UpperCasesAsTheCodePageWithoutUser32) {
  WineSession& wine = WineSession::Get();
  gxtest::RunResult run = wine.Wine({wine.Win32Bin() + "/uppercasecheck.exe"}, "", 60);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::string out = run.out;
  out.erase(std::remove(out.begin(), out.end(), '\r'), out.end());
  EXPECT_EQ(out, "code page 1252\ndiffering: none\nuser32: not loaded\n");
}

}  // namespace
}  // namespace gxcompile
