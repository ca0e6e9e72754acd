#pragma once
// Cuts a Windows path into its directory (with the last backslash) and its file name.
#include <string>

namespace morwick {

struct PathParts {
  std::string directory;  // up to and including the last backslash; empty without one
  std::string fileName;   // everything after the last backslash
};

PathParts SplitPath(const std::string& path);

}  // namespace morwick
