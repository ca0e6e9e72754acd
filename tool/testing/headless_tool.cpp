/*
 * Runs a compiled program on a headless runtime and lets a test act as its user. The public
 * constructors end in the private one, which prepares the drive, clock and paths before it creates
 * the program, because that takes the runtime as already set up. Menu, popup and close actions are
 * handed to the program through Do, while file helpers work directly on the host directory behind
 * drive C:. The program itself runs only after Start.
 */
#include "tool/testing/headless_tool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace morwick::tooltest {
namespace {

// Compiled at the first use; every test starts its own run of the one program.
std::shared_ptr<const gxbasic::CompiledProgram> ToolProgram() {
  // The lambda runs once per process, and a null result is kept too: the compile errors are
  // reported at the first use, and each later call just throws below.
  static std::shared_ptr<const gxbasic::CompiledProgram> program = [] {
    std::vector<std::string> errors;
    auto compiled = gxbasic::CompileFile(MORWICK_TOOL_SOURCE, errors);
    for (const std::string& error : errors) ADD_FAILURE() << error;
    return compiled;
  }();
  if (!program) throw std::runtime_error("the tool's program does not compile");
  return program;
}

// Serves one text from memory as a file in the tool's source folder, the rest from disk.
class BesideTheTool : public gxbasic::SourceReader {
 public:
  BesideTheTool(std::string path, std::string text)
      : path_(std::move(path)), text_(std::move(text)) {}
  bool Read(const std::string& path, std::string& text) override {
    // The path must match exactly, character for character; another spelling of the same file goes
    // to disk.
    if (path != path_) return disk_.Read(path, text);
    text = text_;
    return true;
  }

 private:
  std::string path_, text_;
  gxbasic::FileSourceReader disk_;
};

}  // namespace

std::shared_ptr<const gxbasic::CompiledProgram> CompileBesideTheTool(const std::string& text) {
  std::string folder = MORWICK_TOOL_SOURCE;
  // Keeps the trailing slash: "a/b.gxb" gives "a/". Without any slash, npos + 1 wraps to 0 and the
  // folder is empty.
  folder = folder.substr(0, folder.rfind('/') + 1);
  BesideTheTool reader(folder + "test_program.gxb", text);
  gxbasic::CompileOutcome outcome = gxbasic::CompileProgram(folder + "test_program.gxb", reader);
  for (const gxbasic::Diagnostic& error : outcome.errors)
    ADD_FAILURE() << gxbasic::FormatCompileError(error);
  return outcome.program;
}

// Members initialise in declaration order, so drive_ and ownRuntime_ exist before the runtime
// reference is bound and the body calls Root().
HeadlessTool::HeadlessTool(std::unique_ptr<gx::HeadlessRuntime> testRuntime,
                           std::shared_ptr<const gxbasic::CompiledProgram> program)
    : ownRuntime_(std::move(testRuntime)), runtime(*ownRuntime_) {
  runtime.Paths().SetDriveRoot('C', Root());
  runtime.UseVirtualClock();
  runtime.SetDateText("12-18-2026");
  runtime.SetTimeText("11:30:00");
  std::filesystem::create_directories(Root() + "/Tools");
  runtime.SetExecutablePath("C:\\Tools\\morwick.exe");
  program_ = std::make_unique<gxbasic::HeadlessProgram>(runtime, std::move(program),
                                                        std::vector<std::string>{"morwick.exe"});
}

bool HeadlessTool::Click(const std::vector<std::string>& captionPath) {
  // The lambda writes to this local by reference, so it is read only after Do has returned.
  bool clicked = false;
  program_->Do([&] { clicked = runtime.MainWindow().ClickMenu(captionPath); });
  return clicked;
}

void HeadlessTool::Close() {
  program_->Do([&] { runtime.MainWindow().Close(); });
}

std::vector<gx::MenuItem*> HeadlessTool::OpenPopup() {
  std::vector<gx::MenuItem*> shown;
  program_->Do([&] { shown = runtime.OpenPopup(); });
  return shown;
}

bool HeadlessTool::ClickPopup(const std::string& caption) {
  bool clicked = false;
  program_->Do([&] { clicked = runtime.ClickPopup(caption); });
  return clicked;
}

// A missing file reads as an empty string; FileExists tells the two apart.
std::string HeadlessTool::ReadFile(const std::string& windowsPath) const {
  std::ifstream in(Host(windowsPath), std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool HeadlessTool::FileExists(const std::string& windowsPath) const {
  return std::filesystem::is_regular_file(Host(windowsPath));
}

void HeadlessTool::WriteFile(const std::string& windowsPath, const std::string& bytes) {
  std::filesystem::path host(Host(windowsPath));
  // An output stream creates no folders, so the parents must exist before it opens.
  std::filesystem::create_directories(host.parent_path());
  std::ofstream(host, std::ios::binary | std::ios::trunc) << bytes;
}

std::string HeadlessTool::Setting(const std::string& key, const std::string& defaultValue) {
  return runtime.ReadProfileString("MORWICK", key, defaultValue, 260, "C:\\Tools\\MORWICK.INI");
}

std::string HeadlessTool::MenuBar() {
  const char letters[] = "FCOS";
  std::string bar;
  // Letters go by position, not caption, and entries past the fourth are ignored: with only the
  // fourth enabled the result is "---S".
  const std::vector<gx::MenuItem*>& entries = runtime.MainWindow().MenuBar();
  for (std::size_t i = 0; i < entries.size() && i < 4; ++i)
    bar += entries[i]->Enabled() ? letters[i] : '-';
  return bar;
}

HeadlessTool::HeadlessTool(std::unique_ptr<gx::HeadlessRuntime> testRuntime)
    : HeadlessTool(std::move(testRuntime), ToolProgram()) {}

HeadlessTool::HeadlessTool(std::shared_ptr<const gxbasic::CompiledProgram> program)
    : HeadlessTool(std::make_unique<gx::HeadlessRuntime>(), std::move(program)) {}

}  // namespace morwick::tooltest
