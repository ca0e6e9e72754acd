// A source that another Windows process holds open without sharing: under Windows the save
// before the compile fails, and the tool must say so, compile nothing and leave the file whole.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/wine/harness/wine_session.h"
#include "tests/wine/morwick/morwick_copy.h"

namespace gxmorwick {
namespace {

using gxtest::WineSession;

const char kSource[] =
    "FUNCTION add a b\r\n"
    "    mov eax, a\r\n"
    "    add eax, b\r\n"
    "END FUNCTION\r\n";

std::vector<std::string> Listing(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FaultsUnderWine, HeldSourceIsNeitherSavedNorCompiled) {
  MorwickCopy run("faults");
  ASSERT_EQ(run.PrepareCompile(GX_NASM_WIN32), "");
  const std::string sourceHost = run.SourceHostDir() + "/src.Talvas";
  gxtest::WriteFileBytes(sourceHost, kSource);
  ASSERT_TRUE(run.Start().found);
  ASSERT_EQ(run.Open("src.Talvas", "out.Inc"), "");

  gxui::BackgroundProgram holder;
  holder.Start({WineSession::Get().Win32Bin() + "/holdfile.exe",
                WineSession::WindowsPath(sourceHost), "120"});
  for (int i = 0; i < 300 && holder.Stdout().find("held") == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_NE(holder.Stdout().find("held"), std::string::npos) << holder.Stderr();

  const std::vector<std::string> before = Listing(run.SourceHostDir());
  EXPECT_EQ(run.ClickAndAcknowledge({kCompile}),
            "Cannot Open File " + run.SourceWinDir() + "src.Talvas");
  holder.Kill();

  EXPECT_EQ(gxtest::ReadFileBytes(sourceHost), kSource);
  // Nothing compiled, no temporary file left behind.
  EXPECT_EQ(Listing(run.SourceHostDir()), before);
  run.Close();
}

}  // namespace
}  // namespace gxmorwick
