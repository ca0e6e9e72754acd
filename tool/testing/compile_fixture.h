#pragma once
// Test fixtures: a fresh host directory as the source directory, and the compile core on the
// headless runtime with a virtual clock and the real Linux nasm as its assembler.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runtime/testing/headless_runtime.h"
#include "tool/testing/core_compile.h"
#include "tool/testing/menu_captions.h"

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

// The compile core on the headless runtime, one compile after another.
class CompileFixture : public CompileFolder {
 protected:
  void SetUp() override;

  // Writes source to src.Talvas, runs before (if any) and compiles it into out.Inc.
  void Compile(const std::string& source, const std::function<void()>& before = {});

  gx::HeadlessRuntime runtime;
  CoreCompile tool{runtime};
  std::string nasmPath = kRealNasm;
};

}  // namespace morwick
