#include "runtime/win32/native/callback_entry.h"

#include <cstring>

#include "runtime/win32/native/executable_memory.h"
#include "runtime/win32/windows_api.h"

namespace {

// What the entry code hands to the common part; its first field is read by callback_thunk.S.
struct CallbackContext {
  std::uint32_t fpuControl;
  gxwin::CallbackFunction function;
  void* data;
};

// push imm32; mov eax, imm32; call eax; ret imm16
constexpr std::size_t kEntryBytes = 15;

// Where the entry code ends and its context begins, in one block.
constexpr std::size_t kContextOffset = 16;

std::uint16_t CurrentFpuControl() {
  std::uint16_t control = 0;
  __asm__ volatile("fnstcw %0" : "=m"(control));
  return control;
}

void PutWord(unsigned char* at, std::uint32_t value) { std::memcpy(at, &value, sizeof value); }

}  // namespace

extern "C" {

void GxCallbackCommon();

std::uint32_t GxCallbackDispatch(const CallbackContext* context, const std::uint32_t* args) {
  return context->function(context->data, args);
}
}

namespace gxwin {

void* CreateCallbackEntry(CallbackFunction function, void* data, int argumentCount) {
  if (argumentCount < 0 || argumentCount > kMaxCallbackArguments) return nullptr;
  auto* code = static_cast<unsigned char*>(
      AllocateExecutableBlock(kContextOffset + sizeof(CallbackContext)));
  if (!code) return nullptr;
  auto* context = reinterpret_cast<CallbackContext*>(code + kContextOffset);
  context->fpuControl = CurrentFpuControl();
  context->function = function;
  context->data = data;
  code[0] = 0x68;  // push context
  PutWord(code + 1, static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(context)));
  code[5] = 0xB8;  // mov eax, GxCallbackCommon
  PutWord(code + 6,
          static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&GxCallbackCommon)));
  code[10] = 0xFF;  // call eax
  code[11] = 0xD0;
  code[12] = 0xC2;  // ret 4 * argumentCount
  auto popped = static_cast<std::uint16_t>(4 * argumentCount);
  std::memcpy(code + 13, &popped, sizeof popped);
  static_assert(kEntryBytes <= kContextOffset, "the context follows the code");
  FlushInstructionCache(GetCurrentProcess(), code, kEntryBytes);
  return code;
}

void FreeCallbackEntry(void* entry) {
  if (entry) FreeExecutableBlock(entry, kContextOffset + sizeof(CallbackContext));
}

}  // namespace gxwin
