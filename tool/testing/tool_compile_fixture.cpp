#include "tool/testing/tool_compile_fixture.h"

#include <cstddef>
#include <filesystem>

namespace morwick {

void ToolCompileFixture::SetUp() {
  CompileFolder::SetUp();
  tool = std::make_unique<tooltest::HeadlessTool>();
  // The date and time talvasc is given as SOURCE_DATE_EPOCH 1704190830.
  tool->runtime.SetDateText("01-02-2024");
  tool->runtime.SetTimeText("10:20:30");
}

void ToolCompileFixture::Compile(const std::string& source, const std::function<void()>& before) {
  gx::HeadlessRuntime& runtime = tool->runtime;
  if (!started_) {
    tool->WriteFile("C:\\Tools\\MORWICK.INI", "[MORWICK]\r\nnasmwPathFile=" + nasmPath + "\r\n");
    tool->Start();
    started_ = true;
  }
  WriteHost("src.Talvas", source);
  runtime.AnswerOpenDialog(TalvasDir() + "src.Talvas");
  runtime.AnswerSaveDialog(TalvasDir() + "out.Inc");
  runtime.AnswerConfirm(true);
  ASSERT_TRUE(tool->Click({caption::kFile, caption::kOpen}));
  std::filesystem::remove(HostFile("out.Inc"));
  tool->Editor().SetText(source);
  if (before) before();
  std::size_t tonesBefore = runtime.Tones().size();
  ASSERT_TRUE(tool->Click({kCompile}));
  tones_.assign(runtime.Tones().begin() + std::ptrdiff_t(tonesBefore), runtime.Tones().end());
}

bool ToolCompileFixture::CompileFailed() const {
  return !(tones_.size() == 1 && tones_[0].frequency == 3000 && tones_[0].ticks == 3);
}

}  // namespace morwick
