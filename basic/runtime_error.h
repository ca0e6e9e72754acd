#pragma once
// A runtime error as a program sees it: a number of the error table and a message without the
// file and line, which the machine adds when nothing handles it.
#include <cstdint>
#include <string>

namespace gxbasic {

enum class ErrorNumber : std::int32_t {
  InvalidArgument = 5,
  Overflow = 6,
  OutOfMemory = 7,
  IndexOutOfBounds = 9,
  DivisionByZero = 11,
  CallsTooDeep = 28,
  UnbalancedStack = 49,
  BadFileNumber = 52,
  FileNotFound = 53,
  BadFileMode = 54,
  FileAlreadyOpen = 55,
  DeviceIoError = 57,
  FileAlreadyExists = 58,
  DiskFull = 61,
  InputPastEnd = 62,
  PermissionDenied = 70,
  PathFileAccessError = 75,
  PathNotFound = 76,
  CannotBind = 453,
};

struct RuntimeError {
  std::int32_t number = 0;
  std::string message;
  // A fault inside native code or damaged bytecode: no handler may go on after it.
  bool fatal = false;
};

// Throws the error; a program's On Error Resume Next may catch it.
[[noreturn]] void RaiseError(ErrorNumber number, std::string message);
// The Error statement: any number from 1 to 65535, the table's message when none is given.
[[noreturn]] void RaiseNumberedError(std::int32_t number, std::string message);
// Throws an error that always ends the program.
[[noreturn]] void RaiseFatalError(std::string message);

// The table's message for a number, "error N" for one the table does not name.
std::string ErrorMessageFor(std::int32_t number);

}  // namespace gxbasic
