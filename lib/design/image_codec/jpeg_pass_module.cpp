// The picture work of compressImage, built as a module of its own that links libvips. libvips
// brings about a hundred libraries (codecs, fonts, X, TLS, HDF5, ...); linked into the App they
// would be loaded and relocated at every start, before the first screen, for a feature used only
// when a large picture is uploaded. compress_image.cpp opens this module on its first large
// picture instead.
//
// The interface is plain C (no C++ types cross it): the module links nothing of ours.
// Threading: any thread; libvips is started once.
#include <vips/vips8>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <vector>

namespace {

bool vipsStarted() {
  static const bool started = [] {
    if (VIPS_INIT("plannora") != 0) return false;
    vips_cache_set_max(0);  // every pass reads the file anew; nothing to gain from caching
    return true;
  }();
  return started;
}

}  // namespace

// 0 when libvips runs.
extern "C" __attribute__((visibility("default"))) int plannora_image_codec_start() { return vipsStarted() ? 0 : 1; }

// One pass: shrinks `file` so its shortest side is at most `size` (never enlarged; turned upright
// by its orientation tag first; transparency laid on white) and writes a JPEG of `quality` to
// `target`. 0 on success; otherwise libvips' message is copied into `error` (NUL-terminated).
extern "C" __attribute__((visibility("default"))) int plannora_image_codec_jpeg_pass(const char* file, const char* target,
                                                                                    int quality, int size, char* error,
                                                                                    std::size_t errorSize) {
  try {
    vips::VImage image = vips::VImage::new_from_file(file).autorot();
    const double scale = std::min(image.width() / static_cast<double>(size), image.height() / static_cast<double>(size));
    if (scale > 1) image = image.resize(1 / scale);
    if (image.has_alpha()) image = image.flatten(vips::VImage::option()->set("background", std::vector<double>{255, 255, 255}));
    image = image.colourspace(VIPS_INTERPRETATION_sRGB);
    image.jpegsave(target, vips::VImage::option()->set("Q", quality)->set("strip", true));
    return 0;
  } catch (const vips::VError& e) {
    if (error && errorSize > 0) std::snprintf(error, errorSize, "%s", e.what());
    vips_error_clear();
    return 1;
  }
}
