// Program data: whatever parses writes back to the same bytes; what is written parses back to
// the same fields; an image is its program data and a trailer that agrees with its size.
#include <string>

#include "fuzz/fuzz_input.h"
#include "runtime/image/program_data.h"

namespace {

const unsigned char* Bytes(const std::string& text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gx::ProgramDataReading reading = gx::ReadProgramData(data, size);
  if (reading.Ok()) {
    FUZZ_CHECK(gx::WriteProgramData(reading.program) ==
               std::string(reinterpret_cast<const char*>(data), size));
  }
  gx::ReadImage(data, size);

  gxfuzz::FuzzInput input(data, size);
  gx::ProgramData program;
  program.name = input.NextPart();
  program.payload = input.Rest();
  std::string written = gx::WriteProgramData(program);
  gx::ProgramDataReading back = gx::ReadProgramData(Bytes(written), written.size());
  FUZZ_CHECK(back.Ok());
  FUZZ_CHECK(back.program.name == program.name && back.program.payload == program.payload);

  std::string image = written;
  for (int k = 0; k < 4; ++k) image += static_cast<char>((written.size() >> (8 * k)) & 0xFF);
  FUZZ_CHECK(gx::ReadImage(Bytes(image), image.size()).Ok());
  return 0;
}
