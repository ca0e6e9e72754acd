/*
 * Runs whole compiles of small sources and checks what the assembler step leaves behind: the
 * command lines started, the messages, the monitoring and outputs texts, the include text and the
 * failure flag. A test sets nasmPath before Compile, and may install runners on the runtime that
 * replace the started program, so that a timeout or an absent error file can be produced at will.
 * The callback given to Compile queues dialog answers or notes counts and the clock, which lets a
 * test leave out what happened earlier. ProgramRuns lists the version questions along with the
 * assembler runs.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <utility>
#include <vector>

#include "tool/compile/assembler_version_query.h"
#include "tool/compile/include_text.h"
#include "tool/testing/tool_compile_fixture.h"

namespace morwick {
namespace {

// One procedure with two parameters; its name gives the files add.asm, add.bin and add.$$$.
const std::string kAdd = "FUNCTION add a b\n  mov eax, a\n  add eax, b\nEND FUNCTION\n";

using Assemble = ToolCompileFixture;

TEST_F(Assemble, CommandLineWithTheErrorOptionOfTheRealNasm) {
  Compile(kAdd);
  EXPECT_FALSE(CompileFailed());
  // The answer, read and understood, is kept: the next compile does not ask again.
  Compile(kAdd);
  // TalvasDir() ends in a backslash, so file names are appended to it directly.
  const std::string expected = "Z:\\usr\\bin\\nasm " + TalvasDir() + "add.asm -o " + TalvasDir() +
                               "add.bin -Z" + TalvasDir() + "add.$$$";
  // Two compiles make three runs: one version question, then one assembler run for each compile.
  EXPECT_EQ(Runtime().ProgramRuns(),
            (std::vector<std::string>{std::string(kRealNasm) + " -v", expected, expected}));
  EXPECT_FALSE(CompileFailed());
}

// A stand-in assembler: writes a one-byte binary and an empty error file.
gx::ProgramRun FakeAssembler(const std::string&, const std::vector<std::string>& args) {
  // args[0] is the program itself, so the binary's path, after the source and -o, is args[3].
  std::ofstream(args[3], std::ios::binary) << "\xC3";
  // Creating the file is enough: AssembleProcedure takes an error file of size 0 as success.
  // substr(2) strips the -E or -Z joined to the path.
  std::ofstream(args[4].substr(2), std::ios::binary);
  return gx::ProgramRun::Finished;
}

TEST_F(Assemble, VersionAskedOnceAndMinusEForNasmZero) {
  nasmPath = TalvasDir() + "nasmw.exe";
  // The file only has to exist, so that AssembleProcedure skips its search dialog; the runners
  // below answer in its place.
  WriteHost("nasmw.exe", "");
  int asked = 0;
  // The version question reads the program's output and goes through this runner; the assembler
  // runs go through the program runner set below.
  Runtime().SetOutputRunner(
      [&](const std::string&, const std::vector<std::string>&, std::string& output) {
        ++asked;
        output = "NASM version 0.98.39 compiled on Feb 25 2005\r\n";
        return gx::ProgramRun::Finished;
      });
  Runtime().SetProgramRunner(FakeAssembler);
  // Two procedures mean two assembler runs, yet the version is asked only once.
  Compile(kAdd + "SUB two\nEND SUB\n");
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Runtime().ProgramRuns(),
            (std::vector<std::string>{nasmPath + " -v",
                                      nasmPath + " " + TalvasDir() + "add.asm -o " + TalvasDir() +
                                          "add.bin -E" + TalvasDir() + "add.$$$",
                                      nasmPath + " " + TalvasDir() + "two.asm -o " + TalvasDir() +
                                          "two.bin -E" + TalvasDir() + "two.$$$"}));
  EXPECT_FALSE(CompileFailed());
}

TEST_F(Assemble, UnansweredVersionMeansMinusZAndIsAskedOncePerCompile) {
  nasmPath = TalvasDir() + "odd.exe";
  WriteHost("odd.exe", "");
  const std::vector<std::pair<gx::ProgramRun, std::string>> answers = {
      {gx::ProgramRun::CouldNotStart, ""},
      {gx::ProgramRun::TimedOut, "NASM version 0.98"},  // cut off: not to be trusted
      {gx::ProgramRun::Finished, "usage: odd [options]\n"},
  };
  // Counts the questions and also picks the answer, so compile n gets answer n; at() throws if a
  // fourth question is ever asked.
  std::size_t asked = 0;
  Runtime().SetOutputRunner(
      [&](const std::string&, const std::vector<std::string>&, std::string& output) {
        const auto& answer = answers.at(asked++);
        output = answer.second;
        return answer.first;
      });
  Runtime().SetProgramRunner(FakeAssembler);
  // A hung assembler's question costs its time limit: once for the compile, not per procedure.
  for (std::size_t compile = 1; compile <= answers.size(); ++compile) {
    Compile(kAdd + "SUB two\nEND SUB\nSUB three\nEND SUB\n");
    // Three procedures share one question within a compile, but an answer that gave no version is
    // not kept for the next compile, which asks again.
    EXPECT_EQ(asked, compile);
    EXPECT_FALSE(CompileFailed());
  }
  for (const std::string& run : Runtime().ProgramRuns()) {
    // The version questions are in the list too; they name no .asm file and carry no error option.
    if (run.find(".asm") != std::string::npos) {
      EXPECT_NE(run.find(" -Z" + TalvasDir()), std::string::npos) << run;
    }
  }
}

// Only the major number counts, with all its digits (10, not 1), and it may stand on a later line
// than the first. Text without a version number gives -1, which ErrorFileOption turns into -Z.
TEST(AssemblerVersion, ParsesTheVersionLine) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"NASM version 0.98.39 compiled on Feb 25 2005\r\n", 0},
      {"NASM version 0.98 compiled ...", 0},
      {"NASM version 2.16.01\n", 2},
      {"NASM version 2.15.05 compiled on Sep 24 2020", 2},
      {"NASM version 10.0", 10},
      {"warning: something\nNASM version 3.01\n", 3},
      {"", -1},
      {"NASM version \n", -1},
      {"nasm: error: unrecognised option `-v'", -1},
  };
  for (const auto& [output, major] : cases)
    EXPECT_EQ(ParseAssemblerVersion(output), major) << output;
}

TEST_F(Assemble, PathsWithBlanksAreQuoted) {
  UseDirectoryWithBlank();
  Compile(kAdd);
  // The last run is the assembler's, as the version question comes before it.
  EXPECT_EQ(Runtime().ProgramRuns().back(), "Z:\\usr\\bin\\nasm \"" + TalvasDir() +
                                                "add.asm\" -o \"" + TalvasDir() + "add.bin\" \"-Z" +
                                                TalvasDir() + "add.$$$\"");
  EXPECT_FALSE(CompileFailed());
  // Compares the whole text, so nothing may stand between or after the two parts. The section is
  // rebuilt from the bytes on disk: true for a FUNCTION, 2 for a and b.
  EXPECT_EQ(IncludeText(),
            OpeningBlock(true) + IncludeSection("add", true, 2, ReadHost("add.bin")));
}

TEST_F(Assemble, ErrorFileThatNeverComes) {
  nasmPath = TalvasDir() + "silent.exe";
  WriteHost("silent.exe", "");
  // Reports a normal end but writes neither the binary nor the error file.
  Runtime().SetProgramRunner(
      [](const std::string&, const std::vector<std::string>&) { return gx::ProgramRun::Finished; });
  double waited = 0;
  // Stores the start time negated, so that adding the end time leaves the time elapsed: a start at
  // 10 and an end at 13.6 give 3.6.
  Compile(kAdd, [&] { waited = -Runtime().Seconds(); });
  waited += Runtime().Seconds();
  EXPECT_EQ(CompileMessages(),
            std::vector<std::string>{"Cannot Open File " + TalvasDir() + "add.$$$"});
  // 0.5 s after deleting the old outputs, then fifteen attempts 0.2 s apart.
  EXPECT_GT(waited, 0.5 + 15 * 0.2);
  // The wait must lie between 3.5 and 3.7 s. The absent binary adds nothing to it, since
  // AppendIncludeSection checks for that file once, without retries.
  EXPECT_LT(waited, 0.5 + 16 * 0.2);
  // AssembleProcedure returns before it writes either the OK or the ERROR line, as both depend on
  // the error file's size.
  EXPECT_EQ(Outputs().find("COMPILED"), std::string::npos);
  EXPECT_NE(IncludeText().find("' ERROR : add.bin not FOUND in "), std::string::npos);
  EXPECT_TRUE(CompileFailed());
  EXPECT_NE(Monitoring().find("  ERROR WHILE COMPILING\n"), std::string::npos);
}

TEST_F(Assemble, AssemblerThatCannotStart) {
  nasmPath = TalvasDir() + "notaprogram.exe";
  // The file exists, so no search dialog opens, but it is not something the system can start.
  WriteHost("notaprogram.exe", "just text");
  Compile(kAdd);
  const std::string commandLine = nasmPath + " " + TalvasDir() + "add.asm -o " + TalvasDir() +
                                  "add.bin -Z" + TalvasDir() + "add.$$$";
  std::string upper = commandLine;
  // toupper is undefined for negative values other than EOF, and a plain char may be negative,
  // hence the cast to unsigned char.
  for (char& c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  // There are two messages because a failed start does not end AssembleProcedure: it goes on to
  // wait for the error file, which never comes.
  EXPECT_EQ(CompileMessages(),
            (std::vector<std::string>{"Error : Shell To '" + upper + "' Failed",
                                      "Cannot Open File " + TalvasDir() + "add.$$$"}));
  EXPECT_TRUE(CompileFailed());
  EXPECT_NE(Monitoring().find("  ERROR WHILE COMPILING\n"), std::string::npos);
}

TEST_F(Assemble, HungAssemblerCountsAsFailed) {
  nasmPath = TalvasDir() + "hang.exe";
  WriteHost("hang.exe", "");
  Runtime().SetProgramRunner([](const std::string&, const std::vector<std::string>& args) {
    // A call with fewer arguments has no output path at place 3 and must not be indexed there.
    if (args.size() > 3) std::ofstream(args[3], std::ios::binary) << "\xC8";  // half a binary
    return gx::ProgramRun::TimedOut;
  });
  Compile(kAdd);
  const std::string line = "\n *** ASSEMBLER TIMED OUT : ADD.ASM  in  " + TalvasDir();
  EXPECT_NE(Monitoring().find(line), std::string::npos);
  EXPECT_NE(Outputs().find(line), std::string::npos);
  EXPECT_TRUE(CompileFailed());
  // AssembleProcedure deletes the partial binary after a timeout. Left in place, it would be found
  // by AppendIncludeSection and its bytes put into the include text.
  EXPECT_FALSE(HostExists("add.bin"));
  EXPECT_NE(IncludeText().find("' ERROR : add.bin not FOUND in "), std::string::npos);
  // A timeout returns before the error file is opened, so there is no "Cannot Open File" message;
  // the fault is told in the two texts only.
  EXPECT_TRUE(CompileMessages().empty());
}

TEST_F(Assemble, FourCancelledSearchesStopTheTool) {
  nasmPath = "C:\\Nasm\\nasmw.exe";
  std::size_t dialogsBefore = 0, messagesBefore = 0;
  EXPECT_THROW(Compile(kAdd,
                       [&] {
                         for (int i = 0; i < 4; ++i) Runtime().CancelOpenDialog();
                         // Dialogs and messages from before this point are left out of the counts
                         // below.
                         dialogsBefore = Runtime().DialogRuns().size();
                         messagesBefore = Runtime().Messages().size();
                       }),
               gx::ProgramEnded);

  ASSERT_EQ(Runtime().DialogRuns().size() - dialogsBefore, 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    const gx::FileDialog& fields = Runtime().DialogRuns()[dialogsBefore + i].fields;
    EXPECT_EQ(fields.title, "Find  NASMW.EXE  File (# " + std::to_string(i + 1) + ")");
    EXPECT_EQ(fields.initialDir, "c:\\");
    EXPECT_EQ(fields.filter, "NASMW.EXE File|*.Exe|All Files|*.*");
    EXPECT_EQ(fields.filterIndex, 1);
  }
  const std::string cancelled = "ERROR IN OPENDIALOG,\nNOTHING DONE";
  EXPECT_EQ(std::vector<std::string>(Runtime().Messages().begin() + std::ptrdiff_t(messagesBefore),
                                     Runtime().Messages().end()),
            (std::vector<std::string>{cancelled, cancelled, cancelled, cancelled,
                                      "5 trials to find NASMW.EXE\n\nYou are stumped I Stop"}));
  // The tool has ended: nothing more can be clicked.
  EXPECT_THROW(tool->Click({kCompile}), gx::ProgramEnded);
  const std::string ini = tool->ReadFile("C:\\Tools\\MORWICK.INI");
  EXPECT_NE(ini.find("nasmwPathFile="), std::string::npos);
  EXPECT_NE(ini.find("talvasDir=" + TalvasDir()), std::string::npos);
  EXPECT_TRUE(Runtime().ProgramRuns().empty());
}

// The open dialog keeps the name chosen in it last after a cancel, as the real one does: here the
// source, chosen in it by the opening, which a cancelled search must never take for the
// assembler.
TEST_F(Assemble, ACancelledSearchLeavesTheAssemblerAsItWasAndAsksAgain) {
  nasmPath = "C:\\Nasm\\nasmw.exe";
  WriteHost("src.Talvas", kAdd);
  const std::string leftOver = TalvasDir() + "src.Talvas";
  std::size_t dialogsBefore = 0;
  EXPECT_THROW(Compile(kAdd,
                       [&] {
                         for (int i = 0; i < 4; ++i) Runtime().CancelOpenDialog();
                         dialogsBefore = Runtime().DialogRuns().size();
                       }),
               gx::ProgramEnded);
  ASSERT_EQ(Runtime().DialogRuns().size() - dialogsBefore, 4u);
  for (std::size_t i = dialogsBefore; i < Runtime().DialogRuns().size(); ++i)
    EXPECT_EQ(Runtime().DialogRuns()[i].fields.fileName, leftOver);
  EXPECT_TRUE(Runtime().ProgramRuns().empty());
  EXPECT_NE(tool->ReadFile("C:\\Tools\\MORWICK.INI").find("nasmwPathFile=C:\\Nasm\\nasmw.exe"),
            std::string::npos);
}

TEST_F(Assemble, PickedAssemblerRunsAtOnce) {
  nasmPath = "C:\\Nasm\\nasmw.exe";
  std::size_t dialogsBefore = 0;
  // The picked file exists, so the search loop ends after one dialog and the same compile goes on
  // with it.
  Compile(kAdd, [&] {
    Runtime().AnswerOpenDialog(kRealNasm);
    dialogsBefore = Runtime().DialogRuns().size();
  });
  EXPECT_EQ(Runtime().DialogRuns().size() - dialogsBefore, 1u);
  EXPECT_TRUE(CompileMessages().empty());
  EXPECT_FALSE(CompileFailed());
  EXPECT_TRUE(HostExists("add.bin"));
  // The tool keeps the assembler picked: it ran it, and stores it at its end.
  EXPECT_EQ(Runtime().ProgramRuns().back().rfind(std::string(kRealNasm) + " ", 0), 0u);
  // Closing ends the program by an exception, and the setting is read only afterwards, because it
  // is stored at that end.
  EXPECT_THROW(tool->Close(), gx::ProgramEnded);
  EXPECT_EQ(tool->Setting("nasmwPathFile"), kRealNasm);
}

}  // namespace
}  // namespace morwick
