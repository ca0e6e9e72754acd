#pragma once
// Writing a whole file so that a failed write leaves what was there: the bytes go to a new file
// beside the target, which is then renamed over it. Nothing is ever deleted but that new file.
#include <string>

namespace gx {

enum class ReplaceOutcome {
  Replaced,
  NotARegularFile,  // the target exists and is a directory, device or pipe: left alone
  CannotWrite,      // the new file could not be made, written or renamed over the target
};

// A symbolic link as the target replaces the file it points to, not the link.
ReplaceOutcome ReplaceFileContents(const std::string& hostPath, const std::string& bytes);

}  // namespace gx
