/*
 * Builds three gallery pages: tab bars over a coloured strip, interactive controls, and cards in a
 * sliver list. On the first two pages the data runs in a circle: build reads the selections from
 * the state, a callback writes a new one inside setState, and the next build shows it. Those
 * callbacks hold a weak handle to the state, so a widget that outlives its page cannot reach a
 * dead object. The cards page has no selections and is built straight from constants. Headings and
 * spacing come from the section helper shared with the button and field pages.
 */
#include "lib/design/gallery/other_widgets_gallery_pages.h"

#include "lib/design/gallery/design_gallery_pages.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_constants.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/other/custom_dividers.h"
#include "lib/design/widgets/other/custom_list_rows.h"
#include "lib/design/widgets/other/custom_shape.h"
#include "lib/design/widgets/other/custom_slider_view_v3.h"
#include "lib/design/widgets/other/custom_toggle_view.h"
#include "lib/design/widgets/other/family_connect_tag_view.h"
#include "lib/design/widgets/other/filter_category_item_widget.h"
#include "lib/design/widgets/other/horizontal_chip_view.h"
#include "lib/design/widgets/other/notification_popup_view.h"
#include "lib/design/widgets/other/onboarding_screen_header.h"
#include "lib/design/widgets/other/page_indicator.h"
#include "lib/design/widgets/other/pnr_custom_animated_toggle_switch.h"
#include "lib/design/widgets/other/pomodoro_timer_view_v3.h"
#include "lib/design/widgets/other/simple_app_bar_view.h"
#include "lib/design/widgets/other/sliver_text.h"
#include "lib/design/widgets/other/tutorial_section_three_view.h"
#include "lib/design/widgets/tab_bar/custom_style15_bottom_bar.h"
#include "lib/model/records/choice_chip_base_model.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/paint_effects.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {


// The tab host's four tabs: home, calendar, the new-entry slot under the middle button, apps.
std::vector<CustomNavBarItem> sampleTabs(BuildContext& context, bool titled) {
  const BottomNavBarThemeData& c = bottomNavBarThemeData(context);
  // Capturing by reference is enough because item runs before sampleTabs returns. The strings
  // arrive by value so that the icon paths can be moved into the tab.
  auto item = [&](std::string active, std::string inactive, std::string title) {
    // title is copied here because it is read twice: moving it into .title would leave
    // semanticsLabel with an emptied string. With titled false the visible text is dropped, but
    // the semantics label, such as Calendar, stays.
    return CustomNavBarItem{.activeIcon = std::move(active),
                            .inactiveIcon = std::move(inactive),
                            .title = titled ? title : "",
                            .activeForegroundColor = c.activeColor,
                            .inactiveForegroundColor = c.inactiveColor,
                            .textStyle = poppinsRegular10(context),
                            .semanticsLabel = title};
  };
  // The position in this list is the index used for the selection: 0 is Home, 1 Calendar, 2 New
  // entry and 3 Apps. Reordering the items changes what a stored index means, for instance the 1
  // that titledSelected_ starts with.
  return {item("assets/bottom_tab_icons/home_active.svg", "assets/bottom_tab_icons/home_inactive.svg", "Home"),
          item("assets/bottom_tab_icons/calendar_active.svg", "assets/bottom_tab_icons/calendar_inactive.svg", "Calendar"),
          item("assets/svgs/Add.svg", "", "New entry"),
          item("assets/bottom_tab_icons/category_active.svg", "assets/bottom_tab_icons/category_inactive.svg", "Apps")};
}

// A strip of colour for the frosted bar to blur.
Widget busyBackdrop() {
  // A Container with nothing but a colour has no size of its own, so a stripe takes its width from
  // Expanded and its height from the Row's stretch. The five stripes share the width equally: 400
  // across gives 80 each.
  std::vector<Widget> stripes;
  for (Color c : {Color{0xFF5C6BC0}, Color{0xFFEF5350}, Color{0xFF26C6DA}, Color{0xFFFFA726}, Color{0xFF66BB6A}})
    stripes.push_back(Expanded{.child = Container{.color = c}});
  return Row{.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(stripes)};
}

}  // namespace

// One helper makes both bars, and each is tied to its own int in the state, so a tap on one bar
// leaves the highlight of the other where it was.
Widget TabBarGalleryPageState::build(BuildContext& context) {
  auto weak = weakHandle(this);
  // selected is the value to show in this build, while field is a pointer to the member that a
  // later tap writes. The two must name the same member, otherwise a tap would change a value this
  // bar doesn't show.
  auto barOver = [&](bool titled, int selected, int TabBarGalleryPageState::*field) -> Widget {
    // Both children of the Stack are positioned and give it no size, so this box sets the height.
    // The backdrop covers 20 to 80 of the 110 and comes first, which paints it beneath the bar.
    return SizedBox{.height = 110,
                    .child = Stack{.children = {Positioned{.left = 0, .top = 20, .right = 0, .height = 60, .child = busyBackdrop()},
                                                Positioned::fill(CustomStyle15BottomBar{
                                                    .items = sampleTabs(context, titled),
                                                    .selectedIndex = selected,
                                                    .onItemSelected = [weak, field](int i) {
                                                      // The tap comes after build has returned, so the
                                                      // outer lambda captures by value. Once the state is
                                                      // gone or unmounted, the tap does nothing. The inner
                                                      // lambda captures by reference and relies on
                                                      // setState running it before it returns.
                                                      if (auto s = weak.lock(); s && s->mounted()) s->setState([&] { (*s).*field = i; });
                                                    },
                                                    .extraIcon = "assets/bottom_tab_icons/ai_inactive.svg",
                                                    .onExtraTap = [] {},
                                                    .onMiddleTap = [] {}})}}};
  };
  return ListView{.children = {
                      designGallerySection(context, "Tab bar (tap a tab: the highlight slides)",
                              {barOver(false, selected_, &TabBarGalleryPageState::selected_)}),
                      designGallerySection(context, "With titles", {barOver(true, titledSelected_, &TabBarGalleryPageState::titledSelected_)}),
                  }};
}

// Shows the current selections of the state and wires the controls that change them through the
// update helper below. The remaining samples have fixed values and empty callbacks.
Widget OtherControlsGalleryPageState::build(BuildContext& context) {
  using Day = ChoiceChipBaseModel<int>;
  // The value of each day equals its position, because chip_ stores the value and is then used as
  // an index into this vector. It starts at 1, which selects Tue; picking Sun stores 6, the last
  // valid index. Reordering the days without renumbering them would select the wrong chip.
  const std::vector<Day> days{{"Mon", 0}, {"Tue", 1}, {"Wed", 2}, {"Thu", 3}, {"Fri", 4}, {"Sat", 5}, {"Sun", 6}};
  auto weak = weakHandle(this);
  // Turns a plain change to the state into a widget callback with any number of arguments. The
  // state is put in front of whatever the widget passes: the sound toggle calls back with a bool v
  // and change runs as change(state, v), while a filter row passes nothing and change gets the
  // state alone.
  auto update = [weak](auto change) {
    return [weak, change](auto&&... args) {
      // The weak handle is locked at call time, so a callback fired after the page has left the
      // tree is dropped. change runs inside setState so that the new value leads to a rebuild.
      if (auto s = weak.lock(); s && s->mounted()) s->setState([&] { change(*s, args...); });
    };
  };
  const Color tint = kAccentColor.withOpacity(0.1);
  // selectedOption is matched by its text, so filter_ has to hold one of the two option strings;
  // it starts as Active. The chip row reads its selected item from days by index, and the filter
  // rows flip a bool instead of storing a value from the widget.
  return ListView{.children = {
      designGallerySection(context, "App bar", {SimpleAppBarView{.title = "Widget Settings", .onBack = [] {},
                                                    .trailing = Text{.data = "Save", .style = poppinsMedium14(context).merge({.color = kAccentColor})}}}),
      designGallerySection(context, "Segmented selector",
              {PNRCustomAnimatedToggleSwitch{.options = {"Active", "Past"},
                                             .selectedOption = filter_,
                                             .onChanged = update([](OtherControlsGalleryPageState& s, const std::string& o) { s.filter_ = o; })}}),
      designGallerySection(context, "Chip row",
              {HorizontalChipView<Day>{.title = "First day of the week",
                                       .subtitle = "Your calendar starts on this day",
                                       .items = days,
                                       .selectedItem = days[static_cast<std::size_t>(chip_)],
                                       .onSelected = update([](OtherControlsGalleryPageState& s, const Day& d) { s.chip_ = d.value; }),
                                       .spacing = 11}}),
      designGallerySection(context, "Progress slider", {CustomSliderViewV3{.value = 45}, CustomSliderViewV3{.value = 100, .isReadOnly = true},
                                           CustomSliderViewV3{.value = 0}}),
      designGallerySection(context, "Calendar filters",
              {FilterCategoryItemWidget{.onTap = update([](OtherControlsGalleryPageState& s) { s.mathsShown_ = !s.mathsShown_; }),
                                        .isSelected = mathsShown_, .color = Color{0xFF5C6BC0}, .title = "Mathematics"},
               FilterCategoryItemWidget{.onTap = update([](OtherControlsGalleryPageState& s) { s.historyShown_ = !s.historyShown_; }),
                                        .isSelected = historyShown_, .color = Color{0xFFFFA726}, .title = "History"}}),
      designGallerySection(context, "List rows",
              {CustomListBoxItem{.label = "2025/26 · Autumn term", .onTap = [] {}},
               CustomListAddButton{.label = "Add New Academic Year", .onTap = [] {}},
               CustomListAddButton{.label = "Add New Term", .onTap = [] {}, .onDisabledTap = [] {}, .isDisabled = true}}),
      designGallerySection(context, "Alert sound",
              {CustomToggleView{.value = alertSound_,
                                .onChanged = update([](OtherControlsGalleryPageState& s, bool v) { s.alertSound_ = v; })}}),
      designGallerySection(context, "Painted box and rules",
              {SizedBox{.height = 44,
                        .child = Stack{.children = {Positioned::fill(CustomShape{.fillColor = tint, .borderColor = tint, .radius = 12}),
                                                    Center{.child = Text{.data = "Search results",
                                                                         .style = poppinsMedium14(context).merge({.color = kAccentColor})}}}}},
               CustomDivider{.color = newDesignSystemColor(context).secondaryTextColor, .padding = EdgeInsets::symmetric(0, 4)},
               CustomDivider2{}, CustomOrWidget{}}),
  }};
}

// Needs no State because nothing here changes on a tap: the callbacks are empty and the page index
// of the dots is a constant.
Widget OtherCardsGalleryPage::build(BuildContext& context) const {
  // A CustomScrollView takes slivers, so ordinary box widgets are wrapped in SliverToBoxAdapter.
  // SliverText is a sliver itself and goes in directly; it can't sit inside a section's Column,
  // which is why its heading is written out by hand in the same style. The tour bubble gets a
  // fixed height of 300, since a scroll view sets no limit along its scrolling direction.
  return CustomScrollView{.slivers = {
      SliverToBoxAdapter{.child = designGallerySection(context, "Family connect", {FamilyConnectTagView{.name = "Ana Lopez"}})},
      SliverToBoxAdapter{.child = designGallerySection(context, "Focus timer card", {PomodoroTimerViewV3{.onStart = [] {}}})},
      SliverToBoxAdapter{.child = designGallerySection(context, "Page dots", {PageIndicator{.pageCount = 4, .currentIndex = 1}})},
      SliverToBoxAdapter{.child = designGallerySection(context, "Tour bubble",
                                          {SizedBox{.height = 300,
                                                    .child = TutorialSectionThreeView{.tutorialList = generalScreenTutorialList(),
                                                                                      .onFinished = [] {},
                                                                                      .onSkip = [] {}}}})},
      SliverToBoxAdapter{.child = designGallerySection(context, "Notification pop-up",
                                          {NotificationPopupView{.onEnable = [] {}, .onDismiss = [] {}}})},
      SliverToBoxAdapter{.child = designGallerySection(context, "Sign-in header", {ClipRect{.child = OnboardingScreenHeader{}}})},
      SliverToBoxAdapter{.child = Padding{.padding = EdgeInsets{16, 12, 16, 0},
                                          .child = Text{.data = "Sliver text",
                                                        .style = poppinsSemiBold13(context).merge(
                                                            {.color = newDesignSystemColor(context).secondaryTextColor})}}},
      SliverText{.text = "Recent searches", .style = poppinsBold16(context)},
      SliverToBoxAdapter{.child = SizedBox{.height = 120}},
  }};
}

}  // namespace plannora
