/*
 * Works on the text alone; "C:\a\b.txt" gives "C:\a\" and "b.txt".
 */
#include "tool/split_path.h"

namespace morwick {

PathParts SplitPath(const std::string& path) {
  std::string::size_type cut = path.rfind('\\');
  if (cut == std::string::npos) return {"", path};
  return {path.substr(0, cut + 1), path.substr(cut + 1)};
}

}  // namespace morwick
