#include "lib/design/compress_image.h"

#include <vips/vips8>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <system_error>

#include <unistd.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <fmt/format.h>

#include "platform/core/log.h"

namespace plannora {

namespace fs = std::filesystem;

namespace {

void ensureVipsStarted() {
  static const bool started = [] {
    if (VIPS_INIT("plannora") != 0) return false;
    vips_cache_set_max(0);  // every pass reads the file anew; nothing to gain from caching
    return true;
  }();
  if (!started) throw std::runtime_error("libvips could not start");
}

// A name no other call uses: the process, a counter and the time.
fs::path uniqueTarget(const fs::path& file, const fs::path& temporaryDirectory) {
  static std::atomic<std::uint64_t> counter{0};
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  return temporaryDirectory /
         fmt::format("compressed_{:x}{:x}{:x}_{}.jpg", static_cast<unsigned>(::getpid()), counter.fetch_add(1),
                     static_cast<std::uint64_t>(now) & 0xFFFFFF, file.stem().string());
}

// One pass: shrink so the shortest side is at most `size`, write a JPEG of `quality`.
bool compressPass(const fs::path& file, const fs::path& target, int quality, int size) {
  try {
    vips::VImage image = vips::VImage::new_from_file(file.c_str()).autorot();
    const double scale = std::min(image.width() / static_cast<double>(size), image.height() / static_cast<double>(size));
    if (scale > 1) image = image.resize(1 / scale);
    if (image.has_alpha()) image = image.flatten(vips::VImage::option()->set("background", std::vector<double>{255, 255, 255}));
    image = image.colourspace(VIPS_INTERPRETATION_sRGB);
    image.jpegsave(target.c_str(), vips::VImage::option()->set("Q", quality)->set("strip", true));
    return true;
  } catch (const vips::VError& e) {
    log::warn("compressImage: a pass at quality {} and size {} failed: {}", quality, size, e.what());
    vips_error_clear();
    return false;
  }
}

}  // namespace

std::optional<fs::path> compressImageNow(const fs::path& file, const fs::path& temporaryDirectory) {
  std::error_code error;
  const auto length = fs::file_size(file, error);
  if (error) return std::nullopt;
  if (length <= kMaxUploadImageBytes) return file;
  ensureVipsStarted();

  const fs::path target = uniqueTarget(file, temporaryDirectory);
  std::optional<fs::path> last;
  int size = 1920;
  for (int quality = 90; quality >= 10; quality -= 10) {
    const bool written = compressPass(file, target, quality, size);
    last = written ? std::optional(target) : std::nullopt;
    if (written && fs::file_size(target, error) <= kMaxUploadImageBytes && !error) return target;
    size = static_cast<int>(std::lround(size * 0.8));
  }
  if (!last) fs::remove(target, error);
  return last;
}

Task<std::optional<fs::path>> compressImage(fs::path file, fs::path temporaryDirectory) {
  // One worker: pictures are compressed one at a time, away from the UI loop.
  static boost::asio::thread_pool worker(1);
  auto work = [file = std::move(file),
               dir = std::move(temporaryDirectory)]() -> boost::asio::awaitable<std::optional<fs::path>> {
    co_return compressImageNow(file, dir);
  };
  std::optional<fs::path> result = co_await boost::asio::co_spawn(worker.get_executor(), std::move(work),
                                                                  boost::asio::use_awaitable);
  co_return result;
}

ImageCompressor makeImageCompressor(fs::path temporaryDirectory) {
  return [dir = std::move(temporaryDirectory)](fs::path file) { return compressImage(std::move(file), dir); };
}

}  // namespace plannora
