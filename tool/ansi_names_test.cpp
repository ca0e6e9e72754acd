// Names outside ASCII: the tool's texts are in the ANSI code page, and the names it shows
// upper-cased are upper-cased there, as Windows does.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/text/windows_1252.h"
#include "tool/testing/headless_tool.h"

namespace morwick {
namespace {

TEST(AnsiNames, AnAccentedNameIsUpperCasedInTheMonitoringLine) {
  tooltest::HeadlessTool t;
  const std::string source = "C:\\Work\\Caf\xE9.Talvas";  // "Café" in code page 1252
  t.WriteFile("C:\\Tools\\MORWICK.INI", "[MORWICK]\r\nnasmwPathFile=Z:\\usr\\bin\\nasm\r\n");
  t.WriteFile(source, "FUNCTION one a\r\n    mov eax, a\r\nEND FUNCTION\r\n");
  t.Start();
  t.runtime.AnswerOpenDialog(source);
  t.runtime.AnswerSaveDialog("C:\\Work\\Caf\xE9.Inc");
  t.runtime.AnswerConfirm(true);
  ASSERT_TRUE(t.Click({caption::kFile, caption::kOpen}));
  ASSERT_TRUE(t.Click({caption::kCompile}));
  ASSERT_TRUE(t.Click({caption::kShow, caption::kShowMonitoring}));
  const std::string monitor = t.Editor().Text();
  EXPECT_NE(monitor.find(" *** INC  CREATED      : CAF\xC9.INC"), std::string::npos) << monitor;
  EXPECT_NE(monitor.find(" *** COMPILED  OK      : ONE.BIN"), std::string::npos) << monitor;
  EXPECT_TRUE(t.FileExists("C:\\Work\\Caf\xE9.Inc"));
}

// A Cyrillic Windows, code page 1251: its lower-case letters E0-FF have their capitals 20 below.
// Only these letters and ASCII are needed here.
class CodePage1251Runtime : public gx::HeadlessRuntime {
 public:
  std::string UpperCase(const std::string& text) override {
    std::string upper = text;
    for (char& c : upper) {
      const auto byte = static_cast<unsigned char>(c);
      if ((byte >= 'a' && byte <= 'z') || byte >= 0xE0) c = static_cast<char>(byte - 0x20);
    }
    return upper;
  }
};

TEST(AnsiNames, TheCompileUpperCasesAsTheRuntimesCodePageDoes) {
  tooltest::HeadlessTool t(std::make_unique<CodePage1251Runtime>());
  const std::string include = "C:\\Work\\\xFF\xE4\xF0\xEE.Inc";  // "ядро" in code page 1251
  const std::string shown = "\xDF\xC4\xD0\xCE.INC";
  // Code page 1252 reads the first letter as y with diaeresis, whose capital is 9F.
  ASSERT_NE(gx::UpperCaseWindows1252("\xFF\xE4\xF0\xEE.Inc"), shown);
  t.WriteFile("C:\\Tools\\MORWICK.INI", "[MORWICK]\r\nnasmwPathFile=Z:\\usr\\bin\\nasm\r\n");
  t.WriteFile("C:\\Work\\core.Talvas", "SUB one\r\n    ret\r\nEND SUB\r\n");
  t.Start();
  t.runtime.AnswerOpenDialog("C:\\Work\\core.Talvas");
  t.runtime.AnswerSaveDialog(include);
  t.runtime.AnswerConfirm(true);
  ASSERT_TRUE(t.Click({caption::kFile, caption::kOpen}));
  ASSERT_TRUE(t.Click({caption::kCompile}));
  ASSERT_TRUE(t.Click({caption::kShow, caption::kShowMonitoring}));
  const std::string monitor = t.Editor().Text();
  EXPECT_NE(monitor.find(" *** INC  CREATED      : " + shown + "  and SAVED in  C:\\Work\\"),
            std::string::npos)
      << monitor;
  EXPECT_TRUE(t.FileExists(include));
}

}  // namespace
}  // namespace morwick
