/*
 * Checks that the day and settings documents are read strictly and that the loaders turn
 * unreadable ones into defaults. The tests edit one valid item and one valid day text, so a
 * failure points at the single key that changed. Decoder tests pass text straight in and expect
 * either a snapshot or a DocumentError. Loader tests write the same kind of text into a temporary
 * app-group store and read it back through the reader, where the same faults must come out as
 * plain default values.
 */
#include "widgets/lessonwidgets/current_class_data.h"

#include <gtest/gtest.h>

#include "platform/core/zone_pin_testing.h"
#include "platform/device/temp_data_dir.h"
#include "widgets/common/background_intent.h"
#include "widgets/common/strict_json.h"

namespace plannora::widgets {
namespace current_class_data_test {
namespace {

// Members initialise in this order and each needs the one before: the suite opens inside the
// directory, and the reader shares the suite.
struct Store {
  TempDataDir dir;
  std::shared_ptr<AppGroupStore> suite{AppGroupStore::open(dir.dataDir().appGroupDirectory(), kAppGroupId).value()};
  AppGroupReader reader{suite};
};

// A complete item. The tests below cut or swap exact substrings of it, so changing its spacing or
// key order breaks their find calls.
const char* kItem =
    R"({"id":"c1","subjectName":"Maths","subjectColorHex":"#4A7BF7","room":"B12","teacher":"Ms Lee","isExam":false,)"
    R"("startTime":"2025-03-10T09:00:00.000","endTime":"2025-03-10T10:00:00.000","handInTitle":null,"handInOverdue":false})";

// Splices raw JSON: extra goes in before the closing brace and so must begin with a comma, and
// item replaces the one array element.
std::string today(std::string extra = "", std::string item = kItem) {
  return R"({"items":[)" + item + R"(],"isHoliday":false,"isWeekend":false,"generatedAt":"2025-03-10T07:00:00.000")" +
         extra + "}";
}

TEST(CurrentClassData, ReadsTheWritersDocument) {
  // The trailing "extra":1 is an unknown key and must not stop the read.
  const auto s = decodeCurrentClassSnapshot(
      today(R"(,"day":"2025-03-10","upcomingExamNote":null,"nextDayFirst":null,"timePattern":"HH:mm","extra":1)"));
  // An assertion, not an expectation, because the next lines index items[0].
  ASSERT_EQ(s.items.size(), 1u);
  EXPECT_EQ(s.items[0].subjectName, "Maths");
  EXPECT_EQ(s.items[0].handInTitle, std::nullopt);
  EXPECT_EQ(s.timePattern, "HH:mm");
  EXPECT_EQ(s.day, "2025-03-10");
  // Writing the snapshot and decoding it again must give an equal value, so toJson has to emit the
  // keys that fromJson requires.
  EXPECT_EQ(decodeCurrentClassSnapshot(boost::json::serialize(s.toJson())), s);
}

TEST(CurrentClassData, UnreadableDocuments) {
  std::string noHandInOverdue = kItem;
  // The count must match the needle: comma 1, quoted key 15, colon 1, false 5, together 22. The
  // comma goes too, which keeps the text valid JSON so that only the missing key can fail.
  noHandInOverdue.replace(noHandInOverdue.find(R"(,"handInOverdue":false)"), 22, "");
  std::string stringBool = kItem;
  stringBool.replace(stringBool.find(R"("isExam":false)"), 14, R"("isExam":"false")");
  const struct { const char* note; std::string text; } rows[] = {
      {"no generatedAt", R"({"items":[],"isHoliday":false,"isWeekend":false})"},
      {"null isHoliday", R"({"items":[],"isHoliday":null,"isWeekend":false,"generatedAt":""})"},
      {"an item without handInOverdue", today("", noHandInOverdue)},
      {"a boolean written as text", today("", stringBool)},
      {"nextDayFirst of the wrong kind", today(R"(,"nextDayFirst":"tomorrow")")},
      {"the empty text written at sign-out", ""},
      {"not an object", "[]"},
      {"malformed", "{\"items\":["},
  };
  for (const auto& row : rows) {
    // Names the failing row in the output, as the rows share one expectation.
    SCOPED_TRACE(row.note);
    EXPECT_THROW(decodeCurrentClassSnapshot(row.text), DocumentError);
  }
}

TEST(CurrentClassData, MissingAndNullHandInBothMeanNone) {
  std::string missing = kItem;
  // Removes 19 characters including the comma after null, since more keys follow.
  missing.replace(missing.find(R"("handInTitle":null,)"), 19, "");
  EXPECT_EQ(decodeCurrentClassSnapshot(today("", missing)).items[0].handInTitle, std::nullopt);
}

TEST(CurrentClassData, LoadersFallBackQuietly) {
  ZonePin zone("Europe/London");
  Store s;
  // Nothing has been written yet, so these three cover absent keys; the line after them covers a
  // reader without a store.
  EXPECT_EQ(loadCurrentClassSnapshot(s.reader), CurrentClassSnapshot{});
  EXPECT_EQ(loadCurrentClassNextDay(s.reader), std::nullopt);
  EXPECT_EQ(loadCurrentClassSettings(s.reader), CurrentClassSettings{});
  EXPECT_EQ(loadCurrentClassSnapshot(AppGroupReader(nullptr)), CurrentClassSnapshot{});

  ASSERT_TRUE(s.suite->setString("_currentClassScheduleJson", ""));
  ASSERT_TRUE(s.suite->setString("_currentClassScheduleNextDayJson", ""));
  EXPECT_EQ(loadCurrentClassSnapshot(s.reader), CurrentClassSnapshot{});
  EXPECT_EQ(loadCurrentClassNextDay(s.reader), std::nullopt);

  // The document itself is readable here and just its day changes: empty and "10 March" give no
  // next day, while "2025-03-10" gives the local midnight that starts it.
  ASSERT_TRUE(s.suite->setString("_currentClassScheduleNextDayJson", today(R"(,"day":"")")));
  EXPECT_EQ(loadCurrentClassNextDay(s.reader), std::nullopt);
  ASSERT_TRUE(s.suite->setString("_currentClassScheduleNextDayJson", today(R"(,"day":"10 March")")));
  EXPECT_EQ(loadCurrentClassNextDay(s.reader), std::nullopt);
  ASSERT_TRUE(s.suite->setString("_currentClassScheduleNextDayJson", today(R"(,"day":"2025-03-10")")));
  const auto next = loadCurrentClassNextDay(s.reader);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->second, DateTime::local(2025, 3, 10));
}

TEST(CurrentClassData, SettingsAreAllOrNothing) {
  Store s;
  const std::string full =
      R"({"showRoom":false,"showTeacher":false,"showUpNext":false,"showHandInReminder":false,"showRestOfToday":false,)"
      R"("headerLabel":"time_range","whenNoClass":"keep_minimal","smallWidgetTapOpens":"class_detail",)"
      R"("nowZoneTapOpens":"today_schedule","other":true})";
  ASSERT_TRUE(s.suite->setString("_currentClassSettingsJson", full));
  const auto read = loadCurrentClassSettings(s.reader);
  EXPECT_FALSE(read.showRoom);
  EXPECT_EQ(read.headerLabel, "time_range");
  EXPECT_EQ(read.nowZoneTapOpens, "today_schedule");

  std::string lacking = full;
  // One required key is cut and the rest stays valid. The text still says showRoom is false, yet
  // the result must equal the defaults, where it is true.
  lacking.replace(lacking.find(R"("nowZoneTapOpens":"today_schedule",)"), 35, "");
  ASSERT_TRUE(s.suite->setString("_currentClassSettingsJson", lacking));
  EXPECT_EQ(loadCurrentClassSettings(s.reader), CurrentClassSettings{});
}

TEST(CurrentClassData, TimePatternDoesNotStick) {
  // The order matters: a document with its own pattern is read first, then an empty and a missing
  // one, which must both give the default.
  EXPECT_EQ(timePatternOf(decodeCurrentClassSnapshot(today(R"(,"timePattern":"HH:mm")"))), "HH:mm");
  EXPECT_EQ(timePatternOf(decodeCurrentClassSnapshot(today(R"(,"timePattern":"")"))), "h.mm a");
  EXPECT_EQ(timePatternOf(decodeCurrentClassSnapshot(today())), "h.mm a");
}

}  // namespace
}  // namespace current_class_data_test
}  // namespace plannora::widgets
