// Starts morwick.exe and TORVENCC.DLL under wine through smokehelper.exe.
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "tests/wine/harness/wine_session.h"

namespace {

using gxtest::WineSession;

const char kCaption[] = "frmmorwick  V2.1.12";
const char kStartText[] =
    "\n In MENU FILE, LOAD A Talvas FILE or CREATE A NEW Talvas FIRST\n\n Then this windows will "
    "be write enabled";

std::string Bin(const std::string& name) { return WineSession::Get().Win32Bin() + "/" + name; }

// A directory holding the runtime, the helper and, when given, an executable under a name.
std::string MakeRunDir(const std::string& tag) {
  std::string dir = gxtest::MakeTempDir(tag);
  for (const char* file : {"TORVENCC.DLL", "smokehelper.exe", "winlaunch.exe", "conlaunch.exe"}) {
    EXPECT_TRUE(gxtest::CopyFile(Bin(file), dir + "/" + file)) << file;
  }
  EXPECT_TRUE(gxtest::CopyFile(Bin("morwick.exe"), dir + "/morwick.exe"));
  return dir;
}

gxtest::RunResult Gxpack(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {GX_GXPACK};
  argv.insert(argv.end(), args.begin(), args.end());
  return gxtest::RunProcess(argv, "", {}, 30);
}

gxtest::RunResult Helper(const std::string& dir, const std::vector<std::string>& args) {
  std::vector<std::string> argv = {dir + "/smokehelper.exe"};
  argv.insert(argv.end(), args.begin(), args.end());
  gxtest::RunResult result = WineSession::Get().Wine(argv, dir, 180);
  EXPECT_FALSE(result.timedOut) << result.out;
  return result;
}

std::string Unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      char next = text[++i];
      out.push_back(next == 'n' ? '\n' : next == 'r' ? '\r' : next);
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

std::string ToLf(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out.push_back(text[i] == '\r' ? '\n' : text[i]);
  }
  return out;
}

// The report line that starts with prefix, without the prefix.
std::string Field(const std::string& report, const std::string& prefix) {
  std::istringstream lines(report);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.compare(0, prefix.size(), prefix) == 0) return line.substr(prefix.size());
  }
  return "<no " + prefix + ">";
}

std::vector<std::string> IniLines(const std::string& path) {
  std::istringstream lines(gxtest::ReadFileBytes(path));
  std::vector<std::string> out;
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) out.push_back(line);
  }
  return out;
}

TEST(RuntimeSmoke, WindowOpensWithItsSettingsAndCloseWritesThem) {
  struct Case {
    const char* what;
    std::string storedIni;  // empty: first start, no file
    std::string bounds;
  } cases[] = {
      {"first start", "", "200 200 1000 700"},
      {"stored geometry",
       "[MORWICK]\r\nformWidth=640\r\nformHeight=480\r\nformTop=130\r\nformLeft=120\r\n"
       "mnuAddDeclareCallAsmProc=0\r\n",
       "120 130 640 480"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string dir = MakeRunDir("window");
    if (!c.storedIni.empty()) gxtest::WriteFileBytes(dir + "/MORWICK.INI", c.storedIni);
    gxtest::RunResult run = Helper(dir, {"window", "morwick.exe", kCaption});
    EXPECT_EQ(Field(run.out, "window "), c.bounds + " visible=1") << run.out << run.err;
    std::string editor = Field(run.out, "editor ");
    for (char& ch : editor) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(editor, "CLASS=RICHEDIT50W FILLS=1 READONLY=1");
    EXPECT_EQ(ToLf(Unescape(Field(run.out, "text="))), kStartText);
    EXPECT_EQ(Field(run.out, "exit "), "0");

    std::string w = c.storedIni.empty() ? "1000" : "640", h = c.storedIni.empty() ? "700" : "480";
    std::string t = c.storedIni.empty() ? "200" : "130", l = c.storedIni.empty() ? "200" : "120";
    std::vector<std::string> expected = {
        "[MORWICK]",
        "formWidth=" + w,
        "formHeight=" + h,
        "formTop=" + t,
        "formLeft=" + l,
        std::string("mnuAddDeclareCallAsmProc=") + (c.storedIni.empty() ? "1" : "0"),
        "nasmwPathFile=C:\\Nasm\\nasmw.exe",
        "incDir=C:\\",
        "talvasDir=C:\\"};
    std::vector<std::string> lines = IniLines(dir + "/MORWICK.INI");
    if (!c.storedIni.empty()) {
      // Keys already in the file keep their place; the new ones follow in the order written.
      expected = {"[MORWICK]",   "formWidth=640", "formHeight=480",
                  "formTop=130", "formLeft=120",  "mnuAddDeclareCallAsmProc=0",
                  expected[6],   expected[7],     expected[8]};
    }
    EXPECT_EQ(lines, expected);
  }
}

// Program data that the runtime must refuse, each with the box text it shows.
struct BadData {
  const char* what;
  std::string data;
  std::string boxText;
  int result;
};

std::vector<BadData> BadDataCases(const std::string& dir) {
  EXPECT_EQ(Gxpack({"image", "morwick", "-o", dir + "/good.data"}).exitCode, 0);
  // Program data of another kind: a payload that is not GX BASIC bytecode, one whose mark is
  // short by a byte, and none at all under the tool's name, which the library no longer holds.
  gxtest::WriteFileBytes(dir + "/other.payload", "MZ\x90 machine code of some kind");
  EXPECT_EQ(Gxpack({"image", "other", dir + "/other.payload", "-o", dir + "/other.data"}).exitCode,
            0);
  gxtest::WriteFileBytes(dir + "/short.payload", "GXB");
  EXPECT_EQ(Gxpack({"image", "short", dir + "/short.payload", "-o", dir + "/short.data"}).exitCode,
            0);
  std::string badCrc = gxtest::ReadFileBytes(dir + "/good.data");
  badCrc.back() = static_cast<char>(badCrc.back() ^ 0x55);
  auto notBasic = [](const std::string& name) {
    return "The program cannot start: \"" + name +
           "\" is not a GX BASIC program (TORVENCC.DLL runs only GX BASIC program data).";
  };
  return {
      {"garbage", "this is not program data at all",
       "The program cannot start: its image is damaged (program data does not start with GXPR).",
       4},
      {"checksum", badCrc,
       "The program cannot start: its image is damaged (program data checksum does not match).", 4},
      {"another kind", gxtest::ReadFileBytes(dir + "/other.data"), notBasic("other"), 5},
      {"mark cut short", gxtest::ReadFileBytes(dir + "/short.data"), notBasic("short"), 5},
      {"the tool's name, no bytecode", gxtest::ReadFileBytes(dir + "/good.data"),
       notBasic("morwick"), 5},
  };
}

TEST(RuntimeSmoke, BadImagesAreRefusedWithAMessageAndANonzeroResult) {
  std::string dir = MakeRunDir("bad");
  for (const BadData& c : BadDataCases(dir)) {
    SCOPED_TRACE(c.what);
    gxtest::WriteFileBytes(dir + "/bad.data", c.data);
    // Through the entry point directly, to see its result: the helper is a console program, so
    // the text goes to its standard error and no box shows.
    gxtest::RunResult entry = Helper(dir, {"entry", "TORVENCC.DLL", "bad.data"});
    EXPECT_NE(entry.err.find(c.boxText), std::string::npos) << entry.err;
    EXPECT_EQ(Field(entry.out, "box "), "<no box >") << entry.out;
    EXPECT_EQ(Field(entry.out, "result "), std::to_string(c.result));

    // A packed console launcher, run as from a terminal without a desktop: standard error only.
    ASSERT_EQ(
        Gxpack({"pack", dir + "/conlaunch.exe", dir + "/bad.data", "-o", dir + "/bad_con.exe"})
            .exitCode,
        0);
    gxtest::RunResult console = WineSession::Get().Wine({dir + "/bad_con.exe"}, dir, 60);
    EXPECT_FALSE(console.timedOut) << "a box waits for an answer";
    EXPECT_NE(console.err.find(c.boxText), std::string::npos) << console.err;
    EXPECT_EQ(console.exitCode, c.result);

    // Through a packed launcher: the box shows, the launcher then ends with the same result.
    ASSERT_EQ(Gxpack({"pack", dir + "/winlaunch.exe", dir + "/bad.data", "-o", dir + "/bad.exe"})
                  .exitCode,
              0);
    gxtest::RunResult packed = Helper(dir, {"box", "bad.exe"});
    EXPECT_EQ(Field(packed.out, "box caption=TORVENCC.DLL text="), c.boxText) << packed.out;
    EXPECT_EQ(Field(packed.out, "exit "), std::to_string(c.result));
  }
}

}  // namespace
