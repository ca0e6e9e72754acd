#pragma once
// What is left of the tool in C++, for the one test that still compiles on it: its compile
// command's run of the compile core, with the assemblers' versions kept from one compile to the
// next as that tool kept them for its whole run. The tool is the GX BASIC program in morwick/;
// this goes once that test runs on it.
#include <map>
#include <string>

#include "tool/testing/batch_compile.h"

namespace morwick {

class CppToolCompile {
 public:
  explicit CppToolCompile(gx::Runtime& runtime) : runtime_(runtime) {}

  void Compile(const CompileRequest& request) {
    BatchProgress progress(runtime_.Files());
    last_ = CompileInBatch(runtime_, request, progress, versions_);
  }
  const CompileReport& LastCompile() const { return last_; }
  // The assemblers' major versions known in this run, by path (see assembler_version_query.h).
  std::map<std::string, int>& AssemblerVersions() { return versions_; }

 private:
  gx::Runtime& runtime_;
  std::map<std::string, int> versions_;
  CompileReport last_;
};

}  // namespace morwick
