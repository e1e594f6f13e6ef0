#include "lib/design/compress_image.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <system_error>

#include <dlfcn.h>
#include <unistd.h>

#include <boost/asio/thread_pool.hpp>
#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/core/off_loop.h"

namespace plannora {

namespace fs = std::filesystem;

namespace {

// The libvips side lives in its own module beside this library (image_codec/, see there why),
// opened on the first picture that needs shrinking.
struct ImageCodec {
  int (*start)();
  int (*jpegPass)(const char* file, const char* target, int quality, int size, char* error, std::size_t errorSize);
};

constexpr const char* kImageCodecModule = PLANNORA_IMAGE_CODEC_MODULE;

// The module's file sits in the directory of the library holding this code.
fs::path imageCodecPath() {
  static const char anchor = 0;
  Dl_info self{};
  if (dladdr(&anchor, &self) == 0 || !self.dli_fname) return kImageCodecModule;
  return fs::path(self.dli_fname).parent_path() / kImageCodecModule;
}

// The module once started; throws when it cannot be loaded or libvips cannot start.
const ImageCodec& imageCodec() {
  static const std::optional<ImageCodec> codec = []() -> std::optional<ImageCodec> {
    const fs::path path = imageCodecPath();
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      log::error("compressImage: cannot load {}: {}", path.string(), dlerror());
      return std::nullopt;
    }
    ImageCodec loaded{
        .start = reinterpret_cast<int (*)()>(dlsym(module, "plannora_image_codec_start")),
        .jpegPass = reinterpret_cast<decltype(ImageCodec::jpegPass)>(dlsym(module, "plannora_image_codec_jpeg_pass"))};
    if (!loaded.start || !loaded.jpegPass || loaded.start() != 0) return std::nullopt;
    return loaded;
  }();
  if (!codec) throw std::runtime_error("libvips could not start");
  return *codec;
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
bool compressPass(const ImageCodec& codec, const fs::path& file, const fs::path& target, int quality, int size) {
  char error[512] = "";
  if (codec.jpegPass(file.c_str(), target.c_str(), quality, size, error, sizeof error) == 0) return true;
  log::warn("compressImage: a pass at quality {} and size {} failed: {}", quality, size, error);
  return false;
}

}  // namespace

std::optional<fs::path> compressImageNow(const fs::path& file, const fs::path& temporaryDirectory) {
  std::error_code error;
  const auto length = fs::file_size(file, error);
  if (error) return std::nullopt;
  if (length <= kMaxUploadImageBytes) return file;
  const ImageCodec& codec = imageCodec();

  const fs::path target = uniqueTarget(file, temporaryDirectory);
  std::optional<fs::path> last;
  int size = 1920;
  for (int quality = 90; quality >= 10; quality -= 10) {
    const bool written = compressPass(codec, file, target, quality, size);
    last = written ? std::optional(target) : std::nullopt;
    if (written && fs::file_size(target, error) <= kMaxUploadImageBytes && !error) return target;
    size = static_cast<int>(std::lround(size * 0.8));
  }
  if (!last) fs::remove(target, error);
  return last;
}

std::optional<fs::path> jpegCopyNow(const fs::path& file, const fs::path& temporaryDirectory) {
  std::error_code error;
  fs::create_directories(temporaryDirectory, error);
  const fs::path target = uniqueTarget(file, temporaryDirectory);
  try {
    if (compressPass(imageCodec(), file, target, 90, 4096)) return target;
  } catch (const std::exception&) {
  }
  fs::remove(target, error);
  return std::nullopt;
}

Task<std::optional<fs::path>> compressImage(fs::path file, fs::path temporaryDirectory) {
  // One worker: pictures are compressed one at a time, away from the UI loop.
  static boost::asio::thread_pool worker(1);
  auto work = [file = std::move(file), dir = std::move(temporaryDirectory)] { return compressImageNow(file, dir); };
  std::optional<fs::path> result = co_await offLoop(worker, std::move(work));
  co_return result;
}

ImageCompressor makeImageCompressor(fs::path temporaryDirectory) {
  return [dir = std::move(temporaryDirectory)](fs::path file) { return compressImage(std::move(file), dir); };
}

}  // namespace plannora
