/*
 * Checks that decoding turns uploaded bytes into an upright grey plane of bounded size, or into a
 * refusal with the right reason and message. Good pictures are drawn and encoded on the spot by
 * the shared test helpers; bad ones are literal bytes, half a JPEG or a hand-built PNG header.
 * Every test goes through decode() alone, so format detection, header check and pixel work are
 * exercised together.
 */
#include "backend/timetable/timetable_picture.h"

#include "backend/timetable/timetable_pictures_testing.h"

#include <gtest/gtest.h>

#include <boost/crc.hpp>

#include <algorithm>

namespace plannora {
namespace timetable_picture_test {
namespace {

using Reason = PictureRefusal::Reason;

// A PNG that says it is width x height but holds no pixels: only its header can be read.
std::string pngHeaderOnly(std::uint32_t width, std::uint32_t height) {
  // Most significant byte first, as PNG stores its integers: 100,000 is 0x000186A0 and becomes the
  // bytes 00 01 86 A0.
  auto be32 = [](std::uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
  };
  // The explicit length 5 keeps the zero bytes, at which a plain literal would end. With the two
  // 4-byte sizes they make the 13 bytes announced as the chunk's length below; the type name is
  // not counted there, but the checksum covers it.
  std::string chunk = "IHDR" + be32(width) + be32(height) + std::string("\x08\x00\x00\x00\x00", 5);
  auto crc = [](const std::string& bytes) {
    boost::crc_32_type sum;
    sum.process_bytes(bytes.data(), bytes.size());
    return sum.checksum();
  };
  const std::string data = "IDAT" + std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8);
  return "\x89PNG\r\n\x1A\n" + be32(13) + chunk + be32(crc(chunk)) + be32(8) + data + be32(crc(data)) + be32(0) +
         "IEND" + be32(crc("IEND"));
}

TEST(TimetablePicture, DecodesEveryAcceptedKindToOneGreyPlane) {
  for (const char* format : {".png", ".jpg", ".gif", ".webp", ".heic"}) {
    SCOPED_TRACE(format);
    const auto picture = TimetablePicture::decode(testing::blankPicture({.format = format}));
    ASSERT_TRUE(picture) << picture.error().message;
    EXPECT_EQ(picture->width, 800);
    EXPECT_EQ(picture->height, 600);
    // A wrong size ends the test here, so the index below stays inside the plane.
    ASSERT_EQ(picture->grey.size(), 800u * 600u);
    EXPECT_GT(picture->grey[400 * 300], 240);  // still white
  }
}

TEST(TimetablePicture, TurnsAPhotoUprightByItsOrientationTag) {
  const auto picture = TimetablePicture::decode(testing::blankPicture({.sideways = true, .format = ".jpg"}));
  ASSERT_TRUE(picture) << picture.error().message;
  EXPECT_EQ(picture->width, 800);  // stored 600 wide and 800 high
  EXPECT_EQ(picture->height, 600);
}

TEST(TimetablePicture, ShrinksALargePictureForReading) {
  // The drawn page must be longer than kMaxReadingSide, because decode() never enlarges: a smaller
  // page would keep its own size and fail the comparison.
  const auto picture = TimetablePicture::decode(testing::typedTimetable(std::vector<std::string>(40, std::string(160, 'x'))));
  ASSERT_TRUE(picture) << picture.error().message;
  EXPECT_EQ(std::max(picture->width, picture->height), kMaxReadingSide);
}

TEST(TimetablePicture, RefusesWhatItShouldNotRead) {
  const std::string jpeg = testing::blankPicture({.format = ".jpg"});
  struct Case {
    const char* note;
    std::string bytes;
    Reason reason;
    const char* message;
  };
  // The cases stop decode() at different stages. Unknown signatures and PDFs are refused before
  // libvips starts, the bare JPEG signature fails at the header, the huge PNG at the pixel count
  // (100,000 * 100,000 is far above 50,000,000), and the half JPEG only while its pixels are read.
  const Case cases[] = {
      {"a PDF", "%PDF-1.7\n1 0 obj <<>> endobj\n%%EOF\n", Reason::pdf,
       "PDF files can't be read as a timetable photo. Send a photo or screenshot of your timetable (JPEG, PNG, GIF, "
       "WebP or HEIC)."},
      {"a PDF after a few stray bytes", "\r\n\r\n%PDF-1.4\n", Reason::pdf, nullptr},
      {"a text file", "Mon 09:00-10:00 Maths\n", Reason::notAPicture,
       "This file is not a picture. Send a photo of your timetable (JPEG, PNG, GIF, WebP or HEIC)."},
      {"an SVG drawing", "<svg xmlns='http://www.w3.org/2000/svg'/>", Reason::notAPicture, nullptr},
      {"a TIFF", std::string("II*\0\x08\0\0\0", 8), Reason::notAPicture, nullptr},
      {"nothing", "", Reason::notAPicture, nullptr},
      {"a JPEG cut short", jpeg.substr(0, jpeg.size() / 2), Reason::damaged,
       "This picture could not be read; the file looks damaged. Take the photo again."},
      {"a JPEG signature and nothing else", "\xFF\xD8\xFF\xE0jpeg", Reason::damaged, nullptr},
      {"a PNG of ten billion pixels", pngHeaderOnly(100'000, 100'000), Reason::tooLarge,
       "This picture is too large to read (more than 50 megapixels). Send a smaller photo."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    const auto picture = TimetablePicture::decode(c.bytes);
    // error() may be read only from a refusal, so an accepted picture has to end the test here.
    ASSERT_FALSE(picture);
    EXPECT_EQ(picture.error().reason, c.reason);
    // A null message means that only the reason is checked for that case.
    if (c.message) EXPECT_EQ(picture.error().message, c.message);
  }
}

}  // namespace
}  // namespace timetable_picture_test
}  // namespace plannora
