// The road from Talvas source into GX BASIC: every include the tool's own compile writes (real
// nasm, headless runtime), with and without its declaration block, is included by a program that
// calls each wrapper once and reads each machine-code array back; a broken include is refused at
// the broken line.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "basic/basic.h"
#include "basic/testing/memory_platform.h"
#include "basic/testing/memory_source_reader.h"
#include "runtime/testing/headless_runtime.h"
#include "runtime/testing/temp_dir.h"
#include "tool/testing/batch_compile.h"

namespace {

constexpr const char* kRealNasm = "Z:\\usr\\bin\\nasm";
constexpr const char* kNoAssembler = "Z:\\no\\such\\folder\\nasm";
// What the declaration block declares: a program whose include lacks it declares it this way.
const std::string kDeclaration =
    "DECLARE FUNCTION CallAsmProc LIB \"user32\" ALIAS \"CallWindowProcA\" _\n"
    "            (Proc AS LONG, A1 AS LONG, A2 AS LONG, A3 AS LONG, _\n"
    "             A4 AS LONG) AS LONG\n";
// What every native call answers on the memory platform, so a Function's result is seen.
constexpr std::uint32_t kCallResult = 7;

enum class Kind { Sub, Function };

struct Procedure {
  Kind kind;
  std::string name;
  int parameters;
  std::vector<std::string> body;  // NASM lines; the parameters are a, b, c, d
  int bytes = -1;                 // size of its binary when the table claims one
  bool assembles = true;
};

// How the assembler run goes for every procedure of a source.
enum class Assembler {
  Nasm,         // the real one
  Missing,      // cannot be started: no binary at all
  EmptyOutput,  // ends well but leaves an empty binary
};

struct Source {
  const char* what;
  std::vector<Procedure> procedures;
  Assembler assembler = Assembler::Nasm;
  std::string exampleFile;  // the source text is this file of examples/, else made from the table
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The Windows path of a host path: the headless runtime maps drive Z: to the host's root.
std::string Win(const std::string& hostPath) {
  std::string path = "Z:" + hostPath;
  for (char& c : path) c = c == '/' ? '\\' : c;
  return path;
}

std::string TalvasText(const Source& source) {
  if (!source.exampleFile.empty()) {
    return ReadFile(std::string(GX_EXAMPLES_DIR) + "/" + source.exampleFile);
  }
  static const char* const kParameterNames[] = {"a", "b", "c", "d"};
  std::string text;
  for (const Procedure& procedure : source.procedures) {
    const char* keyword = procedure.kind == Kind::Function ? "FUNCTION" : "SUB";
    text += std::string(keyword) + " " + procedure.name;
    for (int i = 0; i < procedure.parameters; ++i) text += std::string(" ") + kParameterNames[i];
    text += "\n";
    for (const std::string& line : procedure.body) text += "    " + line + "\n";
    text += std::string("END ") + keyword + "\n";
  }
  return text;
}

struct Compiled {
  morwick::CompileReport report;
  std::string include;                      // the file as written, CR LF line ends
  std::map<std::string, std::string> bins;  // by procedure name, where a binary was left
};

Compiled CompileWithTheTool(const gx::TestTempDir& dir, const Source& source, bool declare) {
  dir.Write("src.Talvas", TalvasText(source));
  gx::HeadlessRuntime runtime;
  runtime.Paths().SetMatchCase(false);
  if (source.assembler == Assembler::EmptyOutput) {
    // nasm never leaves an empty binary, so a stand-in behind the runtime's process interface
    // does, for every run.
    runtime.SetProgramRunner([](const std::string&, const std::vector<std::string>& arguments) {
      for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == "-o") std::ofstream(arguments[i + 1], std::ios::binary);
      }
      return gx::ProgramRun::Finished;
    });
  }
  const morwick::CompileRequest request = morwick::RequestForFiles(
      Win(dir / "src.Talvas"), Win(dir / "out.Inc"),
      source.assembler == Assembler::Missing ? kNoAssembler : kRealNasm, declare);
  morwick::BatchProgress progress(runtime.Files());
  Compiled compiled;
  compiled.report = morwick::CompileInBatch(runtime, request, progress);
  compiled.include = dir.Read("out.Inc");
  for (const morwick::ProcedureReport& procedure : compiled.report.procedures) {
    std::ifstream bin(dir / (procedure.name + ".bin"), std::ios::binary);
    if (bin) compiled.bins[procedure.name] = ReadFile(dir / (procedure.name + ".bin"));
  }
  return compiled;
}

std::string WrapperName(const std::string& procName) {
  std::string name = procName;
  if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') name[0] = char(name[0] - 'a' + 'A');
  return name;
}

std::string Hex(unsigned char byte) {
  char digits[3];
  std::snprintf(digits, sizeof digits, "%X", byte);
  return digits;
}

// A GX BASIC program that includes out.Inc, and what it must print and pass to CallAsmProc.
struct Program {
  std::string text;
  std::string output;
  std::vector<std::string> callArguments;  // per call, after the procedure's pointer
};

std::string Opening(bool declare) {
  return (declare ? "" : kDeclaration) + "$Include \"out.Inc\"\n";
}

// Prints every byte of each array and checks each pointer, then calls every wrapper once: a
// Function in an expression, a Sub as a statement, each with its own arguments.
Program CallingProgram(const std::vector<const Procedure*>& sections,
                       const std::map<std::string, std::string>& bins, bool declare) {
  Program program;
  program.text = Opening(declare) + "DefInt i\n";
  for (const Procedure* procedure : sections) {
    const std::string& bin = bins.at(procedure->name);
    const std::string array = procedure->name + "Array";
    program.text += "For i = 0 To " + std::to_string(bin.size()) + " - 1\n    Print Hex$(" + array +
                    "(i))\nNext i\n";
    for (char byte : bin) program.output += Hex(static_cast<unsigned char>(byte)) + "\n";
    program.text += "Print ptr" + WrapperName(procedure->name) + " = VarPtr(" + array + "(0))\n";
    program.output += "-1\n";
  }
  int callNumber = 0;
  for (const Procedure* procedure : sections) {
    ++callNumber;
    std::string arguments, passed;
    for (int i = 1; i <= 4; ++i) {
      const std::string value = i <= procedure->parameters
                                    ? std::to_string(70000 + 100 * callNumber + i)
                                    : std::string("0");
      if (i <= procedure->parameters) arguments += (i > 1 ? ", " : "") + value;
      passed += "," + value;
    }
    program.callArguments.push_back(passed + ")");
    const std::string wrapper = WrapperName(procedure->name);
    if (procedure->kind == Kind::Function) {
      program.text += "Print " + wrapper + "(" + arguments + ")\n";
      program.output += std::to_string(kCallResult) + "\n";
    } else {
      program.text += wrapper + (arguments.empty() ? "" : " " + arguments) + "\n";
    }
  }
  return program;
}

struct Outcome {
  std::vector<gxbasic::Diagnostic> errors;
  gxbasic::MemoryPlatform platform;
  int exitCode = -1;
};

// Compiles main.gxb beside out.Inc and runs it where native calls are available.
std::unique_ptr<Outcome> CompileAndRun(const std::string& mainText, const std::string& include) {
  gxbasic::MemorySourceReader reader;
  reader.files["main.gxb"] = mainText;
  reader.files["out.Inc"] = include;
  auto outcome = std::make_unique<Outcome>();
  gxbasic::CompileOutcome compiled = gxbasic::CompileProgram("main.gxb", reader);
  outcome->errors = compiled.errors;
  if (!compiled.program) return outcome;
  outcome->platform.nativeCalls = true;
  outcome->platform.nativeResult.value = kCallResult;
  outcome->exitCode = gxbasic::RunProgram(*compiled.program, outcome->platform, {"main.gxb"});
  return outcome;
}

std::string FirstError(const Outcome& outcome) {
  return outcome.errors.empty() ? "" : gxbasic::FormatCompileError(outcome.errors[0]);
}

Procedure Fn(const std::string& name, int parameters, std::vector<std::string> body = {},
             int bytes = -1) {
  return {Kind::Function, name, parameters, std::move(body), bytes, true};
}
Procedure Sb(const std::string& name, int parameters, std::vector<std::string> body = {},
             int bytes = -1) {
  return {Kind::Sub, name, parameters, std::move(body), bytes, true};
}
Procedure Failing(Procedure procedure) {
  procedure.assembles = false;
  return procedure;
}

// The frame around every body (enter 0, 0 / leave / ret 16) is 8 bytes, so no binary is smaller.
const std::vector<Source>& Sources() {
  static const std::vector<Source> sources = {
      {"zero to four parameters, both kinds, lower and upper first letters",
       {Fn("fnNone", 0, {"xor eax, eax"}), Fn("FnOne", 1, {"mov eax, a"}),
        Fn("fnTwo", 2, {"mov eax, a", "add eax, b"}),
        Fn("fnThree", 3, {"mov eax, a", "add eax, b", "add eax, c"}),
        Fn("FnFour", 4, {"mov eax, a", "add eax, b", "add eax, c", "add eax, d"}), Sb("subNone", 0),
        Sb("SubOne", 1, {"mov eax, a"}), Sb("subTwo", 2, {"mov eax, b"}),
        Sb("subThree", 3, {"mov eax, c"}), Sb("subFour", 4, {"mov ecx, a", "mov [ecx], eax"})},
       Assembler::Nasm,
       ""},
      {"byte lines: 8, exactly 10, 10 and 1, two full, two full and 1",
       {Sb("eight", 0, {}, 8), Fn("ten", 0, {"xor eax, eax"}, 10),
        Fn("eleven", 1, {"mov eax, a"}, 11),
        Fn("twenty", 4, {"mov eax, a", "add eax, b", "add eax, c", "add eax, d"}, 20),
        Fn("twentyOne", 4, {"mov eax, a", "add eax, b", "add eax, c", "add eax, d", "inc eax"},
           21)},
       Assembler::Nasm,
       ""},
      {"assembler errors among good procedures",
       {Fn("first", 2, {"mov eax, a", "add eax, b"}), Failing(Sb("broken", 1, {"jmp nowhere"})),
        Sb("middle", 1, {"mov eax, a"}), Failing(Fn("badOperand", 0, {"mov eax, [nosuch]"})),
        Fn("Last", 3, {"mov eax, c"})},
       Assembler::Nasm,
       ""},
      {"the example",
       {Fn("addTwo", 2), Fn("mulAcc", 4), Sb("storeSum", 3)},
       Assembler::Nasm,
       "arith.Talvas"},
      {"assembler missing: no binaries",
       {Fn("lost", 1, {"mov eax, a"}), Sb("alsoLost", 0)},
       Assembler::Missing,
       ""},
      {"empty binaries", {Fn("hollow", 2), Sb("void", 0)}, Assembler::EmptyOutput, ""},
  };
  return sources;
}

TEST(IncludeRoad, EveryIncludeTheToolWritesCompilesCallsAndHoldsItsBinary) {
  for (const Source& source : Sources()) {
    for (bool declare : {true, false}) {
      SCOPED_TRACE(std::string(source.what) + (declare ? ", declaration block" : ", no block"));
      gx::TestTempDir dir("include_road");
      const Compiled compiled = CompileWithTheTool(dir, source, declare);
      ASSERT_TRUE(compiled.report.includeWritten);
      ASSERT_EQ(compiled.report.procedures.size(), source.procedures.size());
      EXPECT_EQ(
          compiled.include.rfind(declare ? "'\r\nDECLARE FUNCTION CallAsmProc" : "'\r\n' ", 0), 0u);

      std::vector<const Procedure*> sections;
      for (std::size_t i = 0; i < source.procedures.size(); ++i) {
        const Procedure& procedure = source.procedures[i];
        SCOPED_TRACE(procedure.name);
        EXPECT_EQ(compiled.report.procedures[i].name, procedure.name);
        const bool expectSection = source.assembler == Assembler::Nasm && procedure.assembles;
        ASSERT_EQ(compiled.report.procedures[i].sectionWritten, expectSection);
        if (!expectSection) {
          const std::string block =
              "' ERROR : " + procedure.name + ".bin" +
              (source.assembler == Assembler::EmptyOutput ? " Size = 0" : " not FOUND in ");
          EXPECT_NE(compiled.include.find(block), std::string::npos) << compiled.include;
          continue;
        }
        sections.push_back(&procedure);
        if (procedure.bytes >= 0) {
          EXPECT_EQ(compiled.bins.at(procedure.name).size(), std::size_t(procedure.bytes));
        }
      }

      const Program program = CallingProgram(sections, compiled.bins, declare);
      const std::unique_ptr<Outcome> run = CompileAndRun(program.text, compiled.include);
      ASSERT_TRUE(run->errors.empty()) << FirstError(*run) << "\n" << compiled.include;
      EXPECT_EQ(run->exitCode, 0);
      EXPECT_TRUE(run->platform.errors.empty()) << run->platform.errors[0];
      EXPECT_EQ(run->platform.output, program.output);

      // Each wrapper passes its own pointer and four arguments, its own then zeros.
      ASSERT_EQ(run->platform.nativeLog.size(), sections.size());
      std::set<std::string> pointers;
      for (std::size_t i = 0; i < sections.size(); ++i) {
        const std::string& call = run->platform.nativeLog[i];
        const std::string prefix = "user32!CallWindowProcA(";
        ASSERT_EQ(call.rfind(prefix, 0), 0u) << call;
        const std::size_t comma = call.find(',');
        ASSERT_NE(comma, std::string::npos) << call;
        EXPECT_EQ(call.substr(comma), program.callArguments[i]) << sections[i]->name;
        pointers.insert(call.substr(prefix.size(), comma - prefix.size()));
      }
      EXPECT_EQ(pointers.size(), sections.size());

      // Each array has exactly the binary's bounds: the element past its end is refused.
      for (const Procedure* procedure : sections) {
        const std::string array = procedure->name + "Array";
        const std::size_t n = compiled.bins.at(procedure->name).size();
        const std::unique_ptr<Outcome> probe =
            CompileAndRun(Opening(declare) + "Print " + array + "(" + std::to_string(n) + ")\n",
                          compiled.include);
        ASSERT_TRUE(probe->errors.empty()) << FirstError(*probe);
        ASSERT_EQ(probe->platform.errors.size(), 1u);
        EXPECT_NE(probe->platform.errors[0].find("index " + std::to_string(n) +
                                                 " is outside the bounds of " + array + " (0 To " +
                                                 std::to_string(n - 1) + ")"),
                  std::string::npos)
            << probe->platform.errors[0];
      }
    }
  }
}

// The line of text (without its CR LF) at which a line of the include starts with prefix; 0 if
// none.
int LineStartingWith(const std::string& include, const std::string& prefix) {
  std::istringstream lines(include);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (line.rfind(prefix, 0) == 0) return number;
  }
  return 0;
}

// One broken character (or a few) in a real include: the program is refused, and its first error
// names the include and the line of the statement that holds the fault.
TEST(IncludeRoad, ABrokenIncludeIsRefusedAtTheBrokenLine) {
  gx::TestTempDir dir("include_road");
  const Compiled compiled = CompileWithTheTool(dir, Sources()[0], true);
  ASSERT_TRUE(compiled.report.includeWritten);
  const struct {
    const char* what;
    std::string from, to;   // the first occurrence of from is replaced
    std::string errorLine;  // the start of the line the error is reported at
  } cases[] = {
      {"DefByte line without its continuation", "(0 To 9) = _\r\n", "(0 To 9) =\r\n",
       "DefByte fnNoneArray"},
      {"two byte items without their comma", "&HC0, &HC9", "&HC0 &HC9", "DefByte fnNoneArray"},
      {"byte list without its closing brace", "&H10, &H0 _\r\n   }\r\n", "&H10, &H0 _\r\n\r\n",
       "DefByte fnNoneArray"},
      // A declaration without parameters is complete: the orphaned parameter list is the fault.
      {"declaration without its continuation", "ALIAS \"CallWindowProcA\" _\r\n",
       "ALIAS \"CallWindowProcA\"\r\n", "            (Proc AS LONG"},
      {"comment line without its apostrophe", "' ----- END ASM FnOne", "  ----- END ASM FnOne",
       "  ----- END ASM FnOne"},
      {"three call arguments", "(ptrFnNone, 0, 0, 0, 0)", "(ptrFnNone, 0, 0, 0)",
       "    Result = CallAsmProc (ptrFnNone"},
      {"pointer not declared", "DefInt ptrFnTwo\r\n", "'\r\n", "ptrFnTwo = VarPtr"},
      {"byte item without its &H", ", &HC9,", ", C9,", "DefByte fnNoneArray"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string broken = compiled.include;
    const std::size_t at = broken.find(c.from);
    ASSERT_NE(at, std::string::npos) << compiled.include;
    broken.replace(at, c.from.size(), c.to);
    const int line = LineStartingWith(broken, c.errorLine);
    ASSERT_NE(line, 0);
    const std::unique_ptr<Outcome> run = CompileAndRun(Opening(true), broken);
    ASSERT_FALSE(run->errors.empty()) << broken;
    EXPECT_EQ(run->errors[0].file, "out.Inc") << FirstError(*run);
    EXPECT_EQ(run->errors[0].line, line) << FirstError(*run);
  }
}

}  // namespace
