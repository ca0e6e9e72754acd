#include "tool/testing/tool_compile_fixture.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>

namespace morwick {

void ToolCompileFixture::SetUp() {
  CompileFolder::SetUp();
  FreshTool();
}

void ToolCompileFixture::FreshTool() {
  tool = std::make_unique<tooltest::HeadlessTool>();
  // The date and time talvasc is given as SOURCE_DATE_EPOCH 1704190830.
  tool->runtime.SetDateText("01-02-2024");
  tool->runtime.SetTimeText("10:20:30");
  started_ = false;
}

void ToolCompileFixture::Compile(const std::string& source, const std::function<void()>& before,
                                 const std::string& sourceName, const std::string& includeName) {
  gx::HeadlessRuntime& runtime = tool->runtime;
  if (!started_) {
    tool->WriteFile("C:\\Tools\\MORWICK.INI", "[MORWICK]\r\nnasmwPathFile=" + nasmPath + "\r\n");
    tool->Start();
    started_ = true;
  }
  // A view left shown locks FILE; the Talvas code view opens it again.
  if (tool->MenuBar() != "FCOS") {
    ASSERT_TRUE(tool->Click({caption::kShow, caption::kShowTalvasCode}));
  }
  // The names are Windows paths below the source directory.
  auto host = [this](std::string name) {
    std::replace(name.begin(), name.end(), '\\', '/');
    return HostFile(name);
  };
  // A source already on disk is the user's file, opened as it is.
  if (!std::filesystem::exists(host(sourceName)))
    std::ofstream(host(sourceName), std::ios::binary) << source;
  runtime.AnswerOpenDialog(TalvasDir() + sourceName);
  runtime.AnswerSaveDialog(TalvasDir() + includeName);
  runtime.AnswerConfirm(true);
  ASSERT_TRUE(tool->Click({caption::kFile, caption::kOpen}));
  std::filesystem::remove(host(includeName));
  tool->Editor().SetText(source);
  if (before) before();
  std::size_t tonesBefore = runtime.Tones().size();
  std::size_t messagesBefore = runtime.Messages().size();
  ASSERT_TRUE(tool->Click({kCompile}));
  editorAfterCompile_ = tool->Editor().Text();
  tones_.assign(runtime.Tones().begin() + std::ptrdiff_t(tonesBefore), runtime.Tones().end());
  messages_.assign(runtime.Messages().begin() + std::ptrdiff_t(messagesBefore),
                   runtime.Messages().end());
}

bool ToolCompileFixture::CompileFailed() const {
  return !(tones_.size() == 1 && tones_[0].frequency == 3000 && tones_[0].ticks == 3);
}

std::string ToolCompileFixture::Shown(const char* showItem) {
  EXPECT_TRUE(tool->Click({caption::kShow, showItem}));
  return tool->Editor().Text();
}

std::string ToolCompileFixture::AsmCodes() {
  std::string numbered = Shown(caption::kShowAsmCodes), text;
  std::size_t start = 0;
  while (start <= numbered.size()) {
    std::size_t end = numbered.find('\n', start);
    std::string line = numbered.substr(start, end == std::string::npos ? end : end - start);
    // A tag: the number padded with underscores on the left to four places, then four more.
    std::size_t digitsFrom = line.find_first_not_of('_');
    std::size_t digitsTo = line.find_first_not_of("0123456789", digitsFrom);
    if (digitsFrom != std::string::npos && digitsTo != std::string::npos) {
      std::size_t digits = digitsTo - digitsFrom;
      if (digits > 0 && digitsTo == std::max<std::size_t>(4, digits) &&
          line.compare(digitsTo, 4, "____") == 0)
        line = line.substr(digitsTo + 4);
    }
    text += line;
    if (end == std::string::npos) break;
    text += '\n';
    start = end + 1;
  }
  return text;
}

}  // namespace morwick
