/*
 * Produces the expected result the wine tests compare against: it compiles a source in a fresh
 * directory and collects the report, messages and include bytes there.
 */
#include "tests/wine/compile/headless_reference.h"

#include "runtime/testing/headless_runtime.h"
#include "tests/wine/harness/wine_session.h"
#include "tool/testing/batch_compile.h"

namespace gxcompile {

std::string ReferenceCompile::ErrorFile(const std::string& procName) const {
  return gxtest::ReadFileBytes(hostDir + "/" + procName + ".$$$");
}

ReferenceCompile CompileHeadless(const std::string& sourceBytes, const std::string& sourceName,
                                 const std::string& includeName) {
  ReferenceCompile reference;
  reference.hostDir = gxtest::MakeTempDir("reference");
  // Source and include names are appended directly to this path, so it must end with the
  // separator.
  reference.talvasDir = gxtest::WineSession::WindowsPath(reference.hostDir) + "\\";
  gxtest::WriteFileBytes(reference.hostDir + "/" + sourceName, sourceBytes);

  gx::HeadlessRuntime runtime;
  // Fixed texts must be in place before the compile, so that the NASM sources' stamps are the same
  // on every run.
  runtime.SetDateText(kReferenceDate);
  runtime.SetTimeText(kReferenceTime);
  morwick::BatchProgress progress(runtime.Files());
  reference.report = morwick::CompileInBatch(
      runtime,
      morwick::RequestForFiles(reference.talvasDir + sourceName, reference.talvasDir + includeName,
                               "Z:\\usr\\bin\\nasm", true),
      progress);
  reference.includeWritten = reference.report.includeWritten;
  reference.messages = progress.Messages();
  reference.includeBytes = gxtest::ReadFileBytes(reference.hostDir + "/" + includeName);
  return reference;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  // An empty pattern matches everywhere, so the loop below would never end.
  if (from.empty()) return text;
  // The search resumes behind the inserted text: "aba" with "a" to "aa" gives "aabaa".
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

}  // namespace gxcompile
