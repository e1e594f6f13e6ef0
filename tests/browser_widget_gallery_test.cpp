// The widget gallery's pages rendered to HTML in the light and the dark theme and shot in
// headless Chromium: each picture has the phone's size, is not blank, and its text is drawn in
// the design system's typefaces (Poppins and Bebas Neue loaded by the page). The pages and
// pictures are left in build/browser/design/ to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/json.hpp>
#include <filesystem>
#include <fstream>

#include "host_test_server.h"
#include "lib/design/design_testing.h"
#include "lib/design/gallery/widget_gallery.h"
#include "platform/ui/html_renderer.h"
#include "platform/ui/navigator.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora::testing {
namespace browser_widget_gallery_test {
namespace {

using namespace plannora::ui;

constexpr const char* kIconFont = "/usr/share/fonts/woff/material-design-icons-iconfont/MaterialIcons-Regular.woff2";

// The typefaces, straight from the host page's font packages (scripts/setup.sh installs them).
std::string fontFaces() {
  std::string fonts = std::string(PLANNORA_SOURCE_DIR) + "/host/web/node_modules/@fontsource/";
  std::string css = std::string("@font-face{font-family:'MaterialIcons';font-display:block;src:url('file://") + kIconFont +
                    "') format('woff2')}\n";
  for (int weight : {400, 500, 600, 700, 800}) {
    css += "@font-face{font-family:'Poppins';font-weight:" + std::to_string(weight) + ";src:url('file://" + fonts +
           "poppins/files/poppins-latin-" + std::to_string(weight) + "-normal.woff2') format('woff2')}\n";
  }
  css += "@font-face{font-family:'BebasNeue';font-weight:400;src:url('file://" + fonts +
         "bebas-neue/files/bebas-neue-latin-400-normal.woff2') format('woff2')}\n";
  return css;
}

void shootGallery(PlannoraThemeEnum theme, const std::string& themeName) {
  std::filesystem::path dir = std::filesystem::path(buildDir()) / "browser" / "design";
  std::filesystem::create_directories(dir);
  for (GalleryPage page : allGalleryPages()) {
    std::string name = std::string(galleryPageName(page)) + "_" + themeName;
    SCOPED_TRACE(name);
    WidgetTester tester({393, 852});
    tester.pumpWidget(themed(theme, Navigator{.pages = {Page{.key = "gallery", .child = WidgetGallery{.page = page}}}}));
    tester.pump(std::chrono::seconds(1));  // entrance fades done (a loader keeps turning, so not "settled")
    HtmlRenderer renderer;
    std::string html = renderer.renderDocument(*tester.binding().rootRender(), {393, 852}, "Widget gallery");
    html.insert(html.find("</style>"), fontFaces());
    std::filesystem::path file = dir / (name + ".html"), png = dir / (name + ".png");
    std::ofstream(file) << html;
    std::filesystem::remove(png);
    tester.pumpWidget(SizedBox{});

    CommandResult run = runBrowserScript("screenshot.mjs", {"file://" + file.string(), png.string(), "393", "852"});
    ASSERT_EQ(run.exitCode, 0) << run.output << "\n(the browser tests need `scripts/setup.sh test`)";
    std::string line = lastJsonLine(run.output);
    ASSERT_FALSE(line.empty()) << run.output;
    auto stats = boost::json::parse(line).as_object();
    EXPECT_EQ(stats.at("width").as_int64(), 393);
    EXPECT_EQ(stats.at("height").as_int64(), 852);
    EXPECT_GT(stats.at("distinctColours").as_int64(), 5) << "a blank page has one colour";
    std::vector<std::string> fonts;
    for (const auto& f : stats.at("fonts").as_array()) fonts.emplace_back(f.as_string());
    EXPECT_TRUE(std::ranges::count(fonts, "Poppins")) << "Poppins did not load: " << line;
    EXPECT_TRUE(std::ranges::count(fonts, "BebasNeue")) << "Bebas Neue did not load: " << line;
    EXPECT_GT(std::filesystem::file_size(png), 1000u);
  }
}

TEST(BrowserWidgetGallery, LightThemePagesAreDrawnInTheDesignTypefaces) { shootGallery(PlannoraThemeEnum::light, "light"); }

TEST(BrowserWidgetGallery, DarkThemePagesAreDrawnInTheDesignTypefaces) { shootGallery(PlannoraThemeEnum::dark, "dark"); }

}  // namespace
}  // namespace browser_widget_gallery_test
}  // namespace plannora::testing
