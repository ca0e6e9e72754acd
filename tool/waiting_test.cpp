// The tool's pauses and its retry rule for opening files, tried in a program that includes them,
// on the virtual clock.
#include <gtest/gtest.h>

#include "tool/testing/headless_tool.h"

namespace morwick {
namespace {

// Wait pauses for the seconds in the window's caption; Open opens C:\work\late.$$$ with the
// retry rule, the limit and interval in the caption, and puts -1 (opened) or 0 there.
const char kWaiting[] =
    "$Include \"waiting.gxb\"\n"
    "$Include \"compile_files.gxb\"\n"
    "DefMenu testMenu = \"&Test\", waitItem = \"&Wait\", openItem = \"&Open\"\n"
    "MenuAdd testMenu, waitItem, openItem\n"
    "MenuBar testMenu\n"
    "Sub ShowMessage (text As String)\n"
    "    MsgBox text\n"
    "End Sub\n"
    "Sub waitItem_Click ()\n"
    "    WaitSeconds Val(Window.Caption)\n"
    "End Sub\n"
    "Sub openItem_Click ()\n"
    "    DefStr request = Window.Caption\n"
    "    DefInt cut = InStr(request, \" \")\n"
    "    DefInt f = OpenWithRetries(\"C:\\work\\late.$$$\", OpenForReading, _\n"
    "                               Val(Left$(request, cut - 1)), Val(Mid$(request, cut + 1)))\n"
    "    Window.Caption = LTrim$(Str$(f <> 0))\n"
    "    If f Then Close #f\n"
    "End Sub\n"
    "Window.Show\n";

struct WaitingProgram : tooltest::HeadlessTool {
  WaitingProgram() : HeadlessTool(tooltest::CompileBesideTheTool(kWaiting)) { Start(); }
  // Sets the request and clicks the item; the caption it leaves.
  std::string Run(const char* item, const std::string& request) {
    runtime.MainWindow().SetCaption(request);
    EXPECT_TRUE(Click({"&Test", item}));
    return runtime.MainWindow().Caption();
  }
};

TEST(Waiting, WaitSecondsReturnsOnceMoreThanTheTimeHasPassedAndServesEvents) {
  WaitingProgram t;
  double start = t.runtime.Seconds();
  int eventsBefore = t.runtime.ProcessEventsCount();
  t.Run("&Wait", "0.5");
  double waited = t.runtime.Seconds() - start;
  EXPECT_GT(waited, 0.5);
  EXPECT_LT(waited, 0.52);
  EXPECT_GT(t.runtime.ProcessEventsCount() - eventsBefore, 40);
}

struct RetryCase {
  const char* name;
  int limit;
  double interval;
  double appearsAt;  // virtual time at which the file appears; < 0: never
  bool opened;
  int attempts;  // failed opens before the outcome
};

class OpenWithRetriesTest : public ::testing::TestWithParam<RetryCase> {};

TEST_P(OpenWithRetriesTest, AttemptsAndMessage) {
  const RetryCase& c = GetParam();
  WaitingProgram t;
  const std::string path = "C:\\work\\late.$$$";
  t.WriteFile("C:\\work\\placeholder", "");
  if (c.appearsAt == 0) t.WriteFile(path, "x");
  double start = t.runtime.Seconds();
  t.runtime.SetEventHook([&](double now) {
    if (c.appearsAt >= 0 && now - start >= c.appearsAt && !t.FileExists(path)) {
      t.WriteFile(path, "x");
    }
  });
  std::string opened = t.Run("&Open", std::to_string(c.limit) + " " + std::to_string(c.interval));
  double waited = t.runtime.Seconds() - start;
  EXPECT_EQ(opened, c.opened ? "-1" : "0");
  if (c.opened) {
    EXPECT_TRUE(t.runtime.Messages().empty());
  } else {
    EXPECT_EQ(t.runtime.Messages(), std::vector<std::string>{"Cannot Open File " + path});
  }
  // Each failed attempt costs one interval.
  EXPECT_NEAR(waited, c.attempts * c.interval, c.attempts * 0.02 + 0.001);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenWithRetriesTest,
    ::testing::Values(RetryCase{"NeverFourAttempts", 4, 0.5, -1, false, 4},
                      RetryCase{"NeverFifteenAttempts", 15, 0.2, -1, false, 15},
                      RetryCase{"SecondAttemptOpens", 4, 0.5, 0.1, true, 1},
                      RetryCase{"FirstAttemptOpens", 4, 0.5, 0.0, true, 0}),
    [](const ::testing::TestParamInfo<RetryCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace morwick
