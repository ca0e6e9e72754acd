#pragma once
// The program data a launcher carries: magic, version, program name, payload, CRC-32.
#include <cstddef>
#include <cstdint>
#include <string>

namespace gx {

constexpr char kProgramDataMagic[4] = {'G', 'X', 'P', 'R'};
constexpr std::uint16_t kProgramDataVersion = 1;

struct ProgramData {
  std::string name;
  std::string payload;
};

// The bytes of the program data, CRC included (no trailer). Empty (never valid program data)
// when the name is longer than 65,535 bytes or the whole would not fit a 4-byte length.
std::string WriteProgramData(const ProgramData& program);

enum class ProgramDataError {
  None,
  TooShort,    // fewer bytes than the fixed fields need
  BadMagic,    // does not start with GXPR
  BadVersion,  // a format version this library does not read
  BadLength,   // the name or payload length runs past the end, or bytes are left over
  BadCrc,      // the fields parse but the checksum does not match
};

struct ProgramDataReading {
  ProgramDataError error = ProgramDataError::TooShort;
  std::uint16_t version = 0;
  ProgramData program;          // as far as the fields could be read
  std::uint32_t storedCrc = 0;  // valid from BadCrc on
  std::uint32_t computedCrc = 0;
  bool Ok() const { return error == ProgramDataError::None; }
};

// Reads program data of exactly size bytes (no trailer).
ProgramDataReading ReadProgramData(const unsigned char* data, std::size_t size);

// Reads an image as the runtime receives it: program data of N bytes then the 4-byte
// little-endian trailer N, size = N + 4. A trailer that disagrees with size is BadLength.
ProgramDataReading ReadImage(const unsigned char* data, std::size_t size);

// A short English sentence for a message box or a report.
std::string ProgramDataErrorText(ProgramDataError error);

}  // namespace gx
