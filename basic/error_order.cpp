/*
 * Puts compile errors in reporting order by sorting (rank, index) pairs and then moving the chosen
 * diagnostics out; those past the limit are dropped.
 */
#include "basic/error_order.h"

#include <algorithm>
#include <utility>

namespace gxbasic {

void OrderAndLimitErrors(const std::vector<std::string>& files, std::vector<Diagnostic>& errors) {
  // Each error's file ranked once, not at every comparison of the sort.
  std::vector<std::pair<std::size_t, std::size_t>> order;  // (rank, index)
  order.reserve(errors.size());
  for (std::size_t i = 0; i < errors.size(); ++i) {
    // A file missing from the list ranks files.size(), after every listed one.
    order.push_back(
        {std::size_t(std::find(files.begin(), files.end(), errors[i].file) - files.begin()), i});
  }
  // Stable: errors on one line of a file keep the order they came in.
  std::stable_sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : errors[a.second].line < errors[b.second].line;
  });
  std::vector<Diagnostic> ordered;
  ordered.reserve(std::min(order.size(), kMaxReportedErrors));
  for (std::size_t i = 0; i < order.size() && i < kMaxReportedErrors; ++i) {
    ordered.push_back(std::move(errors[order[i].second]));
  }
  errors = std::move(ordered);
}

}  // namespace gxbasic
