#include "basic/error_order.h"

#include <algorithm>

namespace gxbasic {

void OrderAndLimitErrors(const std::vector<std::string>& files, std::vector<Diagnostic>& errors) {
  auto fileRank = [&](const std::string& file) {
    return std::size_t(std::find(files.begin(), files.end(), file) - files.begin());
  };
  std::stable_sort(errors.begin(), errors.end(), [&](const Diagnostic& a, const Diagnostic& b) {
    std::size_t ra = fileRank(a.file), rb = fileRank(b.file);
    return ra != rb ? ra < rb : a.line < b.line;
  });
  if (errors.size() > kMaxReportedErrors) errors.resize(kMaxReportedErrors);
}

}  // namespace gxbasic
