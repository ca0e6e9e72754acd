#pragma once
// The compile core run one compile after another on one runtime, as a program that compiles
// several times does: the assemblers' versions learnt by one compile serve the next.
#include <map>
#include <string>

#include "tool/testing/batch_compile.h"

namespace morwick {

class CoreCompile {
 public:
  explicit CoreCompile(gx::Runtime& runtime) : runtime_(runtime) {}

  void Compile(const CompileRequest& request) {
    BatchProgress progress(runtime_.Files());
    last_ = CompileInBatch(runtime_, request, progress, versions_);
  }
  const CompileReport& LastCompile() const { return last_; }

 private:
  gx::Runtime& runtime_;
  std::map<std::string, int> versions_;
  CompileReport last_;
};

}  // namespace morwick
