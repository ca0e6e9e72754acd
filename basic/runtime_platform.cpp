#include "basic/runtime_platform.h"

#include <cstdlib>

namespace gxbasic {

// DefByte arrays need memory only; without native calls nothing executes it.
void* RuntimePlatform::AllocateExecutable(std::size_t bytes) { return std::calloc(bytes, 1); }

void RuntimePlatform::FreeExecutable(void* block, std::size_t) { std::free(block); }

void* RuntimePlatform::BindNative(const std::string&, const std::string&, std::string& whyNot) {
  whyNot = "native calls need the Windows runtime";
  return nullptr;
}

NativeCallOutcome RuntimePlatform::CallNative(void*, const std::uint32_t*, int) {
  return {NativeCallOutcome::Status::Fault, 0, 0xC000000Du};
}

}  // namespace gxbasic
