// The gallery shows every family page in both themes, and its chips switch pages.
#include "lib/design/gallery/widget_gallery.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "lib/design/widgets/offline_banner/offline_banner.h"
#include "platform/core/zone_pin_testing.h"
#include "platform/ui/navigator.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"

namespace plannora {
namespace widget_gallery_test {
namespace {

using namespace ui;

TEST(WidgetGallery, EveryPageBuildsInBothThemes) {
  // The lists case expects "Today · 3", and which entries count as today depends on the time zone,
  // so the zone is pinned before a page is built.
  ZonePin zone("UTC");
  struct Case {
    GalleryPage page;
    const char* shows;
  };
  // Written out by hand, one row for each of the 15 GalleryPage values; a new page is tested only
  // once it has a row here. The text is one the page must show.
  const Case cases[] = {
      {GalleryPage::surfaces, "Nothing scheduled yet"}, {GalleryPage::dropdowns, "1 selected"},
      {GalleryPage::pickers, "Start Time"},             {GalleryPage::lists, "Today \u00b7 3"},
      {GalleryPage::chips, "Select subject"},
      {GalleryPage::banner, "You're offline"},          {GalleryPage::photos, "Personalize with a photo"},
      {GalleryPage::buttons, "Continue (disabled)"},    {GalleryPage::fields, "Invalid email"},
      {GalleryPage::tabBar, "With titles"},             {GalleryPage::controls, "Alert Sound"},
      {GalleryPage::cards, "Pomodoro Timer"},
      {GalleryPage::placeholders, "No tasks yet"},      {GalleryPage::seeAll, "Show the tour"},
      {GalleryPage::chipDropdowns, "Reminder"},
  };
  for (PlannoraThemeEnum theme : {PlannoraThemeEnum::light, PlannoraThemeEnum::dark}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(galleryPageName(c.page)));
      WidgetTester t;
      t.pumpWidget(testing::themed(theme, Navigator{.pages = {Page{.key = "gallery", .child = WidgetGallery{.page = c.page}}}}));
      EXPECT_TRUE(t.any(find::text(c.shows)));
      // Swapping in an empty box unmounts the gallery while the trace still names this page. Two
      // themes times 15 pages make 30 mounts, each in its own tester.
      t.pumpWidget(SizedBox{});
    }
  }
}

TEST(WidgetGallery, ChipsSwitchPages) {
  ZonePin zone("UTC");
  WidgetTester t;
  t.pumpWidget(testing::themed(PlannoraThemeEnum::light,
                               Navigator{.pages = {Page{.key = "gallery", .child = WidgetGallery{.page = GalleryPage::lists}}}}));
  // The gallery opened on the lists page, not on the one checked below, so the tap itself has to
  // bring up the banners.
  t.tap(find::text("Banner"));
  t.pumpAndSettle();
  EXPECT_EQ(t.count(find::byType<OfflineBanner>()), 2u);
}

}  // namespace
}  // namespace widget_gallery_test
}  // namespace plannora
