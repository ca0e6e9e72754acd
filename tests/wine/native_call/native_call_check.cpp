// nativecheck.exe: runs the native-call thunk over callees that behave and callees that break the
// calling convention or fault, one line per case: "NAME STATUS VALUE CODE DELTA". The driver
// compares the whole output, so a case that took the process down shows as missing lines.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/win32/native/executable_memory.h"
#include "runtime/win32/native/native_call.h"

namespace {

using Bytes = std::vector<unsigned char>;

// eax = digits of the arguments in order (1, 2, 3 give 123): shows count and order; ret 4n.
Bytes WeightedSum(int count, int popped) {
  Bytes code = {0x31, 0xC0};  // xor eax, eax
  for (int i = 0; i < count; ++i) {
    code.insert(code.end(), {0x8B, 0x4C, 0x24, static_cast<unsigned char>(4 + 4 * i)});
    code.insert(code.end(), {0x6B, 0xC0, 0x0A, 0x01, 0xC8});  // imul eax, eax, 10; add eax, ecx
  }
  if (popped == 0) {
    code.push_back(0xC3);
  } else {
    code.insert(code.end(), {0xC2, static_cast<unsigned char>(popped), 0x00});
  }
  return code;
}

void* Place(const Bytes& code) {
  void* block = gxwin::AllocateExecutableBlock(code.size());
  std::memcpy(block, code.data(), code.size());
  FlushInstructionCache(GetCurrentProcess(), block, code.size());
  return block;
}

const char* StatusName(int status) {
  switch (status) {
    case kGxNativeCallOk:
      return "OK";
    case kGxNativeCallUnbalanced:
      return "UNBALANCED";
    case kGxNativeCallFault:
      return "FAULT";
  }
  return "?";
}

void Report(const char* name, void* address, std::vector<std::uint32_t> args) {
  GxNativeCallResult result = {0xDEADBEEF, 0, 0};
  int status = GxNativeCall(address, args.data(), static_cast<int>(args.size()), &result);
  std::printf("%s %s %" PRId32 " %08" PRIX32 " %" PRId32 "\n", name, StatusName(status),
              static_cast<std::int32_t>(result.value), result.exceptionCode, result.stackDelta);
  std::fflush(stdout);
}

void RunCode(const char* name, const Bytes& code, std::vector<std::uint32_t> args) {
  void* block = Place(code);
  Report(name, block, std::move(args));
  gxwin::FreeExecutableBlock(block, code.size());
}

bool AllZero(const unsigned char* bytes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (bytes[i] != 0) return false;
  }
  return true;
}

// Blocks of every size class and beyond: zeroed when new and when reused after a free, apart
// from each other, executable. Prints "memory SIZE ok" or what went wrong.
void CheckExecutableMemory() {
  for (std::size_t size : {std::size_t(0), std::size_t(1), std::size_t(17), std::size_t(4096),
                           std::size_t(32768), std::size_t(32769), std::size_t(1 << 20)}) {
    std::vector<unsigned char*> blocks;
    const char* fault = nullptr;
    for (int round = 0; round < 2 && !fault; ++round) {
      for (int i = 0; i < 40; ++i) {
        auto* block = static_cast<unsigned char*>(gxwin::AllocateExecutableBlock(size));
        if (!block) fault = "refused";
        if (block && !AllZero(block, size)) fault = "not zeroed";
        if (block) std::memset(block, 0xC3, size ? size : 1);  // ret
        blocks.push_back(block);
      }
      for (std::size_t i = 0; i < blocks.size() && !fault; ++i) {
        for (std::size_t j = i + 1; j < blocks.size(); ++j) {
          std::size_t span = size ? size : 1;
          if (blocks[i] < blocks[j] + span && blocks[j] < blocks[i] + span) fault = "overlapping";
        }
      }
      GxNativeCallResult result;
      if (!fault && GxNativeCall(blocks.back(), nullptr, 0, &result) != kGxNativeCallOk) {
        fault = "not executable";
      }
      for (unsigned char* block : blocks) gxwin::FreeExecutableBlock(block, size);
      blocks.clear();
    }
    std::printf("memory %u %s\n", static_cast<unsigned>(size), fault ? fault : "ok");
  }
}

std::uint32_t Flags() {
  std::uint32_t flags;
  asm volatile("pushfl; popl %0" : "=r"(flags));
  return flags;
}

std::uint16_t FpuControl() {
  std::uint16_t word;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}

// The head of the thread's exception chain (fs:[0]).
void* ExceptionList() {
  void* head;
  asm volatile("movl %%fs:0, %0" : "=r"(head));
  return head;
}

}  // namespace

// A callee that returns with fs:[0] pointing nowhere: nothing is left to trust, the process
// ends with its own code and message.
int LoseTheChain() {
  std::printf("before\n");
  std::fflush(stdout);
  RunCode("chain_overwritten", {0x64, 0xC7, 0x05, 0, 0, 0, 0, 0x78, 0x56, 0x34, 0x12, 0xC3}, {});
  return 0;
}

int main(int argc, char** argv) {
  _setmode(_fileno(stdout), _O_BINARY);
  if (argc == 2 && std::strcmp(argv[1], "lostchain") == 0) return LoseTheChain();
  void* chainBefore = ExceptionList();
  std::uint16_t fpuBefore = FpuControl();
  // Locals live in callee-saved registers across the calls; a thunk that lost them shows here.
  volatile std::uint32_t checksum = 0;
  std::uint32_t a = 11, b = 22, c = 33;

  const std::vector<std::uint32_t> digits = {1, 2, 3, 4, 5};
  for (int n = 0; n <= 5; ++n) {
    std::string name = "balanced" + std::to_string(n);
    RunCode(name.c_str(), WeightedSum(n, 4 * n),
            std::vector<std::uint32_t>(digits.begin(), digits.begin() + n));
    checksum = checksum + a * b + c;
  }
  RunCode("pops_too_few", WeightedSum(2, 4), {1, 2});
  RunCode("pops_too_many", WeightedSum(1, 8), {7});
  RunCode("cdecl_callee", WeightedSum(2, 0), {4, 5});
  RunCode("null_read", {0x31, 0xC0, 0x8B, 0x00, 0xC3}, {});
  RunCode("null_write", {0xC7, 0x05, 0, 0, 0, 0, 1, 0, 0, 0, 0xC3}, {});
  RunCode("int3", {0xCC, 0xC3}, {});
  RunCode("divide_by_zero",
          {0x31, 0xC9, 0x31, 0xD2, 0xB8, 0x01, 0, 0, 0, 0xF7, 0xF1, 0xC2, 0x04, 0x00}, {9});
  // xor ebp, ebp; mov eax, [ebp + 8]
  RunCode("frame_pointer_zeroed", {0x31, 0xED, 0x8B, 0x45, 0x08, 0xC3}, {});
  // Every callee-saved register cleared, then a normal return of 42.
  RunCode("saved_registers_cleared",
          {0x31, 0xDB, 0x31, 0xF6, 0x31, 0xFF, 0x31, 0xED, 0xB8, 42, 0, 0, 0, 0xC3}, {});
  // add esp, 64 (into the caller's frame), then a null read.
  RunCode("stack_moved_then_fault", {0x83, 0xC4, 0x40, 0x31, 0xC0, 0x8B, 0x00, 0xC3}, {});
  // Links a registration of its own and returns without removing it.
  RunCode("leaked_registration",
          {0x68, 0x78, 0x56, 0x34, 0x12, 0x64, 0xFF, 0x35, 0,    0, 0, 0, 0x64, 0x89,
           0x25, 0,    0,    0,    0,    0x83, 0xC4, 0x08, 0xB8, 7, 0, 0, 0,    0xC3},
          {});
  // fldcw 0x0C7F, then a null read: the caller's x87 control word must come back.
  RunCode("fpu_control_changed", {0x68, 0x7F, 0x0C, 0, 0, 0xD9, 0x2C, 0x24, 0x31, 0xC0, 0x8B, 0x00},
          {});
  RunCode("direction_flag_set", {0xFD, 0x31, 0xC0, 0xC3}, {});
  // call $ without end: the stack runs out, twice, so the guard page must have come back.
  RunCode("stack_overflow", {0xE8, 0xFB, 0xFF, 0xFF, 0xFF}, {});
  RunCode("stack_overflow_again", {0xE8, 0xFB, 0xFF, 0xFF, 0xFF}, {});

  HMODULE kernel = GetModuleHandleA("kernel32.dll");
  void* raise = reinterpret_cast<void*>(GetProcAddress(kernel, "RaiseException"));
  Report("raise_continuable", raise, {0xE0000001u, 0, 0, 0});
  Report("raise_noncontinuable", raise, {0xE0000002u, EXCEPTION_NONCONTINUABLE, 0, 0});
  static const char kText[] = "hello";
  void* length = reinterpret_cast<void*>(GetProcAddress(kernel, "lstrlenA"));
  Report("lstrlenA", length, {static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(kText))});
  RunCode("good_again", WeightedSum(3, 12), {1, 2, 3});

  CheckExecutableMemory();

  checksum = checksum + a * b + c;
  std::printf("checksum %u\n", static_cast<unsigned>(checksum));
  std::printf("chain %s\n", ExceptionList() == chainBefore ? "same" : "changed");
  std::printf("fpu %s\n", FpuControl() == fpuBefore ? "same" : "changed");
  std::printf("direction %s\n", (Flags() & 0x400) ? "set" : "clear");
  return 0;
}
