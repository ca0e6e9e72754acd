// What a program has loaded when it runs: a packed console program and gxrun.exe load no library
// of the desktop until they use one, and load it when they do; a library bound on first use that
// cannot be bound stops the program with a message naming it, not with a crash.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/wine/gui/ui_client.h"
#include "tests/wine/harness/wine_session.h"

namespace gxtest {
namespace {

const std::string kPrograms = GX_STARTUP_PROGRAMS_DIR;
const std::string kModulesProgram = "loaded_modules.gxb";

std::string Bin(const std::string& name) { return WineSession::Get().Win32Bin() + "/" + name; }

// A fresh directory holding loaded_modules.exe (the program packed onto conlaunch.exe) and the
// runtime library.
std::string PackedModulesProgram() {
  std::string dir = MakeTempDir("modules");
  EXPECT_TRUE(CopyFile(Bin("TORVENCC.DLL"), dir + "/TORVENCC.DLL"));
  RunResult pack = RunProcess({GX_GXPACK, "build", kModulesProgram, "--launcher",
                               Bin("conlaunch.exe"), "-o", dir + "/loaded_modules.exe"},
                              kPrograms, {}, 60);
  EXPECT_EQ(pack.exitCode, 0) << pack.out << pack.err;
  return dir;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Every module the listing names that is not one of the allowed.
std::vector<std::string> Unexpected(const std::vector<std::string>& modules,
                                    const std::set<std::string>& allowed) {
  std::vector<std::string> unexpected;
  for (const std::string& module : modules) {
    if (!allowed.count(module)) unexpected.push_back(module);
  }
  return unexpected;
}

bool Holds(const std::vector<std::string>& modules, const std::string& name) {
  for (const std::string& module : modules) {
    if (module == name) return true;
  }
  return false;
}

// What a console process needs: wine's system core and the C runtime.
const std::set<std::string> kConsoleCore = {"ntdll.dll", "kernel32.dll", "kernelbase.dll",
                                            "msvcrt.dll"};

std::set<std::string> With(std::set<std::string> names, const std::vector<std::string>& more) {
  names.insert(more.begin(), more.end());
  return names;
}

TEST(Startup, ConsoleProgramsLoadNoLibraryOfTheDesktopUntilTheyUseOne) {
  std::string dir = PackedModulesProgram();
  RunResult packed = WineSession::Get().Wine({dir + "/loaded_modules.exe"}, dir, 60);
  ASSERT_EQ(packed.exitCode, 0) << packed.out << packed.err;
  std::vector<std::string> modules = Lines(packed.out);
  // The listing works: the process's own modules are in it.
  EXPECT_TRUE(Holds(modules, "loaded_modules.exe")) << packed.out;
  EXPECT_TRUE(Holds(modules, "torvencc.dll")) << packed.out;
  EXPECT_EQ(Unexpected(modules, With(kConsoleCore, {"loaded_modules.exe", "torvencc.dll"})),
            std::vector<std::string>{})
      << packed.out;

  RunResult gxrun = WineSession::Get().Wine({Bin("gxrun.exe"), kModulesProgram}, kPrograms, 60);
  ASSERT_EQ(gxrun.exitCode, 0) << gxrun.out << gxrun.err;
  modules = Lines(gxrun.out);
  EXPECT_TRUE(Holds(modules, "gxrun.exe")) << gxrun.out;
  EXPECT_EQ(Unexpected(modules, With(kConsoleCore, {"gxrun.exe"})), std::vector<std::string>{})
      << gxrun.out;
}

// The same program after a message box: the runtime bound USER32 on the box's first call.
TEST(Startup, AConsoleProgramThatShowsABoxLoadsUser32ForIt) {
  std::string dir = PackedModulesProgram();
  gxui::UiClient ui("loaded_modules", 30);
  ui.Start({dir + "/loaded_modules.exe", "box"}, dir);
  gxui::MessageBoxInfo box = ui.WaitMessageBox();
  ASSERT_TRUE(box.found) << ui.Program().Stderr();
  EXPECT_EQ(box.text, "loaded");
  ASSERT_TRUE(ui.Answer("ok").found);
  ASSERT_EQ(ui.Program().Wait(30), 0) << ui.Program().Stderr();
  std::vector<std::string> modules = Lines(ui.Program().Stdout());
  EXPECT_TRUE(Holds(modules, "user32.dll")) << ui.Program().Stdout();
}

struct UnboundCase {
  std::string what;
  std::string message;
};

TEST(Startup, ALibraryThatCannotBeBoundStopsTheProgramNamingIt) {
  const std::vector<UnboundCase> cases = {
      {"library", "The program stopped: GXABSENT.DLL cannot be loaded (error 126).\n"},
      {"function",
       "The program stopped: VERSION.dll has no function GxNoSuchFunction (error 127).\n"},
  };
  for (const UnboundCase& c : cases) {
    SCOPED_TRACE(c.what);
    RunResult run = WineSession::Get().Wine({Bin("delayprobe.exe"), c.what}, "", 60);
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.out, "before\n");
    EXPECT_EQ(run.err, c.message);
    EXPECT_EQ(run.exitCode, 9);
  }
  RunResult bound = WineSession::Get().Wine({Bin("delayprobe.exe")}, "", 60);
  EXPECT_EQ(bound.out, "before\nafter\n");
  EXPECT_EQ(bound.exitCode, 0);
}

}  // namespace
}  // namespace gxtest
