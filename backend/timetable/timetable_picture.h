#pragma once
// TimetablePicture: an uploaded timetable photo made ready for reading: one 8-bit grey plane,
// upright (the camera's orientation tag applied), no larger than kMaxReadingSide on its longer
// side.
//
// decode() looks at the bytes themselves, never at the name or content type the client sent:
// only JPEG, PNG, GIF, WebP and HEIC pictures go to the decoder that reads their format (no
// other decoder ever sees uploaded bytes); a PDF is refused with a message of its own; a
// picture with more than kMaxPicturePixels is refused from its header, before any pixel is
// decoded; a damaged picture is refused rather than read in part.
//
// Lifetime: a plain value. Threading: decode() may run on any thread, at the same time.
// Example:
//   auto picture = TimetablePicture::decode(file.content);
//   if (!picture) throw ApiError(415, picture.error().message);
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace plannora {

inline constexpr std::int64_t kMaxPicturePixels = 50'000'000;
inline constexpr int kMaxReadingSide = 2400;

struct PictureRefusal {
  enum class Reason { notAPicture, pdf, tooLarge, damaged, unsupported };
  Reason reason;
  std::string message;  // for the student, as it stands
};

struct TimetablePicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> grey;  // width * height bytes, rows top to bottom

  static std::expected<TimetablePicture, PictureRefusal> decode(std::string_view bytes);
};

}  // namespace plannora
