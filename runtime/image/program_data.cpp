/*
 * Writes and reads the byte layout of program data, with little-endian numbers and a closing CRC
 * over everything before it. WriteProgramData checks the sizes first and then appends the fields
 * in order. ReadProgramData walks the same fields and stops at the first one that is wrong, so its
 * error tells how far it got. ReadImage checks the trailer and passes the rest on.
 */
#include "runtime/image/program_data.h"

#include <cstring>

#include "runtime/image/crc32.h"

namespace gx {
namespace {

// Lowest byte first: 0x0107 in 2 bytes is written as 07 01.
void PutLe(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::uint32_t GetLe(const unsigned char* at, int bytes) {
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | at[i];
  return value;
}

}  // namespace

std::string WriteProgramData(const ProgramData& program) {
  // A length that does not fit its field would wrap into a header no reader accepts.
  std::uint64_t total = 16ull + program.name.size() + program.payload.size();
  // The total stays at or below 0xFFFFFFFB, so adding a 4-byte trailer still fits 32 bits.
  if (program.name.size() > 0xFFFF || total > UINT32_MAX - 4) return "";
  std::string out(kProgramDataMagic, sizeof kProgramDataMagic);
  PutLe(out, kProgramDataVersion, 2);
  PutLe(out, static_cast<std::uint32_t>(program.name.size()), 2);
  out += program.name;
  PutLe(out, static_cast<std::uint32_t>(program.payload.size()), 4);
  out += program.payload;
  PutLe(out, Crc32(reinterpret_cast<const unsigned char*>(out.data()), out.size()), 4);
  return out;
}

ProgramDataReading ReadProgramData(const unsigned char* data, std::size_t size) {
  ProgramDataReading reading;
  // magic, version, name length, payload length, CRC.
  const std::size_t fixedSize = 4 + 2 + 2 + 4 + 4;
  if (data == nullptr || size < 4) return reading;
  if (std::memcmp(data, kProgramDataMagic, 4) != 0) {
    reading.error = ProgramDataError::BadMagic;
    return reading;
  }
  // Tested after the magic, so a short piece of foreign data is BadMagic and not TooShort.
  if (size < fixedSize) return reading;
  reading.version = static_cast<std::uint16_t>(GetLe(data + 4, 2));
  if (reading.version != kProgramDataVersion) {
    reading.error = ProgramDataError::BadVersion;
    return reading;
  }
  std::size_t nameLength = GetLe(data + 6, 2);
  // Set ahead for both length checks below. The first also guarantees that the payload length
  // field lies inside the data and that the later subtraction cannot go below zero.
  reading.error = ProgramDataError::BadLength;
  if (fixedSize + nameLength > size) return reading;
  reading.program.name.assign(reinterpret_cast<const char*>(data + 8), nameLength);
  std::size_t payloadLength = GetLe(data + 8 + nameLength, 4);
  // Compared by subtraction so a huge length cannot wrap around.
  if (payloadLength != size - fixedSize - nameLength) return reading;
  reading.program.payload.assign(reinterpret_cast<const char*>(data + 12 + nameLength),
                                 payloadLength);
  std::size_t crcAt = size - 4;
  reading.storedCrc = GetLe(data + crcAt, 4);
  reading.computedCrc = Crc32(data, crcAt);
  // Name and payload are already filled in, so a caller sees them on BadCrc too and must check
  // Ok() before using them.
  reading.error =
      reading.storedCrc == reading.computedCrc ? ProgramDataError::None : ProgramDataError::BadCrc;
  return reading;
}

ProgramDataReading ReadImage(const unsigned char* data, std::size_t size) {
  if (data == nullptr || size < 4) return ProgramDataReading{};
  // An image of 27 bytes must end in the number 23. A lone trailer of 0 passes this check and
  // comes back from ReadProgramData as TooShort.
  std::uint32_t n = GetLe(data + size - 4, 4);
  if (n != size - 4) {
    ProgramDataReading reading;
    reading.error = ProgramDataError::BadLength;
    return reading;
  }
  return ReadProgramData(data, n);
}

std::string ProgramDataErrorText(ProgramDataError error) {
  switch (error) {
    case ProgramDataError::None:
      return "program data is valid";
    case ProgramDataError::TooShort:
      return "program data is too short";
    case ProgramDataError::BadMagic:
      return "program data does not start with GXPR";
    case ProgramDataError::BadVersion:
      return "program data has an unknown format version";
    case ProgramDataError::BadLength:
      return "program data lengths do not match its size";
    case ProgramDataError::BadCrc:
      return "program data checksum does not match";
  }
  // Reached only by a value outside the enumerators; with no default label, compilers can warn
  // about an unhandled one.
  return "program data is unreadable";
}

}  // namespace gx
