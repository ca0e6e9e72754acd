// The compile command and its driver: the source cut into procedures, one NASM source each.
#include "tool/compile/asm_text.h"
#include "tool/compile/compile_fault.h"
#include "tool/compile/head_line.h"
#include "tool/compile/include_text.h"
#include "tool/compile/line_rules.h"
#include "tool/files_texts.h"
#include "tool/text.h"
#include "tool/tool.h"

namespace morwick {

namespace {

bool ShowsGeneratedText(const std::string& secondLine) {
  return secondLine.find("****") != std::string::npos ||
         secondLine.find("CallAsmProc") != std::string::npos;
}

// Writes, assembles and includes the open procedure. False when its NASM source cannot be
// written: the compile ends there.
bool CloseProcedure(Tool& tool) {
  ToolState& state = tool.State();
  tool.WriteAsmFooter();
  if (!state.asmPath.empty()) {  // empty only for a refused name
    std::unique_ptr<gx::FileStream> file = tool.OpenWithRetries(
        state.asmPath, gx::OpenMode::Create, kCompileOpenLimit, kCompileOpenInterval);
    if (!file) return false;
    bool written = file->Write(state.asmText);
    file.reset();
    if (!written) {
      // A cut NASM source can still assemble, into code that is not the procedure.
      tool.Runtime().Files().Delete(state.asmPath);
      ReportCompileFault(
          tool, " *** ASM NOT WRITTEN : " + UpperCase(state.asmName) + "  in  " + state.talvasDir);
      state.blockState = NoBlock;
      return true;
    }

    state.monitorText +=
        "\n\n *** ASM  CREATED      : " + UpperCase(state.asmName) + "  in  " + state.talvasDir;
    tool.Runtime().TheEditor().SetText(state.monitorText);
    tool.Runtime().ProcessEvents();
    state.asmCodesText += "\n==== NEW ASM FILE ====== " + state.asmName +
                          " =====\n\n####Line   ASM CODE Start >>>>>\n" + state.asmText;
    tool.AssembleProcedure();
    tool.AppendIncludeSection();
  }
  state.blockState = NoBlock;
  return true;
}

void MissingEndAbort(Tool& tool) {
  ToolState& state = tool.State();
  tool.Runtime().ShowMessage(state.blockState == InSub
                                 ? "Statement END SUB missing\n\nTalvas Compilation Aborted"
                                 : "Statement END Function missing\n\nTalvas Compilation Aborted");
  state.blockState = NoBlock;
}

}  // namespace

After Tool::CompileCommand() {
  gx::Editor& editor = runtime_.TheEditor();
  editor.SetReadOnly(true);
  editor.SetColor(kRed);
  if (ShowsGeneratedText(editor.Line(1))) {
    runtime_.ShowMessage(kNotTalvasCode);
    return After::CommonEnd;
  }
  state_.sourceText = editor.Text();
  if (state_.sourcePath.empty()) {
    runtime_.ShowMessage(kNoSourceFile);
    return After::CommonEnd;
  }
  // Compiling the file on disk when the editor's text could not reach it would make an include
  // of other code than the one shown.
  if (!SaveEditorTo(runtime_, state_.sourcePath)) return After::CommonEnd;
  state_.includeText = OpeningBlock(menus_.declareOption.Checked() == 1);
  CompileSource();
  return After::CommonEnd;
}

void Tool::CompileSource() {
  gx::Editor& editor = runtime_.TheEditor();
  editor.Clear();
  editor.SetText("\nWriting proc.asm files\n");
  state_.compileFailed = false;
  state_.blockState = NoBlock;
  state_.asmCodesText =
      "x\n\n      ****  NASM GENERATED CODES  ****\n"
      "      ================================\n";
  state_.outputsText =
      "\n      **** COMPILATOR OUTPUTS ****\n"
      "      ============================\n";
  state_.monitorText =
      "\n      **** GLOBAL PROCESS MONITORING ****\n"
      "      ===================================";

  std::unique_ptr<gx::FileStream> source = OpenWithRetries(state_.sourcePath, gx::OpenMode::Read,
                                                           kCompileOpenLimit, kCompileOpenInterval);
  if (!source) return;
  int lineNumber = 0;
  do {
    std::string rawLine;
    source->ReadLine(rawLine);
    ++lineNumber;
    const std::string line = StripIndentation(rawLine);
    LineKind kind = ClassifyLine(line);
    // Inside a block an indented "sub eax, 4" is the instruction, not a new head; only a head
    // in the first column means the block's end line is missing.
    if (kind != LineKind::EndLine && kind != LineKind::Body && state_.blockState != NoBlock &&
        line.size() != rawLine.size()) {
      kind = LineKind::Body;
    }
    switch (kind) {
      case LineKind::SubHead:
      case LineKind::FunctionHead:
        if (state_.blockState != NoBlock) {
          MissingEndAbort(*this);
          return;
        }
        state_.asmText = AsmStampText(runtime_.DateText(), runtime_.TimeText());
        state_.blockState = kind == LineKind::SubHead ? InSub : InFunction;
        WriteAsmHeader(line);
        break;
      case LineKind::EndLine:
        // Closing with no block open would write the text since the last end under the
        // names of the last procedure: report it instead.
        if (state_.blockState == NoBlock) {
          ReportCompileFault(*this, " *** END WITHOUT BLOCK : " + Decimal(lineNumber));
        } else if (!CloseProcedure(*this)) {
          return;
        }
        break;
      case LineKind::Body:
        state_.asmText += AsmBodyLine(rawLine);
        break;
    }
  } while (!source->AtEnd());
  source.reset();
  if (state_.blockState != NoBlock) {
    ReportCompileFault(*this, " *** MISSING END FOR : " + state_.procName);
    state_.blockState = NoBlock;
  }

  std::unique_ptr<gx::FileStream> include = OpenWithRetries(
      state_.includePath, gx::OpenMode::Create, kCompileOpenLimit, kCompileOpenInterval);
  if (!include) return;
  bool written = include->Write(IncludeFileBytes(state_.includeText));
  include.reset();
  if (!written) {
    ReportCompileFault(*this, " *** INC NOT WRITTEN : " + UpperCase(state_.includeName) + "  in  " +
                                  state_.incDir);
  }

  std::string summary = "\n   " + std::string(51, '+') + "\n\n";
  if (!state_.compileFailed) {
    summary += "  OK   FINISHED   ALL ROUTINES COMPILED   OK\n";
    runtime_.Tone(3000, 3);
  } else {
    summary += "  ERROR WHILE COMPILING\n";
    runtime_.Tone(500, 6);
  }
  state_.monitorText += "\n" + summary;
  editor.SetText(state_.monitorText);
}

void Tool::WriteAsmHeader(const std::string& headLine) {
  HeadFields head = SplitHead(headLine);
  state_.paramCount = 0;
  state_.procName = head.procName;
  if (!IsSafeProcName(state_.procName)) {
    // Its file names would reach outside the source directory: touch no file for it.
    for (std::string* name : {&state_.asmName, &state_.asmPath, &state_.binName, &state_.binPath,
                              &state_.errorName, &state_.errorPath}) {
      name->clear();
    }
    ReportCompileFault(*this, " *** BAD PROC NAME : " + state_.procName);
    return;
  }
  state_.asmName = state_.procName + ".asm";
  state_.asmPath = state_.talvasDir + state_.asmName;
  state_.binName = state_.procName + ".bin";
  state_.binPath = state_.talvasDir + state_.binName;
  state_.errorName = state_.procName + ".$$$";
  state_.errorPath = state_.talvasDir + state_.errorName;

  gx::FileSystem& files = runtime_.Files();
  for (const std::string* path : {&state_.binPath, &state_.asmPath, &state_.errorPath}) {
    if (files.Exists(*path)) files.Delete(*path);
  }
  WaitSeconds(0.5);

  state_.paramCount = static_cast<int>(head.parameters.size());
  state_.asmText += AsmHeaderRest(head.parameters);
  state_.asmText = AsmNameBanner(state_.procName) + state_.asmText;
}

void Tool::WriteAsmFooter() { state_.asmText += AsmFooterText(); }

}  // namespace morwick
