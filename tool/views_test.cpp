// The SHOW menu driven through the menus: what each view shows and the menus it leaves.
#include <gtest/gtest.h>

#include "tool/testing/headless_tool.h"
#include "tool/text.h"

namespace morwick {
namespace {

using Path = std::vector<std::string>;

const Path kMonitoring = {caption::kShow, caption::kShowMonitoring};
const Path kTalvasCode = {caption::kShow, caption::kShowTalvasCode};
const Path kAsmCodes = {caption::kShow, caption::kShowAsmCodes};
const Path kOutputs = {caption::kShow, caption::kShowOutputs};
const Path kInclude = {caption::kShow, caption::kShowInclude};
const Path kOpen = {caption::kFile, caption::kOpen};

// The heading a compile puts in front of the first procedure's NASM source.
const char kAsmHeading[] =
    "x\n\n      ****  NASM GENERATED CODES  ****\n      ================================\n"
    "\n==== NEW ASM FILE ====== A.asm =====\n\n####Line   ASM CODE Start >>>>>\n";

struct Fixture : tooltest::HeadlessCppTool {
  Fixture() {
    runtime.SetConfirmDefault(std::nullopt);
    Start();
  }
  void OpenProgram(const std::string& onDisk) {
    WriteFile("C:\\src\\prog.Talvas", onDisk);
    runtime.AnswerOpenDialog("C:\\src\\prog.Talvas");
    runtime.AnswerSaveDialog("C:\\src\\prog.Inc");
    runtime.AnswerConfirm(true);
    ASSERT_TRUE(Click(kOpen));
  }
};

struct GeneratedView {
  std::string name;
  Path item;
  std::string ToolState::*text;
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

TEST_P(Generated, ShowsItsTextAsItWasWhenChosen) {
  Fixture t;
  t.OpenProgram("SUB A\r\nEND SUB\r\n");
  ToolState& s = t.tool.State();
  s.monitorText = "\n monitor";
  s.outputsText = "\n outputs";
  s.includeText = "Declare CallAsmProc\n include";
  s.asmCodesText = "x\none";
  ASSERT_TRUE(t.Click(GetParam().item));
  std::string shown = t.Editor().Text();
  if (GetParam().text == &ToolState::asmCodesText) {
    EXPECT_EQ(shown, "one") << "line 0 is dropped";
  } else {
    EXPECT_EQ(shown, s.*GetParam().text);
  }
  s.*GetParam().text += " later";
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
    ::testing::Values(GeneratedView{"Monitoring", kMonitoring, &ToolState::monitorText},
                      GeneratedView{"AsmCodes", kAsmCodes, &ToolState::asmCodesText},
                      GeneratedView{"Outputs", kOutputs, &ToolState::outputsText},
                      GeneratedView{"Include", kInclude, &ToolState::includeText}),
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
  t.tool.State().asmCodesText = std::string(kAsmHeading) +
                                "bits 32\n"
                                "  ret\n"
                                "\n==== NEW ASM FILE ====== B.asm =====\n"
                                "\n####Line   ASM CODE Start >>>>>\n"
                                "  nop\n";
  ASSERT_TRUE(t.Click(kAsmCodes));
  EXPECT_EQ(t.Editor().Text(),
            "\n"
            "      ****  NASM GENERATED CODES  ****\n"
            "      ================================\n"
            "\n"
            "==== NEW ASM FILE ====== A.asm =====\n"
            "\n"
            "####Line   ASM CODE Start >>>>>\n"
            "___1____bits 32\n"
            "___2____  ret\n"
            "___3____\n"
            "___4____==== NEW ASM FILE ====== B.asm =====\n"
            "___5____\n"
            "___6____####Line   ASM CODE Start >>>>>\n"
            "___7____  nop\n"
            "___8____");
  EXPECT_EQ(t.MenuBar(), "---S");
}

TEST(AsmCodesView, WideNumbersArePlain) {
  Fixture t;
  std::string text = kAsmHeading;
  for (int i = 1; i <= 10001; ++i) text += "l" + std::to_string(i) + "\n";
  t.tool.State().asmCodesText = text;
  ASSERT_TRUE(t.Click(kAsmCodes));
  gx::HeadlessEditor& e = t.Editor();
  EXPECT_EQ(e.Line(6 + 9), "___9____l9");
  EXPECT_EQ(e.Line(6 + 999), "_999____l999");
  EXPECT_EQ(e.Line(6 + 1000), "1000____l1000");
  EXPECT_EQ(e.Line(6 + 9999), "9999____l9999");
  EXPECT_EQ(e.Line(6 + 10000), "10000____l10000");
  EXPECT_EQ(e.Line(6 + 10001), "10001____l10001");
}

TEST(AsmLineTag, PadsToFourPlacesAndWritesWiderNumbersPlainly) {
  const std::pair<int, const char*> cases[] = {{1, "___1"},      {10, "__10"},
                                               {999, "_999"},    {9999, "9999"},
                                               {10000, "10000"}, {123456, "123456"}};
  for (const auto& [number, tag] : cases) EXPECT_EQ(AsmLineTag(number), tag) << number;
}

}  // namespace
}  // namespace morwick
