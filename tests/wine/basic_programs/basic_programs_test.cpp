// GX BASIC programs under wine, each run two ways with the same expected output: packed by
// gxpack build onto conlaunch.exe, and by gxrun.exe. Native calls into kernel32 and into machine
// code in DefByte arrays, faulty native calls as runtime errors after intact output, exit codes
// through the launcher, damaged program data, the windowed launcher's output window, and the road
// from a Talvas source through talvasc.exe's include to a packed program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/image/program_data.h"
#include "tests/wine/gui/ui_client.h"
#include "tests/wine/harness/wine_session.h"

namespace gxtest {
namespace {

const char kUsage[] =
    "usage: gxrun PROGRAM.gxb [ARGS...]\n"
    "       gxrun --disassemble PROGRAM.gxb\n";

const std::string kPrograms = GX_BASIC_PROGRAMS_DIR;

std::string Bin(const std::string& name) { return WineSession::Get().Win32Bin() + "/" + name; }

RunResult Gxpack(const std::vector<std::string>& args, const std::string& cwd) {
  std::vector<std::string> argv = {GX_GXPACK};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProcess(argv, cwd, {}, 60);
}

// A fresh directory with the runtime library and the launcher of that name.
std::string RunDir(const std::string& tag, const std::string& launcher) {
  std::string dir = MakeTempDir(tag);
  EXPECT_TRUE(CopyFile(Bin("TORVENCC.DLL"), dir + "/TORVENCC.DLL"));
  EXPECT_TRUE(CopyFile(Bin(launcher), dir + "/" + launcher));
  return dir;
}

std::string BaseName(const std::string& file) { return std::filesystem::path(file).stem(); }

// gxpack build FILE (relative to sourceDir, its working directory, so that the file names in
// errors are the ones a user gives) onto a copy of launcher; the .exe's path.
std::string Build(const std::string& sourceDir, const std::string& file,
                  const std::string& launcher) {
  std::string dir = RunDir(BaseName(file), launcher);
  std::string exe = dir + "/" + BaseName(file) + ".exe";
  RunResult pack =
      Gxpack({"build", file, "--launcher", dir + "/" + launcher, "-o", exe}, sourceDir);
  EXPECT_EQ(pack.exitCode, 0) << pack.out << pack.err;
  return exe;
}

RunResult RunPacked(const std::string& sourceDir, const std::string& file,
                    const std::vector<std::string>& args) {
  std::string exe = Build(sourceDir, file, "conlaunch.exe");
  std::vector<std::string> argv = {exe};
  argv.insert(argv.end(), args.begin(), args.end());
  return WineSession::Get().Wine(argv, std::filesystem::path(exe).parent_path(), 60);
}

RunResult RunGxrun(const std::string& sourceDir, const std::string& file,
                   const std::vector<std::string>& args) {
  std::vector<std::string> argv = {Bin("gxrun.exe"), file};
  argv.insert(argv.end(), args.begin(), args.end());
  return WineSession::Get().Wine(argv, sourceDir, 60);
}

struct ProgramCase {
  std::string file;
  std::vector<std::string> args;
  std::string out;
  int exitCode;
  std::string err;
};

void Check(const ProgramCase& c, const RunResult& run, const std::string& how) {
  SCOPED_TRACE(c.file + " " + how);
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.out, c.out);
  EXPECT_EQ(run.err, c.err);
  EXPECT_EQ(run.exitCode, c.exitCode);
}

TEST(BasicPrograms, NativeCallsGiveTheSameOutputPackedAndThroughGxrun) {
  const std::string error = ": runtime error: ";
  const std::vector<ProgramCase> cases = {
      {"pointer_store.gxb", {}, "0 41 42 0\n0 41 -7 -6\n", 0, ""},
      {"string_argument.gxb", {}, "12\n0\n24\n2\nhello, world\n", 0, ""},
      {"unbalanced_stack.gxb",
       {},
       "before 3\n",
       1,
       "unbalanced_stack.gxb:6" + error +
           "BadLength left the stack unbalanced: its declaration does not match the function\n"},
      {"null_read.gxb",
       {},
       "before\n",
       1,
       "null_read.gxb:8" + error + "CallAsmProc faulted (exception code &HC0000005)\n"},
      {"null_write_api.gxb",
       {},
       "before\n",
       1,
       "null_write_api.gxb:6" + error + "CopyMemory faulted (exception code &HC0000005)\n"},
      {"missing_symbol.gxb",
       {},
       "before\n",
       1,
       "missing_symbol.gxb:5" + error +
           "cannot bind NoSuchFunction in kernel32: the library has no such symbol (error 127)\n"},
      {"arguments.gxb", {"a b", "", "c"}, "3\n[a b]\n[]\n[c]\n", 3, ""},
  };
  for (const ProgramCase& c : cases) {
    Check(c, RunPacked(kPrograms, c.file, c.args), "packed");
    Check(c, RunGxrun(kPrograms, c.file, c.args), "gxrun.exe");
  }
}

// kernel32's profile functions keep the settings: NAME.INI beside the .exe (beside the .gxb for
// gxrun.exe), any INI file relative to the current directory, a refused value not written.
TEST(BasicPrograms, SettingsGoThroughKernel32BesideTheProgram) {
  const std::string out = "800|My notes|none\nC:\\Nasm\\nasmw.exe|C:\\|default\n";
  const std::string refused =
      ":9: runtime error: IniWrite: the value holds a line end, so it would not read back\n";
  auto checkFiles = [](const std::string& dir) {
    EXPECT_EQ(ReadFileBytes(dir + "/settings.INI"), "[Window]\r\nWidth=800\r\nTitle=My notes\r\n");
    EXPECT_EQ(ReadFileBytes(dir + "/tool.ini"), "[Paths]\r\nNasm=C:\\Nasm\\nasmw.exe\r\n");
  };
  std::string exe = Build(kPrograms, "settings.gxb", "conlaunch.exe");
  std::string exeDir = std::filesystem::path(exe).parent_path();
  RunResult packed = WineSession::Get().Wine({exe}, exeDir, 60);
  EXPECT_EQ(packed.out, out);
  EXPECT_EQ(packed.err, "settings.gxb" + refused);
  EXPECT_EQ(packed.exitCode, 1);
  checkFiles(exeDir);

  std::string dir = MakeTempDir("settings_gxrun");
  ASSERT_TRUE(CopyFile(kPrograms + "/settings.gxb", dir + "/settings.gxb"));
  RunResult run = RunGxrun(dir, "settings.gxb", {});
  EXPECT_EQ(run.out, out);
  EXPECT_EQ(run.err, "settings.gxb" + refused);
  EXPECT_EQ(run.exitCode, 1);
  checkFiles(dir);
}

TEST(BasicPrograms, GxrunExeReportsCompileErrorsAndUsage) {
  RunResult errors = RunGxrun(kPrograms, "compile_error.gxb", {});
  EXPECT_EQ(errors.exitCode, 2);
  EXPECT_EQ(errors.out, "");
  EXPECT_EQ(errors.err,
            "compile_error.gxb:3: error: nothere is not declared\n"
            "compile_error.gxb:4: error: type mismatch: n is Long, the value is String\n");
  RunResult usage = WineSession::Get().Wine({Bin("gxrun.exe")});
  EXPECT_EQ(usage.exitCode, 2);
  EXPECT_EQ(usage.err, kUsage);
}

// Program data whose payload claims GX BASIC but whose bytecode is not what it should be.
TEST(BasicPrograms, DamagedBytecodeIsRefusedWithAMessage) {
  std::string dir = RunDir("damaged", "conlaunch.exe");
  RunResult compile =
      Gxpack({"compile", "pointer_store.gxb", "-o", dir + "/good.gxdata"}, kPrograms);
  ASSERT_EQ(compile.exitCode, 0) << compile.err;
  std::string good = ReadFileBytes(dir + "/good.gxdata");
  gx::ProgramDataReading reading =
      gx::ReadProgramData(reinterpret_cast<const unsigned char*>(good.data()), good.size());
  ASSERT_TRUE(reading.Ok());
  ASSERT_EQ(reading.program.payload.compare(0, 4, "GXBC"), 0);

  std::string payload = reading.program.payload;
  const std::vector<std::pair<std::string, std::string>> damages = {
      {"cut in half", payload.substr(0, payload.size() / 2)},
      {"magic only", "GXBC"},
      {"noise", "GXBC" + std::string(300, '\x5A')},
      {"last byte lost", payload.substr(0, payload.size() - 1)},
  };
  for (const auto& [what, bytes] : damages) {
    SCOPED_TRACE(what);
    WriteFileBytes(dir + "/bad.gxdata", gx::WriteProgramData({"pointer_store", bytes}));
    RunResult pack =
        Gxpack({"pack", dir + "/conlaunch.exe", dir + "/bad.gxdata", "-o", dir + "/bad.exe"}, dir);
    ASSERT_EQ(pack.exitCode, 0) << pack.err;
    RunResult run = WineSession::Get().Wine({dir + "/bad.exe"}, dir, 60);
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 7);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(
        run.err.rfind("The program \"pointer_store\" cannot start: its bytecode is damaged (", 0),
        0u)
        << run.err;
  }
}

// A windowed program through winlaunch.exe: what its output window and its box show while the
// box waits, and that the window stays after the program until the user closes it.
struct WindowedCase {
  std::string file;
  std::vector<std::string> args;
  std::string shownAtBox;  // the output window's text while the box is up
  std::string boxText;
  std::string shownAtEnd;
  int exitCode;
};

TEST(BasicPrograms, WindowedProgramsShowTheirOutputWindowAndBoxes) {
  std::string lines;
  for (int i = 1; i <= 25; ++i) lines += "line " + std::to_string(i) + "\n";
  const std::vector<WindowedCase> cases = {
      {"windowed.gxb",
       {"a b", "c"},
       "WINDOWED.EXE 2 [a b] [c]\n" + lines + "last",
       "All 25 lines printed",
       "WINDOWED.EXE 2 [a b] [c]\n" + lines + "last",
       0},
      {"windowed_error.gxb",
       {},
       "one\ntwo\n",
       "windowed_error.gxb:5: runtime error: division by zero",
       "one\ntwo\n",
       1},
  };
  for (const WindowedCase& c : cases) {
    SCOPED_TRACE(c.file);
    std::string exe = Build(kPrograms, c.file, "winlaunch.exe");
    gxui::UiClient ui(BaseName(c.file) + " - Output", 30);
    std::vector<std::string> argv = {exe};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    ui.Start(argv, std::filesystem::path(exe).parent_path());
    ASSERT_TRUE(ui.WaitWindow().found) << ui.Program().Stderr();
    gxui::MessageBoxInfo box = ui.WaitMessageBox();
    ASSERT_TRUE(box.found);
    EXPECT_EQ(box.title, BaseName(c.file));
    EXPECT_EQ(box.text, c.boxText);
    gxui::EditorState shown = ui.Editor(false);
    EXPECT_TRUE(shown.readOnly);
    EXPECT_EQ(shown.text, c.shownAtBox);
    EXPECT_FALSE(gxui::SaveScreenshot("basic_" + BaseName(c.file)).empty());
    ASSERT_TRUE(ui.Answer("ok").found);
    EXPECT_TRUE(ui.WaitEditorText(c.shownAtEnd));
    EXPECT_EQ(ui.Program().Wait(1.5), -1) << "the window waits for the user";
    ASSERT_TRUE(ui.Close());
    EXPECT_EQ(ui.Program().Wait(20), c.exitCode);
  }
}

std::string WindowsNasm() {
  const char* fromEnv = std::getenv("GX_NASM_WIN32");
  return fromEnv && *fromEnv ? fromEnv : GX_NASM_WIN32;
}

// The whole road: talvasc.exe with the Windows NASM makes the include of arith.Talvas, a program
// includes it, gxpack build packs it onto conlaunch.exe, and its calls run the assembled code.
TEST(BasicPrograms, TalvasSourceThroughTheIncludeToAPackedProgram) {
  std::string dir = MakeTempDir("road");
  ASSERT_TRUE(CopyFile(std::string(GX_EXAMPLES_DIR) + "/arith.Talvas", dir + "/arith.Talvas"));
  RunResult talvasc = WineSession::Get().Wine(
      {Bin("talvasc.exe"), "-q", "--nasm", WineSession::WindowsPath(WindowsNasm()), "-o",
       "arith.Inc", "arith.Talvas"},
      dir, 120);
  ASSERT_EQ(talvasc.exitCode, 0) << talvasc.out << talvasc.err;
  WriteFileBytes(dir + "/arith_demo.gxb",
                 "' The three procedures of arith.Talvas, called through its include.\n"
                 "$Include \"arith.Inc\"\n"
                 "DefInt cell\n"
                 "Print \"AddTwo (200000, 22) = \"; AddTwo (200000, 22)\n"
                 "Print \"MulAcc (70000, 3, 4, 5) = \"; MulAcc (70000, 3, 4, 5)\n"
                 "StoreSum VarPtr (cell), 100000, 23\n"
                 "Print \"StoreSum (cell, 100000, 23): cell = \"; cell\n");
  const ProgramCase road = {"arith_demo.gxb",
                            {},
                            "AddTwo (200000, 22) = 200022\n"
                            "MulAcc (70000, 3, 4, 5) = 210020\n"
                            "StoreSum (cell, 100000, 23): cell = 100023\n",
                            0,
                            ""};
  Check(road, RunPacked(dir, road.file, {}), "packed");
  Check(road, RunGxrun(dir, road.file, {}), "gxrun.exe");
}

}  // namespace
}  // namespace gxtest
