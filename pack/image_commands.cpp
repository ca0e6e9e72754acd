#include "pack/image_commands.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "runtime/image/program_data.h"

namespace gxpack {
namespace {

const char kImageUsage[] = "usage: gxpack image NAME [PAYLOAD] -o DATA\n";

bool ReadWhole(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  bytes = buffer.str();
  return !in.bad();
}

std::string Hex8(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(value));
  return text;
}

}  // namespace

int ImageCommand(const std::vector<std::string>& args) {
  std::vector<std::string> positional;
  std::string output;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "-o") {
      if (i + 1 >= args.size()) {
        std::cerr << kImageUsage;
        return 2;
      }
      output = args[++i];
    } else {
      positional.push_back(args[i]);
    }
  }
  if (output.empty() || positional.empty() || positional.size() > 2) {
    std::cerr << kImageUsage;
    return 2;
  }
  gx::ProgramData program;
  program.name = positional[0];
  if (program.name.empty() || program.name.size() > 0xFFFF) {
    std::cerr << "gxpack: image: the program name must have 1 to 65535 characters\n";
    return 2;
  }
  if (positional.size() == 2 && !ReadWhole(positional[1], program.payload)) {
    std::cerr << "gxpack: image: cannot read payload " << positional[1] << "\n";
    return 1;
  }
  std::string data = gx::WriteProgramData(program);
  std::ofstream out(output, std::ios::binary | std::ios::trunc);
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
  out.close();
  if (!out) {
    std::cerr << "gxpack: image: cannot write " << output << "\n";
    return 1;
  }
  return 0;
}

void DescribeProgramData(const std::string& data, std::ostream& out) {
  gx::ProgramDataReading reading =
      gx::ReadProgramData(reinterpret_cast<const unsigned char*>(data.data()), data.size());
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
