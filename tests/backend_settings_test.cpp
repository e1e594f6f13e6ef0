// The running backend's settings and account changes as the account's settings screens use
// them: a date format sent by its option name is kept as the pattern every reader matches, and
// the e-mail change answers with its text envelope.
#include "backend_test_server.h"

#include <gtest/gtest.h>

namespace plannora::testing {
namespace backend_settings_test {
namespace {

using boost::json::value;

// Signs up an account on a fresh server in each test, sends it changes over HTTP, and checks the
// answers and, in most tests, what a later read returns. The refusal tests share one shape: note
// or save a known state, send a table of bad bodies that must each get a 400, then read the state
// again to see that nothing got through. That last read has to come after the whole table and
// before any valid save, or it would no longer show what the refused bodies did.
TEST(BackendSettings, ADateFormatOptionIsStoredAsItsPattern) {
  BackendProcess server;
  auto [token, refresh] = server.signUp("dates@example.com");
  struct Case {
    const char* sent;
    const char* stored;
  };
  // Short option names turn into patterns, while a value that is already a current pattern, as in
  // the last row, stays as it is.
  const Case cases[] = {
      {"mmmDy", "MMM d, y"}, {"dMMMy", "d MMM, y"}, {"yMMMd", "y, MMM d"},
      {"y, d MMM", "y, MMM d"},  // the day-first pattern once stored for "2022, Jan 1"
      {"MMM d, y", "MMM d, y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent);
    auto answer = server.send("PATCH", "/setting", value{{"date_format", c.sent}, {"task_confetti", true}}, token);
    ASSERT_EQ(answer.status, 200);
    EXPECT_EQ(answer.data().at("date_format").as_string(), c.stored);
    // A second request shows that the pattern was kept, not just echoed in the answer to the save.
    EXPECT_EQ(server.call("GET", "/setting", "", token).data().at("date_format").as_string(), c.stored);
  }
}

TEST(BackendSettings, TheEmailChangeAnswersWithItsTextEnvelope) {
  BackendProcess server;
  auto [token, refresh] = server.signUp("old@example.com");
  auto answer = server.send("POST", "/auth/update-email", value{{"email", "new@example.com"}, {"password", "secret12"}}, token);
  ASSERT_EQ(answer.status, 200);
  EXPECT_TRUE(answer.body.as_object().at("success").as_bool());
  // Only the kind of data is fixed here: it must be a text, not an object or null, and its wording
  // is left open.
  EXPECT_TRUE(answer.body.as_object().at("data").is_string());
}

// Anyone, without a token, sends a thousand made-up zone ids: a real zone nobody sent before is
// still known to everyone afterwards.
TEST(BackendSettings, MadeUpTimeZonesFromAnyoneNeverMakeARealZoneUnknown) {
  BackendProcess server;
  auto [token, refresh] = server.signUp("zones@example.com");
  auto client = server.client();
  // The number makes each id different, from Made/Up0 to Made/Up1199, so no request repeats an id
  // sent before. The answers don't matter, only what the ids leave behind in the server.
  for (int i = 0; i < 1200; ++i) client->Get("/__test/outbox", {{"Time-Zone", "Made/Up" + std::to_string(i)}});

  // A real zone is tried as a stored setting here, and another one as the zone of the requests
  // below.
  EXPECT_EQ(server.send("PATCH", "/setting", value{{"tz", "America/Chicago"}}, token).status, 200);
  ASSERT_EQ(server.send("POST", "/user-schedule",
                        value{{"entity_type", "TASK"}, {"type", "ONCE"}, {"due_date", "2025-03-10T09:00:00Z"},
                              {"meta_data", {{"title", "Essay"}}}},
                        token, "Pacific/Auckland")
                .status,
            201);
  auto items = server.call("GET", "/user-calendar/calendar?start_date=2025-03-10T00:00:00.000&end_date=2025-03-11T00:00:00.000",
                           "", token, "Pacific/Auckland")
                   .data()
                   .as_array();
  ASSERT_EQ(items.size(), 1u);
  // Auckland is on daylight time in March, 13 hours ahead of UTC, so 09:00 becomes 22:00 on the
  // same day. Treating the zone as UTC would show 09:00. The first 16 characters reach up to the
  // minutes.
  EXPECT_EQ(items[0].at("due_date").as_string().subview().substr(0, 16), "2025-03-10T22:00") << "09:00 UTC in Auckland";
}

// A field with a fixed set of values takes only those, here as on the academic year; the answer
// names the field, and nothing is changed.
TEST(BackendSettings, FixedChoiceFieldsTakeOnlyTheirValues) {
  BackendProcess server;
  auto [token, refresh] = server.signUp("choices@example.com");
  // The full settings before any bad value, compared as a whole after the loop.
  const value before = server.call("GET", "/setting", "", token).data();
  // The value is JSON of any kind, so a row can hold a text, a number or a list. The row with a
  // zero byte gives its length of 1 explicitly, because a plain literal would end at that byte and
  // become an empty text.
  struct Case {
    const char* key;
    value sent;
  } cases[] = {
      {"first_day", "BANANA"},        {"days", {"XYZ"}},          {"days", {"MON", 7}},
      {"number_of_days", 0},          {"no_of_weeks", 9999},      {"days_to_display", -1},
      {"start_week", "WEEKZ"},        {"start_day", "K"},         {"rotation_schedule", "SOMETIMES"},
      {"dark_mode", "PURPLE"},        {"first_day", 3},           {"date_format", "%n%n%n"},
      {"time_format", boost::json::string(std::string_view("\0", 1))}, {"time_format", "HH.mm"}, {"duration", 0},
      {"duration", 62},               {"duration", 100000},       {"taught_session_name", "<b>Periods</b>"},
      {"days_off_name", "BREAKS"},
  };
  // The fields only the settings carry; the rest are also checked on an academic year.
  auto onYear = [](std::string_view key) {
    // A field that the academic year also checks must be listed here, or its rows are tested
    // against the settings alone.
    for (std::string_view k : {"number_of_days", "no_of_weeks", "start_week", "start_day", "rotation_schedule", "days"})
      if (k == key) return true;
    return false;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + boost::json::serialize(c.sent));
    // The key is sent alone, so the refusal can only come from this field.
    auto settings = server.send("PATCH", "/setting", value{{c.key, c.sent}}, token);
    EXPECT_EQ(settings.status, 400);
    // The quotes belong to the search: without them "days" would also be found in a message about
    // "days_to_display".
    EXPECT_NE(settings.message().find(std::string("\"") + c.key + "\""), std::string::npos) << settings.message();
    // The name and dates are filled in, so the field under test is the one thing wrong with the
    // year. The request goes out for each row, but its answer is checked just for the fields
    // onYear accepts.
    auto year = server.send("POST", "/academic-year",
                            value{{"name", "Year"}, {"start_date", "2025-09-01"}, {"end_date", "2026-07-01"}, {c.key, c.sent}},
                            token);
    if (onYear(c.key)) {
      EXPECT_EQ(year.status, 400);
      EXPECT_EQ(year.message(), settings.message()) << "one validator per field";
    }
  }
  EXPECT_EQ(server.call("GET", "/setting", "", token).data(), before);
  // Valid values for several of the same fields must pass, so a server that refused everything
  // would fail here. It comes after the comparison because it changes the settings.
  auto good = server.send("PATCH", "/setting",
                          value{{"first_day", "SUN"}, {"days", {"MON", "WED"}}, {"no_of_weeks", 2}, {"dark_mode", "ON"},
                                {"time_format", "hm"}, {"duration", 45}, {"taught_session_name", "LESSONS"},
                                {"days_off_name", "DAYS_OFF"}},
                          token);
  ASSERT_EQ(good.status, 200) << good.message();
  EXPECT_EQ(good.data().at("first_day").as_string(), "SUN");
  EXPECT_EQ(good.data().at("duration").as_int64(), 45);
  EXPECT_EQ(good.data().at("time_format").as_string(), "hm");
}

// A number beyond what a double holds reads as infinity: a body holding one is refused whole,
// wherever the number stands, and nothing is changed.
TEST(BackendSettings, ANumberBeyondADoubleIsRefusedWhole) {
  BackendProcess server;
  auto [token, refresh] = server.signUp("numbers@example.com");
  // Keeps just the user part of the profile, the part the update-profile rows try to change.
  const value profileBefore = server.call("GET", "/user/profile", "", token).data().at("user");
  const value settingsBefore = server.call("GET", "/setting", "", token).data();
  // The bodies are raw text so that 1e999 reaches the server as written; the largest double is
  // about 1.8e308. Most rows put a valid field beside it, such as "Ada" or "SUN", so a partial
  // save would show in the comparisons below.
  struct Case {
    const char* method;
    const char* path;
    const char* body;
  } cases[] = {
      {"PATCH", "/user/update-profile", R"({"first_name": "Ada", "dob": 1e999})"},
      {"PATCH", "/user/update-profile", R"({"last_name": "Lovelace", "extra": [-1e999]})"},
      {"POST", "/user-schedule",
       R"({"entity_type": "CLASS", "start_time": "2025-03-10T09:00:00", "meta_data": {"module": "Maths", "room": 1e999}})"},
      {"PATCH", "/setting", R"({"first_day": "SUN", "duration": 1e999})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    const JsonReply reply = server.call(c.method, c.path, c.body, token);
    EXPECT_EQ(reply.status, 400) << boost::json::serialize(reply.body);
  }
  EXPECT_EQ(server.call("GET", "/user/profile", "", token).data().at("user"), profileBefore);
  EXPECT_EQ(server.call("GET", "/setting", "", token).data(), settingsBefore);
  // The refused class was set for 09:00 on 10 March, so it would be listed in this window had it
  // been saved.
  EXPECT_TRUE(server.call("GET", "/user-calendar/calendar?start_date=2025-03-10T00:00:00.000&end_date=2025-03-11T00:00:00.000",
                          "", token)
                  .data()
                  .as_array()
                  .empty());
}

TEST(BackendSettings, AReminderSaveTakesOnlyTheRecordsKeysWithTheirKinds) {
  BackendProcess server;
  auto [token, refresh] = server.signUp("alerts@example.com");
  // A valid save comes first, so the refused ones have known values to leave alone. Its -1 is the
  // lowest number the range in the messages below allows.
  const value good{{"reminder_main", true},      {"class_reminder_time", -1},      {"task_reminder_time", "6:00 pm"},
                   {"overdue_task_alert", false}, {"overdue_task_threshold", 5}, {"weekly_digest_day", "MON"}};
  ASSERT_EQ(server.send("PATCH", "/notification-setting", good, token).status, 200);
  struct Case {
    const char* note;
    value body;
    const char* message;
  };
  // The first row pairs a valid key with a misspelled one, and its valid half must be dropped too.
  // The others each send one known key with a value of the wrong kind or out of range.
  const Case cases[] = {
      {"an unknown key", value{{"weekly_digest", true}, {"weekly_digset_day", "SAT"}},
       "\"weekly_digset_day\" is not a reminder setting"},
      {"a text for a switch", value{{"overdue_task_alert", "yes"}}, "\"overdue_task_alert\" must be true or false"},
      {"a null switch", value{{"sound", nullptr}}, "\"sound\" must be true or false"},
      {"a fraction for a threshold", value{{"overdue_task_threshold", 2.5}},
       "\"overdue_task_threshold\" must be a whole number from -1 to 10080"},
      {"a lead time out of range", value{{"exam_reminder_time", 100000}},
       "\"exam_reminder_time\" must be a whole number from -1 to 10080"},
      {"a number for a time", value{{"quiet_hours_start", 21}},
       "\"quiet_hours_start\" must be a text of at most 32 characters"},
      {"a nested object", value{{"weekly_digest_time", {{"h", 7}}}},
       "\"weekly_digest_time\" must be a text of at most 32 characters"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    auto refused = server.send("PATCH", "/notification-setting", c.body, token);
    EXPECT_EQ(refused.status, 400);
    // The whole message is compared, so changing its wording or a limit in it means changing this
    // table as well.
    EXPECT_EQ(refused.message(), c.message);
  }
  // A refused save changes nothing, not even its valid keys.
  auto stored = server.call("GET", "/notification-setting", "", token).data().as_object();
  // The valid save never sent this key, so finding it here would mean the first refused row was
  // partly kept.
  EXPECT_FALSE(stored.contains("weekly_digest"));
  // Still the 5 from the valid save, not the refused 2.5.
  EXPECT_EQ(stored.at("overdue_task_threshold").as_int64(), 5);
  EXPECT_EQ(stored.at("weekly_digest_day").as_string(), "MON");
  EXPECT_TRUE(stored.at("reminder_main").as_bool());
}

}  // namespace
}  // namespace backend_settings_test
}  // namespace plannora::testing
