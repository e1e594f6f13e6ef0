// Every picture the screens name is in the asset bundle the host serves, drawn by us: SVGs
// are SVG documents, PNGs are PNG files.
#include "lib/design/k_strings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "lib/design/plannora_color_theme_extension.h"
#include "lib/design/widgets/other/family_connect_tag_view.h"
#include "lib/design/widgets/other/notification_popup_view.h"
#include "lib/design/widgets/other/pomodoro_timer_view_v3.h"
#include "lib/design/widgets/parent_portal/parent_portal_widgets.h"

namespace plannora {
namespace k_strings_test {
namespace {

namespace fs = std::filesystem;

// Returns at most n bytes. A shorter file gives what it has, and one that can't be opened gives an
// empty string, because the buffer is cut to gcount().
std::string head(const fs::path& file, std::size_t n) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes(n, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(n));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

// A failed ASSERT returns from this helper only, so the caller's loop still checks the remaining
// paths.
void expectInBundle(const std::string& path) {
  SCOPED_TRACE(path);
  ASSERT_TRUE(path.starts_with("assets/"));
  // Drops the 7 characters of "assets/": "assets/svgs/cross.svg" becomes "svgs/cross.svg" under
  // the assets directory.
  const fs::path file = fs::path(PLANNORA_ASSETS_DIR) / path.substr(7);
  ASSERT_TRUE(fs::is_regular_file(file));
  // Searches the first 200 bytes because an XML declaration or a comment may come before the svg
  // element.
  if (path.ends_with(".svg")) EXPECT_NE(head(file, 200).find("<svg"), std::string::npos);
  if (path.ends_with(".png")) EXPECT_EQ(head(file, 8), "\x89PNG\r\n\x1a\n");
}

TEST(KStrings, EveryPathIsInTheAssetBundle) {
  const std::vector<std::string> paths = KStrings::instance().all();
  EXPECT_EQ(paths.size(), 80u);
  // A set drops repeats, so equal sizes mean no path is listed twice.
  EXPECT_EQ(std::set(paths.begin(), paths.end()).size(), paths.size());
  EXPECT_EQ(paths.front(), "assets/images/play_icon.png");
  EXPECT_EQ(paths.back(), "assets/svgs/very_happy.svg");
  // Compares addresses, not contents: both calls must return the same object.
  EXPECT_EQ(&KStrings::instance(), &KStrings::instance());
  for (const std::string& path : paths) expectInBundle(path);
}

TEST(KStrings, ThePicturesTheThemesNameAreInTheBundleToo) {
  for (const auto& extension : {PlannoraColorThemeExtension::light(), PlannoraColorThemeExtension::dark()}) {
    expectInBundle(extension.pomodoroTimerThemeData.backgroundImage);
    expectInBundle(extension.getStartedTheme.headerOverlayImage);
    expectInBundle(extension.getStartedTheme.headerGradientImage);
  }
  // These two paths are not KStrings fields, so all() doesn't cover them and they are checked by
  // name.
  expectInBundle("assets/icons/close_password_icon.svg");
  expectInBundle("assets/icons/open_password_icon.svg");
}

TEST(KStrings, ThePicturesTheSharedWidgetsNameAreInTheBundleToo) {
  // The widgets hold these paths as constants of their own, outside all(); a new one must be added
  // to this list to be checked.
  for (const char* path : {PomodoroTimerViewV3::kIcon, FamilyConnectTagView::kIcon, NotificationPopupView::kHeaderImage,
                           NotificationPopupView::kHeaderOverlay, ParentEmptyState::kAlertIcon})
    expectInBundle(path);
}

}  // namespace
}  // namespace k_strings_test
}  // namespace plannora
