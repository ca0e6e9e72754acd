// Names outside ASCII: the tool's texts are in the ANSI code page, and the names it shows
// upper-cased are upper-cased there, as Windows does.
#include <gtest/gtest.h>

#include <string>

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
  const std::string& monitor = t.tool.State().monitorText;
  EXPECT_NE(monitor.find(" *** INC  CREATED      : CAF\xC9.INC"), std::string::npos) << monitor;
  EXPECT_NE(monitor.find(" *** COMPILED  OK      : ONE.BIN"), std::string::npos) << monitor;
  EXPECT_TRUE(t.FileExists("C:\\Work\\Caf\xE9.Inc"));
}

}  // namespace
}  // namespace morwick
