// Runs backendcheck.exe, the Win32 components exercised in their own process, under wine.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/wine/harness/wine_session.h"

namespace {

using gxtest::WineSession;

TEST(Win32Backend, ComponentsBehaveInTheirOwnProcess) {
  std::string dir = gxtest::MakeTempDir("backend");
  ASSERT_TRUE(gxtest::CopyFile(WineSession::Get().Win32Bin() + "/backendcheck.exe",
                               dir + "/backendcheck.exe"));
  gxtest::RunResult run = WineSession::Get().Wine({dir + "/backendcheck.exe"}, dir, 180);
  ASSERT_FALSE(run.timedOut) << run.out;
  std::istringstream lines(run.out);
  std::string line;
  int passed = 0;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("FAIL ", 0) == 0) ADD_FAILURE() << line;
    if (line.rfind("ok ", 0) == 0) ++passed;
  }
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  // Every check printed a line: a crash part-way shows as missing ones.
  EXPECT_NE(run.out.find("failures 0"), std::string::npos) << run.out;
  EXPECT_GT(passed, 40) << run.out;
}

}  // namespace
