/*
 * Tries to open a file up to limit times in a row and returns the first stream it gets; after the
 * last failure it records one message and returns null.
 */
#include "tool/compile/batch_progress.h"

namespace morwick {

std::unique_ptr<gx::FileStream> BatchProgress::OpenWithRetries(const std::string& path,
                                                               gx::OpenMode mode, int limit,
                                                               double) {
  for (int attempt = 0; attempt < limit; ++attempt) {
    if (std::unique_ptr<gx::FileStream> file = files_.Open(path, mode)) return file;
  }
  ShowMessage("Cannot Open File " + path);
  return nullptr;
}

}  // namespace morwick
