// The compile end to end: morwick.exe under wine opens a Talvas source through its dialogs,
// compiles it with the Windows NASM and must write the include, byte for byte, and show the
// view texts that the headless tool with the Linux nasm gives; the include's machine code runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "tests/wine/compile/headless_reference.h"
#include "tests/wine/harness/wine_session.h"
#include "tests/wine/morwick/morwick_copy.h"

namespace gxcompile {
namespace {

using gxmorwick::kErrorSummary;
using gxmorwick::kOkSummary;
using gxmorwick::MorwickCopy;
using gxtest::WineSession;
namespace caption = morwick::caption;

std::string WindowsNasm() {
  const char* fromEnv = std::getenv("GX_NASM_WIN32");
  return fromEnv && *fromEnv ? fromEnv : GX_NASM_WIN32;
}

constexpr double kCompileTimeout = 90;

const char kRed[] = "0x0000FF";

// A source whose middle procedure does not assemble.
const char kBadSource[] =
    "FUNCTION first a\n"
    "    mov eax, a\n"
    "END FUNCTION\n"
    "\n"
    "SUB bad p\n"
    "    mov eax, p\n"
    "    frobnicate eax\n"
    "END SUB\n"
    "\n"
    "FUNCTION last a b\n"
    "    mov eax, a\n"
    "    xor eax, b\n"
    "END FUNCTION\n";

std::string Summary(const std::string& tail) {
  return "\n\n   " + std::string(51, '+') + "\n\n" + tail;
}

std::string NoCr(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c != '\r') out.push_back(c);
  }
  return out;
}

// The ASM codes view for a text: line 0 dropped, lines after the seventh tagged, as numbered
// from the editor's lines (a final line end leaves an empty last line).
std::string NumberedView(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  lines.push_back(text.substr(start));
  std::string view;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (i > 7) {
      std::string number = std::to_string(i - 7);
      view += std::string(number.size() < 4 ? 4 - number.size() : 0, '_') + number + "____";
    }
    view += lines[i];
    if (i + 1 < lines.size()) view += '\n';
  }
  return view;
}

// The generation stamps of the NASM sources hold the wall clock: checked for their form, then
// set to the reference's texts. count gets the number of stamps.
std::string WithReferenceStamps(const std::string& text, int& count) {
  static const std::regex stamp(
      "plinthar on [0-9]{2}-[0-9]{2}-[0-9]{4} at [0-9]{2}:[0-9]{2}:[0-9]{2}");
  count = static_cast<int>(
      std::distance(std::sregex_iterator(text.begin(), text.end(), stamp), std::sregex_iterator()));
  return std::regex_replace(text, stamp,
                            std::string("plinthar on ") + kReferenceDate + " at " + kReferenceTime);
}

std::string CodeRun(const std::string& include, const std::vector<std::string>& args,
                    const std::string& cwd) {
  std::vector<std::string> argv = {WineSession::Get().Win32Bin() + "/coderun.exe", include};
  argv.insert(argv.end(), args.begin(), args.end());
  gxtest::RunResult run = WineSession::Get().Wine(argv, cwd);
  return NoCr(run.out) +
         (run.exitCode == 0 ? "" : "exit " + std::to_string(run.exitCode) + ": " + run.err);
}

// One morwick.exe for the whole binary: the cases run in order on the same window.
class CompileUnderWine : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    run = new MorwickCopy("morwick");
    std::string problem = run->PrepareCompile(WindowsNasm());
    if (problem.empty() && !run->Start().found) {
      problem = "no window: " + run->Ui().Program().Stderr();
    }
    startProblem = new std::string(problem);
  }
  static void TearDownTestSuite() {
    if (startProblem->empty()) run->Ui().Close(true);
    delete run;
    delete startProblem;
    run = nullptr;
  }
  void SetUp() override { ASSERT_EQ(*startProblem, ""); }

  // Back to the Talvas code view, where every menu is enabled, then OPEN and COMPILE.
  std::string OpenAndCompile(const std::string& sourceName, const std::string& includeName) {
    run->Ui().Click({caption::kShow, caption::kShowTalvasCode});
    std::string problem = run->Open(sourceName, includeName);
    EXPECT_EQ(problem, "");
    if (!problem.empty()) return "";
    std::string shown = run->Compile(kCompileTimeout);
    EXPECT_NE(shown, "") << run->LastProblem();
    return shown;
  }

  static MorwickCopy* run;
  static std::string* startProblem;
};
MorwickCopy* CompileUnderWine::run = nullptr;
std::string* CompileUnderWine::startProblem = nullptr;

TEST_F(CompileUnderWine, CompilesTheExampleLikeTheHeadlessTool) {
  const std::string source = gxtest::ReadFileBytes(GX_EXAMPLES_DIR "/arith.Talvas");
  ASSERT_FALSE(source.empty());
  gxtest::WriteFileBytes(run->SourceHostDir() + "/arith.Talvas", source);
  ReferenceCompile reference = CompileHeadless(source, "arith.Talvas", "arith.Inc");
  ASSERT_TRUE(reference.includeWritten) << reference.report.monitorText;
  ASSERT_FALSE(reference.report.failed) << reference.report.outputsText;

  const std::string shown = OpenAndCompile("arith.Talvas", "arith.Inc");
  ASSERT_NE(shown, "");
  const std::string dir = run->SourceWinDir();
  auto adapted = [&](const std::string& text) {
    return ReplaceAll(text, reference.talvasDir, dir);
  };

  // The include file is the product: the same bytes as the Linux nasm's, with CR LF.
  const std::string include = gxtest::ReadFileBytes(run->SourceHostDir() + "/arith.Inc");
  EXPECT_EQ(include, reference.includeBytes);
  EXPECT_NE(include.find("\r\nDefByte mulAccArray (0 To "), std::string::npos) << include;

  std::string monitoring =
      "\n      **** GLOBAL PROCESS MONITORING ****\n      " + std::string(35, '=');
  for (const char* proc : {"ADDTWO", "MULACC", "STORESUM"}) {
    monitoring += std::string("\n\n *** ASM  CREATED      : ") + proc + ".ASM  in  " + dir +
                  "\n *** COMPILED  OK      : " + proc + ".BIN CREATED in  " + dir +
                  "\n *** INC  CREATED      : ARITH.INC  and SAVED in  " + dir;
  }
  monitoring += Summary(kOkSummary);
  EXPECT_EQ(shown, monitoring);
  EXPECT_EQ(adapted(reference.report.monitorText), monitoring);

  gxui::EditorState after = run->Ui().Editor();
  EXPECT_TRUE(after.readOnly);
  EXPECT_EQ(after.color, kRed);
  EXPECT_EQ(run->Ui().Editor(false).text, shown) << "the editor changed after the summary";

  struct View {
    std::string item, expected;
  } views[] = {
      {caption::kShowMonitoring, monitoring},
      {caption::kShowAsmCodes, NumberedView(reference.report.asmCodesText)},
      {caption::kShowOutputs, adapted(reference.report.outputsText)},
      {caption::kShowInclude, reference.report.includeText},
  };
  for (const View& view : views) {
    SCOPED_TRACE(view.item);
    gxui::EditorState state = run->Show(view.item, view.expected);
    ASSERT_TRUE(state.found);
    std::string text = state.text;
    if (view.item == caption::kShowAsmCodes) {
      int stamps = 0;
      text = WithReferenceStamps(text, stamps);
      EXPECT_EQ(stamps, 3);
    }
    EXPECT_EQ(text, view.expected);
    EXPECT_TRUE(state.readOnly);
    EXPECT_EQ(state.color, kRed);
  }
}

TEST_F(CompileUnderWine, TheWrittenMachineCodeRuns) {
  const std::string includeHost = run->SourceHostDir() + "/arith.Inc";
  ASSERT_FALSE(gxtest::ReadFileBytes(includeHost).empty()) << "the compile case made no include";
  const std::string include = WineSession::WindowsPath(includeHost);
  struct Case {
    std::vector<std::string> args;
    std::string expected;  // the whole output; a SUB only for its BUF line
  } cases[] = {
      {{"addTwoArray", "0x20000", "5"}, "RESULT 131077 0x00020005\n"},
      {{"addTwoArray", "200000", "-7"}, "RESULT 199993 0x00030D39\n"},
      {{"mulAccArray", "0x10001", "2", "3", "4"}, "RESULT 131086 0x0002000E\n"},
      {{"mulAccArray", "100000", "-3", "7", "-5"}, "RESULT -300035 0xFFFB6BFD\n"},
      {{"storeSumArray", "@buf", "40000", "2"}, "BUF 40002 0 0 0\n"},
      {{"storeSumArray", "@buf", "-5", "3"}, "BUF -2 0 0 0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    std::string out = CodeRun(include, c.args, run->SourceHostDir());
    if (c.expected.rfind("BUF", 0) == 0) {
      EXPECT_NE(out.find(c.expected), std::string::npos) << out;
    } else {
      EXPECT_EQ(out, c.expected);
    }
  }
}

TEST_F(CompileUnderWine, ABadInstructionIsReportedAndLeavesANotFoundBlock) {
  gxtest::WriteFileBytes(run->SourceHostDir() + "/broken.Talvas", kBadSource);
  ReferenceCompile reference = CompileHeadless(kBadSource, "broken.Talvas", "broken.Inc");
  ASSERT_TRUE(reference.includeWritten) << reference.report.monitorText;
  ASSERT_TRUE(reference.report.failed) << reference.report.outputsText;

  const std::string shown = OpenAndCompile("broken.Talvas", "broken.Inc");
  ASSERT_NE(shown, "");
  const std::string dir = run->SourceWinDir();
  auto adapted = [&](const std::string& text) {
    return ReplaceAll(text, reference.talvasDir, dir);
  };

  const std::string monitoring =
      "\n      **** GLOBAL PROCESS MONITORING ****\n      " + std::string(35, '=') +
      "\n\n *** ASM  CREATED      : FIRST.ASM  in  " + dir +
      "\n *** COMPILED  OK      : FIRST.BIN CREATED in  " + dir +
      "\n *** INC  CREATED      : BROKEN.INC  and SAVED in  " + dir +
      "\n\n *** ASM  CREATED      : BAD.ASM  in  " + dir +
      "\n *** COMPILED  ERROR   : BAD.ASM  in  " + dir +
      "\n *** BIN FILE NOT FOUND: BAD.BIN not found in  " + dir +
      "\n\n *** ASM  CREATED      : LAST.ASM  in  " + dir +
      "\n *** COMPILED  OK      : LAST.BIN CREATED in  " + dir +
      "\n *** INC  CREATED      : BROKEN.INC  and SAVED in  " + dir + Summary(kErrorSummary);
  EXPECT_EQ(shown, monitoring);
  EXPECT_EQ(adapted(reference.report.monitorText), monitoring);

  // The Windows NASM's own message, naming the source by the path the tool gave it.
  const std::string errors = gxtest::ReadFileBytes(run->SourceHostDir() + "/bad.$$$");
  EXPECT_NE(errors.find(dir + "bad.asm:"), std::string::npos) << errors;
  EXPECT_NE(errors.find("error"), std::string::npos) << errors;
  // The Windows build writes its messages with CR LF.
  EXPECT_EQ(NoCr(errors), ReplaceAll(reference.ErrorFile("bad"), reference.hostDir + "/", dir));
  // The view holds the error file unchanged; the editor shows its CR LF as one line end.
  const std::string expectedOutputs =
      NoCr(ReplaceAll(adapted(reference.report.outputsText), reference.ErrorFile("bad"), errors));
  const std::string outputs = run->Show(caption::kShowOutputs, expectedOutputs).text;
  EXPECT_NE(outputs.find("\n *** COMPILED  ERROR   : BAD.ASM  in  " + dir +
                         "\n ---- Start Compilation Errors\n" + NoCr(errors) +
                         "---- End Compilation Errors\n"),
            std::string::npos)
      << outputs;
  EXPECT_EQ(outputs, expectedOutputs);

  const std::string include = gxtest::ReadFileBytes(run->SourceHostDir() + "/broken.Inc");
  const std::string notFound = "' " + std::string(60, '=') + "\r\n' ERROR : bad.bin not FOUND in " +
                               dir + "\r\n' Possibly Error While NASM compiling bad.asm\r\n' " +
                               std::string(60, '=') + "\r\n'\r\n";
  EXPECT_NE(include.find("' ----- END ASM First -----"), std::string::npos) << include;
  EXPECT_NE(include.find("End Function\r\n'\r\n' " + std::string(60, '=') + "\r\n'\r\n" + notFound +
                         "' " + std::string(60, '=') + "\r\n' ----- START ASM Last -----"),
            std::string::npos)
      << include;
  EXPECT_EQ(include, adapted(reference.includeBytes));
  const std::string includeView = adapted(reference.report.includeText);
  EXPECT_EQ(run->Show(caption::kShowInclude, includeView).text, includeView);

  // The sections around the failed procedure still run.
  const std::string includeWin = WineSession::WindowsPath(run->SourceHostDir() + "/broken.Inc");
  EXPECT_EQ(CodeRun(includeWin, {"lastArray", "0x30000", "1"}, run->SourceHostDir()),
            "RESULT 196609 0x00030001\n");
  EXPECT_EQ(CodeRun(includeWin, {"firstArray", "0x30000"}, run->SourceHostDir()),
            "RESULT 196608 0x00030000\n");
}

}  // namespace
}  // namespace gxcompile
