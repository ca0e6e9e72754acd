// The compile command: the editor's source saved and handed to the compiler, whose steps the
// tool shows as they happen.
#include "tool/compile/compiler.h"
#include "tool/files_texts.h"
#include "tool/tool.h"

namespace morwick {

namespace {

bool ShowsGeneratedText(const std::string& secondLine) {
  return secondLine.find("****") != std::string::npos ||
         secondLine.find("CallAsmProc") != std::string::npos;
}

// The tool's side of a compile: the monitoring text in the editor as it grows, the window kept
// responsive, message boxes, the assembler search dialogs and the closing tones.
class ToolCompileProgress : public CompileProgress {
 public:
  explicit ToolCompileProgress(Tool& tool) : tool_(tool), runtime_(tool.Runtime()) {}

  void Started() override {
    runtime_.TheEditor().Clear();
    runtime_.TheEditor().SetText("\nWriting proc.asm files\n");
  }
  void ShowMonitoring(const std::string& monitorText) override {
    // Kept in the state at once: a compile the tool ends in its middle leaves it there.
    tool_.State().monitorText = monitorText;
    runtime_.TheEditor().SetText(monitorText);
  }
  void ProcessEvents() override { runtime_.ProcessEvents(); }
  void Wait(double seconds) override { tool_.WaitSeconds(seconds); }
  void ShowMessage(const std::string& text) override { runtime_.ShowMessage(text); }
  std::unique_ptr<gx::FileStream> OpenWithRetries(const std::string& path, gx::OpenMode mode,
                                                  int limit, double interval) override {
    return tool_.OpenWithRetries(path, mode, limit, interval);
  }
  void FindAssembler(std::string& nasmPath) override {
    tool_.State().nasmPath = nasmPath;
    tool_.FindAssembler();
    nasmPath = tool_.State().nasmPath;
  }
  void ProcedureDone(std::size_t, std::size_t, const std::string&) override {}
  void Finished(bool failed) override {
    if (failed) {
      runtime_.Tone(500, 6);
    } else {
      runtime_.Tone(3000, 3);
    }
  }

 private:
  Tool& tool_;
  gx::Runtime& runtime_;
};

}  // namespace

After Tool::CompileCommand() {
  gx::Editor& editor = runtime_.TheEditor();
  editor.SetReadOnly(true);
  editor.SetColor(kRed);
  if (ShowsGeneratedText(editor.Line(1))) {
    runtime_.ShowMessage(kNotTalvasCode);
    return After::EnableMenuBar;
  }
  state_.sourceText = editor.Text();
  if (state_.sourcePath.empty()) {
    runtime_.ShowMessage(kNoSourceFile);
    return After::EnableMenuBar;
  }
  // Compiling the file on disk when the editor's text could not reach it would make an include
  // of other code than the one shown.
  if (!SaveEditorTo(runtime_, state_.sourcePath)) return After::EnableMenuBar;

  CompileRequest request;
  request.sourcePath = state_.sourcePath;
  request.includePath = state_.includePath;
  request.nasmPath = state_.nasmPath;
  request.declareCallAsmProc = menus_.declareOption.Checked() == 1;
  request.talvasDir = state_.talvasDir;
  request.incDir = state_.incDir;
  request.includeName = state_.includeName;
  ToolCompileProgress progress(*this);
  RuntimeAssemblerRuns runs(runtime_);
  TalvasCompiler compiler({runtime_.Files(), runtime_, runs, progress, assemblerVersions_,
                           [this](const std::string& text) { return runtime_.UpperCase(text); }},
                          request);
  lastCompile_ = compiler.CompileSource();
  state_.nasmPath = lastCompile_.nasmPath;
  state_.includeText = lastCompile_.includeText;
  state_.monitorText = lastCompile_.monitorText;
  state_.outputsText = lastCompile_.outputsText;
  state_.asmCodesText = lastCompile_.asmCodesText;
  return After::EnableMenuBar;
}

}  // namespace morwick
