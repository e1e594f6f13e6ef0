// The running backend: a parent's views of linked students' entries (the day, the today page,
// the follow-up list), the parent's follow-up marks and private notes, who may read and mark
// what, and that a note never reaches the student.
#include "backend_test_server.h"

#include <gtest/gtest.h>

#include "lib/model/parent/parent_dashboard.h"
#include "lib/model/parent/parent_follow_ups.h"
#include "lib/model/parent/parent_schedule.h"

#include <sqlite3.h>

#include <map>

namespace plannora::testing {
namespace backend_parent_schedule_test {
namespace {

using boost::json::value;

// The list keeps the server's order, so comparing it with an expected list also pins the sorting.
std::vector<std::string> titles(const value& events) {
  std::vector<std::string> out;
  for (const auto& e : events.as_array()) out.emplace_back(e.at("title").as_string());
  return out;
}

// All tests here share one planner of eight entries around Monday 10 March. Their expected counts,
// labels and list positions follow from these entries and the 10:00 clock, so changing either
// means working through the numbers in every test.
class BackendParentSchedule : public ::testing::Test {
 protected:
  void SetUp() override {
    // Monday 10 March 2025, 10:00 (the zone is UTC).
    server.setClock("2025-03-10T10:00:00Z");
    std::tie(parent, std::ignore) = server.signUp("mum@example.com", "secret12", "PARENT");
    std::tie(student, std::ignore) = server.signUp("kid@example.com");
    // This parent is never linked to anyone, which makes the account the outsider for the refusal
    // test.
    std::tie(stranger, std::ignore) = server.signUp("stranger@example.com", "secret12", "PARENT");
    auto code = server.send("POST", "/v2/parent-connect/join-codes", value{{"force_new", false}}, parent);
    ASSERT_EQ(code.status, 200);
    ASSERT_EQ(server.send("POST", "/v2/parent-connect/accept", value{{"code", code.data().at("code")}}, student).status, 200);
    studentId = std::string(server.call("GET", "/user/profile", "", student).data().at("user").at("id").as_string());
    // The title's key depends on the kind of entry: classes and exams keep it under "module",
    // extras under "name". The caller passes the key for that reason.
    const auto timed = [](const char* kind, const char* meta, const char* title, const char* start, const char* end) {
      return value{{"entity_type", kind}, {"type", "ONCE"}, {"meta_data", {{meta, title}}},
                   {"start_time", start}, {"end_time", end}};
    };
    // A task has a due time in place of a start and an end, and task_has_time makes the hour
    // count.
    const auto task = [](const char* title, const char* due) {
      return value{{"entity_type", "TASK"}, {"type", "ONCE"}, {"meta_data", {{"title", title}}},
                   {"due_date", due}, {"task_has_time", true}};
    };
    // The entries are chosen for their edges. Maths is running at 10:00 and Music starts the
    // moment it ends. The lab report is already late, and the sleepover crosses midnight.
    // Tuesday's Art runs until 15:00, which is what makes Monday's noon finish an early one.
    for (const value& body : {
             timed("CLASS", "module", "Maths", "2025-03-10T09:00:00.000", "2025-03-10T11:00:00.000"),
             timed("CLASS", "module", "Music", "2025-03-10T11:00:00.000", "2025-03-10T12:00:00.000"),
             timed("EXAM", "module", "Chemistry", "2025-03-10T14:00:00.000", "2025-03-10T15:00:00.000"),
             task("Essay", "2025-03-10T17:00:00.000"),
             task("Lab report", "2025-03-08T17:00:00.000"),
             timed("EXTRA", "name", "Sleepover", "2025-03-10T22:00:00.000", "2025-03-11T01:30:00.000"),
             timed("EXAM", "module", "French", "2025-03-11T09:00:00.000", "2025-03-11T10:00:00.000"),
             timed("CLASS", "module", "Art", "2025-03-11T09:00:00.000", "2025-03-11T15:00:00.000"),
         }) {
      auto made = server.send("POST", "/user-schedule", body, student);
      ASSERT_EQ(made.status, 201) << boost::json::serialize(made.body);
    }
    // The range covers all of March so that the overdue lab report of 8 March is found along with
    // the rest.
    auto entries = server.call("GET", "/user-calendar/calendar?start_date=2025-03-01&end_date=2025-03-31", "", student);
    ASSERT_EQ(entries.status, 200);
    for (const auto& e : entries.data().as_array()) {
      const auto& meta = e.at("meta_data").as_object();
      // An entry carries its title under one of these three keys, so trying them all maps any kind
      // of entry to its id.
      for (const char* key : {"title", "module", "name"})
        if (meta.contains(key)) ids[std::string(meta.at(key).as_string())] = std::string(e.at("id").as_string());
    }
    // One id for each of the eight bodies. Two entries with the same title would share a key and
    // bring the count down, so titles must stay unique.
    ASSERT_EQ(ids.size(), 8u);
  }

  JsonReply get(const std::string& path, const std::string& who) const { return server.call("GET", path, "", who); }
  // The flag is a JSON value rather than a bool so that a test can also send null. The name is
  // fixed to "Mum", so another parent's marks must be sent without this helper.
  JsonReply saveMarks(const std::string& who, const std::string& entry, value followUp, value note) const {
    return server.send("PATCH", "/parent/" + entry + "/parent-metadata",
                       value{{"parent_metadata", {{"follow_up", followUp}, {"note", note}, {"name", "Mum"}}}}, who);
  }

  BackendProcess server{"--access-ttl 2592000"};
  std::string parent, student, stranger, studentId;
  // Tests look ids up with square brackets, and a misspelt title would quietly add an empty id
  // instead of failing, so titles must match those in SetUp exactly.
  std::map<std::string, std::string> ids;  // title -> entry id
};

TEST_F(BackendParentSchedule, TheDayListsWhatRunsNowAndTheRestWithOvernightEntriesKeepingTheirDates) {
  auto day = get("/parent/schedule?date=2025-03-10", parent);
  ASSERT_EQ(day.status, 200) << boost::json::serialize(day.body);
  const auto& data = day.data();
  EXPECT_EQ(data.at("date").as_string(), "2025-03-10");
  EXPECT_EQ(data.at("day_label").as_string(), "Today");
  // Maths runs from 09:00 to 11:00 and the clock says 10:00. It is listed here and not again in
  // the rest of the day.
  EXPECT_EQ(titles(data.at("ongoing")), (std::vector<std::string>{"Maths"}));
  EXPECT_TRUE(data.at("ongoing").at(0).at("is_ongoing").as_bool());
  // The essay has no start, so its due time of 17:00 places it between Chemistry at 14:00 and the
  // sleepover at 22:00.
  EXPECT_EQ(titles(data.at("rest_of_day")), (std::vector<std::string>{"Music", "Chemistry", "Essay", "Sleepover"}));
  // One running entry plus the four others. The late lab report belongs to 8 March and isn't
  // counted.
  EXPECT_EQ(data.at("event_count").as_int64(), 5);
  const auto& sleepover = data.at("rest_of_day").at(3);
  // The end isn't cut off at midnight, and the length covers both days: 22:00 to 01:30 is three
  // and a half hours, or 210 minutes.
  EXPECT_EQ(sleepover.at("end_time").as_string(), "2025-03-11T01:30:00.000");
  EXPECT_EQ(sleepover.at("child_id").as_string(), studentId);
  EXPECT_EQ(sleepover.at("duration_minutes").as_int64(), 210);
  // Monday's lessons end at 12:00, Tuesday's at 15:00.
  ASSERT_EQ(data.at("school_day").as_array().size(), 1u);
  const auto& school = data.at("school_day").at(0);
  EXPECT_EQ(school.at("starts_at").as_string(), "2025-03-10T09:00:00.000");
  // Only classes shape the school day. The Chemistry exam ends at 15:00, yet the day ends with
  // Music at 12:00.
  EXPECT_EQ(school.at("ends_at").as_string(), "2025-03-10T12:00:00.000");
  EXPECT_EQ(school.at("class_count").as_int64(), 2);
  // At 10:00 Maths has started but isn't over, so it still counts as remaining along with Music.
  EXPECT_EQ(school.at("classes_remaining").as_int64(), 2);
  EXPECT_EQ(school.at("status_label").as_string(), "Ends early");
  // The strip is the Monday-to-Sunday week around the chosen date, here 10 to 16 March.
  EXPECT_EQ(data.at("strip_range").at("start_date").as_string(), "2025-03-10");
  EXPECT_EQ(data.at("strip_range").at("end_date").as_string(), "2025-03-16");
  const auto& strip = data.at("week_strip").as_array();
  ASSERT_EQ(strip.size(), 7u);
  EXPECT_TRUE(strip[0].at("is_selected").as_bool());
  // Index 0 is Monday, so index 1 is Tuesday with French and Art, and index 2 is Wednesday, which
  // has nothing.
  EXPECT_TRUE(strip[1].at("has_events").as_bool());
  EXPECT_FALSE(strip[2].at("has_events").as_bool());
  EXPECT_EQ(strip[6].at("weekday_letter").as_string(), "S");

  // The overnight entry is on Tuesday too, still starting on Monday.
  auto tuesday = get("/parent/schedule?date=2025-03-11&child_id=" + studentId, parent).data();
  EXPECT_EQ(tuesday.at("day_label").as_string(), "Tomorrow");
  // The sleepover comes first because it is sorted by its real start on Monday evening. French and
  // Art both start at 09:00, and the test pins French ahead of Art.
  EXPECT_EQ(titles(tuesday.at("rest_of_day")), (std::vector<std::string>{"Sleepover", "French", "Art"}));
  EXPECT_EQ(tuesday.at("rest_of_day").at(0).at("start_time").as_string(), "2025-03-10T22:00:00.000");
  // Tuesday's lessons last until 15:00 and Wednesday has none, so no label is expected.
  EXPECT_TRUE(tuesday.at("school_day").at(0).at("status_label").is_null());

  // The date is required: leaving it out is answered with 400, the same as a date that can't be
  // read.
  EXPECT_EQ(get("/parent/schedule", parent).status, 400);
  EXPECT_EQ(get("/parent/schedule?date=soon", parent).status, 400);
}

TEST_F(BackendParentSchedule, TheTodayPageSaysWhatNeedsTheParentByOurRules) {
  auto dashboard = get("/parent/dashboard?timeline=today", parent);
  ASSERT_EQ(dashboard.status, 200) << boost::json::serialize(dashboard.body);
  const auto& needs = dashboard.data().at("needs_you").as_array();
  // The rows stand in the order the page must show: what is overdue, then today's items, then
  // tomorrow's exam. The essay due at 17:00 precedes the 14:00 exam, so the order within today
  // isn't by time.
  struct Want {
    const char* title;
    const char* urgency;
    const char* action;
    const char* trailing;
  } wants[] = {
      {"Lab report", "high", "Overdue", "2 days late"},
      {"Essay", "medium", "Due tonight", "5:00 PM"},
      {"Chemistry", "medium", "Exam today", "2:00 PM"},
      {"French", "info", "Exam tomorrow", "Tomorrow"},
  };
  // The exact size shows that lessons and the sleepover ask nothing of the parent. It also keeps
  // the loop from reading past the end of the expected rows.
  ASSERT_EQ(needs.size(), std::size(wants));
  for (std::size_t i = 0; i < needs.size(); ++i) {
    SCOPED_TRACE(wants[i].title);
    EXPECT_EQ(needs[i].at("title").as_string(), wants[i].title);
    EXPECT_EQ(needs[i].at("urgency").as_string(), wants[i].urgency);
    EXPECT_EQ(needs[i].at("action_label").as_string(), wants[i].action);
    // Lateness is counted in calendar days. From 8 March 17:00 to 10 March 10:00 is only 41 hours,
    // yet the label says two days.
    EXPECT_EQ(needs[i].at("trailing_label").as_string(), wants[i].trailing);
    EXPECT_EQ(needs[i].at("child_id").as_string(), studentId);
  }
  const auto& child = dashboard.data().at("children").at(0);
  EXPECT_EQ(child.at("status").at("label").as_string(), "Now: Maths");
  EXPECT_EQ(child.at("summary").at("overdue").as_int64(), 1);
  EXPECT_EQ(child.at("summary").at("due_tonight").as_int64(), 1);
  // Chemistry on Monday and French on Tuesday both fall in this week.
  EXPECT_EQ(child.at("summary").at("exams_this_week").as_int64(), 2);
  EXPECT_EQ(child.at("summary").at("extras_this_week").as_int64(), 1);
  // The same five entries the day view counts: Maths, Music, Chemistry, the essay and the
  // sleepover.
  EXPECT_EQ(child.at("today_items").as_array().size(), 5u);
  EXPECT_EQ(dashboard.data().at("timeline").as_array().size(), 5u);

  // The week adds French and Art to today's five. The lab report was due on Saturday 8 March,
  // before this week began, so it first appears in the month, which makes eight.
  EXPECT_EQ(get("/parent/dashboard?timeline=week", parent).data().at("timeline").as_array().size(), 7u);
  EXPECT_EQ(get("/parent/dashboard?timeline=month", parent).data().at("timeline").as_array().size(), 8u);
  EXPECT_EQ(get("/parent/dashboard?timeline=year", parent).status, 400);
}

TEST_F(BackendParentSchedule, FollowUpsAreGroupedByWhenTheyAreDueAndFiltered) {
  for (const char* title : {"Lab report", "Essay", "French"})
    ASSERT_EQ(saveMarks(parent, ids[title], true, "ask about it").status, 200);
  ASSERT_EQ(saveMarks(parent, ids["Art"], false, "a note alone").status, 200);  // noted, not followed up

  // Three entries are flagged and a fourth has a note only, so an active count of four would mean
  // that notes are counted as follow-ups.
  auto all = get("/parent/follow-ups", parent);
  ASSERT_EQ(all.status, 200) << boost::json::serialize(all.body);
  const auto& child = all.data().at("children").at(0);
  EXPECT_EQ(child.at("active_count").as_int64(), 3);
  std::vector<std::string> groups;
  // Each group is reduced to its key and its first task's id. That is enough here because the
  // three flagged entries fall into three different groups.
  for (const auto& g : child.at("groups").as_array())
    groups.push_back(std::string(g.at("key").as_string()) + ":" + std::string(g.at("tasks").at(0).at("id").as_string()));
  EXPECT_EQ(groups, (std::vector<std::string>{"overdue:" + ids["Lab report"], "tonight:" + ids["Essay"],
                                              "tomorrow:" + ids["French"]}));
  EXPECT_EQ(child.at("groups").at(1).at("tasks").at(0).at("parent_metadata").at("note").as_string(), "ask about it");
  // With one linked student, the total across students equals that student's own count.
  EXPECT_EQ(all.data().at("summary").at("active_across_students").as_int64(), 3);
  EXPECT_EQ(all.data().at("summary").at("due_tonight").as_int64(), 1);
  EXPECT_EQ(all.data().at("summary").at("due_tomorrow").as_int64(), 1);

  auto tonight = get("/parent/follow-ups?filter=tonight&child_id=" + studentId, parent).data();
  const auto& only = tonight.at("children").at(0).at("groups").as_array();
  // The filter drops the other groups altogether instead of leaving them in the list empty.
  ASSERT_EQ(only.size(), 1u);
  EXPECT_EQ(only[0].at("label").as_string(), "Due tonight");
  EXPECT_EQ(tonight.at("filters").at(0).at("count").as_int64(), 3);  // the counts ignore the filter
  EXPECT_EQ(get("/parent/follow-ups?filter=someday", parent).status, 400);

  // Done work leaves the list; the count says the same.
  ASSERT_EQ(get("/user-calendar/task-completed/" + ids["Essay"], student).status, 200);
  EXPECT_EQ(get("/parent/follow-ups", parent).data().at("children").at(0).at("active_count").as_int64(), 2);
  // The count has a route of its own, so it is checked apart from the list: completing the essay
  // brings both from three to two.
  EXPECT_EQ(get("/parent/follow-up/count", parent).data().at("count").as_int64(), 2);
}

TEST_F(BackendParentSchedule, MarksAreSavedTogetherAndANullFlagKeepsTheFlag) {
  const std::string essay = ids["Essay"];
  auto saved = saveMarks(parent, essay, true, "first");
  ASSERT_EQ(saved.status, 200) << boost::json::serialize(saved.body);
  EXPECT_TRUE(saved.data().at("parent_metadata").at("follow_up").as_bool());
  // Null means "leave the flag as it is", while the note in the same request is still replaced.
  // Were null read as false, changing a note would drop the follow-up.
  saved = saveMarks(parent, essay, nullptr, "second");
  EXPECT_TRUE(saved.data().at("parent_metadata").at("follow_up").as_bool());
  EXPECT_EQ(saved.data().at("parent_metadata").at("note").as_string(), "second");
  auto day = get("/parent/schedule?date=2025-03-10", parent).data();
  // Index 2 is the essay, after Music and Chemistry. A new entry earlier in the day would shift
  // it.
  const auto& marks = day.at("rest_of_day").at(2).at("parent_metadata");
  EXPECT_EQ(marks.at("note").as_string(), "second");
  EXPECT_TRUE(marks.at("follow_up").as_bool());
  EXPECT_EQ(marks.at("name").as_string(), "Mum");

  // Bodies are kept as raw text because one of them isn't JSON at all and couldn't be built as a
  // value.
  struct Bad {
    const char* note;
    std::string body;
  } bads[] = {
      {"no parent_metadata", R"({"note": "x"})"},
      {"flag of the wrong kind", R"({"parent_metadata": {"follow_up": "yes", "note": ""}})"},
      {"note too long", R"({"parent_metadata": {"follow_up": true, "note": ")" + std::string(2001, 'a') + "\"}}"},
      {"not JSON", "{"},
  };
  for (const Bad& b : bads) {
    SCOPED_TRACE(b.note);
    EXPECT_EQ(server.call("PATCH", "/parent/" + essay + "/parent-metadata", b.body, parent).status, 400);
  }
  // The last good save must survive all the refusals. The too-long note came with a valid flag, so
  // this also shows that its text wasn't stored in part.
  EXPECT_EQ(get("/parent/schedule?date=2025-03-10", parent).data().at("rest_of_day").at(2).at("parent_metadata").at("note"),
            "second");
}

// The app's own model classes read the real answers here, so a field the server renames or
// reshapes shows up as a parsing or value failure.
TEST_F(BackendParentSchedule, TheAppsReadersTakeEveryAnswer) {
  ASSERT_EQ(saveMarks(parent, ids["Essay"], true, "ask").status, 200);
  const ParentSchedule day = ParentSchedule::fromJson(get("/parent/schedule?date=2025-03-10", parent).body);
  EXPECT_EQ(day.data.restOfDay.size(), 4u);
  // Bounds-checked access throws on an empty list, which the test reports as a failure, whereas
  // square brackets would be undefined.
  EXPECT_EQ(day.data.schoolDay.at(0).statusLabel, "Ends early");
  // The timeline is left out on purpose: the page must answer without it.
  const ParentDashboard dashboard = ParentDashboard::fromJson(get("/parent/dashboard", parent).body);
  ASSERT_EQ(dashboard.data.needsYou.size(), 4u);
  EXPECT_EQ(dashboard.data.needsYou[1].title, "Essay");
  EXPECT_EQ(dashboard.data.children.at(0).summary.dueTonight, 1);
  const ParentFollowUps followUps = ParentFollowUps::fromJson(get("/parent/follow-ups", parent).body);
  ASSERT_EQ(followUps.data.children.size(), 1u);
  // Just one entry is flagged, so the first task of the first group can only be the essay.
  const auto& task = followUps.data.children[0].groups.at(0).tasks.at(0);
  EXPECT_EQ(task.title, "Essay");
  EXPECT_TRUE(task.followUp);
  EXPECT_EQ(task.note, "ask");
  const UserCalendar week = UserCalendar::fromJson(
      get("/user-calendar/calendar?start_date=2025-03-10&end_date=2025-03-16&child_id=" + studentId, parent).body);
  // Eight entries less the lab report of 8 March. The sleepover touches two days but is counted
  // once.
  EXPECT_EQ(week.events.size(), 7u);
}

TEST_F(BackendParentSchedule, AParentOfAnotherFamilyIsRefusedOnEveryRoute) {
  const std::string entry = ids["Essay"];
  // The rows cover both ways of naming the family's data: by student, with child_id, and by entry,
  // in the path or in the body.
  struct Case {
    const char* note;
    std::string method, path, body;
  } cases[] = {
      {"day", "GET", "/parent/schedule?date=2025-03-10&child_id=" + studentId, ""},
      {"today page", "GET", "/parent/dashboard?timeline=today&child_id=" + studentId, ""},
      {"follow-up list", "GET", "/parent/follow-ups?child_id=" + studentId, ""},
      {"calendar", "GET", "/user-calendar/calendar?start_date=2025-03-01&end_date=2025-03-31&child_id=" + studentId, ""},
      {"follow-up mark", "POST", "/parent/follow-up", R"({"calendar_id": ")" + entry + R"(", "follow_up": true})"},
      {"marks", "PATCH", "/parent/" + entry + "/parent-metadata", R"({"parent_metadata": {"follow_up": true, "note": "x"}})"},
      {"unknown entry", "PATCH", "/parent/no-such-entry/parent-metadata", R"({"parent_metadata": {"note": "x"}})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    const JsonReply refused = server.call(c.method, c.path, c.body, stranger);
    // An entry that doesn't exist is refused with the same 403 as one that belongs to another
    // family, so the status doesn't tell the two apart.
    EXPECT_EQ(refused.status, 403);
    EXPECT_TRUE(refused.body.at("data").is_null());
    // The same request without a token gives 401, which keeps "not signed in" distinct from "not
    // your child".
    EXPECT_EQ(server.call(c.method, c.path, c.body).status, 401);
  }
  // The stranger's own pages hold nothing of this family.
  EXPECT_EQ(get("/parent/schedule?date=2025-03-10", stranger).data().at("event_count").as_int64(), 0);
  // Without child_id these pages cover the caller's own linked children. Having none is an empty
  // list, not an error.
  EXPECT_TRUE(get("/parent/dashboard", stranger).data().at("children").as_array().empty());
  EXPECT_EQ(get("/parent/follow-up/count", stranger).data().at("count").as_int64(), 0);
  // A student is not a parent.
  EXPECT_EQ(get("/parent/schedule?date=2025-03-10", student).status, 403);
  // Owning the entry isn't enough: marks are for parents, so the student is refused even on their
  // own essay.
  EXPECT_EQ(saveMarks(student, entry, true, "x").status, 403);
}

TEST_F(BackendParentSchedule, TheParentsNoteNeverReachesTheStudent) {
  // The phrase appears in no entry's title, so finding it anywhere in an answer means the note is
  // there.
  const std::string secret = "worried about her maths";
  ASSERT_EQ(saveMarks(parent, ids["Essay"], true, value(secret)).status, 200);
  // This note goes without a flag, so both kinds are in place: one tied to a follow-up and one
  // standing alone.
  ASSERT_EQ(saveMarks(parent, ids["Maths"], false, value(secret)).status, 200);
  // The parent reads it back everywhere the parent looks.
  const std::string week = "start_date=2025-03-10&end_date=2025-03-16";
  for (const std::string& path : std::vector<std::string>{"/parent/schedule?date=2025-03-10", "/parent/dashboard?timeline=week",
                                  "/parent/follow-ups", "/user-calendar/calendar?" + week + "&child_id=" + studentId}) {
    SCOPED_TRACE(path);
    auto reply = get(path, parent);
    ASSERT_EQ(reply.status, 200);
    // This half proves that the note was stored. Without it, the searches of the student's answers
    // below would pass even if nothing had been saved.
    EXPECT_NE(boost::json::serialize(reply.body).find(secret), std::string::npos);
  }
  // The student's own reads never carry it.
  for (const std::string& path : std::vector<std::string>{"/user-calendar/calendar?" + week, "/user-calendar/dashboard",
                                  "/user-calendar/activities?limit=100", "/user-calendar/activities?order=past",
                                  "/user-calendar/calendar?" + week + "&child_id=" + studentId}) {
    SCOPED_TRACE(path);
    auto reply = get(path, student);
    ASSERT_EQ(reply.status, 200);
    const std::string text = boost::json::serialize(reply.body);
    EXPECT_EQ(text.find(secret), std::string::npos);
    // The key itself must be absent, so an answer with an empty note field fails as well.
    EXPECT_EQ(text.find("\"note\""), std::string::npos);
  }
  // The search word matches the essay, which carries the note, so the entry most likely to bring
  // it along is the one asked for.
  auto searched = server.call("POST", "/full-text-search", R"({"search_text": "essay"})", student);
  ASSERT_EQ(searched.status, 200);
  EXPECT_EQ(boost::json::serialize(searched.body).find(secret), std::string::npos);
}

// A second parent of the same student: the service links one parent at a time, so the link is
// written into the database the way an older account might still hold it.
TEST_F(BackendParentSchedule, ACoParentsNoteAndFlagAreTheirAuthorsAlone) {
  const std::string dad = server.signUp("dad@example.com", "secret12", "PARENT").first;
  const std::string dadId = std::string(server.call("GET", "/user/profile", "", dad).data().at("user").at("id").as_string());
  sqlite3* db = nullptr;
  // The flags leave out creation, so a wrong path fails here instead of making a new, empty
  // database.
  ASSERT_EQ(sqlite3_open_v2(server.dbPath().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  // The server has the same file in use. The connection waits up to five seconds for a lock
  // instead of failing at once as busy.
  sqlite3_busy_timeout(db, 5000);
  const std::string link = "INSERT INTO parent_links(parent_id, student_id, connected_at) VALUES ('" + dadId + "', '" +
                           studentId + "', 0)";
  char* error = nullptr;
  // This is an EXPECT so that a failed insert still reaches the two lines below, which free
  // SQLite's message and close the connection. Freeing a null message does nothing.
  EXPECT_EQ(sqlite3_exec(db, link.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);

  // The two texts share no phrase that would let one match inside the other, so each can be
  // searched for separately.
  const std::string mumsNote = "mum: ask about the essay", dadsNote = "dad: maths tutor on friday";
  ASSERT_EQ(saveMarks(parent, ids["Essay"], true, value(mumsNote)).status, 200);
  // Sent directly rather than through saveMarks, which would sign the marks as "Mum".
  auto dads = server.send("PATCH", "/parent/" + ids["Chemistry"] + "/parent-metadata",
                          value{{"parent_metadata", {{"follow_up", true}, {"note", dadsNote}, {"name", "Dad"}}}}, dad);
  ASSERT_EQ(dads.status, 200) << boost::json::serialize(dads.body);

  const std::string week = "start_date=2025-03-10&end_date=2025-03-16";
  // Each reader is paired with the note they must see and the one they must not, so the same loop
  // checks both directions.
  struct Reader {
    const char* note;
    std::string token, own, other;
  } readers[] = {{"mum", parent, mumsNote, dadsNote}, {"dad", dad, dadsNote, mumsNote}};
  for (const Reader& r : readers) {
    for (const std::string& path : std::vector<std::string>{"/parent/schedule?date=2025-03-10", "/parent/dashboard?timeline=week",
                                    "/parent/follow-ups", "/user-calendar/calendar?" + week + "&child_id=" + studentId}) {
      SCOPED_TRACE(std::string(r.note) + " " + path);
      auto reply = get(path, r.token);
      ASSERT_EQ(reply.status, 200) << boost::json::serialize(reply.body);
      const std::string text = boost::json::serialize(reply.body);
      // Seeing one's own note comes first: it shows that the page does carry notes, which gives
      // the absence of the other parent's note its meaning.
      EXPECT_NE(text.find(r.own), std::string::npos);
      EXPECT_EQ(text.find(r.other), std::string::npos);
    }
  }
  // Each flag counts for its own parent only: one open follow-up each.
  EXPECT_EQ(get("/parent/follow-up/count", parent).data().at("count").as_int64(), 1);
  EXPECT_EQ(get("/parent/follow-up/count", dad).data().at("count").as_int64(), 1);
  const ParentFollowUps mine = ParentFollowUps::fromJson(get("/parent/follow-ups", dad).body);
  ASSERT_EQ(mine.data.children.size(), 1u);
  // All groups are searched, so Mum's flag on the essay would show up next to Chemistry if it
  // leaked into Dad's list.
  std::vector<std::string> flagged;
  for (const auto& group : mine.data.children[0].groups)
    for (const auto& task : group.tasks)
      if (task.followUp) flagged.push_back(task.title);
  EXPECT_EQ(flagged, (std::vector<std::string>{"Chemistry"}));
}

}  // namespace
}  // namespace backend_parent_schedule_test
}  // namespace plannora::testing
