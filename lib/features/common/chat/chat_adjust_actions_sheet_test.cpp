// What the adjust sheet's cards start with and what "Save" makes of them: proposals with full
// local date-times, weekly classes proposed with clock times and weekdays, and a class moved to
// another day.
#include "lib/features/common/chat/chat_adjust_actions_sheet.h"

#include <gtest/gtest.h>

#include "lib/model/core/fixed_now_testing.h"

namespace plannora {
namespace chat_adjust_actions_sheet_test {
namespace {

// Builds a proposal from a JSON literal. A payload that is malformed or not an object makes
// boost::json throw, so a typo in a table row fails the test instead of passing as an empty
// payload. The status stays at its default, "pending".
SuggestedAction actionOf(std::string type, const char* payload) {
  return SuggestedAction{.id = "a", .type = std::move(type), .payload = boost::json::parse(payload).as_object()};
}

// Flattens a draft to "date start end", with "-" for each value that is not set, so one string
// comparison covers all three fields. A task with only a start reads "2026-03-13 17:00 -".
std::string shown(const ChatActionDraft& d) {
  auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  std::string out = d.date ? std::to_string(d.date->year()) + "-" + two(d.date->month()) + "-" + two(d.date->day()) : "-";
  out += " " + (d.start ? two(d.start->hour) + ":" + two(d.start->minute) : std::string("-"));
  out += " " + (d.end ? two(d.end->hour) + ":" + two(d.end->minute) : std::string("-"));
  return out;
}

TEST(ChatActionDraft, CardsStartFromTheProposal) {
  // The expected dates of the weekly classes are counted from this pinned Tuesday: THU is two days
  // on (12 March), TUE is the same day, and MON is six days on (16 March). In the row with "mon"
  // and "FRI" the first listed day decides, although Friday the 13th would come sooner. Changing
  // this date means working those rows out again.
  FixedNow now("Europe/Berlin", 2026, 3, 10, 9, 0);  // a Tuesday
  struct Case {
    const char* note;
    const char* type;
    const char* payload;
    const char* draft;  // date, start, end
  };
  const Case cases[] = {
      {"a task with a local date-time", "create_study_task", R"({"title":"Essay","start_time":"2026-03-13T17:00:00"})",
       "2026-03-13 17:00 -"},
      {"an exam with both times", "create_exam",
       R"({"title":"Maths exam","start_time":"2026-05-12T11:00:00.000","end_time":"2026-05-12T13:00:00.000"})",
       "2026-05-12 11:00 13:00"},
      {"a weekly class later this week", "create_class",
       R"({"title":"Biology","days":["THU"],"start_time":"09:00","end_time":"10:30"})", "2026-03-12 09:00 10:30"},
      {"a weekly class on today's weekday starts today", "create_class",
       R"({"title":"Biology","days":["TUE"],"start_time":"9:05","end_time":"10:00"})", "2026-03-10 09:05 10:00"},
      {"a weekly class on an earlier weekday: next week", "create_class",
       R"({"title":"Biology","days":["mon","FRI"],"start_time":"14:00","end_time":"15:00"})", "2026-03-16 14:00 15:00"},
      {"clock times without weekdays leave the date to the student", "create_class",
       R"({"title":"Biology","start_time":"14:00","end_time":"15:00"})", "- 14:00 15:00"},
      {"not a clock time", "create_class", R"({"title":"Biology","days":["TUE"],"start_time":"25:00"})", "- - -"},
      {"nothing to read", "create_subject", R"({"name":"Chemistry"})", "- - -"},
  };
  for (const Case& c : cases) {
    // Names the row in a failure message; EXPECT_EQ then lets the remaining rows run.
    SCOPED_TRACE(c.note);
    EXPECT_EQ(shown(ChatActionDraft::of(actionOf(c.type, c.payload))), c.draft);
  }
}

TEST(ChatActionDraft, AWeeklyClassCanBeSavedWithANewTimeAndMovesWithItsDate) {
  FixedNow now("Europe/Berlin", 2026, 3, 10, 9, 0);
  const SuggestedAction thursday =
      actionOf("create_class", R"({"title":"Biology","days":["THU"],"start_time":"09:00","end_time":"10:00"})");
  // The draft opens on Thursday 12 March, which is why no date is reported as missing.
  ChatActionDraft draft = ChatActionDraft::of(thursday);
  EXPECT_TRUE(draft.problems().empty()) << "only the time changes: nothing else has to be filled in";
  draft.start = ui::TimeOfDay{10, 0};
  draft.end = ui::TimeOfDay{11, 15};
  SuggestedAction saved = draft.applyTo(thursday);
  EXPECT_EQ(saved.payload.at("start_time"), "10:00") << "clock times stay clock times";
  EXPECT_EQ(saved.payload.at("end_time"), "11:15");
  EXPECT_EQ(saved.payload.at("days"), boost::json::parse(R"(["THU"])"));

  // The times set above stay in the draft, so only the date differs from the previous save.
  draft.date = DateTime::local(2026, 3, 11);  // a Wednesday
  saved = draft.applyTo(thursday);
  EXPECT_EQ(saved.payload.at("days"), boost::json::parse(R"(["WED"])")) << "the class follows the date it was set to";

  // A class on several weekdays keeps them: one date cannot say which of them moved.
  const SuggestedAction twice =
      actionOf("create_class", R"({"title":"Biology","days":["TUE","THU"],"start_time":"09:00","end_time":"10:00"})");
  // The draft still holds Wednesday 11 March here, a day that is in neither entry of the list.
  EXPECT_EQ(draft.applyTo(twice).payload.at("days"), boost::json::parse(R"(["TUE","THU"])"));
}

}  // namespace
}  // namespace chat_adjust_actions_sheet_test
}  // namespace plannora
