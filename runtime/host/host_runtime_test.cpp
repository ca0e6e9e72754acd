#include "runtime/host/host_runtime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace gx {
namespace {

// A batch program that asks for the desktop is told so, whatever part it asks for.
TEST(HostRuntime, HasNoDesktopAndSaysSo) {
  HostRuntime runtime;
  FileDialog dialog{"Pick", "", "", "", 1};
  const std::function<void()> asks[] = {
      [&] { runtime.MainWindow(); },
      [&] { runtime.TheEditor(); },
      [&] { runtime.RunOpenDialog(dialog); },
      [&] { runtime.RunSaveDialog(dialog); },
      [&] { runtime.ShowMessage("hello"); },
      [&] { runtime.Confirm("sure?"); },
      [&] { runtime.AskYesNo("sure?", "Title"); },
      [&] { runtime.ClipboardHasText(); },
      [&] { runtime.ReadClipboardText(); },
      [&] { runtime.WriteClipboardText("x"); },
      [&] { runtime.Tone(440, 2); },
  };
  for (const auto& ask : asks) EXPECT_THROW(ask(), NoDesktop);
  EXPECT_THROW(runtime.EndProgram(), ProgramEnded);
}

// Its executable is this test program, named as a Windows path that maps back to it.
TEST(HostRuntime, NamesItsOwnExecutableAsAWindowsPath) {
  HostRuntime runtime;
  const std::string path = runtime.ExecutablePath();
  ASSERT_EQ(path.rfind("Z:\\", 0), 0u) << path;
  EXPECT_EQ(path.find('/'), std::string::npos) << path;
  EXPECT_EQ(runtime.ExecutableName(), "gx_host_tests");
  EXPECT_TRUE(std::filesystem::equivalent(runtime.HostPath(path), "/proc/self/exe")) << path;
}

}  // namespace
}  // namespace gx
