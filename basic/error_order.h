#pragma once
// The order compile errors are reported in: the files in the order they were first included,
// then by line; at most kMaxReportedErrors.
#include <cstddef>
#include <string>
#include <vector>

#include "basic/basic.h"

namespace gxbasic {

constexpr std::size_t kMaxReportedErrors = 20;

void OrderAndLimitErrors(const std::vector<std::string>& files, std::vector<Diagnostic>& errors);

}  // namespace gxbasic
