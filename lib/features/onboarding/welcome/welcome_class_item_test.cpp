// The wizard's class records: clock texts read from the chat and the older scan, the colour
// picked by name, the week letters a rotation offers, the row text, and the bodies a class
// sends for each rotation of the school year.
#include "lib/features/onboarding/welcome/welcome_class_item.h"

#include <gtest/gtest.h>

#include "lib/features/onboarding/welcome/welcome_class_params.h"
#include "platform/core/zone_pin_testing.h"

namespace plannora {
namespace welcome_class_item_test {
namespace {

// Runs the same text through both readers. The chat reader takes 24-hour times and gives none for
// the rest; the scan reader tries 24-hour first, then AM/PM forms, then returns the fallback it
// was handed. "2:15 PM" is therefore no time for the chat but 2 + 12 = 14:15 for the scan.
TEST(OnboardingReviewClassItem, ReadsClockTexts) {
  struct Case {
    const char* note;
    const char* text;
    std::optional<ui::TimeOfDay> asChat;  // the chat reads 24-hour times only
    ui::TimeOfDay asScan;                 // the scan falls back to 9:00
  };
  const Case cases[] = {
      {"two-digit hour", "07:05", ui::TimeOfDay{7, 5}, {7, 5}},
      {"one-digit hour", "7:05", ui::TimeOfDay{7, 5}, {7, 5}},
      {"one-digit minutes are no time", "7:5", std::nullopt, {9, 0}},
      {"afternoon", "14:30", ui::TimeOfDay{14, 30}, {14, 30}},
      {"out of range", "25:99", std::nullopt, {9, 0}},
      {"pm adds twelve", "2:15 PM", std::nullopt, {14, 15}},
      {"minutes may be missing", "9am", std::nullopt, {9, 0}},
      {"no colon", "930PM", std::nullopt, {21, 30}},
      {"12 am is midnight", "12:10 am", std::nullopt, {0, 10}},
      {"12 pm stays noon", "12 PM", std::nullopt, {12, 0}},
      {"blank", "  ", std::nullopt, {9, 0}},
      {"words", "after lunch", std::nullopt, {9, 0}},
  };
  // The fallback passed in is 9:00, so rows with unreadable text expect {9, 0} from the scan and
  // none from the chat. A minute part needs two digits ("7:5" fails), while a one-digit hour is
  // accepted.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(parse24HourClock(c.text), c.asChat);
    EXPECT_EQ(parseScannedClock(c.text, {9, 0}), c.asScan);
  }
}

// The two ends cover the odd hours of a 12-hour clock: hour 0 is written as 12 AM, so {0, 5} gives
// "12:05 AM", and hour 12 stays 12 but turns to PM.
TEST(OnboardingReviewClassItem, WritesDaysAndTimesOnATwelveHourClock) {
  OnboardingReviewClassItem item{.name = "Biology", .days = {"Mon", "Wed"}, .startTime = {0, 5}, .endTime = {12, 30}};
  EXPECT_EQ(item.daysAndTime(), "Mon, Wed · 12:05 AM – 12:30 PM");
  // The week goes between the days and the separator dot, and without a week the brackets are left
  // out altogether, as the first expectation shows.
  item.week = "B";
  item.startTime = {9, 30};
  item.endTime = {10, 30};
  EXPECT_EQ(item.daysAndTime(), "Mon, Wed (Week B) · 9:30 AM – 10:30 AM");
}

// The sum runs over UTF-16 units, not over the bytes of the UTF-8 string. "é" is one unit, 233,
// and 233 % 6 = 5; its two bytes 195 + 169 = 364 would give 4 and another colour.
TEST(OnboardingReviewClassItem, PicksTheColourByTheNamesCodeUnits) {
  // "A" = 65 -> 65 % 6 = 5; "AB" = 131 -> 5; "B" = 66 -> 0; "é" = 233 -> 5; "😀" = D83D + DE00 = 112189 -> 1.
  EXPECT_EQ(onboardingColorForName(""), ui::Color{0xFF3B82F6});
  EXPECT_EQ(onboardingColorForName("B"), ui::Color{0xFF3B82F6});
  EXPECT_EQ(onboardingColorForName("A"), ui::Color{0xFFF97316});
  EXPECT_EQ(onboardingColorForName("é"), ui::Color{0xFFF97316});
  EXPECT_EQ(onboardingColorForName("😀"), ui::Color{0xFFEF4444});
  // The top byte of the colour value is the alpha part and is dropped, so 0xFF10B981 is written
  // with its lower 24 bits.
  EXPECT_EQ(onboardingColorHex(ui::Color{0xFF10B981}), "#10B981");
}

// The number of weeks is held between 2 and 8: 1 is raised to A-B, 3 is taken as it is, and 12 is
// cut to A-H.
TEST(OnboardingReviewClassItem, OffersTwoToEightWeekLetters) {
  EXPECT_EQ(onboardingWeekLetters(1), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(onboardingWeekLetters(3), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(onboardingWeekLetters(12), (std::vector<std::string>{"A", "B", "C", "D", "E", "F", "G", "H"}));
}

// The payload mixes good and bad values to show that a bad one costs its own field and not the
// whole class. The number 3 among the days is skipped, a teacher of blanks counts as none, and " B
// " is trimmed to "B".
TEST(OnboardingReviewClassItem, ReadsAnAcceptedChatAction) {
  auto item = OnboardingReviewClassItem::fromChatPayload(boost::json::parse(
      R"({"title":"  Physics ","days":["Tue",3,"Thu"],"start_time":"07:05","end_time":"7:5",)"
      R"("teacher":"  ","week_letter":" B "})").as_object());
  EXPECT_EQ(item.name, "Physics");
  EXPECT_EQ(item.color, onboardingColorForName("Physics"));
  EXPECT_EQ(item.days, (std::vector<std::string>{"Tue", "Thu"}));
  EXPECT_EQ(item.startTime, (ui::TimeOfDay{7, 5}));
  EXPECT_EQ(item.endTime, (ui::TimeOfDay{10, 0})) << "7:5 is no time: the default end";
  EXPECT_EQ(item.teacher, std::nullopt);
  EXPECT_EQ(item.week, "B");

  auto bare = OnboardingReviewClassItem::fromChatPayload({});
  EXPECT_EQ(bare.name, "Class");
  EXPECT_TRUE(bare.days.empty());
  EXPECT_EQ(bare.startTime, (ui::TimeOfDay{9, 0}));
}

// Days are cut to three letters and matched without regard to case, so "monday" becomes "Mon" and
// "WED" becomes "Wed". "Someday" is cut to "Som" and "fr" is too short, so neither names a weekday
// and both are dropped. The empty end text falls back to 10:00.
TEST(OnboardingReviewClassItem, ReadsAScannedClass) {
  auto item = OnboardingReviewClassItem::fromScannedTask("", {"monday", "WED", "Someday", "fr"}, "1:30pm", "");
  EXPECT_EQ(item.name, "Untitled class");
  EXPECT_EQ(item.days, (std::vector<std::string>{"Mon", "Wed"}));
  EXPECT_EQ(item.startTime, (ui::TimeOfDay{13, 30}));
  EXPECT_EQ(item.endTime, (ui::TimeOfDay{10, 0}));
}

// Sends one class through four rotation texts. The times, the year's dates and the ids must come
// out the same for all of them; the type, the days and the slots are what the rotation changes.
TEST(WelcomeClassParams, BuildsTheSeriesForEachRotation) {
  ZonePin zone{"Europe/Berlin"};
  const OnboardingReviewClassItem item{.name = "Maths", .color = ui::Color{0xFFEF4444}, .days = {"Mon", "Thu"},
                                       .startTime = {9, 30}, .endTime = {10, 45}, .week = "B"};
  // Today carries 8:12, which must not show up in the results, since the class's own times replace
  // it. It is also a Tuesday while the class is on Monday and Thursday: the times carry today's
  // date, not that of a class day.
  const WelcomeClassContext context{.subjectId = "s1", .academicYearId = "y1", .termId = "t1",
                                    .startDate = DateTime::local(2026, 9, 1), .endDate = DateTime::local(2027, 6, 30),
                                    .today = DateTime::local(2026, 12, 15, 8, 12)};
  // The photo and icon are empty in the subject params, and the written body leaves them out.
  EXPECT_EQ(boost::json::serialize(welcomeSubjectParams(item).toJson()), R"({"name":"Maths","color":"#EF4444"})");

  struct Case {
    const char* note;
    const char* rotation;
    const char* type;
    std::vector<std::string> days;
    std::vector<RotationalDate> slots;
    const char* rotationType;
    const char* dayType;
  };
  // The slots hold date values rather than texts, so the expected ones are built as local times
  // equal to the texts checked below.
  const auto start = DateTime::local(2026, 12, 15, 9, 30);
  const auto end = DateTime::local(2026, 12, 15, 10, 45);
  const Case cases[] = {
      {"fixed: weekly on the days", "FIXED", "WEEKLY", {"MON", "THU"}, {}, "", ""},
      {"an unknown rotation is fixed", "SOMETHING", "WEEKLY", {"MON", "THU"}, {}, "", ""},
      {"week rotation: one slot for the class's week", "WEEK_ROTATION", "WEEKLY_V2", {"MON", "THU"},
       {RotationalDate{.type = "WEEKB", .days = {"MON", "THU"}, .startTime = start, .endTime = end}},
       "WEEK_ROTATION", ""},
      {"day rotation: one slot per day, no days", "DAY_ROTATION", "ROTATIONAL", {},
       {RotationalDate{.type = "", .days = {"MON"}, .startTime = start, .endTime = end},
        RotationalDate{.type = "", .days = {"THU"}, .startTime = start, .endTime = end}},
       "DAY_ROTATION", "DAY_OF_WEEK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    const CustomClassParams p = welcomeClassParams(item, c.rotation, context);
    EXPECT_EQ(p.entityType, "CLASS");
    EXPECT_EQ(p.type, c.type);
    EXPECT_TRUE(p.isReoccuring);
    EXPECT_EQ(p.startTime, "2026-12-15T09:30:00.000");
    EXPECT_EQ(p.endTime, "2026-12-15T10:45:00.000");
    EXPECT_EQ(p.reoccuranceStart, "2026-09-01T00:00:00.000");
    EXPECT_EQ(p.reoccuranceEnd, "2027-06-30T00:00:00.000");
    EXPECT_EQ(p.subjectId, "s1");
    EXPECT_EQ(p.academicYearId, "y1");
    EXPECT_EQ(p.termId, "t1");
    EXPECT_EQ(p.days, c.days);
    EXPECT_EQ(p.rotationalData, c.slots);
    EXPECT_EQ(p.rotationType, c.rotationType);
    EXPECT_EQ(p.dayType, c.dayType);
    EXPECT_EQ(p.metaData, CustomClassMetaData{}) << "no teacher: an empty teacher";
  }
  // A week-rotation class without a week goes to week A.
  OnboardingReviewClassItem noWeek = item;
  // The teacher is set here as well, so the same body shows the name reaching the meta data.
  noWeek.week.reset();
  noWeek.teacher = "Ms Rivera";
  const CustomClassParams p = welcomeClassParams(noWeek, "WEEK_ROTATION", context);
  // Stops the test when the slot is absent, because the next line reads element 0.
  ASSERT_EQ(p.rotationalData.size(), 1u);
  EXPECT_EQ(p.rotationalData[0].type, "WEEKA");
  EXPECT_EQ(p.metaData.teacher, "Ms Rivera");
}

// The week count is clamped to 2..8, so 12 is sent as 8 and 1 as 2. The other rotations leave the
// count out, and an empty rotation text is sent as "FIXED".
TEST(WelcomeClassParams, TellsTheChatHowTheYearRotates) {
  EXPECT_EQ(boost::json::serialize(welcomeChatExtraBody("WEEK_ROTATION", 12)),
            R"({"rotation":"WEEK_ROTATION","num_weeks":8})");
  EXPECT_EQ(boost::json::serialize(welcomeChatExtraBody("WEEK_ROTATION", 1)),
            R"({"rotation":"WEEK_ROTATION","num_weeks":2})");
  EXPECT_EQ(boost::json::serialize(welcomeChatExtraBody("DAY_ROTATION", 3)), R"({"rotation":"DAY_ROTATION"})");
  EXPECT_EQ(boost::json::serialize(welcomeChatExtraBody("", 3)), R"({"rotation":"FIXED"})");
}

}  // namespace
}  // namespace welcome_class_item_test
}  // namespace plannora
