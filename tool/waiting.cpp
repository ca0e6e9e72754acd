// Pauses that keep the window responsive, and the retry rule for opening files.
#include <cmath>

#include "tool/files_texts.h"
#include "tool/tool.h"

namespace morwick {

void Tool::WaitSeconds(double seconds) {
  double t0 = runtime_.Seconds();
  do {
    runtime_.ProcessEvents();
  } while (!(std::fabs(runtime_.Seconds() - t0) > seconds));
}

std::unique_ptr<gx::FileStream> Tool::OpenWithRetries(const std::string& path, gx::OpenMode mode,
                                                      int limit, double interval) {
  for (int counter = 0;;) {
    if (std::unique_ptr<gx::FileStream> file = runtime_.Files().Open(path, mode)) return file;
    ++counter;
    WaitSeconds(interval);
    if (counter == limit) {
      runtime_.ShowMessage(kCannotOpenFile + path);
      return nullptr;
    }
  }
}

}  // namespace morwick
