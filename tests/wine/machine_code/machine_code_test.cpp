// Under wine: coderun.exe runs DefByte arrays through CallWindowProcA as the include's wrapper
// does, and the Windows nasm.exe assembles the generated source shape to the Linux nasm's bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/wine/harness/wine_session.h"
#include "tests/wine/machine_code/include_fixture.h"

namespace gxtest {
namespace {

// The environment variable overrides the path compiled in through the macro of the same name; an
// empty variable counts as unset.
std::string WindowsNasm() {
  const char* fromEnv = std::getenv("GX_NASM_WIN32");
  return fromEnv && *fromEnv ? fromEnv : GX_NASM_WIN32;
}

std::string CodeRun() { return WineSession::Get().Win32Bin() + "/coderun.exe"; }

// Procedures of the kinds a Talvas source holds: Arg1 values stay above 0x10000, since
// CallWindowProcA under wine turns a smaller first argument into a full window handle.
const std::vector<FixtureProc>& Procs() {
  // The bodies cover a sum, a * b + c * d, two writes through a pointer (v, then v + 1) and a
  // constant that ignores its arguments.
  static const std::vector<FixtureProc> procs = {
      {"addTwo", true, {"a", "b"}, {"mov eax, a", "add eax, b"}},
      {"mulAcc",
       true,
       {"a", "b", "c", "d"},
       {"mov eax, a", "imul eax, b", "mov ecx, c", "imul ecx, d", "add eax, ecx"}},
      {"storePair",
       false,
       {"p", "v"},
       {"mov eax, p", "mov ecx, v", "mov [eax], ecx", "inc ecx", "mov [eax+4], ecx"}},
      {"Constant", true, {}, {"mov eax, 0x12345678"}},
  };
  return procs;
}

// The include of all fixture procedures, written with CR LF as the tool writes it.
std::string MakeInclude(const std::string& dir) {
  // Leaves the .asm and .bin of each procedure in dir beside fixture.inc. The returned path is the
  // Linux one, so callers convert it with WindowsPath before passing it to coderun.
  std::string text = "'\n";
  for (const FixtureProc& proc : Procs()) {
    std::string bytes = AssembleWithLinuxNasm(dir, proc.name, FixtureAsmSource(proc));
    EXPECT_FALSE(bytes.empty()) << "nasm failed on " << proc.name;
    text += FixtureIncludeSection(proc, bytes);
  }
  std::string path = dir + "/fixture.inc";
  WriteFileBytes(path, WithCrLf(text));
  return path;
}

// Removes the CRs of Windows text output, so expectations can be written with plain LF.
std::string NoCr(std::string text) {
  std::string out;
  for (char c : text)
    if (c != '\r') out.push_back(c);
  return out;
}

// Runs the whole chain, from source through Linux nasm, include text and coderun's reader to the
// call itself, so a wrong argument order or stack offset shows up as a wrong number.
TEST(MachineCode, RunsEachArrayThroughCallWindowProc) {
  WineSession& wine = WineSession::Get();
  std::string dir = MakeTempDir("coderun");
  std::string include = WineSession::WindowsPath(MakeInclude(dir));

  struct Case {
    std::vector<std::string> args;
    std::string expected;
  };
  // The expected values cover plain sums (131072 + 5 = 131077), negative arguments (100000 * -3 +
  // 7 * -5 = -300035) and wraparound, where 0x7FFFFFFF + 1 prints as -2147483648. storePair fills
  // the first two dwords and must leave the other two zero. The last case passes no arguments, so
  // coderun supplies four zeros.
  const std::vector<Case> cases = {
      {{"addTwoArray", "0x20000", "5"}, "RESULT 131077 0x00020005\n"},
      {{"addTwoArray", "200000", "-7"}, "RESULT 199993 0x00030D39\n"},
      {{"addTwoArray", "0x7FFFFFFF", "1"}, "RESULT -2147483648 0x80000000\n"},
      {{"mulAcc"
        "Array",
        "0x10001", "2", "3", "4"},
       "RESULT 131086 0x0002000E\n"},
      {{"mulAccArray", "100000", "-3", "7", "-5"}, "RESULT -300035 0xFFFB6BFD\n"},
      {{"storePairArray", "@buf", "41"}, "BUF 41 42 0 0\n"},
      {{"ConstantArray", "0x55555", "1", "2", "3"}, "RESULT 305419896 0x12345678\n"},
      {{"ConstantArray"}, "RESULT 305419896 0x12345678\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> argv = {CodeRun(), include};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    RunResult run = wine.Wine(argv, dir);
    std::string out = NoCr(run.out);
    // The ConstantArray case without arguments has no args[1], hence the size check.
    SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : ""));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // A SUB's return value is whatever it left in eax: only its writes are checked.
    if (c.expected.rfind("BUF", 0) == 0) {
      // Searches instead of comparing, because coderun prints a RESULT line before the BUF line.
      EXPECT_NE(out.find(c.expected), std::string::npos) << out;
    } else {
      EXPECT_EQ(out, c.expected);
    }
  }
}

// Checks the listing mode first, then damages copies of the good include one way at a time. Each
// refusal must give its own exit code and message: 2 for a bad argument, 3 for a file that cannot
// be opened, 4 for a bad include or array name.
TEST(MachineCode, ListsArraysAndRefusesBadOnes) {
  WineSession& wine = WineSession::Get();
  std::string dir = MakeTempDir("coderun-bad");
  std::string include = MakeInclude(dir);

  RunResult list = wine.Wine({CodeRun(), WineSession::WindowsPath(include)}, dir);
  EXPECT_EQ(list.exitCode, 0);
  std::string listed = NoCr(list.out);
  for (const FixtureProc& proc : Procs()) {
    // The blank after "Array" makes the match cover the full end of the name.
    EXPECT_NE(listed.find("ARRAY " + proc.name + "Array "), std::string::npos) << listed;
  }

  // CRs are removed here because WithCrLf adds them again when a damaged copy is written.
  const std::string good = NoCr(ReadFileBytes(include));
  struct Case {
    std::string name;
    std::string text;  // "" keeps the good include
    std::vector<std::string> args;
    int exitCode;
    std::string message;
  };
  std::string tooLong = good;
  // The 20 characters replaced are the 18 searched for plus a two-digit last index. addTwo
  // assembles to 14 bytes, so 13 becomes 99 and coderun finds 14 bytes where 100 are declared. The
  // procedure must keep a two-digit index for this edit to work.
  tooLong.replace(tooLong.find("addTwoArray (0 To "), 20, "addTwoArray (0 To 99");
  std::string badItem = good;
  // The first &H in the text is the first item of addTwoArray, so reading fails before an array is
  // chosen.
  badItem.replace(badItem.find("&H"), 2, "&Q");
  // Cuts just before the first closing brace, so the text ends while addTwoArray is still open.
  std::string unclosed = good.substr(0, good.find("   }"));
  const std::vector<Case> cases = {
      {"unknown array", "", {"nosuchArray", "0x20000"}, 4, "no DefByte array nosuchArray"},
      {"bounds unlike items", tooLong, {"addTwoArray", "0x20000", "1"}, 4, "declares 0 To 99"},
      {"bad item", badItem, {"addTwoArray"}, 4, "bad byte line"},
      {"no closing brace", unclosed, {"addTwoArray"}, 4, "no closing }"},
      {"bad argument", "", {"addTwoArray", "12x"}, 2, "bad argument 12x"},
      {"missing include", "-", {"addTwoArray"}, 3, "cannot open"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = include;
    if (c.text == "-") {
      // "-" selects a path that no case writes to, while the damaged texts take turns in
      // broken.inc.
      path = dir + "/missing.inc";
    } else if (!c.text.empty()) {
      path = dir + "/broken.inc";
      WriteFileBytes(path, WithCrLf(c.text));
    }
    std::vector<std::string> argv = {CodeRun(), WineSession::WindowsPath(path)};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    RunResult run = wine.Wine(argv, dir);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // coderun prints RESULT after the call returns, so its absence shows that the refusal came
    // before a completed run.
    EXPECT_EQ(run.out.find("RESULT"), std::string::npos) << run.out;
  }
}

TEST(WindowsNasm, AssemblesTheGeneratedShapeLikeLinuxNasm) {
  ASSERT_TRUE(std::filesystem::exists(WindowsNasm()))
      << WindowsNasm() << " is missing: run scripts/build-nasm-win32";
  WineSession& wine = WineSession::Get();
  std::string dir = MakeTempDir("nasm");

  RunResult version = wine.Wine({WindowsNasm(), "-v"}, dir);
  RunResult linuxVersion = RunProcess({"nasm", "-v"}, dir, {}, 30);
  EXPECT_EQ(NoCr(version.out).substr(0, 13), "NASM version ");
  // "NASM version " is 13 characters long, so the search from 13 finds the blank after the number.
  // Both assemblers must report the same version, while text after it, such as a build date, may
  // differ.
  EXPECT_EQ(NoCr(version.out).substr(0, NoCr(version.out).find(' ', 13)),
            linuxVersion.out.substr(0, linuxVersion.out.find(' ', 13)));

  for (const FixtureProc& proc : Procs()) {
    SCOPED_TRACE(proc.name);
    // Must come before the Windows run, since it also writes the .asm file which that run reads.
    std::string expected = AssembleWithLinuxNasm(dir, proc.name, FixtureAsmSource(proc));
    ASSERT_FALSE(expected.empty());
    // A separate name keeps the Windows output from overwriting the .bin of the Linux run.
    std::string winBin = dir + "/" + proc.name + ".win.bin";
    std::string errFile = dir + "/" + proc.name + ".err";
    RunResult run = wine.Wine({WindowsNasm(), "-f", "bin", "-o", WineSession::WindowsPath(winBin),
                               "-Z", WineSession::WindowsPath(errFile),
                               WineSession::WindowsPath(dir + "/" + proc.name + ".asm")},
                              dir);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadFileBytes(winBin), expected);
    // Warnings would land in this file too, so the generated shape has to assemble without them.
    EXPECT_EQ(ReadFileBytes(errFile), "");
  }

  // A failing source: the messages go to the -Z file, which is what the tool judges.
  FixtureProc broken{"broken", true, {"a"}, {"mov eax, a", "frobnicate eax"}};
  WriteFileBytes(dir + "/broken.asm", FixtureAsmSource(broken));
  RunResult run =
      wine.Wine({WindowsNasm(), "-f", "bin", "-o", WineSession::WindowsPath(dir + "/broken.bin"),
                 "-Z", WineSession::WindowsPath(dir + "/broken.err"),
                 WineSession::WindowsPath(dir + "/broken.asm")},
                dir);
  EXPECT_NE(run.exitCode, 0);
  std::string errors = ReadFileBytes(dir + "/broken.err");
  EXPECT_NE(errors.find("error"), std::string::npos) << errors;
  // The message has to name the source file as well as report an error.
  EXPECT_NE(errors.find("broken.asm"), std::string::npos) << errors;
}

}  // namespace
}  // namespace gxtest
