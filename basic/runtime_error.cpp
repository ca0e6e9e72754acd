/*
 * Every failure leaves here as a thrown RuntimeError. RaiseError and RaiseNumberedError leave
 * fatal false and differ in where the text comes from: the first uses the caller's words as they
 * are, the second can fall back on the message table at the end. RaiseFatalError sets fatal and
 * gives number 0, which the table does not name.
 */
#include "basic/runtime_error.h"

namespace gxbasic {

void RaiseError(ErrorNumber number, std::string message) {
  throw RuntimeError{std::int32_t(number), std::move(message), false};
}

void RaiseNumberedError(std::int32_t number, std::string message) {
  // Empty text stands for "none given": 11 then reads "division by zero", and 200, which has no
  // entry, reads "error 200".
  if (message.empty()) message = ErrorMessageFor(number);
  throw RuntimeError{number, std::move(message), false};
}

void RaiseFatalError(std::string message) { throw RuntimeError{0, std::move(message), true}; }

std::string ErrorMessageFor(std::int32_t number) {
  // The enum's fixed underlying type lets any 32-bit number be cast; one without an enumerator
  // matches no case and drops to the line after the switch.
  switch (ErrorNumber(number)) {
    case ErrorNumber::InvalidArgument:
      return "invalid argument";
    case ErrorNumber::Overflow:
      return "overflow";
    case ErrorNumber::OutOfMemory:
      return "out of memory";
    case ErrorNumber::IndexOutOfBounds:
      return "index outside the bounds";
    case ErrorNumber::DivisionByZero:
      return "division by zero";
    case ErrorNumber::CallsTooDeep:
      return "calls nested too deep";
    case ErrorNumber::UnbalancedStack:
      return "unbalanced stack in a native call";
    case ErrorNumber::BadFileNumber:
      return "bad file number";
    case ErrorNumber::FileNotFound:
      return "file not found";
    case ErrorNumber::BadFileMode:
      return "bad file mode";
    case ErrorNumber::FileAlreadyOpen:
      return "file already open";
    case ErrorNumber::DeviceIoError:
      return "device I/O error";
    case ErrorNumber::FileAlreadyExists:
      return "file already exists";
    case ErrorNumber::DiskFull:
      return "disk full";
    case ErrorNumber::InputPastEnd:
      return "input past the end";
    case ErrorNumber::PermissionDenied:
      return "permission denied";
    case ErrorNumber::PathFileAccessError:
      return "path or file access error";
    case ErrorNumber::PathNotFound:
      return "path not found";
    case ErrorNumber::CannotBind:
      return "cannot bind the native function";
  }
  return "error " + std::to_string(number);
}

}  // namespace gxbasic
