// Settings on the real file system through the Linux gxrun's platform: NAME.INI beside the
// program, any INI file relative to the current directory, and a refused entry that leaves the
// file as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "basic/gxrun/gxrun_front.h"
#include "basic/posix/posix_platform.h"
#include "runtime/testing/temp_dir.h"

namespace gxbasic {
namespace {

// The program's output kept for the test instead of going to the terminal.
class CapturingPlatform : public PosixPlatform {
 public:
  void Print(std::string_view bytes) override { output.append(bytes); }
  void ReportRuntimeError(const std::string& line) override { errors += line + "\n"; }
  std::string output, errors;
};

const char kSettingsProgram[] =
    "SaveSetting \"Window\", \"Width\", \"640\"\n"
    "SaveSetting \"Window\", \"Title\", \"My notes\"\n"
    "SaveSetting \"window\", \"WIDTH\", \"800\"\n"
    "IniWrite \"tool.ini\", \"Paths\", \"Nasm\", \"C:\\Nasm\\nasmw.exe\"\n"
    "Print GetSetting$(\"WINDOW\", \"width\"); \"|\"; GetSetting$(\"Window\", \"Title\"); \"|\"; "
    "GetSetting$(\"Window\", \"Gone\", \"none  \")\n"
    "Print IniRead$(\"tool.ini\", \"paths\", \"NASM\"); \"|\"; "
    "IniRead$(\"tool.ini\", \"Paths\", \"Nasm\", \"\", 4); \"|\"; "
    "IniRead$(\"missing.ini\", \"a\", \"b\", \"default\")\n"
    "IniWrite \"tool.ini\", \"Paths\", \"Bad\", \"two\" & Chr$(13) & Chr$(10) & \"lines\"\n";

// Binary mode keeps each CR LF visible to the comparison. A file that cannot be opened reads as an
// empty string.
std::string Contents(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

TEST(SettingsFiles, LiveBesideTheProgramAndInTheCurrentDirectory) {
  gx::TestTempDir dir("gx_settings");
  dir.Write("prog/settings.gxb", kSettingsProgram);
  dir.Write("work/.keep", "");
  char before[4096];
  ASSERT_NE(getcwd(before, sizeof before), nullptr);
  // The program lies in prog and the current directory is work, so a settings file written to the
  // wrong one of the two would be noticed.
  ASSERT_EQ(chdir((dir / "work").c_str()), 0);
  CapturingPlatform platform;
  std::string program = dir / "prog/settings.gxb";
  platform.SetProgramFile(program);
  FileSourceReader reader;
  std::ostringstream compileErrors;
  int code = RunGxrun({program}, platform, reader, compileErrors);
  // The directory belongs to the whole process, so it goes back before the expectations and later
  // tests start where this one did.
  ASSERT_EQ(chdir(before), 0);
  EXPECT_EQ(compileErrors.str(), "");
  EXPECT_EQ(code, 1);
  EXPECT_EQ(platform.output, "800|My notes|none\nC:\\Nasm\\nasmw.exe|C:\\|default\n");
  EXPECT_EQ(platform.errors, program +
                                 ":7: runtime error: IniWrite: the value holds a line end, so it "
                                 "would not read back\n");
  EXPECT_EQ(Contents(dir / "prog/settings.INI"), "[Window]\r\nWidth=800\r\nTitle=My notes\r\n");
  // Nasm is still the one entry, so the refused Bad left nothing behind.
  EXPECT_EQ(Contents(dir / "work/tool.ini"), "[Paths]\r\nNasm=C:\\Nasm\\nasmw.exe\r\n");
}

TEST(SettingsFiles, AFileThatCannotBeWrittenIsAnAccessError) {
  gx::TestTempDir dir("gx_settings");
  // Resume Next carries on past the failed write, so the last line can print the error's number
  // and text and the run ends with code 0.
  dir.Write("p.gxb", "On Error Resume Next\nIniWrite \"" + (dir / "no/such/folder/x.ini") +
                         "\", \"a\", \"b\", \"c\"\nPrint Err; \" \"; Error$\n");
  CapturingPlatform platform;
  platform.SetProgramFile(dir / "p.gxb");
  FileSourceReader reader;
  std::ostringstream compileErrors;
  EXPECT_EQ(RunGxrun({dir / "p.gxb"}, platform, reader, compileErrors), 0);
  EXPECT_EQ(platform.output, "75 IniWrite cannot write " + (dir / "no/such/folder/x.ini") + "\n");
}

}  // namespace
}  // namespace gxbasic
