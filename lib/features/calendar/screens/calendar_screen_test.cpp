// The calendar screen as a user meets it: the day's tiles, ticking a task, moving a class by
// dragging it (and seeing a refused move spring back), switching views from the drawer,
// opening a day from the month and picking a month or a day from the date picker.
#include "lib/features/calendar/screens/calendar_screen.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "lib/features/calendar/calendar_answers_testing.h"
#include "lib/features/common/testing/dashboard_entries_testing.h"
#include "lib/features/common/testing/scripted_use_case_testing.h"
#include "lib/features/ical/ical_cubit.h"
#include "lib/managers/analytics_service.h"
#include "lib/managers/discovery/discovery_prompt.h"
#include "lib/shell/shell_stores_testing.h"
#include "lib/ui_common/navigator_service.h"
#include "platform/core/service_locator.h"
#include "platform/core/zone_pin_testing.h"
#include "platform/ui/date_range_picker.h"
#include "platform/ui/html_renderer.h"
#include "platform/ui/navigator.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/testing/markup_queries.h"
#include "platform/ui/text.h"

namespace plannora {
namespace calendar_screen_test {
namespace {

using namespace testing;
using namespace ui;

template <class R, class P>
std::shared_ptr<ScriptedUseCase<R, P>> scripted() {
  return std::make_shared<ScriptedUseCase<R, P>>();
}

struct CalendarScreenFixture {
  ZonePin zone{"Europe/Berlin"};
  // Monday 10 March 2025, 11:00 in Berlin.
  WidgetTester tester;
  std::shared_ptr<ScriptedUseCase<CalendarEventsDataModel, CalendarPageParam>> calendar =
      scripted<CalendarEventsDataModel, CalendarPageParam>();
  std::shared_ptr<ScriptedUseCase<CreateResponseModel, UpdateClassParams>> updateClass =
      scripted<CreateResponseModel, UpdateClassParams>();
  std::shared_ptr<ScriptedUseCase<bool, std::string>> complete = scripted<bool, std::string>();
  std::shared_ptr<CalendarPageCubit> cubit;

  // `feeds` and `preferences` reach the connected-calendar banner when given.
  explicit CalendarScreenFixture(std::shared_ptr<IUseCase<ICalUrlListResponseModel, NoParams>> feeds = nullptr,
                                 std::shared_ptr<ISharedPreferenceService> preferences = nullptr) {
    auto filters = scripted<DataFilters, NoParams>();
    filters->immediate = Result<DataFilters>(DataFilters{});
    cubit = CalendarPageCubit::create({.getCalendarData = calendar,
                                       .getIcalUrls = std::move(feeds),
                                       .preferences = std::move(preferences),
                                       .getDataFilters = filters,
                                       .updateClass = updateClass,
                                       .completeTask = complete});
    sl().registerSingleton<CalendarPageCubit>(cubit);
  }
  ~CalendarScreenFixture() {
    calendar->releaseAll();
    updateClass->releaseAll();
    complete->releaseAll();
    tester.pump();
    cubit->close();
    sl().unregister<CalendarPageCubit>();
  }
  void show() {
    tester.pumpWidget(themed(PlannoraThemeEnum::light, CalendarScreen{}));
    tester.pump();
  }
  // As a route shows it: with a navigator above, for the dialogs the screen opens.
  void showInNavigator() {
    tester.pumpWidget(themed(PlannoraThemeEnum::light, Navigator{.pages = {Page{.key = "calendar", .child = CalendarScreen{}}}}));
    tester.pump();
  }
  // Answers every open window request with the day's entries.
  void answer(const std::vector<ScheduleItem>& entries) {
    for (std::size_t i = 0; i < calendar->calls.size(); ++i)
      if (!calendar->calls[i].answer->isSet()) calendar->answer(i, weekOf(entries));
    tester.pump();
  }
};

// The tile of a subject in the calendar (its chip in the legend above comes first).
Finder tile(const char* subject) { return find::descendant(find::byType<Calendar>(), find::text(subject)); }

std::vector<ScheduleItem> today() {
  return {classAt({.id = "c1", .subject = "Mathematics", .color = "#4CAF50", .start = "2025-03-10T11:00:00",
                   .end = "2025-03-10T12:00:00", .room = "B12"}),
          taskDue({.id = "t1", .title = "Essay", .subject = "English", .color = "#2196F3", .due = "2025-03-10T12:15:00"})};
}

TEST(CalendarScreen, TheDayShowsItsEntriesAndATickCompletesATask) {
  CalendarScreenFixture f;
  f.show();
  ASSERT_FALSE(f.calendar->calls.empty()) << "the calendar asks for its first window";
  EXPECT_EQ(f.calendar->calls.back().params.startDate, "2025-03-10T00:00:00.000");
  EXPECT_EQ(f.calendar->calls.back().params.endDate, "2025-03-10T23:59:59.000");
  f.answer(today());
  EXPECT_TRUE(f.tester.any(find::text("Mon, 10 March")));
  EXPECT_TRUE(f.tester.any(find::text("Mathematics")));
  EXPECT_TRUE(f.tester.any(find::text("English")));
  EXPECT_FALSE(f.tester.any(find::text("Nothing scheduled")));
  EXPECT_FALSE(f.tester.any(find::text("No classes yet")));

  f.tester.tap(find::bySemanticsLabel("Mark as complete"));
  f.tester.pump();
  EXPECT_TRUE(f.tester.any(find::text("Completed"))) << "shown at once";
  ASSERT_EQ(f.complete->calls.size(), 1u);
  f.complete->answer(0, std::unexpected(Failure(NetworkFailure())));
  f.tester.pump();
  EXPECT_FALSE(f.tester.any(find::text("Completed"))) << "a refused tick is undone";
}

// A task's card and its tick are two controls side by side: the card (which opens the task) a
// button read by what it shows, the tick a check box with its state, neither inside the other,
// and the tick drawn where it always was, in the card's top right corner inside its padding.
TEST(CalendarScreen, ATasksCardAndItsTickAreTwoControlsSideBySide) {
  CalendarScreenFixture f;
  f.show();
  f.answer(today());
  const auto page = [&] { return HtmlRenderer{}.render(*f.tester.binding().rootRender(), {393, 852}); };
  std::string html = page();
  const std::string tick = tagOf(html, "aria-label=\"Mark as complete\"");
  EXPECT_NE(tick.find("role=\"checkbox\""), std::string::npos) << html;
  EXPECT_NE(tick.find("aria-checked=\"false\""), std::string::npos) << tick;
  EXPECT_NE(tick.find("tabindex=\"0\""), std::string::npos) << tick;
  std::vector<std::string> holders = tagsAround(html, "aria-label=\"Mark as complete\"");
  if (!holders.empty()) holders.pop_back();  // its own tag
  for (const std::string& holder : holders) {
    EXPECT_EQ(holder.find("role=\"button\""), std::string::npos) << "the tick lies inside " << holder;
    EXPECT_EQ(holder.find("data-tap"), std::string::npos) << "the tick lies in a tap area: " << holder;
  }
  const std::string card = tagOf(html, "aria-label=\"English, ");
  EXPECT_NE(card.find("role=\"button\""), std::string::npos) << html;
  EXPECT_NE(card.find("tabindex=\"0\""), std::string::npos) << card;
  EXPECT_NE(card.find("Essay"), std::string::npos) << "read by what it shows: " << card;

  const Rect face = f.tester.getRect(find::descendant(find::byType<Calendar>(), find::bySemanticsLabel("English")));
  const Rect box = f.tester.getRect(find::bySemanticsLabel("Mark as complete"));
  EXPECT_DOUBLE_EQ(box.top, face.top + 4);
  EXPECT_DOUBLE_EQ(box.right(), face.right() - 8);
  EXPECT_DOUBLE_EQ(box.width, 22);

  f.tester.tap(find::bySemanticsLabel("Mark as complete"));
  f.tester.pump();
  html = page();
  EXPECT_NE(tagOf(html, "aria-label=\"Completed\"").find("aria-checked=\"true\""), std::string::npos) << html;
}

// A day holding more entries than one read may carry is refused by the backend even alone: the
// day view says so, and neither calls the day free nor asks for the first classes.
TEST(CalendarScreen, ADayOverTheReadCapSaysItIsTooFullNotFree) {
  CalendarScreenFixture f;
  f.show();
  ASSERT_EQ(f.calendar->calls.size(), 1u);
  f.calendar->answer(0, std::unexpected(Failure(DioUnAuthorized("This range holds more than 2000 entries. Ask for a shorter range."))));
  f.tester.pump();
  EXPECT_TRUE(f.tester.any(find::text("Too many entries to show")));
  EXPECT_TRUE(f.tester.any(find::text("More than 2,000 entries fall on this day.")));
  EXPECT_TRUE(f.tester.any(
      find::text("More than 2,000 entries fall on Mon, Mar 10: too many to show. Every other day is complete.")));
  EXPECT_FALSE(f.tester.any(find::text("Nothing scheduled")));
  EXPECT_FALSE(f.tester.any(find::text("No classes yet")));
}

// In the month such a day is not an empty cell: its "+N more" counts the entries left out, and
// a tap on it opens that day, which says it is too full.
TEST(CalendarScreen, AMonthDayOverTheReadCapCountsItsEntriesLeftOut) {
  CalendarScreenFixture f;
  f.show();
  f.answer(today());
  f.tester.tap(find::bySemanticsLabel("Open menu"));
  f.tester.pump();
  f.tester.tap(find::text("Month"));
  f.tester.pump();
  // The backend refuses every window holding 12 March; the month is read in pieces around it.
  auto answerAroundTheFullDay = [&f] {
    const Failure refused = DioUnAuthorized("This range holds more than 2000 entries. Ask for a shorter range.");
    for (int round = 0; round < 32 && f.calendar->pending() > 0; ++round) {
      for (std::size_t i = 0; i < f.calendar->calls.size(); ++i) {
        if (f.calendar->calls[i].answer->isSet()) continue;
        const std::string from = f.calendar->calls[i].params.startDate.substr(0, 10);
        const std::string to = f.calendar->calls[i].params.endDate.substr(0, 10);
        if (from <= "2025-03-12" && to >= "2025-03-12") f.calendar->answer(i, std::unexpected(refused));
        else f.calendar->answer(i, weekOf(today()));
      }
      f.tester.pump();
    }
  };
  answerAroundTheFullDay();
  ASSERT_EQ(f.cubit->state().calendarPageEnum, CalendarPageEnum::month);
  ASSERT_EQ(f.cubit->state().daysLeftOut, (std::vector<DateTime>{DateTime::local(2025, 3, 12)}));
  EXPECT_TRUE(f.tester.any(find::text("More than 2,000 entries fall on Wed, Mar 12: too many to show. Every other day is complete.")));
  EXPECT_EQ(f.tester.count(find::textContaining(" more")), 1u) << "the full day's cell alone";
  ASSERT_TRUE(f.tester.any(find::text("+2000 more")));
  EXPECT_TRUE(f.tester.any(tile("Mathematics"))) << "the other days are drawn";

  f.tester.tap(find::text("+2000 more"));
  f.tester.pump();
  answerAroundTheFullDay();
  EXPECT_EQ(f.cubit->state().calendarPageEnum, CalendarPageEnum::days);
  EXPECT_TRUE(f.tester.any(find::text("Wed, 12 March")));
  EXPECT_TRUE(f.tester.any(find::text("Too many entries to show")));
}

// In a day's first hour the grid still opens on today (an hour before now is yesterday).
TEST(CalendarScreen, JustAfterMidnightItOpensOnTheNewDay) {
  CalendarScreenFixture f;
  f.tester.pump(std::chrono::hours(13) + std::chrono::minutes(30));  // Tuesday 00:30 in Berlin
  f.cubit->setSelectedDate(DateTime::now());                           // as a cubit made now has it
  f.show();
  ASSERT_FALSE(f.calendar->calls.empty());
  EXPECT_EQ(f.calendar->calls.back().params.startDate, "2025-03-11T00:00:00.000");
  f.answer({});
  EXPECT_TRUE(f.tester.any(find::text("Tue, 11 March")));
  EXPECT_FALSE(f.tester.any(find::text("Mon, 10 March")));
}

TEST(CalendarScreen, ADraggedClassMovesAndARefusedMoveSpringsBack) {
  CalendarScreenFixture f;
  f.show();
  f.answer(today());
  const Offset from = f.tester.getCenter(tile("Mathematics"));
  // One hour is 200 units tall.
  const Offset to{from.dx, from.dy + 200};
  f.tester.sendPointer({PointerEvent::Kind::down, 3, from});
  f.tester.pump(std::chrono::milliseconds(600));
  f.tester.sendPointer({PointerEvent::Kind::move, 3, {from.dx, from.dy + 100}});
  f.tester.pump();
  f.tester.sendPointer({PointerEvent::Kind::move, 3, to});
  f.tester.pump();
  f.tester.sendPointer({PointerEvent::Kind::up, 3, to});
  f.tester.pump();
  ASSERT_EQ(f.updateClass->calls.size(), 1u);
  const UpdateClassParams& sent = f.updateClass->calls[0].params;
  EXPECT_EQ(sent.id, "c1");
  EXPECT_TRUE(sent.onlyThisEvent);
  EXPECT_EQ(sent.startTime, "2025-03-10T12:00:00");
  EXPECT_EQ(sent.endTime, "2025-03-10T13:00:00");
  EXPECT_NEAR(f.tester.getCenter(tile("Mathematics")).dy, to.dy, 1.0) << "stays where dropped meanwhile";

  f.updateClass->answer(0, std::unexpected(Failure(ServerFailure("Not allowed"))));
  f.tester.pump();
  EXPECT_NEAR(f.tester.getCenter(tile("Mathematics")).dy, from.dy, 1.0) << "back where it was";
}

// Today's grid stays where the student scrolled to when a class is moved minutes later: the
// day's new state does not bring it back to the hour before now.
TEST(CalendarScreen, MovingAClassKeepsWhereTodayWasScrolledTo) {
  CalendarScreenFixture f;
  f.show();
  f.answer({classAt({.id = "c2", .subject = "Physics", .color = "#9C27B0", .start = "2025-03-10T17:00:00",
                     .end = "2025-03-10T18:00:00", .room = "L1"})});
  // The grid opens at 10:00; the student scrolls down to the evening class.
  f.tester.dragFrom(f.tester.getCenter(find::byType<Calendar>()), {0, -1200});
  f.tester.pump(std::chrono::seconds(1));
  const Offset from = f.tester.getCenter(tile("Physics"));
  const double top = f.tester.getRect(find::byType<Calendar>()).top;
  ASSERT_GT(from.dy, top) << "the class is in view";

  f.tester.pump(std::chrono::minutes(5));
  f.tester.sendPointer({PointerEvent::Kind::down, 4, from});
  f.tester.pump(std::chrono::milliseconds(600));
  f.tester.sendPointer({PointerEvent::Kind::move, 4, {from.dx, from.dy + 100}});
  f.tester.pump();
  f.tester.sendPointer({PointerEvent::Kind::move, 4, {from.dx, from.dy + 200}});
  f.tester.pump();
  f.tester.sendPointer({PointerEvent::Kind::up, 4, {from.dx, from.dy + 200}});
  f.tester.pump();
  ASSERT_EQ(f.updateClass->calls.size(), 1u);
  EXPECT_EQ(f.updateClass->calls[0].params.startTime, "2025-03-10T18:00:00");
  EXPECT_NEAR(f.tester.getCenter(tile("Physics")).dy, from.dy + 200, 1.0) << "the grid did not jump";
  f.updateClass->answer(0, CreateResponseModel{});
  f.tester.pump(std::chrono::seconds(1));
  EXPECT_NEAR(f.tester.getCenter(tile("Physics")).dy, from.dy + 200, 1.0) << "nor once the move is saved";
}

TEST(CalendarScreen, TheDrawerSwitchesToTheMonthAndADayOpensItsDayView) {
  CalendarScreenFixture f;
  f.show();
  f.answer(today());
  f.tester.tap(find::bySemanticsLabel("Open menu"));
  f.tester.pump();
  EXPECT_TRUE(f.tester.any(find::text("Classes")));
  EXPECT_TRUE(f.tester.any(find::text("Calendar Sync")));
  f.tester.tap(find::text("Month"));
  f.tester.pump();
  f.answer(today());
  EXPECT_EQ(f.cubit->state().calendarPageEnum, CalendarPageEnum::month);
  EXPECT_TRUE(f.tester.any(find::text("Jan")));
  EXPECT_TRUE(f.tester.any(find::bySemanticsLabel("Mar 2025")));
  // The month asks for a month either side of what it shows.
  EXPECT_EQ(f.calendar->calls.back().params.startDate.substr(0, 7), "2025-01");

  f.tester.tap(find::bySemanticsLabel("Next"));
  f.tester.pump();
  f.answer({});
  EXPECT_TRUE(f.tester.any(find::text("April 2025")));
  f.tester.tap(find::bySemanticsLabel("Previous"));
  f.tester.pump();
  f.answer(today());
  EXPECT_TRUE(f.tester.any(find::text("March 2025")));

  f.tester.tap(tile("12"));
  f.tester.pump();
  f.answer(today());
  EXPECT_EQ(f.cubit->state().calendarPageEnum, CalendarPageEnum::days);
  EXPECT_TRUE(f.tester.any(find::text("Wed, 12 March")));
  EXPECT_TRUE(f.tester.any(find::text("Nothing scheduled")));
}

// A text inside the open date picker.
Finder inPicker(const char* text) { return find::descendant(find::byType<DateRangePicker>(), find::text(text)); }

TEST(CalendarScreen, TheMonthPicksAMonthOnTheYearPageAndTheDayPicksADay) {
  CalendarScreenFixture f;
  f.showInNavigator();
  f.answer(today());
  f.tester.tap(find::bySemanticsLabel("Open menu"));
  f.tester.pump();
  f.tester.tap(find::text("Month"));
  f.tester.pump();
  f.answer(today());

  f.tester.tap(find::bySemanticsLabel("Pick a date"));
  f.tester.pump();
  ASSERT_TRUE(f.tester.any(find::byType<DateRangePicker>()));
  EXPECT_EQ(f.tester.state<DateRangePickerState>(find::byType<DateRangePicker>()).view(), DateRangePickerView::year)
      << "the month view chooses a month";
  f.tester.tap(inPicker("Jun"));
  f.tester.pump();
  f.answer({});
  EXPECT_FALSE(f.tester.any(find::byType<DateRangePicker>())) << "choosing closes the picker";
  EXPECT_TRUE(f.tester.any(find::text("June 2025")));
  EXPECT_EQ(f.cubit->state().calendarPageEnum, CalendarPageEnum::month);

  f.tester.tap(find::bySemanticsLabel("Open menu"));
  f.tester.pump();
  f.tester.tap(find::text("Day"));
  f.tester.pump();
  f.answer(today());
  f.tester.tap(find::text("Mon, 10 March"));
  f.tester.pump();
  EXPECT_EQ(f.tester.state<DateRangePickerState>(find::byType<DateRangePicker>()).view(), DateRangePickerView::month)
      << "the day view chooses a day";
  EXPECT_TRUE(f.tester.any(inPicker("March 2025")));
  f.tester.tap(inPicker("14"));
  f.tester.pump();
  f.answer({});
  EXPECT_FALSE(f.tester.any(find::byType<DateRangePicker>()));
  EXPECT_TRUE(f.tester.any(find::text("Fri, 14 March")));
}

TEST(CalendarScreen, AParentSeesTheLinkedChildsCalendarWithoutTheStudentsPrompts) {
  CalendarScreenFixture f;
  f.tester.pumpWidget(themed(PlannoraThemeEnum::light, CalendarScreen{.childId = "kid-1", .parentView = true}));
  f.tester.pump();
  ASSERT_FALSE(f.calendar->calls.empty());
  EXPECT_EQ(f.calendar->calls.back().params.childId, "kid-1") << "the child's calendar is asked for";
  f.answer({});
  EXPECT_EQ(f.cubit->state().childId, "kid-1");
  EXPECT_FALSE(f.tester.any(find::text("No classes yet"))) << "a parent is not asked to add the child's classes";
  EXPECT_TRUE(f.tester.any(find::text("Nothing scheduled")));
}

// The timetable-scan offer comes on the second opening of a calendar without classes, in the
// shared discovery sheet. Leaving the page while the offer is open takes the sheet away with the
// page, in whichever way the page goes: its navigator rebuilt without it, or the whole tree
// replaced (and another screen may then ask again); an answered offer closes.
TEST(CalendarScreen, TheScanOfferClosesWhenAnsweredOrWhenThePageIsLeft) {
  enum class End { answered, pageLeft, wholeTree };
  for (End end : {End::answered, End::pageLeft, End::wholeTree}) {
    SCOPED_TRACE(end == End::answered ? "answered" : end == End::pageLeft ? "the page left its navigator"
                                                                          : "the whole tree replaced");
    CalendarScreenFixture f;
    DeviceStores stores;
    sl().registerSingleton<ISharedPreferenceService>(stores.preferences);
    registerDiscoveryPromptDependencies();
    stores.preferences->incrementCalendarOpensCount();
    const auto pages = [](bool withCalendar) {
      std::vector<Page> list{Page{.key = "home", .child = Text{.data = "home page"}}};
      if (withCalendar) list.push_back(Page{.key = "calendar", .child = CalendarScreen{}});
      return themed(PlannoraThemeEnum::light, Navigator{.pages = list});
    };
    f.tester.pumpWidget(pages(true));
    f.tester.pump();
    f.answer({});
    f.tester.pumpAndSettle();
    ASSERT_TRUE(f.tester.any(find::text("Your whole timetable, from one photo.")));
    EXPECT_TRUE(stores.preferences->getTimetableScanSheetSeen());

    switch (end) {
      case End::answered: f.tester.tap(find::text("No thanks")); break;
      case End::pageLeft: f.tester.pumpWidget(pages(false)); break;
      case End::wholeTree: f.tester.pumpWidget(themed(PlannoraThemeEnum::light, Text{.data = "elsewhere"})); break;
    }
    f.tester.pumpAndSettle();
    EXPECT_FALSE(f.tester.any(find::text("Your whole timetable, from one photo.")));
    if (end == End::pageLeft) EXPECT_TRUE(f.tester.any(find::text("home page")));
    if (end == End::wholeTree) EXPECT_TRUE(f.tester.any(find::text("elsewhere")));
    EXPECT_FALSE(DiscoveryPromptBottomSheet::showing()) << "a later screen may ask again";
    f.tester.pumpWidget(SizedBox{});
    sl().unregister<RecordDiscoveryPromptShownUsecase>();
    sl().unregister<CanShowDiscoveryPromptUsecase>();
    sl().unregister<IDiscoveryPromptManager>();
    sl().unregister<ISharedPreferenceService>();
  }
}

// Records the events with their parameters.
class RecordingEvents final : public IAnalyticsService {
 public:
  std::vector<std::pair<std::string, boost::json::object>> events;
  Task<void> init() override { co_return; }
  Task<void> setUser(std::optional<std::string>) override { co_return; }
  void logAppEvent(const std::string& name, const boost::json::object& parameters) override {
    events.emplace_back(name, parameters);
  }
  void logInAppMessagingEvent(const std::string&) override {}
  void logAppOpen() override {}
  Task<void> syncAcquisitionAttribution() override { co_return; }
  std::vector<boost::json::object> named(const std::string& name) const {
    std::vector<boost::json::object> out;
    for (const auto& [n, p] : events)
      if (n == name) out.push_back(p);
    return out;
  }
};

// Stands in for the feed screen: notes the route and what its state holder held on arrival.
class FeedScreenNavigator final : public INavigator {
 public:
  std::vector<std::string> routes;
  std::optional<IcalState> onArrival;
  void analyticEventLog(const std::string&, const boost::json::object&) override {}
  Task<std::optional<std::any>> pushNamed(BuildContext&, std::string routeName, RouteParameters, RouteParameters,
                                          std::any) override {
    routes.push_back(routeName);
    if (sl().isRegistered<IcalCubit>()) onArrival = sl().get<IcalCubit>()->state();
    co_return std::nullopt;
  }
  Task<std::optional<std::any>> pushReplacementNamed(BuildContext&, std::string, RouteParameters, RouteParameters,
                                                     std::any) override {
    co_return std::nullopt;
  }
  void popUntil(BuildContext&, const std::string&) override {}
};

// Without a connected feed the banner offers the set-up: its first showing is reported once,
// and a provider picked from its sheet is reported by kind, chosen on the feed screen's form,
// and remembered by its name when the student comes back.
TEST(CalendarScreen, TheConnectBannerReportsItsShowingAndThePickedProvider) {
  auto feeds = scripted<ICalUrlListResponseModel, NoParams>();
  feeds->immediate = Result<ICalUrlListResponseModel>(ICalUrlListResponseModel{.success = true});
  DeviceStores stores;
  stores.preferences->setTimetableScanSheetSeen();
  CalendarScreenFixture f(feeds, stores.preferences);
  auto analytics = std::make_shared<RecordingEvents>();
  auto navigator = std::make_shared<FeedScreenNavigator>();
  sl().registerSingleton<IAnalyticsService>(analytics);
  sl().registerSingleton<INavigator>(navigator);
  f.showInNavigator();
  f.answer(today());
  f.tester.pumpAndSettle();
  ASSERT_TRUE(f.tester.any(find::text("Bring your classes and due dates in automatically")));
  f.cubit->onReturnedFromCalendarSync("");  // the banner's state comes again
  f.tester.pumpAndSettle();
  EXPECT_EQ(analytics->named("calendar_banner_view").size(), 1u) << "once per screen";

  f.tester.tap(find::text("Set up"));
  f.tester.pumpAndSettle();
  for (const char* provider : {"Canvas", "Blackboard", "Google Classroom", "Google Calendar", "Apple Calendar"})
    EXPECT_TRUE(f.tester.any(find::text(provider))) << provider;
  f.tester.tap(find::text("Google Classroom"));
  f.tester.pumpAndSettle();

  const auto connects = analytics->named("calendar_sync_connect");
  ASSERT_EQ(connects.size(), 1u);
  EXPECT_EQ(connects[0], (boost::json::object{{"target", "classroom"}, {"source", "banner"}}));
  EXPECT_EQ(navigator->routes, std::vector<std::string>{"/i-cal-screen"});
  ASSERT_TRUE(navigator->onArrival);
  EXPECT_EQ(navigator->onArrival->selectedICalTypeModel.value, ICalendarsTypeEnum::classroom);
  EXPECT_EQ(navigator->onArrival->addIcalViewEnums, AddIcalViewEnums::edit) << "the form opens with the provider";
  EXPECT_FALSE(sl().isRegistered<IcalCubit>()) << "the feed screen's state holder goes with the visit";
  EXPECT_EQ(stores.preferences->getLastConnectedCalendarProviderTitle(), "Google Classroom");

  f.tester.pumpWidget(SizedBox{});
  sl().unregister<INavigator>();
  sl().unregister<IAnalyticsService>();
}

}  // namespace
}  // namespace calendar_screen_test
}  // namespace plannora
