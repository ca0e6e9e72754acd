// The declaration option: toggled from the menu and stored at once.
#include <gtest/gtest.h>

#include "tool/testing/headless_tool.h"

namespace morwick {
namespace {

const std::vector<std::string> kOption = {caption::kOptions, caption::kDeclareOption};

// Without a file the option starts at 1, so the first click stores 0 and the second 1. The whole
// file is compared: a toggle writes its own key and no other.
TEST(Option, ToggleWritesTheSettingAtOnce) {
  tooltest::HeadlessTool t;
  t.Start();
  ASSERT_EQ(t.tool.Menus().options.Items().size(), 1u);
  const std::string ini = "C:\\Tools\\MORWICK.INI";

  ASSERT_TRUE(t.Click(kOption));
  EXPECT_EQ(t.Item(kOption).Checked(), 0);
  EXPECT_EQ(t.ReadFile(ini), "[MORWICK]\r\nmnuAddDeclareCallAsmProc=0\r\n");

  ASSERT_TRUE(t.Click(kOption));
  EXPECT_EQ(t.Item(kOption).Checked(), 1);
  EXPECT_EQ(t.ReadFile(ini), "[MORWICK]\r\nmnuAddDeclareCallAsmProc=1\r\n");
}

// The stored 2 is not 1, so it counts as unchecked and the click gives 1, not 0.
TEST(Option, NumberOtherThanOneTogglesToChecked) {
  tooltest::HeadlessTool t;
  t.WriteFile("C:\\Tools\\MORWICK.INI", "[MORWICK]\r\nmnuAddDeclareCallAsmProc=2\r\n");
  t.Start();
  ASSERT_TRUE(t.Click(kOption));
  EXPECT_EQ(t.Item(kOption).Checked(), 1);
}

}  // namespace
}  // namespace morwick
