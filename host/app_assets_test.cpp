// Every picture the App names by asset path is there when the page asks the host for it: a
// path the screens name that the bundle lacks draws as a broken picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "host/web_routes.h"

namespace plannora::host {
namespace app_assets_test {
namespace {

namespace http = boost::beast::http;
namespace fs = std::filesystem;

// The asset paths written in the App's and the widget programs' sources (tests name made-up ones).
std::set<std::string> assetPathsTheAppNames() {
  const std::regex literal(R"re("(assets/[A-Za-z0-9_./-]+\.(svg|png|jpg|jpeg|gif|webp|json|mp3|wav))")re");
  std::set<std::string> paths;
  for (const char* folder : {"lib", "widgets"}) {
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(PLANNORA_SOURCE_ROOT) / folder)) {
      const fs::path& p = entry.path();
      if (!entry.is_regular_file() || (p.extension() != ".cpp" && p.extension() != ".h")) continue;
      if (p.stem().string().ends_with("_test") || p.stem().string().ends_with("_testing")) continue;
      std::ifstream in(p);
      std::string line;
      while (std::getline(in, line)) {
        if (line.find("assets/") == std::string::npos) continue;
        for (auto it = std::sregex_iterator(line.begin(), line.end(), literal); it != std::sregex_iterator(); ++it)
          paths.insert((*it)[1].str());
      }
    }
  }
  return paths;
}

TEST(AppAssets, TheHostServesEveryAssetTheAppNames) {
  ScreenFeed feed;
  WebRoutes routes{WebRoutes::Folders{.web = PLANNORA_HOST_WEB_DIR, .assets = PLANNORA_ASSETS_DIR, .files = fs::temp_directory_path()},
                   feed, [](HostInput) {}, PagePanel{}};
  constexpr int kPort = 8080;
  routes.setPort(kPort);
  const auto paths = assetPathsTheAppNames();
  ASSERT_GT(paths.size(), 50u) << "the sources are read";
  const struct {
    const char* path;
    const char* note;
  } named[] = {{"assets/icons/v3/offline_plane.svg", "the offline banner's icon"},
               {"assets/icons/v3/image_picker_icon.svg", "the form picture's add icon"},
               {"assets/icons/v3/place_holder_image_icon.svg", "the form picture's placeholder"}};
  for (const auto& n : named) EXPECT_TRUE(paths.contains(n.path)) << n.note;
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    HttpRequest req{http::verb::get, "/" + path, 11};
    req.set(http::field::host, "127.0.0.1:" + std::to_string(kPort));
    auto answer = routes.answer(req);
    ASSERT_TRUE(std::holds_alternative<HttpResponse>(answer));
    const auto& response = std::get<HttpResponse>(answer);
    EXPECT_EQ(response.result_int(), 200);
    if (path.ends_with(".svg")) EXPECT_NE(response.body().find("<svg"), std::string::npos);
  }
}

}  // namespace
}  // namespace app_assets_test
}  // namespace plannora::host
