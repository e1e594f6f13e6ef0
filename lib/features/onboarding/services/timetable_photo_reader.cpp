#include "lib/features/onboarding/services/timetable_photo_reader.h"

#include <vips/vips8>

#include <algorithm>
#include <atomic>
#include <cctype>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <fmt/format.h>

#include "platform/core/log.h"

namespace plannora {

namespace fs = std::filesystem;

std::string fileTypeOf(const std::string& path) {
  const std::string name = fs::path(path).filename().string();
  const auto dot = name.rfind('.');
  if (dot == std::string::npos) return "";
  std::string type = name.substr(dot + 1);
  std::ranges::transform(type, type.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return type;
}

std::optional<fs::path> heicToJpegNow(const fs::path& file, const fs::path& temporaryDirectory) {
  static const bool started = VIPS_INIT("plannora") == 0;
  if (!started) return std::nullopt;
  static std::atomic<unsigned> counter{0};
  std::error_code error;
  fs::create_directories(temporaryDirectory, error);
  const fs::path target = temporaryDirectory / fmt::format("heic_{}_{}.jpg", counter.fetch_add(1), file.stem().string());
  try {
    vips::VImage image = vips::VImage::new_from_file(file.c_str()).autorot();
    if (image.has_alpha()) image = image.flatten(vips::VImage::option()->set("background", std::vector<double>{255, 255, 255}));
    image.colourspace(VIPS_INTERPRETATION_sRGB).jpegsave(target.c_str(), vips::VImage::option()->set("Q", 90));
    return target;
  } catch (const vips::VError& e) {
    log::warn("A HEIC photo did not read: {}", e.what());
    vips_error_clear();
    fs::remove(target, error);
    return std::nullopt;
  }
}

Task<Result<std::vector<ExtractedScheduleEntry>>> TimetablePhotoReader::read(std::string path) const {
  // Copies: the reader may be released while this runs.
  Extract extract = extract_;
  const std::string type = fileTypeOf(path);
  if (type == "pdf") co_return std::unexpected(UploadFileFailure(kPdfRefusedMessage));
  if (type != "heic" && type != "heif") co_return co_await extract(std::move(path));

  static boost::asio::thread_pool worker(1);
  auto convert = [convert = convert_, file = fs::path(path),
                  dir = temporaryDirectory_]() -> boost::asio::awaitable<std::optional<fs::path>> {
    co_return convert(file, dir);
  };
  std::optional<fs::path> jpeg =
      co_await boost::asio::co_spawn(worker.get_executor(), std::move(convert), boost::asio::use_awaitable);
  if (!jpeg) co_return std::unexpected(UploadFileFailure(kHeicUnreadableMessage));
  struct RemoveCopy {
    fs::path copy;
    ~RemoveCopy() {
      std::error_code ignored;
      fs::remove(copy, ignored);
    }
  } removeCopy{*jpeg};
  co_return co_await extract(jpeg->string());
}

}  // namespace plannora
