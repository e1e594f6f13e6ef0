/*
 * Tests colour parsing and distance, the file name and link helpers of Utils, and the Debouncer.
 * Links are checked with a launcher that records requests instead of opening anything, and the
 * Debouncer runs on a clock that the test moves by hand.
 */
#include "lib/model/rules/color_utils.h"

#include <gtest/gtest.h>

#include "lib/model/core/debouncer.h"
#include "lib/model/core/fixed_now_testing.h"
#include "lib/model/rules/utils.h"

namespace plannora {
namespace color_utils_test {
namespace {

TEST(ColorUtils, HexToColorAndBack) {
  // Covers six and eight digits, lower case, a missing "#", invalid digits, the empty-text default
  // and a plain decimal number.
  struct Case {
    const char* text;
    std::uint32_t argb;
  } cases[] = {
      {"#3A4A63", 0xFF3A4A63}, {"#803A4A63", 0x803A4A63}, {"3A4A63", 0x00000000},
      {"", 0xFF0F116C},        {"#zzzzzz", 0x00000000},   {"#8a6fe0", 0xFF8A6FE0},
      {"4294967295", 0xFFFFFFFF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Utils::hexToColor(c.text).value, c.argb);
  }
  EXPECT_EQ(Utils::colorToHex(ArgbColor{0xFFFFFFFF}), "#FFFFFFFF");
  EXPECT_EQ(Utils::colorToHex(ArgbColor{0x00000A0B}), "#000A0B");
  EXPECT_EQ(Utils::hexToColor(Utils::colorToHex(ArgbColor{0x803A4A63})).value, 0x803A4A63u);
}

TEST(ColorUtils, PerceptualDistanceAndMostDistinct) {
  const ArgbColor black{0xFF000000}, white{0xFFFFFFFF}, red{0xFFFF0000}, darkGrey{0xFF202020};
  // Black and white differ only in lightness, 0 against 100, so the distance is 100 within
  // rounding.
  EXPECT_NEAR(perceptualColorDistance(black, white), 100.0, 0.01);
  EXPECT_DOUBLE_EQ(perceptualColorDistance(red, red), 0.0);
  const auto lab = toLab(red);
  EXPECT_NEAR(lab.l, 53.24, 0.05);
  EXPECT_NEAR(lab.a, 80.09, 0.05);
  EXPECT_NEAR(lab.b, 67.20, 0.05);
  // Each candidate is scored by its distance to black, so white beats the dark grey.
  EXPECT_EQ(mostDistinctColor({darkGrey, white}, {black}), white);
  EXPECT_EQ(mostDistinctColor({darkGrey}, {black}), darkGrey);
  EXPECT_EQ(mostDistinctColor({red, red}, {black}), red);
  EXPECT_FALSE(mostDistinctColor({red}, {}));
  EXPECT_FALSE(mostDistinctColor({}, {red}));
}

TEST(Utils, FileNamesAndUrls) {
  EXPECT_TRUE(Utils::validateImageExtension("/p/photo.JPEG"));
  EXPECT_FALSE(Utils::validateImageExtension("/p/photo.heic"));
  EXPECT_TRUE(Utils::validateZipFileExtension("backup.Zip"));
  EXPECT_EQ(Utils::getFileNameFromPath("/a/b/c.zip"), "c.zip");
  EXPECT_EQ(Utils::getFormattedFileSize(""), "");
  EXPECT_EQ(Utils::getFormattedFileSize("/nonexistent/file"), "");
  EXPECT_EQ(Utils::normalizeUrl("  example.com/x "), "https://example.com/x");
  EXPECT_EQ(Utils::normalizeUrl("mailto:a@b.co"), "mailto:a@b.co");
  EXPECT_EQ(Utils::normalizeUrl("   "), "");
  // The scheme is matched without regard to case. Text with no scheme, such as "x.io", is refused
  // here.
  struct Case {
    const char* uri;
    bool allowed;
  } cases[] = {{"https://x.io", true}, {"HTTP://x.io", true}, {"mailto:a@b.co", true}, {"tel:+441234", true},
               {"sms:+441234", true},  {"javascript:alert(1)", false}, {"file:///etc/passwd", false},
               {"intent://x", false},  {"x.io", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.uri);
    EXPECT_EQ(Utils::isAllowedUrl(c.uri), c.allowed);
  }
}

// Reports every link as launchable, so whatever is missing from the list was held back by Utils
// itself.
class RecordingLauncher : public UrlLauncher {
 public:
  std::vector<std::string> launched;
  Task<bool> canLaunch(std::string) override { co_return true; }
  Task<bool> launch(std::string uri, LaunchMode) override {
    launched.push_back(uri);
    co_return true;
  }
  // The co_return after the throw is never reached, but it makes this function a coroutine, so the
  // exception travels through the task instead of leaving the call directly. The failure forces
  // the fallback to the web listing.
  Task<void> openStoreListing() override { throw std::runtime_error("no store"); co_return; }
};

TEST(Utils, OpenUrlOpensOnlyAllowedSchemes) {
  boost::asio::io_context io;
  auto launcher = std::make_shared<RecordingLauncher>();
  Utils::setUrlLauncher(launcher);
  Utils::setWebStoreListingUrl("https://apps.example/plannora");
  runTask(io, Utils::tryLaunchUrl("javascript:alert(1)"));
  runTask(io, Utils::tryLaunchUrl("example.com"));
  runTask(io, Utils::openMailApp("a b@x.io"));
  runTask(io, Utils::openStoreListing());
  // The launcher is set through a static function and outlives the test unless cleared. The local
  // shared pointer keeps the recorder alive for the check below.
  Utils::setUrlLauncher(nullptr);
  EXPECT_EQ(launcher->launched,
            (std::vector<std::string>{"https://example.com", "mailto:a%20b@x.io", "https://apps.example/plannora"}));
}

TEST(Debouncer, RunsTheLastActionAfterTheQuietPeriod) {
  FixedNow now("UTC", 2025, 1, 1);
  Debouncer debouncer;
  std::vector<int> ran;
  // The first action would be due after 100 ms. The second run at 60 ms replaces it and restarts
  // the wait, so nothing has run at 159 ms and only the second action runs at 160 ms.
  debouncer.run([&] { ran.push_back(1); });
  now.clock().advance(std::chrono::milliseconds(60));
  debouncer.run([&] { ran.push_back(2); });
  now.clock().advance(std::chrono::milliseconds(99));
  EXPECT_TRUE(ran.empty());
  now.clock().advance(std::chrono::milliseconds(1));
  EXPECT_EQ(ran, std::vector<int>{2});
}

}  // namespace
}  // namespace color_utils_test
}  // namespace plannora
