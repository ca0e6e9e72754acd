/*
 * Pins down the checksum, the exact byte layout and the error given for each kind of damage. Most
 * cases start from the output of WriteProgramData, alter it and read it back, so writer and reader
 * are tested against each other. The layout test and the known CRC values stand apart from that
 * and would catch a change made to both sides alike.
 */
#include "runtime/image/program_data.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/image/crc32.h"

namespace gx {
namespace {

const unsigned char* Bytes(const std::string& s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

// Builds the trailer by hand, as the library writes program data without one.
std::string WithTrailer(const std::string& data) {
  std::string image = data;
  std::uint32_t n = static_cast<std::uint32_t>(data.size());
  for (int i = 0; i < 4; ++i) image.push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
  return image;
}

TEST(Crc32, MatchesTheIeeeCheckValues) {
  EXPECT_EQ(Crc32(nullptr, 0), 0u);
  std::string check = "123456789";
  EXPECT_EQ(Crc32(Bytes(check), check.size()), 0xCBF43926u);
  std::string fox = "The quick brown fox jumps over the lazy dog";
  EXPECT_EQ(Crc32(Bytes(fox), fox.size()), 0x414FA339u);
}

TEST(ProgramData, MorwickHasTheDocumentedLayout) {
  std::string data = WriteProgramData({"morwick", ""});
  // Magic, version, name length, name, payload length, empty payload, CRC: 23 bytes.
  ASSERT_EQ(data.size(), 4u + 2 + 2 + 7 + 4 + 0 + 4);
  EXPECT_EQ(data.substr(0, 4), "GXPR");
  EXPECT_EQ(data.substr(4, 4), std::string("\x01\x00\x07\x00", 4));
  EXPECT_EQ(data.substr(8, 7), "morwick");
  EXPECT_EQ(data.substr(15, 4), std::string(4, '\0'));
  // The CRC covers the 19 bytes before it: 4 + 2 + 2 + 7 + 4.
  std::uint32_t crc = Crc32(Bytes(data), 19);
  std::string crcBytes;
  for (int i = 0; i < 4; ++i) crcBytes.push_back(static_cast<char>((crc >> (8 * i)) & 0xFF));
  EXPECT_EQ(data.substr(19), crcBytes);
}

TEST(ProgramData, RoundTripsNameAndBinaryPayload) {
  // Holds a zero byte, a byte above 127 and a CR LF, which would show any handling of the payload
  // as text.
  ProgramData program{"tool", std::string("a\0b\xff\r\n", 6)};
  std::string data = WriteProgramData(program);
  ProgramDataReading reading = ReadProgramData(Bytes(data), data.size());
  ASSERT_TRUE(reading.Ok()) << ProgramDataErrorText(reading.error);
  EXPECT_EQ(reading.version, 1);
  EXPECT_EQ(reading.program.name, "tool");
  EXPECT_EQ(reading.program.payload, program.payload);

  std::string image = WithTrailer(data);
  ProgramDataReading fromImage = ReadImage(Bytes(image), image.size());
  ASSERT_TRUE(fromImage.Ok());
  EXPECT_EQ(fromImage.program.payload, program.payload);
}

TEST(ProgramData, ANameLongerThanItsLengthFieldIsRefused) {
  // 65,535 is the largest name a 2-byte length can hold; the other 16 bytes are the fixed fields.
  EXPECT_EQ(WriteProgramData({std::string(65535, 'n'), ""}).size(), 16u + 65535);
  EXPECT_EQ(WriteProgramData({std::string(65536, 'n'), ""}), "");
  EXPECT_EQ(WriteProgramData({std::string(70000, 'n'), "x"}), "");
}

TEST(ProgramData, EveryFlippedByteIsRefused) {
  std::string data = WriteProgramData({"morwick", "xyz"});
  for (std::size_t i = 0; i < data.size(); ++i) {
    std::string bad = data;
    // XOR with a nonzero value changes the byte whatever it was, so each round damages exactly one
    // position, from the magic to the CRC itself.
    bad[i] = static_cast<char>(bad[i] ^ 0x10);
    EXPECT_FALSE(ReadProgramData(Bytes(bad), bad.size()).Ok()) << "byte " << i;
  }
}

TEST(ProgramData, NamesWhatIsWrong) {
  std::string good = WriteProgramData({"morwick", "payload"});
  auto withByte = [&](std::size_t at, char value) {
    std::string s = good;
    s[at] = value;
    return s;
  };
  // The offsets follow from the 7-byte name: version at 4, name length at 6, name at 8, payload
  // length at 15 to 18. Setting byte 18 thus makes the length 0xFF000007, and a name length of 100
  // needs 116 bytes where there are 30. Changing the name's first letter leaves every length
  // right, so only the checksum can notice.
  struct Case {
    const char* what;
    std::string data;
    ProgramDataError error;
  } cases[] = {
      {"empty", "", ProgramDataError::TooShort},
      {"magic only", "GXPR", ProgramDataError::TooShort},
      {"other magic", "MZ\x90 some executable", ProgramDataError::BadMagic},
      {"version 2", withByte(4, 2), ProgramDataError::BadVersion},
      {"name runs past the end", withByte(6, 100), ProgramDataError::BadLength},
      {"payload length huge", withByte(18, '\xff'), ProgramDataError::BadLength},
      {"truncated", good.substr(0, good.size() - 1), ProgramDataError::BadLength},
      {"bytes left over", good + "x", ProgramDataError::BadLength},
      {"checksum", withByte(good.size() - 1, good.back() ^ 1), ProgramDataError::BadCrc},
      {"name changed", withByte(8, 'M'), ProgramDataError::BadCrc},
  };
  for (const Case& c : cases) {
    ProgramDataReading reading = ReadProgramData(Bytes(c.data), c.data.size());
    EXPECT_EQ(reading.error, c.error) << c.what;
    EXPECT_FALSE(ProgramDataErrorText(reading.error).empty());
  }
}

TEST(ProgramData, ImageTrailerMustMatchTheSize) {
  std::string data = WriteProgramData({"morwick", ""});
  std::string image = WithTrailer(data);
  EXPECT_EQ(ReadImage(Bytes(image), 3).error, ProgramDataError::TooShort);
  EXPECT_EQ(ReadImage(nullptr, 0).error, ProgramDataError::TooShort);
  // The trailer says 22 but 23 bytes stand before it once the first byte is put back.
  std::string shortTrailer = WithTrailer(data.substr(1));
  shortTrailer = data.substr(0, 1) + shortTrailer;  // N one less than what precedes it
  EXPECT_EQ(ReadImage(Bytes(shortTrailer), shortTrailer.size()).error, ProgramDataError::BadLength);
  // Four zero bytes: the trailer 0 agrees with the size, so the refusal comes from the empty
  // program data.
  std::string zero = WithTrailer("");
  EXPECT_EQ(ReadImage(Bytes(zero), zero.size()).error, ProgramDataError::TooShort);
}

}  // namespace
}  // namespace gx
