#pragma once
// Whether two host paths name one file: by identity (device and inode, on Windows the volume
// and file index), so that a symbolic or hard link to a file is that file.
#include <string>

namespace gx {

// Two existing paths are the same file when their identities match; when either does not
// exist, when they spell the same absolute path (a file about to be created under both).
bool SameHostFile(const std::string& a, const std::string& b);

}  // namespace gx
