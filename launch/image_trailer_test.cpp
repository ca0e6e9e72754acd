#include "launch/image_trailer.h"

#include <gtest/gtest.h>

#include <vector>

namespace gxlaunch {
namespace {

TEST(ImageTrailer, FirstByteIsLeastSignificant) {
  EXPECT_EQ(DecodeTrailer(0x01, 0x02, 0x03, 0x04), 67305985u);
  EXPECT_EQ(DecodeTrailer(0x05, 0x66, 0x00, 0x00), 26117u);
  EXPECT_EQ(DecodeTrailer(0xFF, 0xFF, 0xFF, 0xFF), 0xFFFFFFFFu);
}

TEST(ImageTrailer, LocatesTheImageFromTheEnd) {
  std::vector<unsigned char> file(31273, 0x11);
  file[31269] = 0x05;
  file[31270] = 0x66;
  file[31271] = 0x00;
  file[31272] = 0x00;
  ImageLocation where = LocateImageInBuffer(file.data(), 31273);
  ASSERT_TRUE(where.fits);
  EXPECT_EQ(where.n, 26117u);
  EXPECT_EQ(where.start, 5152u);
  EXPECT_EQ(where.length, 26121u);
}

TEST(ImageTrailer, FitChecks) {
  struct Case {
    std::uint64_t fileSize;
    std::uint32_t n;
    bool fits;
    std::uint32_t start;
  } cases[] = {
      {4, 0, true, 0},               // just the trailer
      {100, 0, true, 96},            // N = 0 hands over the trailer alone
      {100, 96, true, 0},            // image is the whole file
      {100, 97, false, 0},           // one byte too long
      {3, 0, false, 0},              // no room for a trailer
      {0, 0, false, 0},              // what a failed directory search reports
      {100, 0xFFFFFFFFu, false, 0},  // must not wrap round to a length of 3
      {100, 0xFFFFFFFDu, false, 0},
      {0xFFFFFFFFull, 0, true, 0xFFFFFFFBu},  // the largest file a 32-bit start reaches
      {0x100000000ull, 0, false, 0},          // past 4 GiB the start would be cut
      {0x100000064ull, 96, false, 0},
  };
  for (const Case& c : cases) {
    ImageLocation where = LocateImage(c.fileSize, c.n);
    EXPECT_EQ(where.fits, c.fits) << c.fileSize << " " << c.n;
    if (c.fits) {
      EXPECT_EQ(where.start, c.start);
      EXPECT_EQ(where.length, c.n + 4);
    }
  }
  unsigned char tiny[3] = {0, 0, 0};
  EXPECT_FALSE(LocateImageInBuffer(tiny, 3).fits);
}

}  // namespace
}  // namespace gxlaunch
