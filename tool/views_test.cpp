// The SHOW menu driven through the menus: what each view shows and the menus it leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "runtime/host/text_file.h"
#include "tool/testing/headless_tool.h"

namespace morwick {
namespace {

using tooltest::kBlue;
using tooltest::kRed;

using Path = std::vector<std::string>;

// The line-number tag of the ASM codes view: four places padded with underscores on the left,
// 1 gives "___1", 10 gives "__10"; a number too wide for the field is written plainly.
std::string AsmLineTag(int number) {
  constexpr std::string::size_type kWidth = 4;
  std::string digits = std::to_string(number);
  if (digits.size() >= kWidth) return digits;
  return std::string(kWidth - digits.size(), '_') + digits;
}

const Path kMonitoring = {caption::kShow, caption::kShowMonitoring};
const Path kTalvasCode = {caption::kShow, caption::kShowTalvasCode};
const Path kAsmCodes = {caption::kShow, caption::kShowAsmCodes};
const Path kOutputs = {caption::kShow, caption::kShowOutputs};
const Path kInclude = {caption::kShow, caption::kShowInclude};
const Path kOpen = {caption::kFile, caption::kOpen};

// The heading of the ASM codes view, above the first procedure's NASM source.
const char kAsmHeading[] =
    "\n      ****  NASM GENERATED CODES  ****\n      ================================\n"
    "\n==== NEW ASM FILE ====== A.asm =====\n\n####Line   ASM CODE Start >>>>>\n";
const char kTwoProcedures[] =
    "SUB A\r\n  ret\r\nEND SUB\r\nFUNCTION B x\r\n  mov eax, x\r\nEND FUNCTION\r\n";

// The tool with the real nasm as its assembler, started.
struct Fixture : tooltest::HeadlessTool {
  Fixture() {
    runtime.SetConfirmDefault(std::nullopt);
    WriteFile("C:\\Tools\\MORWICK.INI", "[MORWICK]\r\nnasmwPathFile=Z:\\usr\\bin\\nasm\r\n");
    Start();
  }
  void OpenProgram(const std::string& onDisk) {
    WriteFile("C:\\src\\prog.Talvas", onDisk);
    runtime.AnswerOpenDialog("C:\\src\\prog.Talvas");
    runtime.AnswerSaveDialog("C:\\src\\prog.Inc");
    runtime.AnswerConfirm(true);
    ASSERT_TRUE(Click(kOpen));
  }
  // Opens and compiles onDisk; what the editor shows at the end is the monitoring.
  void CompileProgram(const std::string& onDisk) {
    OpenProgram(onDisk);
    ASSERT_TRUE(Click({caption::kCompile}));
    monitoring = Editor().Text();
  }
  // A NASM source the compile wrote, as the ASM codes view takes it.
  std::string Asm(const std::string& name) { return gx::ToLf(ReadFile("C:\\src\\" + name)); }

  std::string monitoring;
};

// Each line of text tagged with its number from 1, as the ASM codes view numbers its lines.
std::string Tagged(const std::string& text) {
  std::string tagged;
  std::size_t start = 0;
  for (int number = 1;; ++number) {
    std::size_t end = text.find('\n', start);
    tagged += AsmLineTag(number) + "____" + text.substr(start, end - start);
    if (end == std::string::npos) return tagged;
    tagged += "\n";
    start = end + 1;
  }
}

struct GeneratedView {
  std::string name;
  Path item;
  // What the view shows after kTwoProcedures has been compiled.
  std::function<std::string(Fixture&)> expected;
};

void PrintTo(const GeneratedView& v, std::ostream* os) { *os << v.name; }

class Generated : public ::testing::TestWithParam<GeneratedView> {};

TEST_P(Generated, EmptyBeforeAnyCompileAndOnlyShowLeft) {
  Fixture t;
  ASSERT_TRUE(t.Click(GetParam().item));
  EXPECT_EQ(t.Editor().Text(), "");
  EXPECT_TRUE(t.Editor().ReadOnly());
  EXPECT_EQ(t.Editor().Color(), kRed);
  EXPECT_EQ(t.MenuBar(), "---S");
  EXPECT_FALSE(t.Click(kOpen)) << "FILE is locked while a view is shown";
}

TEST_P(Generated, ShowsWhatTheLastCompileLeftAndTheSameWhenChosenAgain) {
  Fixture t;
  t.CompileProgram(kTwoProcedures);
  ASSERT_TRUE(t.Click(GetParam().item));
  std::string shown = t.Editor().Text();
  EXPECT_EQ(shown, GetParam().expected(t));
  EXPECT_TRUE(t.Editor().ReadOnly());
  EXPECT_EQ(t.Editor().Color(), kRed);
  ASSERT_TRUE(t.Click(kTalvasCode));
  ASSERT_TRUE(t.Click(GetParam().item));
  EXPECT_EQ(t.Editor().Text(), shown);
}

TEST_P(Generated, TypedTextIsGoneAndTalvasCodeBringsBackSourceText) {
  Fixture t;
  t.OpenProgram("SUB A\r\nEND SUB\r\n");
  t.Editor().SetSelection(0, 0);
  ASSERT_TRUE(t.Editor().ReplaceSelection("typed "));
  ASSERT_TRUE(t.Click(GetParam().item));
  EXPECT_EQ(t.Editor().Text().find("typed"), std::string::npos);

  // Another generated view keeps the viewing state.
  ASSERT_TRUE(t.Click(kMonitoring));
  EXPECT_EQ(t.MenuBar(), "---S");

  ASSERT_TRUE(t.Click(kTalvasCode));
  EXPECT_EQ(t.Editor().Text(), "SUB A\nEND SUB\n");
  EXPECT_FALSE(t.Editor().ReadOnly());
  EXPECT_EQ(t.Editor().Color(), kBlue);
  EXPECT_EQ(t.MenuBar(), "FCOS");
}

INSTANTIATE_TEST_SUITE_P(
    Views, Generated,
    ::testing::Values(
        GeneratedView{"Monitoring", kMonitoring, [](Fixture& t) { return t.monitoring; }},
        // The "x" that opens the text, line 0, is not shown.
        GeneratedView{"AsmCodes", kAsmCodes,
                      [](Fixture& t) {
                        return std::string(kAsmHeading) +
                               Tagged(t.Asm("A.asm") +
                                      "\n==== NEW ASM FILE ====== B.asm =====\n"
                                      "\n####Line   ASM CODE Start >>>>>\n" +
                                      t.Asm("B.asm"));
                      }},
        GeneratedView{"Outputs", kOutputs,
                      [](Fixture&) -> std::string {
                        return "\n      **** COMPILATOR OUTPUTS ****\n"
                               "      ============================\n\n"
                               " *** COMPILED  OK      : A.BIN CREATED in  C:\\src\\\n"
                               " *** COMPILED  OK      : B.BIN CREATED in  C:\\src\\";
                      }},
        GeneratedView{"Include", kInclude,
                      [](Fixture& t) { return gx::ToLf(t.ReadFile("C:\\src\\prog.Inc")); }}),
    [](const auto& info) { return info.param.name; });

TEST(TalvasCodeView, BeforeAnyFileShowsAnEmptyWritableEditor) {
  Fixture t;
  ASSERT_TRUE(t.Click(kTalvasCode));
  EXPECT_EQ(t.Editor().Text(), "");
  EXPECT_FALSE(t.Editor().ReadOnly());
  EXPECT_EQ(t.Editor().Color(), kBlue);
  EXPECT_EQ(t.MenuBar(), "FCOS");
}

TEST(AsmCodesView, TagsCountFromTheFirstCodeLineThroughAllFiles) {
  Fixture t;
  t.CompileProgram(kTwoProcedures);
  ASSERT_TRUE(t.Click(kAsmCodes));
  std::string a = t.Asm("A.asm"), b = t.Asm("B.asm");
  ASSERT_EQ(a.substr(a.size() - 19), "; End of NASM Code\n");
  int aLines = int(std::count(a.begin(), a.end(), '\n'));
  gx::HeadlessEditor& e = t.Editor();
  EXPECT_EQ(e.Line(6), "####Line   ASM CODE Start >>>>>") << "the headings are not numbered";
  EXPECT_EQ(e.Line(7), "___1____;");
  EXPECT_EQ(e.Line(6 + aLines), AsmLineTag(aLines) + "____; End of NASM Code");
  // The second file's headings are numbered on, and so is the empty last line.
  EXPECT_EQ(e.Line(6 + aLines + 2),
            AsmLineTag(aLines + 2) + "____==== NEW ASM FILE ====== B.asm =====");
  int all = aLines + 4 + int(std::count(b.begin(), b.end(), '\n')) + 1;
  EXPECT_EQ(e.LineCount(), 7 + all);
  EXPECT_EQ(e.Line(6 + all), AsmLineTag(all) + "____");
  EXPECT_EQ(t.MenuBar(), "---S");
}

TEST(AsmCodesView, WideNumbersArePlain) {
  Fixture t;
  std::string text = "SUB A\r\n";
  for (int i = 1; i <= 10001; ++i) text += "l" + std::to_string(i) + ":\r\n";
  t.CompileProgram(text + "END SUB\r\n");
  ASSERT_TRUE(t.Click(kAsmCodes));
  std::string asmText = t.Asm("A.asm");
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = asmText.find('\n', start)) != std::string::npos;
       start = end + 1)
    lines.push_back(asmText.substr(start, end - start));
  ASSERT_GT(lines.size(), 10001u);
  gx::HeadlessEditor& e = t.Editor();
  for (int number : {9, 999, 1000, 9999, 10000, 10001}) {
    EXPECT_EQ(e.Line(6 + number), AsmLineTag(number) + "____" + lines[std::size_t(number - 1)]);
  }
  EXPECT_EQ(e.Line(6 + 999), "_999____" + lines[998]);
  EXPECT_EQ(e.Line(6 + 10000), "10000____" + lines[9999]);
}

TEST(AsmLineTag, PadsToFourPlacesAndWritesWiderNumbersPlainly) {
  const std::pair<int, const char*> cases[] = {{1, "___1"},      {10, "__10"},
                                               {999, "_999"},    {9999, "9999"},
                                               {10000, "10000"}, {123456, "123456"}};
  for (const auto& [number, tag] : cases) EXPECT_EQ(AsmLineTag(number), tag) << number;
}

}  // namespace
}  // namespace morwick
