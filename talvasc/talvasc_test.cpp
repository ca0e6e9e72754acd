// talvasc as a user runs it: the built binary on real files with the real nasm, checked against
// the tool's own compile of the same source on the headless runtime.
#include <sys/stat.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "talvasc/parallel_assembler_runs.h"
#include "tool/testing/tool_compile_fixture.h"

namespace morwick {
namespace {

// 01-02-2024 10:20:30 UTC: the date and time the compile fixture gives the tool.
constexpr const char* kFixtureEpoch = "1704190830";

struct TalvascRun {
  int exitCode = -1;
  std::string errors;  // stderr
};

std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

class Talvasc : public ToolCompileFixture {
 protected:
  // talvasc in the source directory with these arguments; stderr is a file, not a terminal.
  TalvascRun RunTalvasc(const std::vector<std::string>& arguments,
                        const std::string& epoch = kFixtureEpoch) {
    std::string command = "cd " + ShellQuoted(dir_) +
                          " && SOURCE_DATE_EPOCH=" + ShellQuoted(epoch) + " " +
                          ShellQuoted(GX_TALVASC);
    for (const std::string& argument : arguments) command += " " + ShellQuoted(argument);
    command += " 2>" + ShellQuoted(root_ + ".stderr");
    TalvascRun run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(root_ + ".stderr", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    run.errors = text.str();
    in.close();
    std::filesystem::remove(root_ + ".stderr");
    return run;
  }

  // Every file of the source directory but the source, by name.
  std::map<std::string, std::string> Outputs() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
      const std::string name = entry.path().filename().string();
      if (entry.is_regular_file() && name != "src.Talvas") files[name] = ReadHost(name);
    }
    return files;
  }
  void RemoveOutputs() const {
    for (const auto& [name, bytes] : Outputs()) std::filesystem::remove(HostFile(name));
  }
};

std::string Example(const std::string& name) {
  std::ifstream in(std::string(GX_EXAMPLES_DIR) + "/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

const std::string kAdd = "FUNCTION add a b\n  mov eax, a\n  add eax, b\nEND FUNCTION\n";

// talvasc writes what the tool writes for the same source, byte for byte: include, NASM
// sources, binaries and error files, the failing and refused cases too.
TEST_F(Talvasc, WritesWhatTheToolWrites) {
  const struct {
    const char* what;
    std::string source;
    int exitCode;
  } cases[] = {
      {"the example", Example("arith.Talvas"), 0},
      {"assembler errors among good procedures",
       kAdd + "SUB bad\n  mov eax, [nosuch]\nEND SUB\nSUB poke p\n  mov eax, p\nEND SUB\n", 1},
      {"end without block and a missing end",
       "END SUB\n" + kAdd + "end function\nSUB open\n  nop\n", 1},
      {"bad and duplicate names", kAdd + "SUB it's\nEND SUB\nSUB ADD\nEND SUB\nSUB con\nEND SUB\n",
       1},
      {"head inside a block aborts", kAdd + "SUB one\n  nop\nSUB two\nEND SUB\n", 1},
      {"empty source", "", 0},
      {"no procedure", "; only a comment\n\n", 0},
      {"indented heads, four parameters, blank runs",
       "  function  f4 a b c d\n  mov eax, d\n\tEND FUNCTION ; done\nsub  s0\n  sub eax, 4\nEND "
       "SUBS\n",
       0},
      // One line to the compile, as to the tool: its name is refused and its END missing.
      {"CR-only line ends", "SUB cr\r  nop\rEND SUB\r", 1},
      // nasm ends the line at the NUL and warns about the rest.
      {"NUL bytes in a body line", std::string("SUB zero\n  nop ; a\0b\nEND SUB\n", 30), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RemoveOutputs();
    Compile(c.source);
    const std::map<std::string, std::string> toolOutputs = Outputs();
    const bool toolFailed = CompileFailed();
    RemoveOutputs();
    const TalvascRun run = RunTalvasc({"-q", "-o", "out.Inc", "src.Talvas"});
    EXPECT_EQ(Outputs(), toolOutputs);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.errors;
    EXPECT_EQ(run.exitCode == 1, toolFailed);
  }
}

// A Talvas source made from a seed: head lines in every form (case, indentation, blank runs,
// tabs, zero to four parameters), bodies that assemble, fail or warn, matching, lower-case,
// missing and stray ENDs, and hostile, device, empty and duplicate names.
std::string GeneratedSource(std::uint32_t seed) {
  std::uint32_t state = seed * 2654435761u + 1;
  auto pick = [&](std::uint32_t n) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % n;
  };
  static const char* const kKeywords[][2] = {
      {"SUB", "END SUB"},           {"sub", "end sub"},           {"Sub", "End Sub"},
      {"FUNCTION", "END FUNCTION"}, {"function", "end function"}, {"Function", "END FUNCTION"}};
  static const char* const kIndents[] = {"", "", "  ", "  ", " ", "\t"};
  // Two blanks after the keyword leave the name empty.
  static const char* const kHeadGaps[] = {" ", " ", " ", " ", " ", " ", " ", " ", "\t", "  "};
  static const char* const kGaps[] = {" ", " ", " ", " ", " ", " ", "  ", "\t"};
  static const char* const kHostile[] = {"..\\evil", "c:evil", "con", "it's", "a.b", "Com1"};
  static const char* const kParameters[] = {"a", "b", "c", "d"};
  std::vector<std::string> names;
  std::string text;
  const std::uint32_t procedures = 1 + pick(4);
  for (std::uint32_t p = 0; p < procedures; ++p) {
    const auto& keyword = kKeywords[pick(6)];
    std::string name;
    switch (pick(14)) {
      case 0:
        name = kHostile[pick(6)];
        break;
      case 1:
        // The name of an earlier procedure, in another case.
        if (!names.empty()) {
          name = names[pick(std::uint32_t(names.size()))];
          for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
          break;
        }
        [[fallthrough]];
      default:
        name = "p" + std::to_string(seed) + "_" + std::to_string(p);
    }
    names.push_back(name);
    const std::uint32_t parameters = pick(5);
    text += std::string(kIndents[pick(6)]) + keyword[0] + kHeadGaps[pick(10)] + name;
    for (std::uint32_t i = 0; i < parameters; ++i)
      text += std::string(kGaps[pick(8)]) + kParameters[i];
    if (pick(8) == 0) text += " ; a comment";
    text += "\n";
    for (std::uint32_t line = pick(4); line > 0; --line) {
      switch (pick(16)) {
        case 0:
          text += "  mov eax, [nosuch]\n";  // fails
          break;
        case 1:
          text += "  db 300\n";  // a warning, which fails too
          break;
        case 2:
          text += parameters > 0 ? "  mov eax, a\n" : "  mov eax, 1\n";
          break;
        default:
          text += "  nop\n";
      }
    }
    switch (pick(8)) {
      case 0:
        break;  // END missing: the next head line is inside the block
      case 1:
        text += std::string(keyword[1]) + "\n" + keyword[1] + "\n";  // a stray END after it
        break;
      default:
        text += std::string(kIndents[pick(6)]) + keyword[1] + "\n";
    }
    if (pick(5) == 0) text += "; between blocks\n\n";
  }
  return text;
}

// talvasc and the tool agree on generated sources, with and without the declaration.
TEST_F(Talvasc, WritesWhatTheToolWritesForGeneratedSources) {
  bool declaring = true;  // the tool's option as it starts
  int failed = 0, withoutInclude = 0;
  for (std::uint32_t seed = 1; seed <= 200; ++seed) {
    const std::string source = GeneratedSource(seed);
    const bool declare = seed % 3 != 0;
    SCOPED_TRACE("seed " + std::to_string(seed) + (declare ? "" : ", no declaration") + ":\n" +
                 source);
    RemoveOutputs();
    Compile(source, [&] {
      if (declare != declaring) {
        ASSERT_TRUE(tool->Click({caption::kOptions, caption::kDeclareOption}));
        declaring = declare;
      }
    });
    const std::map<std::string, std::string> toolOutputs = Outputs();
    const bool toolFailed = CompileFailed();
    RemoveOutputs();
    std::vector<std::string> arguments = {"-q", "-o", "out.Inc", "src.Talvas"};
    if (!declare) arguments.insert(arguments.begin(), "--no-declare");
    const TalvascRun run = RunTalvasc(arguments);
    EXPECT_EQ(Outputs(), toolOutputs);
    EXPECT_EQ(run.exitCode == 1, toolFailed) << run.errors;
    EXPECT_NE(run.exitCode, 2) << run.errors;
    if (HasFailure()) break;
    failed += toolFailed;
    withoutInclude += toolOutputs.count("out.Inc") == 0;
  }
  // The sources cover clean and failed compiles, and stopped ones that write no include.
  EXPECT_GT(failed, 20);
  EXPECT_LT(failed, 190);
  EXPECT_GT(withoutInclude, 2);
}

TEST_F(Talvasc, ManyAtOnceGiveTheIncludeOfOneAtATime) {
  std::string source;
  for (int i = 0; i < 24; ++i) {
    source += "FUNCTION f" + std::to_string(i) + " a\n  mov eax, a\n  add eax, " +
              std::to_string(i) + "\nEND FUNCTION\n";
    if (i == 11) source += "SUB broken\n  jmp nowhere\nEND SUB\n";
  }
  WriteHost("src.Talvas", source);
  const TalvascRun one = RunTalvasc({"-j", "1", "src.Talvas"});
  const std::map<std::string, std::string> serial = Outputs();
  RemoveOutputs();
  const TalvascRun many = RunTalvasc({"-j", "8", "src.Talvas"});
  EXPECT_EQ(Outputs(), serial);
  EXPECT_EQ(one.exitCode, 1);
  EXPECT_EQ(many.exitCode, 1);
  EXPECT_EQ(many.errors, one.errors);
  EXPECT_NE(ReadHost("src.Inc").find("' ----- START ASM F23 -----"), std::string::npos);
}

// Two runs started together in one folder (a parallel build that names the source twice, or two
// sources sharing a procedure name) each compile as if alone: they share the procedures' NASM
// sources and binaries, so one waits for the other instead of assembling what the other deletes.
TEST_F(Talvasc, RunsAtOnceInOneFolderEachCompileAsAlone) {
  std::string source;
  for (int i = 0; i < 24; ++i) {
    source += "FUNCTION f" + std::to_string(i) + " a\n  mov eax, a\n  add eax, " +
              std::to_string(i) + "\nEND FUNCTION\n";
  }
  WriteHost("src.Talvas", source);
  ASSERT_EQ(RunTalvasc({"-q", "src.Talvas"}).exitCode, 0);
  const std::map<std::string, std::string> alone = Outputs();
  std::filesystem::create_directory(HostFile("sub"));
  WriteHost("sub/other.Talvas", source);
  ASSERT_EQ(RunTalvasc({"-q", "sub/other.Talvas"}).exitCode, 0);
  const std::string otherInclude = ReadHost("sub/other.Inc");

  const struct {
    const char* what;
    std::string first, second;  // the runs' arguments after -q
  } cases[] = {
      {"one source twice", "src.Talvas", "src.Talvas"},
      {"one source by two paths", "src.Talvas",
       "../" + std::filesystem::path(dir_).filename().string() + "/src.Talvas"},
      {"two sources in one folder", "src.Talvas", "sub/../other.Talvas"},
  };
  WriteHost("other.Talvas", source);
  for (const auto& c : cases) {
    for (int round = 0; round < 3; ++round) {
      SCOPED_TRACE(std::string(c.what) + ", round " + std::to_string(round));
      // Each run's exit code and stderr in files of its own, outside the source folder.
      std::string command = "cd " + ShellQuoted(dir_) +
                            " || exit 1; export SOURCE_DATE_EPOCH=" + kFixtureEpoch + "; ";
      for (const std::string* arguments : {&c.first, &c.second}) {
        const std::string tag = ShellQuoted(root_ + (arguments == &c.first ? ".1" : ".2"));
        command += "{ " + ShellQuoted(GX_TALVASC) + " -q " + ShellQuoted(*arguments) + " 2>" + tag +
                   ".err; echo $? >" + tag + ".code; } & ";
      }
      command += "wait";
      ASSERT_EQ(std::system(command.c_str()), 0);
      for (const char* tag : {".1", ".2"}) {
        std::ifstream code(root_ + tag + ".code"), errors(root_ + tag + ".err");
        std::ostringstream text;
        text << code.rdbuf() << errors.rdbuf();
        EXPECT_EQ(text.str(), "0\n") << tag;
        std::filesystem::remove(root_ + tag + ".code");
        std::filesystem::remove(root_ + tag + ".err");
      }
      // By name only, the files that are not as one run alone leaves them.
      std::map<std::string, std::string> expected = alone;
      expected["other.Talvas"] = source;
      if (HostExists("other.Inc")) expected["other.Inc"] = otherInclude;
      std::vector<std::string> wrong;
      for (const auto& [name, bytes] : Outputs()) {
        if (expected.count(name) == 0 || expected[name] != bytes) wrong.push_back(name);
        expected.erase(name);
      }
      for (const auto& [name, bytes] : expected) wrong.push_back(name + " (missing)");
      EXPECT_EQ(wrong, std::vector<std::string>());
    }
  }
}

TEST_F(Talvasc, DiagnosticsNameTheTalvasLine) {
  WriteHost("src.Talvas",
            "; lines outside blocks count too\nEND SUB\nFUNCTION two a b\n  mov eax, a\n"
            "  mov eax, [nosuch]\n  add eax, b\nEND FUNCTION\nSUB it's\nEND SUB\nSUB two\nEND "
            "SUB\nSUB open\n");
  const TalvascRun run = RunTalvasc({"src.Talvas"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.errors,
            "src.Talvas:2: error: END without an open SUB or FUNCTION\n"
            "src.Talvas:5: error: symbol `nosuch' not defined\n"
            "src.Talvas:8: error: bad procedure name 'it's'\n"
            "src.Talvas:10: error: duplicate procedure name 'two'\n"
            "src.Talvas:12: error: no END for SUB open\n");
  EXPECT_TRUE(HostExists("src.Inc"));  // written all the same, as the tool does
}

TEST_F(Talvasc, CleanCompileSaysNothing) {
  WriteHost("src.Talvas", kAdd);
  const TalvascRun run = RunTalvasc({"src.Talvas"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.errors, "");
  EXPECT_TRUE(HostExists("src.Inc"));
}

TEST_F(Talvasc, CannotRunGivesTwoAndNamesThePath) {
  WriteHost("src.Talvas", kAdd);
  WriteHost("notrunnable", "#!/bin/sh\n");
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"missing.Talvas"}, "talvasc: cannot read missing.Talvas\n"},
      {{"."}, "talvasc: cannot read .\n"},
      {{"-o", "nodir/out.Inc", "src.Talvas"},
       "talvasc: cannot write nodir/out.Inc: its directory does not exist\n"},
      {{"-o", "src.Talvas", "src.Talvas"},
       "talvasc: the include src.Talvas would overwrite the source; nothing written\n"},
      {{"-o", "./src.Talvas", "src.Talvas"},
       "talvasc: the include ./src.Talvas would overwrite the source; nothing written\n"},
      {{"-o", "src.link", "src.Talvas"},
       "talvasc: the include src.link would overwrite the source; nothing written\n"},
      {{"-o", "src.hard", "src.Talvas"},
       "talvasc: the include src.hard would overwrite the source; nothing written\n"},
      {{"--nasm", "./nosuchnasm", "src.Talvas"},
       "talvasc: assembler not found or not runnable: ./nosuchnasm\n"},
      {{"--nasm", "./notrunnable", "src.Talvas"},
       "talvasc: assembler not found or not runnable: ./notrunnable\n"},
      {{"-j", "0", "src.Talvas"}, "talvasc: -j needs a number from 1 to 1024\n"},
      {{"-j", "-3", "src.Talvas"}, "talvasc: -j needs a number from 1 to 1024\n"},
      {{"-j", "1025", "src.Talvas"}, "talvasc: -j needs a number from 1 to 1024\n"},
      {{"-j", "99999999999999999999", "src.Talvas"}, "talvasc: -j needs a number from 1 to 1024\n"},
      {{"-j", "two", "src.Talvas"}, "talvasc: -j needs a number from 1 to 1024\n"},
      {{"--bogus", "src.Talvas"}, ""},
  };
  std::filesystem::create_symlink("src.Talvas", HostFile("src.link"));
  std::filesystem::create_hard_link(HostFile("src.Talvas"), HostFile("src.hard"));
  const std::map<std::string, std::string> before = Outputs();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.front() + " " + c.arguments.back());
    const TalvascRun run = RunTalvasc(c.arguments);
    EXPECT_EQ(run.exitCode, 2) << run.errors;
    if (!c.message.empty()) {
      EXPECT_EQ(run.errors, c.message);
    }
    EXPECT_EQ(ReadHost("src.Talvas"), kAdd);
    EXPECT_EQ(Outputs(), before);
  }
}

// On Linux a name of another case is another file: the include is written beside the source.
TEST_F(Talvasc, AnIncludeNamedLikeTheSourceInAnotherCaseIsAnotherFile) {
  WriteHost("src.Talvas", kAdd);
  WriteHost("SRC.TALVAS", "another file");
  const TalvascRun run = RunTalvasc({"-q", "-o", "SRC.TALVAS", "src.Talvas"});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(ReadHost("src.Talvas"), kAdd);
  EXPECT_NE(ReadHost("SRC.TALVAS").find("' ----- START ASM Add -----"), std::string::npos);
}

// A procedure whose NASM source, binary or error file would be the include is refused as such.
TEST_F(Talvasc, AProcedureWhoseOutputIsTheIncludeSaysSo) {
  WriteHost("src.Talvas", kAdd + "SUB two\nEND SUB\n");
  const TalvascRun run = RunTalvasc({"-q", "-o", "add.asm", "src.Talvas"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.errors,
            "src.Talvas:1: error: procedure 'add' not compiled: add.asm would overwrite the "
            "include\n");
  EXPECT_NE(ReadHost("add.asm").find("' ----- START ASM Two -----"), std::string::npos);
}

TEST_F(Talvasc, ASourceDateEpochOutOfRangeIsRefused) {
  WriteHost("src.Talvas", kAdd);
  for (const std::string epoch :
       {"99999999999999999999", "67768036191676800", "-1", "2147483648", "12x", " 1"}) {
    const TalvascRun run = RunTalvasc({"-q", "src.Talvas"}, epoch);
    EXPECT_EQ(run.exitCode, 2) << epoch;
    EXPECT_EQ(run.errors, "talvasc: SOURCE_DATE_EPOCH=" + epoch +
                              " is not a number of seconds from 0 to 2147483647\n");
    EXPECT_FALSE(HostExists("src.Inc"));
  }
  const TalvascRun last = RunTalvasc({"-q", "src.Talvas"}, "2147483647");
  EXPECT_EQ(last.exitCode, 0) << last.errors;
  EXPECT_NE(ReadHost("add.asm").find("on 01-19-2038 at 03:14:07"), std::string::npos);
}

// A body line of 10 MB is a line like any other; a name of 10 MB cannot be a file name and is
// refused, its diagnostic cut short.
TEST_F(Talvasc, HugeLinesAreReadLikeOthers) {
  WriteHost("src.Talvas", kAdd + "SUB big\n  nop ; " + std::string(10 << 20, 'x') + "\nEND SUB\n");
  TalvascRun run = RunTalvasc({"-q", "src.Talvas"});
  EXPECT_EQ(run.exitCode, 0) << run.errors.substr(0, 200);
  EXPECT_NE(ReadHost("src.Inc").find("' ----- START ASM Big -----"), std::string::npos);

  WriteHost("src.Talvas", "SUB " + std::string(10 << 20, 'n') + "\n  nop\nEND SUB\n" + kAdd);
  run = RunTalvasc({"-q", "src.Talvas"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.errors,
            "src.Talvas:1: error: bad procedure name '" + std::string(64, 'n') + "...'\n");
  EXPECT_NE(ReadHost("src.Inc").find("' ----- START ASM Add -----"), std::string::npos);
}

// A NASM source that cannot be written stops the compile there, as in the tool.
TEST_F(Talvasc, UnwritableNasmSourceStops) {
  WriteHost("src.Talvas", kAdd);
  std::filesystem::create_directory(HostFile("add.asm"));
  const TalvascRun run = RunTalvasc({"-q", "src.Talvas"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.errors, "talvasc: cannot write " + HostFile("add.asm") + "\n");
  EXPECT_FALSE(HostExists("src.Inc"));
}

// An assembler that ends well but leaves no usable binary is a failure with its line, not a
// silent exit 1; a binary larger than an include can carry is refused, not read whole.
TEST_F(Talvasc, ABinaryTheIncludeCannotCarryIsAFailureWithItsLine) {
  WriteHost("src.Talvas", kAdd);
  const struct {
    const char* leaves;  // shell line making the binary "$3"
    std::string message;
  } cases[] = {
      {":", "the assembler left no add.bin"},
      {": > \"$3\"", "the assembler left add.bin empty"},
      {"truncate -s 16777217 \"$3\"",
       "add.bin holds 16777217 bytes, more than the 16777216 an include can carry"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.leaves);
    // Called as: fake -v, then fake NAME.asm -o NAME.bin -ZNAME.$$$
    WriteHost("fake", std::string("#!/bin/sh\n[ \"$1\" = -v ] && exit 0\n: > \"${4#-Z}\"\n") +
                          c.leaves + "\n");
    std::filesystem::permissions(HostFile("fake"), std::filesystem::perms::owner_all);
    const TalvascRun run = RunTalvasc({"-q", "--nasm", "./fake", "src.Talvas"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors, "src.Talvas:1: error: " + c.message + "\n");
    EXPECT_EQ(ReadHost("src.Inc").find("DefByte"), std::string::npos);
    RemoveOutputs();
  }
}

// On Linux a backslash is a character of a name: a\b is one directory, not a/b.
TEST_F(Talvasc, ABackslashInADirectoryNameIsPartOfTheName) {
  const std::string backslashed = dir_ + "/a\\b", nested = dir_ + "/a/b";
  std::filesystem::create_directories(backslashed);
  std::filesystem::create_directories(nested);
  WriteHost("a\\b/src.Talvas", kAdd);
  WriteHost("a/b/src.Talvas", "SUB other\nEND SUB\n");
  TalvascRun run = RunTalvasc({"-q", "a\\b/src.Talvas"});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_NE(ReadHost("a\\b/src.Inc").find("' ----- START ASM Add -----"), std::string::npos);
  EXPECT_TRUE(HostExists("a\\b/add.bin"));
  EXPECT_FALSE(HostExists("a/b/src.Inc"));
  EXPECT_FALSE(HostExists("a/b/add.asm"));
  // The include in another such directory, and the assembler in a third.
  std::filesystem::create_directories(dir_ + "/c\\d");
  std::filesystem::create_directories(dir_ + "/n\\m");
  std::filesystem::copy_file("/usr/bin/nasm", dir_ + "/n\\m/nasm");
  run = RunTalvasc({"-q", "--nasm", "n\\m/nasm", "-o", "c\\d/out.Inc", "a\\b/src.Talvas"});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(ReadHost("c\\d/out.Inc"), ReadHost("a\\b/src.Inc"));
  // A file name that holds one cannot be told to the compile as a Windows path.
  WriteHost("x\\y.Talvas", kAdd);
  run = RunTalvasc({"-q", "x\\y.Talvas"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.errors,
            "talvasc: cannot compile with x\\y.Talvas: a backslash in its file name cannot be "
            "passed on as a Windows path\n");
}

TEST(ParallelAssemblerRuns, KeepsToItsSlotsAndEndsAHungRun) {
  gx::WindowsPathMapper paths;
  talvasc::ParallelAssemblerRuns runs(3, paths);
  for (std::size_t id = 0; id < 6; ++id) runs.Start(id, "/bin/sleep 0.2", 10);
  runs.Start(6, "/bin/sleep 30", 0.3);
  runs.Start(7, "/no/such/program", 10);
  for (std::size_t id = 0; id < 6; ++id) EXPECT_EQ(runs.Wait(id), gx::ProgramRun::Finished);
  EXPECT_EQ(runs.Wait(6), gx::ProgramRun::TimedOut);
  EXPECT_EQ(runs.Wait(7), gx::ProgramRun::CouldNotStart);
  EXPECT_EQ(runs.MostAtOnce(), 3);
}

}  // namespace
}  // namespace morwick
