#include "basic/win32/callback_entries.h"

#include "runtime/component/exit_status.h"
#include "runtime/win32/native/callback_entry.h"
#include "runtime/win32/windows_api.h"

namespace gxbasic {
namespace {

// Below this much stack the interpreter and the native code it may call again could overflow
// it: the callback is refused with an error instead.
constexpr std::uintptr_t kLeastStackForCallback = 96 * 1024;

// The lowest address of the thread's stack as reserved (the TEB's DeallocationStack).
std::uintptr_t StackBottom() {
  std::uintptr_t bottom = 0;
  __asm__ volatile("movl %%fs:0xE0C, %0" : "=r"(bottom));
  return bottom;
}

// The TEB's thread id: GetCurrentThreadId without the call, on the path of every callback.
unsigned long CurrentThread() {
  unsigned long id = 0;
  __asm__ volatile("movl %%fs:0x24, %0" : "=r"(id));
  return id;
}

std::uintptr_t StackPointer() {
  std::uintptr_t esp = 0;
  __asm__ volatile("movl %%esp, %0" : "=r"(esp));
  return esp;
}

}  // namespace

struct CallbackEntries::Entry {
  CallbackEntries* owner;
  CallbackTarget* target;
  int procedure;
  std::string name;
  void* code = nullptr;
};

CallbackEntries::CallbackEntries(Reporter report, void* host)
    : report_(report), host_(host), thread_(GetCurrentThreadId()) {}

CallbackEntries::~CallbackEntries() {
  for (const auto& entry : entries_) gxwin::FreeCallbackEntry(entry->code);
}

void* CallbackEntries::Create(CallbackTarget& target, int procedure, int argumentCount,
                              const std::string& name, std::string& whyNot) {
  auto entry = std::make_unique<Entry>(Entry{this, &target, procedure, name});
  entry->code = gxwin::CreateCallbackEntry(&CallbackEntries::Run, entry.get(), argumentCount);
  if (!entry->code) {
    whyNot = "no executable memory for its entry";
    return nullptr;
  }
  entries_.push_back(std::move(entry));
  return entries_.back()->code;
}

void CallbackEntries::Detach() { detached_ = true; }

std::uint32_t CallbackEntries::Run(void* data, const std::uint32_t* args) {
  auto* entry = static_cast<Entry*>(data);
  CallbackEntries& owner = *entry->owner;
  if (CurrentThread() != owner.thread_) {
    // The interpreter is busy on its own thread; nothing of it may run here. The message is
    // all that can be done safely before the process ends.
    owner.report_(owner.host_, "runtime error: " + entry->name +
                                   " was called back from another thread; a GX BASIC procedure "
                                   "runs only on the program's own thread");
    ExitProcess(gx::kExitRuntimeError);  // as after any other runtime error
  }
  if (owner.detached_) return 0;
  if (StackPointer() - StackBottom() < kLeastStackForCallback) {
    entry->target->RefuseCallback("calls nested too deep: too little stack is left to call " +
                                  entry->name);
    return 0;
  }
  return entry->target->RunCallback(entry->procedure, args);
}

}  // namespace gxbasic
