// The see-all list on a phone and on a tablet: rows 12 h apart or a two-column grid, every
// row with the `current` filter and its entrance, and the guided tour's target on the first
// row only (on a tablet, only while that entry has not ended).
#include "lib/design/widgets/list_items/custom_study_items_sliver_list.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "lib/design/widgets/list_items/pnr_dynamic_list_item_widget.h"
#include "platform/core/zone_pin_testing.h"
#include "platform/ui/navigator.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace custom_study_items_sliver_list_test {
namespace {

using namespace ui;
using namespace std::chrono_literals;

// The tester's clock starts on 10 March 2025.
ScheduleItem exam(std::string name, std::string end = "2025-03-14T17:00:00") {
  // All entries begin on 12 March; the end can be set because it decides whether a tablet's first
  // row is a tour target.
  ScheduleItem item;
  item.id = name;
  item.entityType = ScheduleItemType::exam;
  item.startTime = "2025-03-12T09:00:00";
  item.endTime = std::move(end);
  item.subject.name = "Physics";
  item.subject.color = "#EF5350";
  item.metaData.title = item.metaData.module = name;
  return item;
}

// Builds the list as a screen would hold it. taps is captured as a pointer, so the vector must
// outlive the tester's taps; with null, taps on rows are ignored.
Widget seeAll(std::vector<ScheduleItem> items, GlobalKeyBase target, std::vector<std::string>* taps = nullptr) {
  Widget list = CustomScrollView{.slivers = {CustomStudyItemsSliverList{.items = std::move(items),
                                                                        .onItemTap =
                                                                            [taps](const ScheduleItem& i) {
                                                                              if (taps) taps->push_back(i.id);
                                                                            },
                                                                        .tourTarget = target}}};
  // The tour's veil goes into the navigator's overlay.
  return testing::themed(PlannoraThemeEnum::light, Navigator{.pages = {Page{.key = "see-all", .child = list}}});
}

// Follows one list from its hidden first frame through the entrance to its resting place, then
// checks spacing, width and the tap.
TEST(CustomStudyItemsSliverList, OnAPhoneRowsStand12ApartAndRiseIntoPlace) {
  ZonePin zone("UTC");
  GlobalKeyBase first;
  std::vector<std::string> taps;
  WidgetTester t({393, 852});
  t.pumpWidget(seeAll({exam("A"), exam("B"), exam("C")}, first, &taps));
  EXPECT_NEAR(t.opacity(find::text("A")), 0.0, 1e-6) << "rows start hidden";
  // Half of the 800 ms entrance, so the row must already show a little. The curve's exact value is
  // left open.
  t.pump(400ms);
  EXPECT_GT(t.opacity(find::text("A")), 0.0);
  t.pumpAndSettle();
  EXPECT_NEAR(t.opacity(find::text("A")), 1.0, 1e-6);
  // Positions are read after settling, because the rise shifts the rows while it runs.
  Rect a = t.getRect(find::byType<PNRDynamicListItemWidget>().at(0));
  Rect b = t.getRect(find::byType<PNRDynamicListItemWidget>().at(1));
  // The list asks for u.h(12), which comes to 12 on this screen.
  EXPECT_NEAR(b.top - a.bottom(), 12, 1e-6);
  EXPECT_NEAR(a.width, 393, 1e-6) << "one column";
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_EQ(t.widget<PNRDynamicListItemWidget>(find::byType<PNRDynamicListItemWidget>().at(i)).filter,
              ActivitiesTimeFilterEnums::current);
  t.tap(find::text("B"));
  t.pumpAndSettle();
  // One tap gives exactly one id, that of the row tapped, although three rows share the callback.
  EXPECT_EQ(taps, std::vector<std::string>{"B"});
}

// Crosses phone and tablet with an entry that is still open and one that has ended. The end time
// matters on the tablet alone.
TEST(CustomStudyItemsSliverList, TheTourTargetsTheFirstRowOnly) {
  ZonePin zone("UTC");
  struct Case {
    const char* note;
    Size screen;
    std::string firstEnd;
    bool targeted;
  };
  // Against the tester's clock of 10 March, an end on the 14th lies ahead and one on the 1st is
  // past.
  const Case cases[] = {
      {"phone", {393, 852}, "2025-03-14T17:00:00", true},
      {"phone, first entry ended", {393, 852}, "2025-03-01T17:00:00", true},
      {"tablet", {1024, 1366}, "2025-03-14T17:00:00", true},
      {"tablet, first entry ended", {1024, 1366}, "2025-03-01T17:00:00", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // A new key for each case, so a context from the case before cannot make this one pass.
    GlobalKeyBase first;
    WidgetTester t(c.screen);
    t.pumpWidget(seeAll({exam("A", c.firstEnd), exam("B")}, first));
    t.pumpAndSettle();
    // The key has a context only while a widget that carries it is in the tree, so a null context
    // means no row was marked. ASSERT stops here, because the steps below dereference that
    // context.
    ASSERT_EQ(first.currentContext() != nullptr, c.targeted);
    if (!c.targeted) continue;
    // Entry A is the first item, so finding its text below the key shows that the right row was
    // marked.
    EXPECT_TRUE(t.any(find::descendant(find::byKey(first), find::text("A")))) << "the key sits on the first row";
    auto tour = std::make_shared<TourController>();
    // Starts a real tour from the marked row's context, which shows that the key and the step work
    // together and not just that the key is set.
    EXPECT_TRUE(tour->start(*first.currentContext(), {seeAllTourStep(first, "Entries", "Tap one to open it.")}));
    t.pump();
    EXPECT_TRUE(t.any(find::text("Tap one to open it.")));
    // Ends the tour and lets its overlay go before this case's tester is destroyed.
    tour->skip();
    t.pumpAndSettle();
  }
}

// With three entries the first two share a line and the third begins the next, which gives one
// distance for each direction.
TEST(CustomStudyItemsSliverList, OnATabletRowsFormTwoColumns) {
  ZonePin zone("UTC");
  WidgetTester t({1024, 1366});
  // The key has to be passed, but this test reads only the layout.
  t.pumpWidget(seeAll({exam("A"), exam("B"), exam("C")}, GlobalKeyBase{}));
  t.pumpAndSettle();
  EXPECT_TRUE(t.any(find::byType<GridBox>()));
  Rect a = t.getRect(find::byType<PNRDynamicListItemWidget>().at(0));
  Rect b = t.getRect(find::byType<PNRDynamicListItemWidget>().at(1));
  Rect c = t.getRect(find::byType<PNRDynamicListItemWidget>().at(2));
  EXPECT_NEAR(a.top, b.top, 1e-6) << "side by side";
  EXPECT_NEAR(b.left - a.right(), 2, 1e-6) << "2 between columns";
  EXPECT_NEAR(c.top - a.bottom(), 12, 1e-6) << "12 between rows";
  EXPECT_NEAR(a.width / a.height, 3, 1e-6);
}

// Reads the fields of the step directly, without a list or a tester, since the function only fills
// in a value.
TEST(SeeAllTourStep, CutsOutTheRowWithoutPaddingOrRadius) {
  GlobalKeyBase target;
  TourStep step = seeAllTourStep(target, "Entries", "Tap one to open it.");
  EXPECT_EQ(step.targetPadding, EdgeInsets::all(0));
  EXPECT_EQ(step.targetRadius, 0);
  EXPECT_EQ(step.description, "Tap one to open it.");
}

}  // namespace
}  // namespace custom_study_items_sliver_list_test
}  // namespace plannora
