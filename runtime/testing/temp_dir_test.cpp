#include "runtime/testing/temp_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace gx {
namespace {

TEST(TestTempDir, IsFreshAndGoneAfterwards) {
  std::string path;
  {
    TestTempDir first("gx_temp_test"), second("gx_temp_test");
    path = first.Path();
    EXPECT_NE(first.Path(), second.Path());
    EXPECT_TRUE(std::filesystem::is_empty(path));
    first.Write("a/b.txt", "x\r\n");
    EXPECT_EQ(first.Read("a/b.txt"), "x\r\n");
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

// The temporary folder cannot take a directory: a clear error, never a path that is not one.
TEST(TestTempDir, FailureIsAnErrorNotAPath) {
  TestTempDir parent("gx_temp_test");
  parent.Write("file", "not a folder");
  const char* before = std::getenv("TMPDIR");
  std::string saved = before ? before : "";
  setenv("TMPDIR", (parent / "file").c_str(), 1);
  EXPECT_THROW(MakeFreshTempDir("gx_temp_test"), std::runtime_error);
  if (before) {
    setenv("TMPDIR", saved.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
}

}  // namespace
}  // namespace gx
