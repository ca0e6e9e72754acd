/*
 * Makes program data from a name and an optional payload file, and prints the fields of program
 * data found in an image. ImageCommand checks its words, fills a gx::ProgramData, has it turned
 * into bytes and writes them through WriteOutput. DescribeProgramData takes bytes already cut out
 * of a file and reports on them without returning a verdict.
 */
#include "pack/image_commands.h"

#include <cstdio>

#include "pack/gxpack_files.h"
#include "pack/output_file.h"
#include "runtime/component/exit_status.h"
#include "runtime/image/program_data.h"

namespace gxpack {
namespace {

const char kImageUsage[] = "usage: gxpack image NAME [PAYLOAD] -o DATA\n";

std::string Hex8(std::uint32_t value) {
  // Eight digits and the closing zero need 9 of the 16 bytes.
  char text[16];
  std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(value));
  return text;
}

}  // namespace

int ImageCommand(const std::vector<std::string>& args, std::ostream& err) {
  std::vector<std::string> positional;
  std::string output;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "-o") {
      if (i + 1 >= args.size()) {
        err << kImageUsage;
        return gx::kExitGxpackCannotRun;
      }
      output = args[++i];
    } else {
      positional.push_back(args[i]);
    }
  }
  // Also catches -o with an empty name, which leaves output as if -o had not been given.
  if (output.empty() || positional.empty() || positional.size() > 2) {
    err << kImageUsage;
    return gx::kExitGxpackCannotRun;
  }
  gx::ProgramData program;
  program.name = positional[0];
  if (program.name.empty() || program.name.size() > 0xFFFF) {
    err << "gxpack: image: the program name must have 1 to 65535 characters\n";
    return gx::kExitGxpackCannotRun;
  }
  // With a name alone nothing is read and the payload stays empty, which is allowed.
  if (positional.size() == 2 && !ReadWholeFile(positional[1], program.payload)) {
    err << "gxpack: image: cannot read payload " << positional[1] << "\n";
    return gx::kExitGxpackCannotRun;
  }
  std::string data = gx::WriteProgramData(program);
  if (data.empty()) {
    err << "gxpack: image: payload " << positional[1] << " is too large for program data\n";
    return gx::kExitGxpackCannotRun;
  }
  // The first word is the program's name, not a file, so it is left out of the comparison with the
  // output: for "tool payload.bin" the inputs are just payload.bin.
  std::vector<std::string> inputs(positional.begin() + 1, positional.end());
  if (!WriteOutput(output, data, inputs, err)) return gx::kExitGxpackCannotRun;
  return gx::kExitSuccess;
}

void DescribeProgramData(const std::string& data, std::ostream& out) {
  gx::ProgramDataReading reading =
      gx::ReadProgramData(reinterpret_cast<const unsigned char*>(data.data()), data.size());
  // A wrong CRC still counts as parsed, so the name and payload size of damaged data are shown
  // along with the mismatch.
  bool parsed =
      reading.error == gx::ProgramDataError::None || reading.error == gx::ProgramDataError::BadCrc;
  if (!parsed) {
    out << "program data: none (" << gx::ProgramDataErrorText(reading.error) << ")\n";
    return;
  }
  out << "program data: GXPR version " << reading.version << "\n";
  out << "program name: " << reading.program.name << "\n";
  out << "payload: " << reading.program.payload.size() << " bytes\n";
  out << "crc-32: " << Hex8(reading.storedCrc)
      << (reading.Ok() ? " (holds)"
                       : " (does not hold; computed " + Hex8(reading.computedCrc) + ")")
      << "\n";
}

}  // namespace gxpack
