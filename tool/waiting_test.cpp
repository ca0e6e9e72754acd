// WaitSeconds and OpenWithRetries on the virtual clock.
#include <gtest/gtest.h>

#include "tool/testing/headless_tool.h"

namespace morwick {
namespace {

TEST(Waiting, WaitSecondsReturnsOnceMoreThanTheTimeHasPassedAndServesEvents) {
  tooltest::HeadlessCppTool t;
  double start = t.runtime.Seconds();
  int eventsBefore = t.runtime.ProcessEventsCount();
  t.tool.WaitSeconds(0.5);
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
  tooltest::HeadlessCppTool t;
  const std::string path = "C:\\work\\late.$$$";
  t.WriteFile("C:\\work\\placeholder", "");
  if (c.appearsAt == 0) t.WriteFile(path, "x");
  double start = t.runtime.Seconds();
  t.runtime.SetEventHook([&](double now) {
    if (c.appearsAt >= 0 && now - start >= c.appearsAt && !t.FileExists(path)) {
      t.WriteFile(path, "x");
    }
  });
  auto file = t.tool.OpenWithRetries(path, gx::OpenMode::Read, c.limit, c.interval);
  double waited = t.runtime.Seconds() - start;
  EXPECT_EQ(file != nullptr, c.opened);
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
