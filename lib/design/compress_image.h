#pragma once
// compressImage: makes a picture small enough to upload (at most 2 MiB). A file of at most
// 2 MiB comes back as it is. A larger one (JPEG, PNG or WebP) is written as a JPEG into the
// temporary directory, under a name of its own for each call ("compressed_<unique>_<name>.jpg"),
// in passes of falling quality and size, until one is small enough:
//   (quality 90, 1920), (80, 1536), (70, 1229), (60, 983), (50, 786), (40, 629), (30, 503),
//   (20, 402), (10, 322)
// where the size is the shortest side the picture is shrunk to (never enlarged; turned upright
// by its orientation tag first; transparency laid on white). After the last pass its result
// is returned even if still larger; nothing when that pass failed (or the file is no picture),
// and then no file is left behind. The caller deletes the returned copy after the upload.
//
//   std::optional<fs::path> small = co_await compressImage(photo, tempDir);
//
// Threading: compressImageNow() runs on the calling thread (seconds for a large photo);
// compressImage() runs it on a worker thread and resumes the caller on its own executor.
#include <cstdint>
#include <filesystem>
#include <optional>

#include "lib/network/dio_wrapper.h"
#include "platform/core/task.h"

namespace plannora {

inline constexpr std::uintmax_t kMaxUploadImageBytes = 2'097'152;

std::optional<std::filesystem::path> compressImageNow(const std::filesystem::path& file,
                                                      const std::filesystem::path& temporaryDirectory);
// A JPEG copy of any picture the image library reads (a HEIC photo, say), at most 4096 on its
// shortest side, in the temporary directory; nothing when it does not read.
std::optional<std::filesystem::path> jpegCopyNow(const std::filesystem::path& file,
                                                 const std::filesystem::path& temporaryDirectory);
Task<std::optional<std::filesystem::path>> compressImage(std::filesystem::path file,
                                                         std::filesystem::path temporaryDirectory);
// The network layer's ImageCompressor over compressImage, writing into that directory.
ImageCompressor makeImageCompressor(std::filesystem::path temporaryDirectory);

}  // namespace plannora
