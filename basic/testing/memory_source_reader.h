#pragma once
// Source files kept in memory by path; for tests.
#include <map>
#include <string>

#include "basic/basic.h"

namespace gxbasic {

class MemorySourceReader : public SourceReader {
 public:
  bool Read(const std::string& path, std::string& text) override {
    reads.push_back(path);
    auto found = files.find(path);
    if (found == files.end()) return false;
    text = found->second;
    return true;
  }
  std::map<std::string, std::string> files;
  std::vector<std::string> reads;
};

}  // namespace gxbasic
