/*
 * Guards and performs the final write of a command: first the output is compared with each input,
 * then the contents are replaced, and each way of failing gets its own message.
 */
#include "pack/output_file.h"

#include "runtime/host/file_identity.h"
#include "runtime/host/replace_file.h"

namespace gxpack {

bool WriteOutput(const std::string& output, const std::string& bytes,
                 const std::vector<std::string>& inputs, std::ostream& err) {
  for (const std::string& input : inputs) {
    // Runs before any writing, because replacing the file first would already have destroyed the
    // input.
    if (gx::SameHostFile(output, input)) {
      err << "gxpack: refusing to write " << output << ": it is the input " << input
          << "; nothing written\n";
      return false;
    }
  }
  switch (gx::ReplaceFileContents(output, bytes)) {
    case gx::ReplaceOutcome::Replaced:
      return true;
    case gx::ReplaceOutcome::NotARegularFile:
      err << "gxpack: cannot write " << output
          << ": it is a directory, device or pipe; nothing written\n";
      return false;
    case gx::ReplaceOutcome::CannotWrite:
      break;
  }
  err << "gxpack: cannot write " << output << "\n";
  return false;
}

}  // namespace gxpack
