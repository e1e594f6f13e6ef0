// The running backend over loopback: entries, their occurrences, ownership and the dashboard.
#include "backend_test_server.h"

#include <gtest/gtest.h>

namespace plannora::testing {
namespace backend_entries_test {
namespace {

using boost::json::value;
// Sent with each request made through the fixture. The dates in the bodies and replies carry no
// offset, so they are read as wall-clock times of this zone; on 10 March 2025 it is four hours
// behind UTC.
constexpr const char* kZone = "America/New_York";

// Cuts each start to its first 16 characters, so "2025-03-10T09:00:00.000" becomes
// "2025-03-10T09:00". The order of the reply is kept, so comparing the result with a list checks
// the sorting as well as the times.
std::vector<std::string> startsOf(const boost::json::value& items) {
  std::vector<std::string> out;
  for (auto& i : items.as_array()) out.emplace_back(i.at("start_time").as_string().subview().substr(0, 16));
  return out;
}

// GoogleTest builds a new fixture for each test, so each one starts its own server process and
// signs up its own student. Entries made in one test body stay in that account until the test
// ends, which matters where a loop creates several.
class BackendEntries : public ::testing::Test {
 protected:
  // The clock is set before the sign-up so that the account and its token belong to test time. The
  // second value signUp returns, the refresh token, is not needed here.
  void SetUp() override {
    server.setClock("2025-03-10T14:00:00Z");  // 10:00 in New York, the Monday after the clocks went forward
    std::tie(token, std::ignore) = server.signUp("student@example.com");
  }
  // A null body goes out as an empty string rather than as the JSON text "null". The token is read
  // at the time of each call, so a test that signs in again only has to assign the member.
  JsonReply call(const std::string& m, const std::string& p, const value& b = nullptr) {
    return server.call(m, p, b.is_null() ? std::string() : boost::json::serialize(b), token, kZone);
  }
  // Returns the id of the series, which /user-schedule paths take. An occurrence has its own id,
  // found in the "id" field of a calendar entry and used with /user-calendar paths. The check is
  // an EXPECT because GoogleTest's ASSERT macros cannot be used in a function that returns a
  // value.
  std::string create(const value& body) {
    auto r = call("POST", "/user-schedule", body);
    EXPECT_EQ(r.status, 201) << boost::json::serialize(r.body);
    return std::string(r.data().at("schedule_id").as_string());
  }
  // Both days are included in full: the range runs from midnight of the first to 23:59:59 of the
  // last, so passing the same day twice reads that one day, including tasks due at its very end.
  boost::json::value range(const std::string& from, const std::string& to) {
    return call("GET", "/user-calendar/calendar?start_date=" + from + "T00:00:00.000&end_date=" + to + "T23:59:59.000").data();
  }

  BackendProcess server;
  // Not constant for the whole test: the dashboard test replaces it after moving the clock a day
  // ahead.
  std::string token;
};

TEST_F(BackendEntries, ClassesExpandIntoTheRightOccurrences) {
  // Weeks alternate from Monday 3 March: A from the 3rd, B from the 10th, A again from the 17th.
  // The term ends on 23 March, long before the year does, so an entry bound to the term must stop
  // there and not run on to June.
  auto year = call("POST", "/academic-year",
                   value{{"start_date", "2025-03-03T00:00:00.000"}, {"end_date", "2025-06-30T00:00:00.000"},
                         {"rotation_schedule", "WEEK_ROTATION"}, {"no_of_weeks", 2}, {"number_of_days", 2},
                         {"start_week", "WEEKA"}, {"start_day", "A"}, {"days", {"MON", "TUE", "WED", "THU", "FRI"}},
                         {"academicTerm", {{{"name", "Spring"}, {"start_date", "2025-03-03T00:00:00.000"},
                                            {"end_date", "2025-03-23T00:00:00.000"}}}}});
  ASSERT_EQ(year.status, 200);
  const std::string yearId(year.data().at("id").as_string());
  const std::string termId(year.data().at("academicTerm").at(0).at("id").as_string());
  struct Case {
    const char* note;
    value body;
    std::vector<std::string> expected;
  };
  // Weekly: the Fridays up to 23 March are the 7th, 14th and 21st; the 28th is past the term, and
  // 09:00 stays 09:00 across the clock change. Monthly: the manual range from 1 March to 31 May
  // holds three 15ths. Rotational: the term has a single week B, 10 to 16 March, whose Tuesday is
  // the 11th.
  const Case cases[] = {
      {"weekly in the term, straight through the daylight-saving week (9 March)",
       {{"entity_type", "CLASS"}, {"type", "WEEKLY_V2"}, {"academic_year_id", yearId}, {"term_id", termId},
        {"meta_data", {{"module", "History"}}},
        {"rotational_data", {{{"days", {"FRI"}}, {"start_time", "2025-03-03T09:00:00.000"}, {"end_time", "2025-03-03T10:00:00.000"}}}}},
       {"2025-03-07T09:00", "2025-03-14T09:00", "2025-03-21T09:00"}},
      {"monthly on the 15th over a manual range",
       {{"entity_type", "EXTRA"}, {"type", "MONTHLY"}, {"month_day", 15}, {"meta_data", {{"name", "Chess"}}},
        {"start_time", "2025-03-15T18:00:00.000"}, {"end_time", "2025-03-15T19:00:00.000"},
        {"reoccurance_start", "2025-03-01T00:00:00.000"}, {"reoccurance_end", "2025-05-31T23:59:59.000"}},
       {"2025-03-15T18:00", "2025-04-15T18:00", "2025-05-15T18:00"}},
      {"rotational by week letters: Tuesday of week B in the term",
       {{"entity_type", "CLASS"}, {"type", "ROTATIONAL"}, {"rotation_type", "WEEK_ROTATION"}, {"term_id", termId},
        {"meta_data", {{"module", "Art"}}},
        {"rotational_data", {{{"type", "WEEKB"}, {"days", {"TUE"}}, {"start_time", "2025-03-03T11:00:00.000"},
                              {"end_time", "2025-03-03T12:00:00.000"}}}}},
       {"2025-03-11T11:00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    const std::string id = create(c.body);
    // Asks for far more than the term, so that an occurrence created past its end would show up
    // and fail the comparison.
    auto all = range("2025-03-01", "2025-06-30");
    std::vector<std::string> mine;
    // The entries of earlier cases are still in the account, so the reply is narrowed to the
    // series this case created.
    for (auto& i : all.as_array())
      if (i.at("schedule_id").as_string() == id) mine.emplace_back(i.at("start_time").as_string().subview().substr(0, 16));
    EXPECT_EQ(mine, c.expected);
  }
}

// The app draws an entry whose flag is false across the whole day: an activity (which sends no
// flag) keeps its hours; a task without a time and a holiday do not.
TEST_F(BackendEntries, AnActivityKeepsItsHoursAndADateOnlyTaskDoesNot) {
  struct Case {
    const char* note;
    value body;
    bool hasTime;
  };
  const Case cases[] = {
      {"an activity, no flag sent",
       {{"entity_type", "EXTRA"}, {"type", "ONCE"}, {"meta_data", {{"name", "Track"}}},
        {"start_time", "2025-03-11T16:30:00.000"}, {"end_time", "2025-03-11T18:00:00.000"}},
       true},
      {"a task without a time",
       {{"entity_type", "TASK"}, {"type", "ONCE"}, {"meta_data", {{"title", "Essay"}}},
        {"due_date", "2025-03-11T23:59:59.000"}, {"task_has_time", false}},
       false},
      {"a holiday",
       {{"entity_type", "HOLIDAY"}, {"type", "ONCE"}, {"meta_data", {{"name", "Break"}}},
        {"start_time", "2025-03-11T00:00:00.000"}, {"end_time", "2025-03-11T23:59:59.000"}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    create(c.body);
  }
  const boost::json::value day = range("2025-03-11", "2025-03-11");
  // Each case is a one-off entry on 11 March, so the day holds exactly one entry per case; a
  // missing or doubled one would otherwise slip past the loop below.
  ASSERT_EQ(day.as_array().size(), std::size(cases));
  for (const auto& entry : day.as_array()) {
    const std::string kind(entry.at("entity_type").as_string());
    EXPECT_EQ(entry.at("task_has_time").as_bool(), kind == "EXTRA") << kind;
  }
}

// Letters advance on school days and pause at the weekend. With A on Monday 3 March, C falls on
// Wednesday the 5th; Thursday is A, Friday is B, and Monday the 10th is C again, then Thursday the
// 13th. Counting Saturday and Sunday would shift the letters after the first week.
TEST_F(BackendEntries, RotationalByDayLettersCountsSchoolDaysFromTheYear) {
  auto year = call("POST", "/academic-year",
                   value{{"start_date", "2025-03-03T00:00:00.000"}, {"end_date", "2025-03-14T00:00:00.000"},
                         {"rotation_schedule", "DAY_ROTATION"}, {"no_of_weeks", 1}, {"number_of_days", 3},
                         {"start_week", "WEEKA"}, {"start_day", "A"}, {"days", {"MON", "TUE", "WED", "THU", "FRI"}}});
  const std::string id = create(value{{"entity_type", "CLASS"}, {"type", "ROTATIONAL"}, {"rotation_type", "DAY_ROTATION"},
                                      {"academic_year_id", year.data().at("id")}, {"meta_data", {{"module", "Maths"}}},
                                      {"rotational_data", {{{"type", "ROTATION_DAY"}, {"days", {"C"}},
                                                            {"start_time", "2025-03-03T08:00:00.000"},
                                                            {"end_time", "2025-03-03T09:00:00.000"}}}}});
  // The year ends on 14 March but the range runs to the 31st, so the list also proves that the
  // rotation stops with the year.
  auto list = range("2025-03-01", "2025-03-31");
  EXPECT_EQ(startsOf(list), (std::vector<std::string>{"2025-03-05T08:00", "2025-03-10T08:00", "2025-03-13T08:00"}));
  EXPECT_EQ(list.at(0).at("lettered_day").as_string(), "C");
}

TEST_F(BackendEntries, ARepeatingTaskWithoutATimeIsDueAtTheEndOfEachDay) {
  // What the task form sends for a weekly task with no time: no due date, only its repetition.
  create(value{{"entity_type", "TASK"}, {"meta_data", {{"title", "Vocabulary"}}}, {"type", "WEEKLY"},
               {"is_reoccuring", true}, {"days", {"MON", "WED"}}, {"reoccurance_start", "2025-03-10T00:00:00.000"},
               {"reoccurance_end", "2025-03-19T00:00:00.000"}, {"task_has_time", false}});
  // Reads past the last day of the repetition, 19 March. That day is given as midnight, yet its
  // own occurrence, due at 23:59:59, must still be there.
  auto items = range("2025-03-10", "2025-03-23");
  std::vector<std::string> due;
  // The whole text is kept here, unlike in startsOf, because the seconds are part of what is
  // checked.
  for (auto& i : items.as_array()) due.emplace_back(i.at("start_time").as_string());
  EXPECT_EQ(due, (std::vector<std::string>{"2025-03-10T23:59:59.000", "2025-03-12T23:59:59.000",
                                           "2025-03-17T23:59:59.000", "2025-03-19T23:59:59.000"}));
  // Without a first day or a due date the task still has no day.
  auto r = call("POST", "/user-schedule", value{{"entity_type", "TASK"}, {"type", "WEEKLY"}, {"days", {"MON"}}});
  // The refusal must name the missing field, so the text due_date is looked for anywhere in the
  // reply.
  EXPECT_EQ(r.status, 400);
  EXPECT_NE(boost::json::serialize(r.body).find("due_date"), std::string::npos);
}

// The series' due date, Monday 10 March at 16:30, is not one of its days, so it lends its hour and
// makes no occurrence. Tuesdays and Thursdays up to the 20th give the 11th, 13th, 18th and 20th,
// each at 16:30.
TEST_F(BackendEntries, EachTaskOccurrenceIsDueOnItsOwnDayAndCarriesItsSeriesRule) {
  const std::string sid =
      create(value{{"entity_type", "TASK"}, {"meta_data", {{"title", "Spelling"}}}, {"type", "WEEKLY"},
                   {"is_reoccuring", true}, {"days", {"TUE", "THU"}}, {"due_date", "2025-03-10T16:30:00.000"},
                   {"reoccurance_start", "2025-03-10T00:00:00.000"}, {"reoccurance_end", "2025-03-20T00:00:00.000"},
                   {"task_has_time", true}});
  auto items = range("2025-03-10", "2025-03-23");
  ASSERT_EQ(items.as_array().size(), 4u);
  std::vector<std::string> due;
  for (auto& i : items.as_array()) {
    due.emplace_back(i.at("due_date").as_string());
    // For a task the start and the due date are the same moment; both fields have to move
    // together.
    EXPECT_EQ(i.at("due_date"), i.at("start_time"));
    // The series record holds the rule an editor of the whole series starts from.
    const auto& series = i.at("userSchedule").as_object();
    EXPECT_EQ(series.at("id").as_string(), sid);
    EXPECT_EQ(series.at("type").as_string(), "WEEKLY");
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(series.at("days"), (value{"TUE", "THU"}));
    // The record keeps the due date as it was sent, not the date of the occurrence it is attached
    // to.
    EXPECT_EQ(series.at("due_date").as_string(), "2025-03-10T16:30:00.000");
    EXPECT_EQ(series.at("reoccurance_end").as_string(), "2025-03-20T00:00:00.000");
    EXPECT_TRUE(series.at("task_has_time").as_bool());
  }
  EXPECT_EQ(due, (std::vector<std::string>{"2025-03-11T16:30:00.000", "2025-03-13T16:30:00.000",
                                           "2025-03-18T16:30:00.000", "2025-03-20T16:30:00.000"}));

  // One occurrence moved to another day is due when it now happens.
  const std::string second(items.at(1).at("id").as_string());
  ASSERT_EQ(call("PATCH", "/user-calendar/" + second, value{{"due_date", "2025-03-14T09:00:00.000"}}).status, 200);
  const auto moved = range("2025-03-14", "2025-03-14");
  ASSERT_EQ(moved.as_array().size(), 1u);
  EXPECT_EQ(moved.at(0).at("due_date").as_string(), "2025-03-14T09:00:00.000");

  // A monthly series names its day of the month on its record too.
  create(value{{"entity_type", "TASK"}, {"meta_data", {{"title", "Rent"}}}, {"type", "MONTHLY"}, {"is_reoccuring", true},
               {"month_day", 25}, {"reoccurance_start", "2025-03-01T00:00:00.000"},
               {"reoccurance_end", "2025-04-30T00:00:00.000"}});
  // The weekly series ended on the 20th, so the 25th holds the monthly task alone. It was sent
  // without a due date and is therefore due at the end of that day.
  auto monthly = range("2025-03-25", "2025-03-25");
  ASSERT_EQ(monthly.as_array().size(), 1u);
  EXPECT_EQ(monthly.at(0).at("userSchedule").at("month_day"), 25);
  EXPECT_EQ(monthly.at(0).at("due_date").as_string(), "2025-03-25T23:59:59.000");
}

// The series falls on the Mondays 10, 17 and 24 March. The middle one is edited and later deleted,
// with its neighbours showing what must stay unchanged, and the series is edited after each step
// to show that it overwrites neither.
TEST_F(BackendEntries, EditingOneOccurrenceLeavesTheSeriesAndTheSeriesKeepsTheEdit) {
  const std::string sid = create(value{{"entity_type", "CLASS"}, {"type", "WEEKLY_V2"}, {"meta_data", {{"module", "Physics"}, {"room", "1"}}},
                                       {"reoccurance_start", "2025-03-10T00:00:00.000"}, {"reoccurance_end", "2025-03-28T23:59:59.000"},
                                       {"rotational_data", {{{"days", {"MON"}}, {"start_time", "2025-03-10T09:00:00.000"},
                                                             {"end_time", "2025-03-10T10:00:00.000"}}}}});
  auto list = range("2025-03-01", "2025-03-31");
  ASSERT_EQ(list.as_array().size(), 3u);
  const std::string second(list.at(1).at("id").as_string());
  ASSERT_EQ(call("PATCH", "/user-calendar/" + second,
                 value{{"start_time", "2025-03-17T13:00:00.000"}, {"end_time", "2025-03-17T14:00:00.000"},
                       {"meta_data", {{"room", "Lab 2"}}}}).status, 200);
  list = range("2025-03-01", "2025-03-31");
  EXPECT_EQ(startsOf(list), (std::vector<std::string>{"2025-03-10T09:00", "2025-03-17T13:00", "2025-03-24T09:00"}));
  EXPECT_EQ(list.at(0).at("meta_data").at("room").as_string(), "1");
  EXPECT_EQ(list.at(1).at("meta_data").at("room").as_string(), "Lab 2");

  // A series edit merges its fields into each occurrence: the teacher reaches all three, while the
  // middle one keeps its id, its 13:00 start and its room "Lab 2".
  ASSERT_EQ(call("PATCH", "/user-schedule/" + sid, value{{"meta_data", {{"teacher", "Dr Who"}}}}).status, 200);
  list = range("2025-03-01", "2025-03-31");
  ASSERT_EQ(list.as_array().size(), 3u);
  EXPECT_EQ(list.at(1).at("id").as_string(), second);
  EXPECT_EQ(list.at(1).at("start_time").as_string(), "2025-03-17T13:00:00.000");
  EXPECT_EQ(list.at(1).at("meta_data").at("room").as_string(), "Lab 2");
  for (auto& item : list.as_array()) EXPECT_EQ(item.at("meta_data").at("teacher").as_string(), "Dr Who");

  ASSERT_EQ(call("DELETE", "/user-calendar/" + second).status, 200);
  // Editing the series after the deletion must not bring the deleted Monday back.
  ASSERT_EQ(call("PATCH", "/user-schedule/" + sid, value{{"meta_data", {{"teacher", "Dr No"}}}}).status, 200);
  EXPECT_EQ(startsOf(range("2025-03-01", "2025-03-31")), (std::vector<std::string>{"2025-03-10T09:00", "2025-03-24T09:00"}));
}

TEST_F(BackendEntries, OneUserCannotReadChangeOrDeleteAnothersEntries) {
  const std::string sid = create(value{{"entity_type", "EXAM"}, {"type", "ONCE"}, {"start_time", "2025-03-12T09:00:00.000"},
                                       {"end_time", "2025-03-12T11:00:00.000"}, {"meta_data", {{"module", "Chemistry"}}}});
  const std::string occurrence(range("2025-03-12", "2025-03-12").at(0).at("id").as_string());
  auto [other, unused] = server.signUp("other@example.com");
  // Sends requests with the second account's token; the fixture's call would use the owner's.
  auto as = [&](const std::string& m, const std::string& p, const std::string& b = "") { return server.call(m, p, b, other, kZone); };
  EXPECT_TRUE(as("GET", "/user-calendar/calendar?start_date=2025-03-01&end_date=2025-03-31").data().as_array().empty());
  EXPECT_TRUE(as("POST", "/full-text-search", R"({"search_text": "chem"})").data().as_array().empty());
  // The ids are real, yet the answer is 404, the same as for an id that does not exist, so it does
  // not reveal that the entry is there.
  EXPECT_EQ(as("PATCH", "/user-calendar/" + occurrence, R"({"meta_data": {"module": "Hacked"}})").status, 404);
  EXPECT_EQ(as("PATCH", "/user-schedule/" + sid, R"({"meta_data": {"module": "Hacked"}})").status, 404);
  EXPECT_EQ(as("DELETE", "/user-schedule/" + sid).status, 404);
  EXPECT_EQ(as("DELETE", "/user-calendar/" + occurrence).status, 404);
  EXPECT_EQ(as("GET", "/user-calendar/task-completed/" + occurrence).status, 404);
  EXPECT_EQ(as("POST", "/user-schedule", R"({"entity_type": "TASK", "due_date": "2025-03-12", "subject_id": ")" + sid + "\"}").status, 404);
  // Read again as the owner: the refused requests must have left the entry both present and
  // unaltered.
  auto mine = range("2025-03-12", "2025-03-12");
  ASSERT_EQ(mine.as_array().size(), 1u);
  EXPECT_EQ(mine.at(0).at("meta_data").at("module").as_string(), "Chemistry");
}

TEST_F(BackendEntries, DashboardCountsTodayInTheUsersZone) {
  // 10:00 on Monday 10 March in New York (already 14:00 UTC).
  create(value{{"entity_type", "CLASS"}, {"type", "ONCE"}, {"start_time", "2025-03-10T11:00:00.000"}, {"end_time", "2025-03-10T12:00:00.000"}});
  create(value{{"entity_type", "CLASS"}, {"type", "ONCE"}, {"start_time", "2025-03-10T13:00:00.000"}, {"end_time", "2025-03-10T14:00:00.000"}});
  create(value{{"entity_type", "EXAM"}, {"type", "ONCE"}, {"start_time", "2025-03-10T15:00:00.000"}, {"end_time", "2025-03-10T16:00:00.000"}});
  create(value{{"entity_type", "TASK"}, {"type", "ONCE"}, {"due_date", "2025-03-10T17:00:00.000"}, {"task_has_time", true}});
  create(value{{"entity_type", "TASK"}, {"type", "ONCE"}, {"due_date", "2025-03-07T17:00:00.000"}});  // overdue
  create(value{{"entity_type", "CLASS"}, {"type", "ONCE"}, {"start_time", "2025-03-11T09:00:00.000"}, {"end_time", "2025-03-11T10:00:00.000"}});
  auto day = call("GET", "/user-calendar/dashboard").data();
  // The two classes of the 10th count and the one on the 11th does not. The tasks are the one due
  // today at 17:00 and the unfinished one from 7 March.
  EXPECT_EQ(day.at("classCount").as_int64(), 2);
  EXPECT_EQ(day.at("examCount").as_int64(), 1);
  EXPECT_EQ(day.at("taskCount").as_int64(), 2);
  EXPECT_FALSE(day.at("isHoliday").as_bool());
  EXPECT_EQ(call("GET", "/user-calendar/dashboard?entity_type=CLASS").data().at("schedules").as_array().size(), 2u);
  for (auto& item : day.at("schedules").as_array()) EXPECT_TRUE(item.at("percentage").is_string());

  // The holiday starts the day before and ends the day after, so today counts as a holiday by
  // lying inside the span, not by being its first day.
  create(value{{"entity_type", "HOLIDAY"}, {"type", "ONCE"}, {"start_time", "2025-03-09T00:00:00.000"},
               {"end_time", "2025-03-11T23:59:59.000"}, {"meta_data", {{"name", "Spring break"}}}});
  EXPECT_TRUE(call("GET", "/user-calendar/dashboard").data().at("isHoliday").as_bool());

  // The overdue task finished today stays in today's list as done, so the day's progress
  // goes forward; the next day it is gone.
  auto overdue = call("GET", "/user-calendar/activities?entity_type=TASK&order=overdue&page=1&limit=5").data();
  ASSERT_EQ(overdue.as_array().size(), 1u);
  const std::string id(overdue.at(0).at("id").as_string());
  ASSERT_EQ(call("POST", "/user-calendar/complete-all", value{{"ids", {id}}}).status, 200);
  auto finished = call("GET", "/user-calendar/dashboard").data();
  // Still two: the finished task keeps its place in the count and differs only by its completed
  // flag.
  EXPECT_EQ(finished.at("taskCount").as_int64(), 2);
  int done = 0;
  for (auto& item : finished.at("schedules").as_array())
    done += item.at("entity_type") == "TASK" && item.at("completed").as_bool();
  EXPECT_EQ(done, 1);
  server.setClock("2025-03-11T14:00:00Z");  // only yesterday's unfinished task is left
  auto signedIn = server.send("POST", "/auth/login", value{{"email", "student@example.com"}, {"password", "secret12"}});
  ASSERT_EQ(signedIn.status, 200);
  token = std::string(signedIn.data().at("accessToken").as_string());  // the day-old one has expired
  // The task finished yesterday has dropped out, and the one due yesterday at 17:00 has become
  // overdue, which leaves one.
  EXPECT_EQ(call("GET", "/user-calendar/dashboard").data().at("taskCount").as_int64(), 1);
}

// The progress of one occurrence is a percent text from 0 to 100; anything else is refused with
// the stored progress left as it was, on a repeating series and on a one-off entry alike.
TEST_F(BackendEntries, OneOccurrencesProgressTakesOnlyAPercentText) {
  create(value{{"entity_type", "TASK"}, {"type", "WEEKLY_V2"}, {"days", {"WED"}}, {"due_date", "2025-03-12T17:00:00.000"},
               {"reoccurance_start", "2025-03-12T00:00:00.000"}, {"reoccurance_end", "2025-03-26T23:59:59.000"}});
  create(value{{"entity_type", "TASK"}, {"type", "ONCE"}, {"due_date", "2025-03-13T17:00:00.000"}});
  // The repeating task falls on Wednesdays and the one-off on Thursday 13 March, so each of these
  // days holds a single entry and the first is the right one.
  const std::string repeating(range("2025-03-12", "2025-03-12").at(0).at("id").as_string());
  const std::string once(range("2025-03-13", "2025-03-13").at(0).at("id").as_string());

  struct Case {
    const char* note;
    value percentage;
    int status;
  };
  // Order matters: the accepted values come first and end with "100", so each refused value is
  // tried against a stored "100" and a wrong overwrite would be seen. The last two cases show that
  // the type counts too: 50 as a JSON number is refused although "50" as text is accepted.
  const Case cases[] = {
      {"none done", "0", 200},
      {"half", "50", 200},
      {"a decimal", "37.5", 200},
      {"all done", "100", 200},
      {"over a hundred", "150", 400},
      {"just over a hundred", "100.5", 400},
      {"below zero", "-1", 400},
      {"a word", "abc", 400},
      {"empty", "", 400},
      {"a unit after it", "50%", 400},
      {"not a number", "nan", 400},
      {"infinity", "inf", 400},
      {"space before it", " 50", 400},
      {"a hexadecimal number", "0x20", 400},
      {"a JSON number", 50, 400},
      {"a flag", true, 400},
  };
  // The calendar is read by date, not by id, so the id is first turned into the day its entry lies
  // on.
  auto progressOf = [&](const std::string& id) {
    const std::string day = id == once ? "2025-03-13" : "2025-03-12";
    return std::string(range(day, day).at(0).at("percentage").as_string());
  };
  for (const std::string& id : {repeating, once}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.note) + (id == once ? " (one-off)" : " (repeating)"));
      const std::string before = progressOf(id);
      auto reply = call("PATCH", "/user-calendar/" + id, value{{"percentage", c.percentage}});
      EXPECT_EQ(reply.status, c.status) << boost::json::serialize(reply.body);
      const std::string after = progressOf(id);
      if (c.status == 200) {
        // An accepted value comes back as the same text, so "37.5" is neither rounded nor
        // reformatted.
        EXPECT_EQ(after, c.percentage.as_string());
      } else {
        EXPECT_FALSE(reply.message().empty());
        EXPECT_EQ(after, before);
      }
    }
  }
}

}  // namespace
}  // namespace backend_entries_test
}  // namespace plannora::testing
