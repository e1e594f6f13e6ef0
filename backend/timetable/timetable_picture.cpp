#include "backend/timetable/timetable_picture.h"

#include <vips/vips8>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <stdexcept>

namespace plannora {

namespace {

enum class Format { unknown, pdf, jpeg, png, gif, webp, heic };

void ensureVipsStarted() {
  static std::once_flag once;
  static bool started = false;
  std::call_once(once, [] {
    started = VIPS_INIT("plannora-backend") == 0;
    // Decoders that libvips marks as not written for hostile input stay off for the whole
    // process; the formats below never reach them anyway.
    if (started) vips_block_untrusted_set(TRUE);
  });
  if (!started) throw std::runtime_error("libvips could not start");
}

bool startsWith(std::string_view bytes, std::string_view magic) { return bytes.substr(0, magic.size()) == magic; }

// The format the bytes say they are. A PDF may have a little junk before its header.
Format sniff(std::string_view bytes) {
  if (bytes.substr(0, 1024).find("%PDF-") != std::string_view::npos) return Format::pdf;
  if (startsWith(bytes, "\xFF\xD8\xFF")) return Format::jpeg;
  if (startsWith(bytes, "\x89PNG\r\n\x1A\n")) return Format::png;
  if (startsWith(bytes, "GIF87a") || startsWith(bytes, "GIF89a")) return Format::gif;
  if (startsWith(bytes, "RIFF") && bytes.substr(8, 4) == "WEBP") return Format::webp;
  if (bytes.size() >= 12 && bytes.substr(4, 4) == "ftyp") {
    const std::string_view brand = bytes.substr(8, 4);
    for (std::string_view heic : {"heic", "heix", "hevc", "hevx", "heim", "heis", "mif1", "msf1"})
      if (brand == heic) return Format::heic;
  }
  return Format::unknown;
}

const std::string kKinds = "JPEG, PNG, GIF, WebP or HEIC";

PictureRefusal refusal(PictureRefusal::Reason reason) {
  using R = PictureRefusal::Reason;
  switch (reason) {
    case R::pdf:
      return {reason, "PDF files can't be read as a timetable photo. Send a photo or screenshot of your timetable (" +
                          kKinds + ")."};
    case R::tooLarge:
      return {reason, "This picture is too large to read (more than 50 megapixels). Send a smaller photo."};
    case R::damaged:
      return {reason, "This picture could not be read; the file looks damaged. Take the photo again."};
    case R::unsupported:
      return {reason, "This kind of picture can't be read here. Send your timetable as " + kKinds + "."};
    case R::notAPicture:
      break;
  }
  return {R::notAPicture, "This file is not a picture. Send a photo of your timetable (" + kKinds + ")."};
}

// The decoder of exactly this format; `options` as for every libvips loader.
vips::VImage load(Format format, VipsBlob* blob, vips::VOption* options) {
  switch (format) {
    case Format::jpeg: return vips::VImage::jpegload_buffer(blob, options);
    case Format::png: return vips::VImage::pngload_buffer(blob, options);
    case Format::gif: return vips::VImage::gifload_buffer(blob, options);
    case Format::webp: return vips::VImage::webpload_buffer(blob, options);
    case Format::heic: return vips::VImage::heifload_buffer(blob, options);
    default: throw std::logic_error("no decoder for this format");
  }
}

// A JPEG decodes straight at 1/2, 1/4 or 1/8 of its size: the largest step that still
// leaves the longer side at least kMaxReadingSide.
int jpegShrink(int longerSide) {
  int shrink = 1;
  while (shrink < 8 && longerSide / (shrink * 2) >= kMaxReadingSide) shrink *= 2;
  return shrink;
}

}  // namespace

std::expected<TimetablePicture, PictureRefusal> TimetablePicture::decode(std::string_view bytes) {
  using R = PictureRefusal::Reason;
  const Format format = sniff(bytes);
  if (format == Format::pdf) return std::unexpected(refusal(R::pdf));
  if (format == Format::unknown) return std::unexpected(refusal(R::notAPicture));
  ensureVipsStarted();

  // The blob borrows the upload's bytes; every image made from it is gone before we return.
  VipsBlob* blob = vips_blob_new(nullptr, bytes.data(), bytes.size());
  struct BlobRef {
    VipsBlob* blob;
    ~BlobRef() { vips_area_unref(VIPS_AREA(blob)); }
  } blobRef{blob};

  vips::VImage header;
  try {
    header = load(format, blob, nullptr);  // reads the header only
  } catch (const vips::VError&) {
    vips_error_clear();
    // A HEIC file whose codec this machine lacks says so rather than "damaged".
    return std::unexpected(refusal(format == Format::heic ? R::unsupported : R::damaged));
  }
  const std::int64_t pixels = static_cast<std::int64_t>(header.width()) * header.height();
  if (pixels > kMaxPicturePixels) return std::unexpected(refusal(R::tooLarge));

  try {
    auto* options = vips::VImage::option()
                        ->set("access", VIPS_ACCESS_SEQUENTIAL)
                        ->set("fail_on", VIPS_FAIL_ON_TRUNCATED);
    if (format == Format::jpeg) options->set("shrink", jpegShrink(std::max(header.width(), header.height())));
    vips::VImage image = load(format, blob, options);
    if (image.has_alpha()) image = image.flatten(vips::VImage::option()->set("background", std::vector<double>{255}));
    image = image.colourspace(VIPS_INTERPRETATION_B_W);
    if (image.bands() > 1) image = image.extract_band(0);
    if (image.format() != VIPS_FORMAT_UCHAR) image = image.cast(VIPS_FORMAT_UCHAR, vips::VImage::option()->set("shift", true));
    const int longer = std::max(image.width(), image.height());
    if (longer > kMaxReadingSide) image = image.resize(static_cast<double>(kMaxReadingSide) / longer);
    // Rotating by the orientation tag needs the whole picture: it is small by now.
    image = image.copy_memory().autorot();

    TimetablePicture picture;
    picture.width = image.width();
    picture.height = image.height();
    picture.grey.resize(static_cast<std::size_t>(picture.width) * picture.height);
    std::size_t size = 0;
    void* memory = image.write_to_memory(&size);
    if (size != picture.grey.size()) {
      g_free(memory);
      return std::unexpected(refusal(R::damaged));
    }
    std::memcpy(picture.grey.data(), memory, size);
    g_free(memory);
    return picture;
  } catch (const vips::VError&) {
    vips_error_clear();
    return std::unexpected(refusal(R::damaged));
  }
}

}  // namespace plannora
