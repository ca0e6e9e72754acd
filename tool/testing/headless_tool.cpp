#include "tool/testing/headless_tool.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace morwick::tooltest {

HeadlessTool::HeadlessTool(std::unique_ptr<gx::HeadlessRuntime> testRuntime)
    : ownRuntime_(std::move(testRuntime)), runtime(*ownRuntime_) {
  runtime.Paths().SetDriveRoot('C', Root());
  runtime.UseVirtualClock();
  runtime.SetDateText("12-18-2026");
  runtime.SetTimeText("11:30:00");
  std::filesystem::create_directories(Root() + "/Tools");
  runtime.SetExecutablePath("C:\\Tools\\morwick.exe");
}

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
  std::filesystem::create_directories(host.parent_path());
  std::ofstream(host, std::ios::binary | std::ios::trunc) << bytes;
}

std::string HeadlessTool::Setting(const std::string& key, const std::string& defaultValue) {
  return runtime.ReadProfileString("MORWICK", key, defaultValue, 260, "C:\\Tools\\MORWICK.INI");
}

std::string HeadlessTool::MenuBar() {
  const char letters[] = "FCOS";
  std::string bar;
  const std::vector<gx::MenuItem*>& entries = runtime.MainWindow().MenuBar();
  for (std::size_t i = 0; i < entries.size() && i < 4; ++i)
    bar += entries[i]->Enabled() ? letters[i] : '-';
  return bar;
}

}  // namespace morwick::tooltest
