#pragma once
// The callback entries of a program (AddressOf), each leading into the interpreter on the
// program's thread: a call from another thread ends the program with a message, a call with
// too little stack left ends it with an error, and a call after the program ended returns 0.
#include <memory>
#include <string>
#include <vector>

#include "basic/platform.h"

namespace gxbasic {

class CallbackEntries {
 public:
  // report shows a message as the program's runtime errors are shown.
  using Reporter = void (*)(void* host, const std::string& line);
  CallbackEntries(Reporter report, void* host);
  ~CallbackEntries();
  CallbackEntries(const CallbackEntries&) = delete;
  CallbackEntries& operator=(const CallbackEntries&) = delete;

  void* Create(CallbackTarget& target, int procedure, int argumentCount, const std::string& name,
               std::string& whyNot);
  void Detach();

 private:
  struct Entry;
  static std::uint32_t Run(void* data, const std::uint32_t* args);

  Reporter report_;
  void* host_;
  unsigned long thread_;
  bool detached_ = false;
  std::vector<std::unique_ptr<Entry>> entries_;
};

}  // namespace gxbasic
