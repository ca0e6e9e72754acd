#pragma once
// Test fixtures: a fresh host directory as the source directory, and the C++ tool on the
// headless runtime with a virtual clock and the real Linux nasm as its assembler.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runtime/testing/headless_runtime.h"
#include "tool/menu_captions.h"
#include "tool/tool.h"

namespace morwick {

// A fresh host directory as the source directory, removed after the test.
class CompileFolder : public ::testing::Test {
 protected:
  static constexpr const char* kCompile = caption::kCompile;
  static constexpr const char* kRealNasm = "Z:\\usr\\bin\\nasm";

  void SetUp() override;
  void TearDown() override;

  // A subdirectory name with a blank, for the quoting cases.
  void UseDirectoryWithBlank();

  // The Windows path of a host path (drive Z: is the host's root).
  static std::string Win(const std::string& hostPath);
  std::string TalvasDir() const { return Win(dir_) + "\\"; }
  std::string HostFile(const std::string& name) const { return dir_ + "/" + name; }
  void WriteHost(const std::string& name, const std::string& bytes) const;
  std::string ReadHost(const std::string& name) const;
  bool HostExists(const std::string& name) const;

  std::string root_;  // removed after the test
  std::string dir_;   // the source directory, root_ or a subdirectory
};

// The C++ tool.
class CompileFixture : public CompileFolder {
 protected:
  void SetUp() override;

  // Starts the tool; as the user, puts source into the editor with src.Talvas and out.Inc
  // chosen, runs before (if any) and clicks the compile command.
  void Compile(const std::string& source, const std::function<void()>& before = {});

  gx::HeadlessRuntime runtime;
  Tool tool{runtime};
  std::string nasmPath = kRealNasm;
};

}  // namespace morwick
