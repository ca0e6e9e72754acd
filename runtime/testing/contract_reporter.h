#pragma once
// Where a contract of the component interfaces reports its rules, one result each (tests only).
#include <string>

namespace gx {

class ContractReporter {
 public:
  virtual ~ContractReporter() = default;
  virtual void Report(const std::string& rule, bool held, const std::string& detail) = 0;
};

}  // namespace gx
