// The GX BASIC compiler on any text: never a crash; every error names its file and a line of
// it; at most twenty; a program that compiles stores as bytes that load back and store again
// the same.
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "basic/basic.h"
#include "fuzz/fuzz_input.h"

namespace {

// The main file is the first part of the input; the first few files it includes are the second
// part, any further one cannot be read. Served under every name, an include that names another
// made each such input parse a thousand files before the limit stopped it: the fuzzer then ran a
// few dozen inputs a second. The include limits have tests of their own.
class FuzzSources : public gxbasic::SourceReader {
 public:
  FuzzSources(std::string main, std::string included)
      : main_(std::move(main)), included_(std::move(included)) {}
  bool Read(const std::string& path, std::string& text) override {
    if (path == "main.bas") {
      text = main_;
      return true;
    }
    // No file system opens an empty path.
    if (included_.empty() || path.empty() || served_ == kMostIncludes) return false;
    ++served_;
    text = included_;
    return true;
  }

 private:
  static constexpr int kMostIncludes = 3;
  std::string main_, included_;
  int served_ = 0;
};

// memchr, not a loop over the characters: this file is built unoptimised, and every step of
// such a loop was traced for coverage.
std::size_t LineCount(const std::string& text) {
  std::size_t lines = 1;
  const char* end = text.data() + text.size();
  for (const char* at = text.data();
       (at = static_cast<const char*>(std::memchr(at, '\n', std::size_t(end - at)))) != nullptr;
       ++at) {
    ++lines;
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gxfuzz::FuzzInput input(data, size);
  std::string main = input.NextPart();
  std::string included = input.Rest();
  const std::size_t mostLines = std::max(LineCount(main), LineCount(included));
  FuzzSources sources(std::move(main), std::move(included));
  gxbasic::CompileOutcome outcome = gxbasic::CompileProgram("main.bas", sources);

  FUZZ_CHECK((outcome.program == nullptr) != outcome.errors.empty());
  FUZZ_CHECK(outcome.errors.size() <= 20);
  for (const gxbasic::Diagnostic& error : outcome.errors) {
    FUZZ_CHECK(!error.file.empty() && !error.message.empty());
    FUZZ_CHECK(error.line >= 1 && static_cast<std::size_t>(error.line) <= mostLines);
  }
  if (outcome.program) {
    std::string bytes = gxbasic::SerializeProgram(*outcome.program);
    std::string whyNot;
    auto loaded = gxbasic::DeserializeProgram(bytes, whyNot);
    FUZZ_CHECK(loaded != nullptr);
    FUZZ_CHECK(gxbasic::SerializeProgram(*loaded) == bytes);
  }
  return 0;
}
