// compressImage on real pictures made here with libvips: a large photo comes back as a JPEG of
// at most 2 MiB in a file of its own, a small one unchanged, a file that is no picture as
// nothing (and no file left behind).
#include "lib/design/compress_image.h"

#include <gtest/gtest.h>

#include <vips/vips8>

#include <fstream>
#include <set>
#include <thread>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>

#include "platform/device/temp_data_dir.h"

// The image library keeps codec state for the process's life (the HEIC decoder's x265 and
// fontconfig allocate once and never free): not our leaks. One definition per test program.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libx265.so\n"; }

namespace plannora {
namespace compress_image_test {
namespace {

namespace fs = std::filesystem;

// A noisy picture (noise compresses badly, like a detailed photo) of that size.
vips::VImage noise(int width, int height, int bands) {
  vips::VImage image = vips::VImage::gaussnoise(width, height, vips::VImage::option()->set("mean", 128.0)->set("sigma", 60.0));
  for (int b = 1; b < bands; ++b) {
    image = image.bandjoin(
        vips::VImage::gaussnoise(width, height, vips::VImage::option()->set("mean", 100.0)->set("sigma", 50.0)));
  }
  return image.cast(VIPS_FORMAT_UCHAR);
}

std::string loaderOf(const fs::path& file) {
  return vips::VImage::new_from_file(file.c_str()).get_string("vips-loader");
}

struct Pictures {
  TempDataDir temp;
  fs::path tempDir = temp.path() / "tmp";
  Pictures() {
    if (VIPS_INIT("plannora-tests") != 0) throw std::runtime_error("libvips did not start");
    fs::create_directories(tempDir);
  }
  std::size_t filesInTemp() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(tempDir), {})); }
};

TEST(CompressImage, ALargePhotoBecomesAJpegOfAtMostTwoMebibytes) {
  Pictures p;
  const fs::path photo = p.temp.path() / "IMG_0001.JPG";
  noise(1500, 1100, 3).jpegsave(photo.c_str(), vips::VImage::option()->set("Q", 97));
  ASSERT_GT(fs::file_size(photo), 3u * 1024 * 1024) << "the test photo must be larger than 3 MiB";

  std::optional<fs::path> result = compressImageNow(photo, p.tempDir);
  ASSERT_TRUE(result);
  EXPECT_NE(*result, photo);
  EXPECT_EQ(result->parent_path(), p.tempDir);
  EXPECT_TRUE(result->filename().string().starts_with("compressed_"));
  EXPECT_EQ(result->extension(), ".jpg");
  EXPECT_LE(fs::file_size(*result), kMaxUploadImageBytes);
  EXPECT_EQ(loaderOf(*result), "jpegload");
  EXPECT_TRUE(fs::exists(photo)) << "the picked photo is never touched";

  // A second call of the same photo writes a file of its own.
  std::optional<fs::path> again = compressImageNow(photo, p.tempDir);
  ASSERT_TRUE(again);
  EXPECT_NE(*again, *result);
}

TEST(CompressImage, ShrinksTheShortestSideToTheSizeOfThePass) {
  Pictures p;
  // A smooth PNG with transparency, stored uncompressed (about 20 MB): the first pass (1920)
  // is small enough.
  const fs::path png = p.temp.path() / "scan.png";
  vips::VImage xy = vips::VImage::xyz(2600, 2000);
  vips::VImage gradient = (xy[0] / 11).bandjoin(xy[1] / 8).bandjoin(xy[0] / 21).bandjoin(xy[1] / 9).cast(VIPS_FORMAT_UCHAR);
  gradient.pngsave(png.c_str(), vips::VImage::option()->set("compression", 0));
  ASSERT_GT(fs::file_size(png), kMaxUploadImageBytes);
  std::optional<fs::path> result = compressImageNow(png, p.tempDir);
  ASSERT_TRUE(result);
  const vips::VImage out = vips::VImage::new_from_file(result->c_str());
  EXPECT_EQ(loaderOf(*result), "jpegload");
  EXPECT_EQ(out.height(), 1920);
  EXPECT_EQ(out.width(), 2496);
  EXPECT_EQ(out.bands(), 3);
}

TEST(CompressImage, SmallFilesComeBackUnchanged) {
  Pictures p;
  const fs::path small = p.temp.path() / "small.webp";
  noise(200, 150, 3).webpsave(small.c_str());
  ASSERT_LE(fs::file_size(small), kMaxUploadImageBytes);
  EXPECT_EQ(compressImageNow(small, p.tempDir), small);
  EXPECT_EQ(p.filesInTemp(), 0u);
}

TEST(CompressImage, ALargeFileThatIsNoPictureGivesNothingAndLeavesNothing) {
  Pictures p;
  const fs::path junk = p.temp.path() / "notes.jpg";
  {
    std::ofstream out(junk, std::ios::binary);
    std::string block(1024 * 1024, 'x');
    for (int i = 0; i < 3; ++i) out << block;
  }
  EXPECT_EQ(compressImageNow(junk, p.tempDir), std::nullopt);
  EXPECT_EQ(p.filesInTemp(), 0u);
  EXPECT_EQ(compressImageNow(p.temp.path() / "missing.jpg", p.tempDir), std::nullopt);
}

TEST(CompressImage, TheTaskResumesOnTheCallersLoop) {
  Pictures p;
  const fs::path photo = p.temp.path() / "large.jpg";
  noise(1500, 1100, 3).jpegsave(photo.c_str(), vips::VImage::option()->set("Q", 97));
  boost::asio::io_context io;
  std::optional<fs::path> result;
  std::thread::id resumedOn;
  ImageCompressor compressor = makeImageCompressor(p.tempDir);
  boost::asio::co_spawn(
      io,
      [&]() -> Task<void> {
        result = co_await compressor(photo);
        resumedOn = std::this_thread::get_id();
      },
      boost::asio::detached);
  io.run();  // returns once the worker's result has come back to this loop
  ASSERT_TRUE(result);
  EXPECT_LE(fs::file_size(*result), kMaxUploadImageBytes);
  EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

}  // namespace
}  // namespace compress_image_test
}  // namespace plannora
