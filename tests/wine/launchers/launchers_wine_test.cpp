// Both launchers under wine with the probe TORVENCC.DLL: real command lines go in through
// gx_start.exe, which passes them to CreateProcessA byte for byte; the probe's report says what
// GX_ExecuteMemory received.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "launch/testing/splitting_cases.h"
#include "tests/wine/harness/wine_session.h"

namespace {

using gxtest::ReadFileBytes;
using gxtest::RunResult;
using gxtest::WineSession;
using gxtest::WriteFileBytes;
namespace fs = std::filesystem;

std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  // Going through unsigned char keeps bytes from 0x80 up from becoming negative indexes; 0xE9
  // gives "e9".
  for (unsigned char c : bytes) {
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out;
}

// The 32-bit FNV-1a hash. It relies on unsigned arithmetic wrapping at 2^32.
unsigned Fnv1a(const std::string& bytes) {
  unsigned hash = 2166136261u;
  for (unsigned char c : bytes) hash = (hash ^ c) * 16777619u;
  return hash;
}

// The same size gives the same bytes on each run, so a failure can be repeated. The top byte of
// the state is used because the low bits of such a generator repeat after short periods.
std::string ProgramData(std::size_t size) {
  std::string data(size, 0);
  unsigned state = 12345;
  for (char& c : data) {
    state = state * 1103515245u + 12345u;
    c = static_cast<char>(state >> 24);
  }
  return data;
}

// The four bytes of n, lowest first: 26117 is 0x6605 and becomes 05 66 00 00.
std::string Trailer(unsigned n) {
  std::string t;
  for (int k = 0; k < 4; ++k) t.push_back(static_cast<char>((n >> (8 * k)) & 0xFF));
  return t;
}

// Splits each line at its first '=', so a value may hold more of them. Lines without one are
// skipped, a repeated name keeps its last value, and the final line needs no newline.
std::map<std::string, std::string> ParseReport(const std::string& text) {
  std::map<std::string, std::string> fields;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    std::size_t eq = line.find('=');
    if (eq != std::string::npos) fields[line.substr(0, eq)] = line.substr(eq + 1);
    at = end + 1;
  }
  return fields;
}

struct Started {
  int exitCode = -1;
  std::string err;  // what the child wrote to its standard error stream
  // True when the report file exists after the run. When false, report is empty and its lookups
  // with at would throw.
  bool called = false;
  std::map<std::string, std::string> report;
};

// Tests call Prepare to lay out a directory with a packed launcher, Start to run a command line,
// and then compare the report using ExpectBlock and Argv.
class LaunchersTest : public ::testing::Test {
 protected:
  static std::string ProbeDir() { return WineSession::Get().Win32Bin() + "/launcher_tests"; }

  // A directory with a blank in its name holding a packed launcher and, unless told otherwise,
  // the probe runtime. Returns the packed file's host path.
  std::string Prepare(const std::string& launcher, const std::string& packedName,
                      const std::string& data, const std::string& runtimeDll = "probe") {
    // Each call gets a directory of its own, so the runtime library of one case cannot be picked
    // up by another. The blank makes the quoting of the program name matter.
    std::string dir = gxtest::MakeTempDir("launch") + "/dir with blank";
    fs::create_directories(dir);
    std::string dataPath = dir + "/data.bin";
    WriteFileBytes(dataPath, data);
    std::string packed = dir + "/" + packedName;
    RunResult pack =
        gxtest::RunProcess({GXPACK_PATH, "pack", WineSession::Get().Win32Bin() + "/" + launcher,
                            dataPath, "-o", packed},
                           "", {}, 30);
    // The fatal ASSERT form needs a function returning void, so a failed pack is recorded here and
    // the test goes on.
    EXPECT_EQ(pack.exitCode, 0) << pack.err;
    // With the data file gone, the launcher has to take the program from its own file.
    fs::remove(dataPath);
    // Other values, such as "none", leave the directory without the library.
    if (runtimeDll == "probe") {
      gxtest::CopyFile(ProbeDir() + "/TORVENCC.DLL", dir + "/TORVENCC.DLL");
    } else if (runtimeDll == "no_entry") {
      gxtest::CopyFile(ProbeDir() + "/no_entry/TORVENCC.DLL", dir + "/TORVENCC.DLL");
    }
    return packed;
  }

  // Starts commandLine exactly, from cwd.
  Started Start(const std::string& commandLine, const std::string& cwd, bool windowed,
                const std::vector<std::string>& extraEnv = {}) {
    std::string work = gxtest::MakeTempDir("start");
    WriteFileBytes(work + "/cmd.txt", commandLine);
    // The probe learns the report's path from the environment, which passes from wine through
    // gx_start to the launcher. Each start has a new directory, so an old report cannot be
    // mistaken for this run's.
    std::string report = work + "/report.txt";
    std::vector<std::string> env = {"GX_PROBE_REPORT=" + WineSession::WindowsPath(report),
                                    std::string("GX_PROBE_TAIL=") + (windowed ? "1" : "0")};
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    RunResult run = WineSession::Get().Wine(
        {ProbeDir() + "/gx_start.exe", WineSession::WindowsPath(work + "/cmd.txt"),
         WineSession::WindowsPath(work + "/err.txt")},
        cwd, 60, env);
    EXPECT_FALSE(run.timedOut) << commandLine;
    // Errors of gx_start itself arrive on this stream with its name in front, while the launcher's
    // standard error goes to err.txt. This separates a broken start from a launcher that refused.
    EXPECT_EQ(run.err.find("gx_start:"), std::string::npos) << run.err;
    Started started;
    started.exitCode = run.exitCode;
    started.err = ReadFileBytes(work + "/err.txt");
    started.called = fs::exists(report);
    if (started.called) started.report = ParseReport(ReadFileBytes(report));
    return started;
  }

  static std::string Quoted(const std::string& hostPath) {
    return "\"" + WineSession::WindowsPath(hostPath) + "\"";
  }

  // The block must be the program data with its trailer, exactly.
  static void ExpectBlock(const Started& s, const std::string& data, bool windowed,
                          const std::string& what) {
    // The trailer counts the data without itself: 5000 bytes of data make a block of 5004 with
    // 5000 in its last four bytes.
    std::string block = data + Trailer(static_cast<unsigned>(data.size()));
    // A fatal failure leaves this function but not the calling test, which is why callers check
    // called again before they use Argv.
    ASSERT_TRUE(s.called) << what << " exit " << s.exitCode << " err " << s.err;
    EXPECT_EQ(s.report.at("size"), std::to_string(block.size())) << what;
    char hash[16];
    std::snprintf(hash, sizeof hash, "%08x", Fnv1a(block));
    EXPECT_EQ(s.report.at("hash"), hash) << what;
    // A block shorter than 16 bytes is compared whole, so first and last are then the same. The
    // edges show where a mismatch lies, which the hash cannot.
    std::size_t edge = std::min<std::size_t>(16, block.size());
    EXPECT_EQ(s.report.at("first"), Hex(block.substr(0, edge))) << what;
    EXPECT_EQ(s.report.at("last"), Hex(block.substr(block.size() - edge))) << what;
    // Start sets GX_PROBE_TAIL to 1 for windowed runs, so the tail is compared in those alone.
    if (windowed) {
      EXPECT_EQ(s.report.at("tail"), "zero") << what;
    }
  }

  // Arguments are reported in hex, so newlines and high bytes survive the line format: "6120"
  // decodes to "a" and a blank. Call it only when called is true, since a missing field throws.
  static std::vector<std::string> Argv(const Started& s) {
    std::vector<std::string> argv;
    int argc = std::stoi(s.report.at("argc"));
    for (int i = 0; i < argc; ++i) {
      std::string hex = s.report.at("argv" + std::to_string(i));
      std::string bytes;
      for (std::size_t k = 0; k + 1 < hex.size(); k += 2) {
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(k, 2), nullptr, 16)));
      }
      argv.push_back(bytes);
    }
    return argv;
  }
};

// The text that follows the program name on the command line, and the argument vector the probe
// should report for it.
struct LineCase {
  std::string afterName;
  std::vector<std::string> arguments;
};

// Joins a1, a2 and so on with single blanks; 3 gives "a1 a2 a3". The count must be at least 1,
// because substr(1) throws on an empty string.
std::string ManyArguments(int count) {
  std::string line;
  for (int i = 1; i <= count; ++i) line += " a" + std::to_string(i);
  return line.substr(1);
}

// The same words as ManyArguments, one to an element, for use as the expected vector.
std::vector<std::string> ManyArgumentList(int count) {
  std::vector<std::string> list;
  for (int i = 1; i <= count; ++i) list.push_back("a" + std::to_string(i));
  return list;
}

// The expected vectors hold the arguments without the program name, unlike those of the console
// launcher.
TEST_F(LaunchersTest, WindowedLauncherCommandLines) {
  std::string data = ProgramData(26117);
  std::string packed = Prepare("winlaunch.exe", "packed.exe", data);
  std::string dir = fs::path(packed).parent_path().string();
  std::string longToken(3000, 'x');
  std::vector<LineCase> cases;
  for (const gxlaunch::testing::SplittingCase& c : gxlaunch::testing::SplittingCases()) {
    cases.push_back({c.afterName, c.tokens});
  }
  // Adds an empty line, bytes above 0x7F and two limits to the shared cases. Of 230 words the
  // first 199 are expected, and a 3000-byte word is expected cut to 2047 bytes with the next word
  // still whole.
  cases.insert(cases.end(), {
                                {"", {}},
                                {"\x87x \xE9\xFF", {"\x87x", "\xE9\xFF"}},
                                {ManyArguments(230), ManyArgumentList(199)},
                                {longToken + " next", {std::string(2047, 'x'), "next"}},
                            });
  for (const LineCase& c : cases) {
    std::string line = Quoted(packed) + " " + c.afterName;
    Started s = Start(line, "", true);
    std::string what = "line after name: " + c.afterName.substr(0, 60);
    EXPECT_EQ(s.exitCode, 0) << what;
    EXPECT_EQ(s.err, "") << what;
    ExpectBlock(s, data, true, what);
    // ExpectBlock has already recorded the failure, and the lookups below would throw on an empty
    // report.
    if (!s.called) continue;
    EXPECT_EQ(Argv(s), c.arguments) << what;
    // The end marker is compared for shorter vectors; the case that fills all 199 places is left
    // out.
    if (c.arguments.size() < 199) {
      EXPECT_EQ(s.report.at("end"), "null") << what;
    }
  }

  // Found through the module name: from another directory, and by a name without extension.
  Started fromElsewhere = Start(Quoted(packed) + " x", gxtest::MakeTempDir("elsewhere"), true);
  ExpectBlock(fromElsewhere, data, true, "from another directory");
  // dir is the current directory here, which lets CreateProcessA find packed.exe from the bare
  // name.
  Started byShortName = Start("packed x y", dir, true);
  EXPECT_EQ(byShortName.exitCode, 0);
  ExpectBlock(byShortName, data, true, "by a name without extension");
  if (byShortName.called) {
    EXPECT_EQ(Argv(byShortName), (std::vector<std::string>{"x", "y"}));
  }
}

// Expects neither limit of the windowed launcher: all 230 words and the full 3000-byte token must
// arrive.
TEST_F(LaunchersTest, ConsoleLauncherCommandLines) {
  std::string data = ProgramData(5000);
  std::string packed = Prepare("conlaunch.exe", "conpacked.exe", data);
  std::string dir = fs::path(packed).parent_path().string();
  std::string name = WineSession::WindowsPath(packed);
  std::string longToken(3000, 'y');
  std::vector<std::string> many = ManyArgumentList(230);
  // This vector includes the program name as element 0, so it goes in front of the 230 words.
  many.insert(many.begin(), name);
  // The C runtime splits these; the launcher passes its vector on unchanged.
  const LineCase cases[] = {
      {"", {name}},
      {"a \"b c\" \"\" d\te", {name, "a", "b c", "", "d", "e"}},
      {"\x87x \xE9\xFF", {name, "\x87x", "\xE9\xFF"}},
      {ManyArguments(230), many},
      {longToken, {name, longToken}},
  };
  for (const LineCase& c : cases) {
    Started s = Start("\"" + name + "\" " + c.afterName, "", false);
    std::string what = "line after name: " + c.afterName.substr(0, 60);
    EXPECT_EQ(s.exitCode, 0) << what;
    EXPECT_EQ(s.err, "") << what;
    ExpectBlock(s, data, false, what);
    if (s.called) {
      EXPECT_EQ(Argv(s), c.arguments) << what;
    }
  }

  Started fromElsewhere = Start("\"" + name + "\" x", gxtest::MakeTempDir("elsewhere"), false);
  ExpectBlock(fromElsewhere, data, false, "from another directory");
  // "conpacked" names no file; the module's own name does.
  Started byShortName = Start("conpacked x", dir, false);
  EXPECT_EQ(byShortName.exitCode, 0);
  ExpectBlock(byShortName, data, false, "by a name without extension");
  if (byShortName.called) {
    // Element 0 is the name as typed on the command line, not the full path of the module.
    EXPECT_EQ(Argv(byShortName), (std::vector<std::string>{"conpacked", "x"}));
  }
}

// The block is then four zero bytes, the trailer for length 0. Both launchers must accept it and
// still call the entry point.
TEST_F(LaunchersTest, EmptyProgramDataIsJustTheTrailer) {
  for (bool windowed : {true, false}) {
    std::string packed = Prepare(windowed ? "winlaunch.exe" : "conlaunch.exe", "p.exe", "");
    Started s = Start(Quoted(packed), "", windowed);
    EXPECT_EQ(s.exitCode, 0);
    ExpectBlock(s, "", windowed, windowed ? "windowed" : "console");
  }
}

TEST_F(LaunchersTest, WindowedLauncherFailures) {
  std::string data = ProgramData(300);
  // The last two cases differ in arithmetic. 0x7FFFFFF0 plus 4 is simply far beyond the file,
  // while 0xFFFFFFFF plus 4 wraps to 3 in 32 bits and would look small to a check that adds first.
  struct Case {
    const char* what;
    std::string runtime;
    std::string trailerOverride;  // replaces the packed trailer when set
    int exitCode;
    std::string errPrefix;
  } cases[] = {
      {"runtime missing", "none", "", 2, "Can't load TORVENCC.DLL\r\n"},
      {"no entry point", "no_entry", "", 2, "TORVENCC.DLL has no entry point GX_ExecuteMemory\r\n"},
      {"N + 4 beyond the file", "probe", Trailer(0x7FFFFFF0u), 3, "No program image in "},
      {"N near 4 GiB", "probe", Trailer(0xFFFFFFFFu), 3, "No program image in "},
  };
  for (const Case& c : cases) {
    std::string packed = Prepare("winlaunch.exe", "broken.exe", data, c.runtime);
    if (!c.trailerOverride.empty()) {
      std::string bytes = ReadFileBytes(packed);
      // The trailer is the last four bytes of the packed file, so swapping them changes the
      // claimed length and leaves the file size alone.
      WriteFileBytes(packed, bytes.substr(0, bytes.size() - 4) + c.trailerOverride);
    }
    Started s = Start(Quoted(packed) + " a", "", true);
    EXPECT_EQ(s.exitCode, c.exitCode) << c.what;
    EXPECT_FALSE(s.called) << c.what;
    std::string expected = c.errPrefix;
    // This message ends with the module's own path, which is known only after packing and so
    // cannot stand in the table.
    if (c.exitCode == 3) expected += WineSession::WindowsPath(packed) + "\r\n";
    EXPECT_EQ(s.err, expected) << c.what;
  }
}

// Started straight from wine, the GUI launcher's standard error reaches the Unix one. It is a
// text stream, so the line ends in CR LF.
TEST_F(LaunchersTest, WindowedLauncherStderrReachesTheHost) {
  std::string packed = Prepare("winlaunch.exe", "nodll.exe", "abc", "none");
  // Calls wine without gx_start, which would send the standard error stream to a file.
  RunResult run = WineSession::Get().Wine({packed}, "", 60);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err, "Can't load TORVENCC.DLL\r\n");
}

TEST_F(LaunchersTest, ConsoleLauncherFailures) {
  std::string data = ProgramData(300);
  // A broken image is refused before the entry point is called.
  std::string packed = Prepare("conlaunch.exe", "broken.exe", data);
  std::string bytes = ReadFileBytes(packed);
  // Claims a length far beyond the 300 bytes packed, while the probe library is present, so the
  // refusal comes from the image check.
  WriteFileBytes(packed, bytes.substr(0, bytes.size() - 4) + Trailer(0x7FFFFFF0u));
  std::string name = WineSession::WindowsPath(packed);
  Started broken = Start("\"" + name + "\" a", "", false);
  EXPECT_EQ(broken.exitCode, 3);
  EXPECT_FALSE(broken.called);
  EXPECT_EQ(broken.err, "No program image in " + name + "\r\n");

  // Bound at load time: without the library or its entry point the program never starts. With
  // a display wine would wait on its loader error box, so these run without one.
  for (const char* runtime : {"none", "no_entry"}) {
    std::string p = Prepare("conlaunch.exe", "c.exe", data, runtime);
    // The empty DISPLAY comes after the session's own entry and replaces it for this run.
    Started s = Start(Quoted(p), "", false, {"DISPLAY="});
    // The code comes from the loader and not from the launcher, so the test asks just that it is
    // not zero.
    EXPECT_NE(s.exitCode, 0) << runtime;
    EXPECT_FALSE(s.called) << runtime;
  }
}

}  // namespace
