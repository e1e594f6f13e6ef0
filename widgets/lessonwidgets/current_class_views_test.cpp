/*
 * Builds entries by hand for Monday 10 March 2025, draws them in a given size and colour scheme,
 * and reads back the texts, style values and links. The fixture holds two lessons and makes a
 * fresh entry on each call, so a test can change its own entry freely. Where a text list is
 * compared whole, an added, dropped or moved text fails the test. Header labels and tap links are
 * also checked by calling their functions directly.
 */
#include "widgets/lessonwidgets/current_class_views.h"

#include <gtest/gtest.h>

#include "platform/core/zone_pin_testing.h"
#include "widgets/lessonwidgets/current_class_timeline.h"

namespace plannora::widgets {
namespace current_class_views_test {
namespace {

// Puts clock times into the fixed date: "09:00" becomes 2025-03-10T09:00:00, with no zone offset.
// Room and teacher start empty, so a test that expects them must set them.
CurrentClassItem item(std::string id, std::string name, std::string start, std::string end) {
  return {.id = id, .subjectName = name, .subjectColorHex = "#4A7BF7", .room = "", .teacher = "",
          .startTime = "2025-03-10T" + start + ":00", .endTime = "2025-03-10T" + end + ":00"};
}

DateTime at(int h, int m = 0) { return DateTime::local(2025, 3, 10, h, m); }

class CurrentClassViews : public ::testing::Test {
 protected:
  // Pins the zone so that at() doesn't depend on the zone of the machine running the tests.
  ZonePin zone_{"Europe/London"};
  CurrentClassItem maths = [] { auto i = item("c1", "Maths", "09:00", "10:00"); i.room = "B12"; i.teacher = "Ms Lee"; return i; }();
  CurrentClassItem biology = item("c2", "Biology", "10:10", "11:00");

  // Twenty minutes into a lesson of sixty: 10:00 minus 9:20 gives the 40 minutes the tests expect.
  // The lessons are copied in, so changing the entry leaves maths and biology alone.
  CurrentClassEntry inMaths(CurrentClassSettings settings = {}) {
    return {.date = at(9, 20), .phase = CurrentClassPhase::inClass, .current = maths, .next = biology,
            .settings = settings, .periodIndex = 1, .timePattern = "h.mm a"};
  }
};

// The small size shortens the period to P1 and leaves out the teacher, though one is set. With
// showUpNext off, the last text becomes the end time instead of minutes left and the next subject.
TEST_F(CurrentClassViews, SmallInClass) {
  const auto view = currentClassWidgetView(inMaths(), WidgetFamily::small, ColorScheme::light);
  EXPECT_EQ(texts(view), (std::vector<std::string>{"NOW · P1", "Maths", "B12", "40 min · then Biology"}));
  EXPECT_EQ(findAll(view, "progress").size(), 1u);
  const auto off = currentClassWidgetView(inMaths({.showUpNext = false}), WidgetFamily::small, ColorScheme::light);
  EXPECT_EQ(texts(off).back(), "ends 10.00 AM");
  EXPECT_EQ(attribute(view, "data-url"), "https://plannora.app/#/?type=current_class_today_schedule");
}

TEST_F(CurrentClassViews, MediumBetween) {
  // Current stays unset in a gap, so the headline comes from next and there is no running lesson
  // for a progress bar to measure. Biology has no room or teacher, hence no details text after its
  // name.
  const CurrentClassEntry entry{.date = at(10), .phase = CurrentClassPhase::between, .next = biology,
                                .periodIndex = 2, .timePattern = "h.mm a"};
  const auto view = currentClassWidgetView(entry, WidgetFamily::medium, ColorScheme::light);
  EXPECT_EQ(texts(view), (std::vector<std::string>{"NEXT · PERIOD 2", "Mon 10 Mar", "Biology", "starts 10.10 AM"}));
  EXPECT_TRUE(findAll(view, "progress").empty());
}

TEST_F(CurrentClassViews, MediumInClassShowsUpNextWithHandIn) {
  auto entry = inMaths();
  entry.next->handInTitle = "Lab report";
  entry.next->room = "S1";
  const auto view = currentClassWidgetView(entry, WidgetFamily::medium, ColorScheme::light);
  EXPECT_EQ(texts(view), (std::vector<std::string>{"NOW · PERIOD 1", "Mon 10 Mar", "Maths", "B12 · Ms Lee",
                                                   "40 min left · ends 10.00 AM", "UP NEXT", "Biology",
                                                   "10.10 AM · S1", "Hand in: Lab report"}));
  // The one link carries c1, the lesson in progress, not the id of the up-next lesson with the
  // hand-in.
  const auto links = findAll(view, "link");
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(attribute(*links[0], "data-url"), "https://plannora.app/#/?type=current_class_detail&id=c1");
}

// Four lessons go in and three are drawn: PE, the fourth, is missing from the expected texts. c3
// and c4 differ in id and handInOverdue, which brings out both hand-in wordings. Hiding the rest
// of the day must leave the exam note as the last text.
TEST_F(CurrentClassViews, LargeRestOfTodayAndExamNote) {
  auto entry = inMaths();
  auto essay = item("c3", "English", "11:10", "12:00");
  essay.room = "B12";
  essay.handInTitle = "Essay";
  essay.handInOverdue = true;
  auto onTime = essay;
  onTime.id = "c4";
  onTime.handInOverdue = false;
  entry.restOfToday = {essay, onTime, item("c5", "Art", "13:00", "14:00"), item("c6", "PE", "14:00", "15:00")};
  entry.upcomingExamNote = "Maths test Friday · 4 days to prepare";
  const auto view = currentClassWidgetView(entry, WidgetFamily::large, ColorScheme::light);
  EXPECT_EQ(texts(view),
            (std::vector<std::string>{"NOW · PERIOD 1", "Monday 10 March", "Maths", "B12 · Ms Lee", "40 min left",
                                      "9.00 AM", "10.00 AM", "REST OF TODAY", "11.10 AM", "English",
                                      "B12 · Essay overdue", "11.10 AM", "English", "B12 · hand in Essay", "1.00 PM",
                                      "Art", "Maths test Friday · 4 days to prepare"}));
  auto hidden = entry;
  hidden.settings.showRestOfToday = false;
  const auto without = texts(currentClassWidgetView(hidden, WidgetFamily::large, ColorScheme::light));
  EXPECT_EQ(std::ranges::count(without, "REST OF TODAY"), 0);
  EXPECT_EQ(without.back(), "Maths test Friday · 4 days to prepare");
}

TEST_F(CurrentClassViews, OverdueHandInIsDrawnInDanger) {
  auto entry = inMaths();
  auto essay = item("c3", "English", "11:10", "12:00");
  essay.handInTitle = "Essay";
  essay.handInOverdue = true;
  entry.restOfToday = {essay};
  const auto view = currentClassWidgetView(entry, WidgetFamily::large, ColorScheme::dark);
  const auto rich = findAll(view, "rich-text");
  ASSERT_EQ(rich.size(), 1u);
  // The details have two parts, room first and hand-in second. This lesson has no room, so the
  // first part is empty but still present, which keeps the danger colour at index 1.
  EXPECT_EQ(styleOf(rich[0]->children[1], "color"), "#FF7A70");
  EXPECT_EQ(rich[0]->children[0].text, "");
}

// Weekend and holiday phases give their own message. In the none phase whenNoClass decides:
// show_next_day needs nextDayFirst and otherwise falls back to the done message, while
// keep_minimal drops the message although a next lesson is given. Each row must read the same in
// all three sizes.
TEST_F(CurrentClassViews, EmptyPhaseMessages) {
  auto tomorrow = item("n", "Maths", "08:30", "09:30");
  const struct {
    const char* note;
    CurrentClassPhase phase;
    std::string whenNoClass;
    std::optional<CurrentClassItem> nextDayFirst;
    std::vector<std::string> expected;
  } rows[] = {
      {"weekend", CurrentClassPhase::weekend, "show_next_class", {}, {"WEEKEND", "Mon 10 Mar", "No school today · weekend"}},
      {"holiday", CurrentClassPhase::holiday, "show_next_class", {}, {"HOLIDAY", "Mon 10 Mar", "No school today · holiday"}},
      {"next day", CurrentClassPhase::none, "show_next_day", tomorrow, {"TODAY", "Mon 10 Mar", "Tomorrow · 8.30 AM Maths"}},
      {"next day missing", CurrentClassPhase::none, "show_next_day", {}, {"TODAY", "Mon 10 Mar", "You're done for today"}},
      {"minimal", CurrentClassPhase::none, "keep_minimal", tomorrow, {"TODAY", "Mon 10 Mar"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.note);
    const CurrentClassEntry entry{.date = at(16), .phase = row.phase, .settings = {.whenNoClass = row.whenNoClass},
                                  .nextDayFirst = row.nextDayFirst, .timePattern = "h.mm a"};
    for (auto family : {WidgetFamily::small, WidgetFamily::medium, WidgetFamily::large})
      EXPECT_EQ(texts(currentClassWidgetView(entry, family, ColorScheme::light)), row.expected);
  }
}

TEST_F(CurrentClassViews, HeaderLabels) {
  auto entry = inMaths({.headerLabel = "time_range"});
  EXPECT_EQ(headerDetailText(entry, false), "9.00 AM\u201310.00 AM");
  entry.timePattern = "HH:mm";
  EXPECT_EQ(headerDetailText(entry, true), "09:00\u201310:00");
  entry.settings.headerLabel = "subject_only";
  EXPECT_EQ(headerDetailText(entry, false), std::nullopt);
  // An unknown label falls back to the period number.
  entry.settings.headerLabel = "anything";
  EXPECT_EQ(headerDetailText(entry, false), "PERIOD 1");
}

// The space in the id must reach the link as %20. A missing item or the today_schedule target
// gives the schedule link. smallWidgetTapOpens must not change the large size's outer link.
TEST_F(CurrentClassViews, TapLinks) {
  auto spaced = maths;
  spaced.id = "class 7";
  EXPECT_EQ(widgetTapURL("class_detail", spaced), "https://plannora.app/#/?type=current_class_detail&id=class%207");
  EXPECT_EQ(widgetTapURL("class_detail", std::nullopt), "https://plannora.app/#/?type=current_class_today_schedule");
  EXPECT_EQ(widgetTapURL("today_schedule", spaced), "https://plannora.app/#/?type=current_class_today_schedule");
  auto entry = inMaths({.smallWidgetTapOpens = "class_detail"});
  entry.current = spaced;
  EXPECT_EQ(attribute(currentClassWidgetView(entry, WidgetFamily::small, ColorScheme::light), "data-url"),
            "https://plannora.app/#/?type=current_class_detail&id=class%207");
  EXPECT_EQ(attribute(currentClassWidgetView(entry, WidgetFamily::large, ColorScheme::light), "data-url"),
            "https://plannora.app/#/?type=current_class_today_schedule");
}

TEST_F(CurrentClassViews, DarkSchemeColours) {
  const auto view = currentClassWidgetView(inMaths(), WidgetFamily::small, ColorScheme::dark);
  EXPECT_NE(styleOf(view, "background").find("#16222F"), std::string::npos);
  // Index 1 is the subject name; the header text comes before it.
  EXPECT_EQ(styleOf(*findAll(view, "text")[1], "color"), "#EEF4FA");
}

// The start is still readable; an unreadable end alone is enough to remove the bar and the minutes
// left.
TEST_F(CurrentClassViews, UnreadableTimesShowNothing) {
  auto broken = maths;
  broken.endTime = "later";
  CurrentClassEntry entry = inMaths();
  entry.current = broken;
  const auto view = currentClassWidgetView(entry, WidgetFamily::large, ColorScheme::light);
  EXPECT_TRUE(findAll(view, "progress").empty());
  EXPECT_EQ(std::ranges::count(texts(view), "40 min left"), 0);
}

}  // namespace
}  // namespace current_class_views_test
}  // namespace plannora::widgets
