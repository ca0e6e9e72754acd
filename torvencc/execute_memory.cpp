// The library's entry point: checks the program data and runs the GX BASIC program it holds.
#include <exception>
#include <string>

#include "runtime/component/exit_status.h"
#include "runtime/gx_execute_memory.h"
#include "runtime/image/basic_program.h"
#include "runtime/image/program_data.h"
#include "runtime/win32/windows_api.h"
#include "torvencc/basic_program_runner.h"
#include "torvencc/start_failure.h"

namespace {

int Refuse(const std::string& text, int result) {
  torvencc::TellStartFailure(text);
  return result;
}

int Execute(const unsigned char* data, int size, const torvencc::LaunchArguments& arguments) {
  if (size < 0)
    return Refuse("The program cannot start: its image size is negative.", gx::kExitBadImage);
  gx::ProgramDataReading reading = gx::ReadImage(data, static_cast<std::size_t>(size));
  if (!reading.Ok()) {
    return Refuse("The program cannot start: its image is damaged (" +
                      gx::ProgramDataErrorText(reading.error) + ").",
                  gx::kExitBadImage);
  }
  // The library runs GX BASIC programs and nothing else: program data of another kind (made by
  // gxpack image from a payload of any bytes) has no runner here.
  if (!gx::IsBasicProgram(reading.program)) {
    return Refuse(
        "The program cannot start: \"" + reading.program.name +
            "\" is not a GX BASIC program (TORVENCC.DLL runs only GX BASIC program data).",
        gx::kExitNotBasicProgram);
  }
  return torvencc::RunBasicProgram(reading.program, arguments);
}

}  // namespace

// The block and the arguments belong to the launcher; nothing here keeps them past the call.
extern "C" int GX_STDCALL GX_ExecuteMemory(const unsigned char* data, int size, char** argv,
                                           int argc) {
  try {
    return Execute(data, size, torvencc::LaunchArguments{argv, argc});
  } catch (const std::exception& error) {
    return Refuse(std::string("The program stopped on an internal error:\n") + error.what(),
                  gx::kExitInternalError);
  } catch (...) {
    return Refuse("The program stopped on an internal error.", gx::kExitInternalError);
  }
}
