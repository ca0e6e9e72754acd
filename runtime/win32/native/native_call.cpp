// The exception handler of the native-call thunk's registration.
#include "runtime/win32/native/native_call.h"

#include <malloc.h>

#include <cstdio>

#include "runtime/component/exit_status.h"
#include "runtime/win32/windows_api.h"

namespace {

// The registration the thunk pushes; its layout is fixed by native_call_thunk.S.
struct CallRegistration {
  CallRegistration* next;
  void* handler;
  DWORD framePointer;
  GxNativeCallResult* result;
  DWORD fpuControl;
};

}  // namespace

extern "C" {

void GxNativeCallRecover();
[[noreturn]] void GxNativeCallResume(CallRegistration* registration);

EXCEPTION_DISPOSITION GxNativeCallHandler(EXCEPTION_RECORD* record, void* establisherFrame,
                                          CONTEXT* context, void* /*dispatcherContext*/) {
  // An unwind passing through belongs to someone else's handling.
  if (record->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND)) {
    return ExceptionContinueSearch;
  }
  auto* registration = static_cast<CallRegistration*>(establisherFrame);
  registration->result->exceptionCode = record->ExceptionCode;
  if (record->ExceptionFlags & EXCEPTION_NONCONTINUABLE) {
    // The system would refuse to continue at any address; leave the dispatch directly.
    GxNativeCallResume(registration);
  }
  context->Esp = reinterpret_cast<DWORD>(registration);
  context->Ebp = registration->framePointer;
  context->Eip = reinterpret_cast<DWORD>(&GxNativeCallRecover);
  return ExceptionContinueExecution;
}

void GxNativeCallRestoreStackGuard() { _resetstkoflw(); }

// The callee returned with the thread's exception chain destroyed: nothing can be trusted.
[[noreturn]] void GxNativeCallLostFrame() {
  static const char kText[] = "A native call destroyed the thread's exception chain.\n";
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), kText, sizeof kText - 1, &written, nullptr);
  ExitProcess(gx::kExitLostFrame);
}
}
