// The running backend: a parent adds entries to a linked student's planner with
// POST /user-schedule?child_id=<student>. The entry lands in the student's planner (never the
// parent's), names the parent who added it, and expands like the student's own; a parent who is
// not linked to the student is refused and nothing is written anywhere.
#include "backend_test_server.h"

#include <gtest/gtest.h>

namespace plannora::testing {
namespace backend_parent_writes_test {
namespace {

using boost::json::value;

// The tests write as one account and then read several planners, to see where an entry landed as
// well as whether it was accepted.
class BackendParentWrites : public ::testing::Test {
 protected:
  void SetUp() override {
    server.setClock("2025-03-10T10:00:00Z");  // a Monday
    std::tie(parent, std::ignore) = server.signUp("mum@example.com", "secret12", "PARENT");
    std::tie(student, std::ignore) = server.signUp("kid@example.com");
    std::tie(stranger, std::ignore) = server.signUp("stranger@example.com", "secret12", "PARENT");
    auto code = server.send("POST", "/v2/parent-connect/join-codes", value{{"force_new", false}}, parent);
    ASSERT_EQ(code.status, 200);
    ASSERT_EQ(server.send("POST", "/v2/parent-connect/accept", value{{"code", code.data().at("code")}}, student).status, 200);
    studentId = std::string(server.call("GET", "/user/profile", "", student).data().at("user").at("id").as_string());
  }

  // The reply is returned unchecked, so each test decides which status it expects.
  JsonReply createFor(const std::string& token, const value& body) const {
    return server.send("POST", "/user-schedule?child_id=" + studentId, body, token);
  }
  // Every occurrence in the caller's own planner from 10 March to 10 April.
  boost::json::array planner(const std::string& token) const {
    // The range runs to the last second of 10 April, so repeating entries show several weeks of
    // occurrences.
    auto reply = server.call("GET",
                             "/user-calendar/calendar?start_date=2025-03-10T00:00:00.000&end_date=2025-04-10T23:59:59.000",
                             "", token);
    EXPECT_EQ(reply.status, 200);
    return reply.data().as_array();
  }
  // Filtering goes by schedule_id, which the occurrences of a series share, not by the
  // occurrence's own id. Sixteen characters keep the date, hour and minute:
  // "2025-03-11T16:30:00.000" becomes "2025-03-11T16:30".
  static std::vector<std::string> startsOf(const boost::json::array& items, const std::string& scheduleId) {
    std::vector<std::string> out;
    for (auto& i : items)
      if (i.at("schedule_id").as_string() == scheduleId) out.emplace_back(i.at("start_time").as_string().subview().substr(0, 16));
    return out;
  }

  BackendProcess server{"--access-ttl 2592000"};
  std::string parent, student, stranger, studentId;
};

// Shared by several tests, which copy it before changing anything. The name and e-mail match the
// linked parent's account, so this body makes a true claim and the tests swap in false ones.
const value kTask = {{"entity_type", "TASK"},
                     {"meta_data", {{"title", "Practice set 9"}, {"type", "assignment"}}},
                     {"type", "ONCE"},
                     {"is_reoccuring", false},
                     {"due_date", "2025-03-12T23:00:00.000"},
                     {"task_has_time", true},
                     {"parent_metadata", {{"name", "Test"}, {"email", "mum@example.com"}}}};

TEST_F(BackendParentWrites, AnUnlinkedParentIsRefusedAndNothingIsWritten) {
  // The last row uses the linked parent's own token: being linked to one student gives no access
  // to another id.
  struct Case {
    const char* note;
    std::string token, path;
  } cases[] = {
      {"another family's parent", stranger, "/user-schedule?child_id=" + studentId},
      {"a student naming another student", student, "/user-schedule?child_id=no-such-student"},
      {"an unknown student", parent, "/user-schedule?child_id=no-such-student"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    const JsonReply reply = server.send("POST", c.path, kTask, c.token);
    EXPECT_EQ(reply.status, 403) << boost::json::serialize(reply.body);
    EXPECT_TRUE(reply.body.at("data").is_null());
  }
  EXPECT_TRUE(planner(student).empty());
  EXPECT_TRUE(planner(stranger).empty());
  // A refused request must not fall back to the caller's own planner, so the parent's is checked
  // along with the others.
  EXPECT_TRUE(planner(parent).empty());
}

TEST_F(BackendParentWrites, TheEntryLandsInTheStudentsPlannerNamingTheParentWhoAddedIt) {
  // The body claims another name: the account's own name and e-mail are what the student sees.
  value task = kTask;
  task.as_object()["parent_metadata"] = {{"name", "Head Teacher"}, {"email", "head@school.example"}};
  const JsonReply made = createFor(parent, task);
  ASSERT_EQ(made.status, 201) << boost::json::serialize(made.body);
  // The claimed "Head Teacher" is replaced by the account's details, both in the reply to the
  // create and in the student's later read.
  const value expected = {{"name", "Test"}, {"email", "mum@example.com"}};
  EXPECT_EQ(made.data().at("parent_metadata"), expected);

  const boost::json::array mine = planner(student);
  ASSERT_EQ(mine.size(), 1u);
  EXPECT_EQ(mine[0].at("meta_data").at("title").as_string(), "Practice set 9");
  EXPECT_EQ(mine[0].at("parent_metadata"), expected);
  EXPECT_TRUE(planner(parent).empty());

  // The student's own entries keep what they say (no parent stands behind them).
  value own = kTask;
  own.as_object().erase("parent_metadata");
  const JsonReply ownMade = server.send("POST", "/user-schedule", own, student);
  ASSERT_EQ(ownMade.status, 201);
  // Two shapes are accepted for "no parent": the field is absent or it is an empty object.
  EXPECT_FALSE(ownMade.data().as_object().contains("parent_metadata") &&
               !ownMade.data().at("parent_metadata").as_object().empty());
}

TEST_F(BackendParentWrites, NoBodyNamesTheParentWhoAddedAnEntry) {
  // Each way a student's own request could claim that a parent (another family's, by its real
  // address) added an entry; the entry then names whoever the server recorded, or nobody.
  const value forged = {{"name", "Stranger"}, {"email", "stranger@example.com"}};
  // The series id is taken, not the occurrence id, because the checks below match planner items by
  // schedule_id.
  auto idOf = [](const JsonReply& reply) { return std::string(reply.data().at("schedule_id").as_string()); };
  value own = kTask;
  own.as_object()["parent_metadata"] = forged;
  const JsonReply ownMade = server.send("POST", "/user-schedule", own, student);
  ASSERT_EQ(ownMade.status, 201);
  // This entry starts without any parent's name, so a name found on it after the changes below can
  // only have come from them.
  value plain = kTask;
  plain.as_object().erase("parent_metadata");
  const JsonReply plainMade = server.send("POST", "/user-schedule", plain, student);
  ASSERT_EQ(plainMade.status, 201);
  // All three entries exist before the loop begins, so every case searches the same planner.
  const JsonReply parentMade = createFor(parent, kTask);
  ASSERT_EQ(parentMade.status, 201);
  const value byMum = {{"name", "Test"}, {"email", "mum@example.com"}};

  // An empty method means that no change is sent and the result of the create itself is checked.
  // The expected value is null where no parent may be named.
  struct Case {
    const char* note;
    std::string method, path, scheduleId;
    value expected;  // null: names no parent
  } cases[] = {
      {"the student's own create", "", "", idOf(ownMade), nullptr},
      {"a series change of the student's own entry", "PATCH", "/user-schedule/" + idOf(plainMade), idOf(plainMade), nullptr},
      {"an occurrence change of a one-off entry", "PATCH",
       "/user-calendar/" + std::string(plainMade.data().at("id").as_string()), idOf(plainMade), nullptr},
      {"a series change of a parent's entry", "PATCH", "/user-schedule/" + idOf(parentMade), idOf(parentMade), byMum},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    if (!c.method.empty()) {
      // The false claim is expected to be ignored rather than refused: the change answers 200 and
      // the recorded name stays as it was.
      const JsonReply changed = server.send(c.method, c.path, value{{"parent_metadata", forged}}, student);
      EXPECT_EQ(changed.status, 200) << boost::json::serialize(changed.body);
    }
    // Counting the matches keeps the case from passing when the entry isn't found. A one-off entry
    // must appear exactly once.
    int seen = 0;
    for (auto& item : planner(student)) {
      if (item.at("schedule_id").as_string() != c.scheduleId) continue;
      ++seen;
      // The pointer is null when the field is absent, so absence and an empty object can be told
      // apart below.
      const auto* added = item.as_object().if_contains("parent_metadata");
      // The message dereferences the pointer only when the check fails, and it can fail only if
      // the field is present.
      if (c.expected.is_null())
        EXPECT_TRUE(!added || added->as_object().empty()) << boost::json::serialize(*added);
      else
        EXPECT_EQ(added ? *added : value(), c.expected);
    }
    EXPECT_EQ(seen, 1);
  }
  // The parent's own view of the student's day names no other parent.
  const value day = server.call("GET", "/parent/schedule?date=2025-03-12", "", parent).data();
  // All three entries are due on 12 March, the day asked for. The lookups throw if a field is
  // absent, so every item listed must carry parent_metadata with an e-mail key.
  for (auto& item : day.at("rest_of_day").as_array())
    EXPECT_NE(item.at("parent_metadata").at("email"), "stranger@example.com") << boost::json::serialize(item);
}

TEST_F(BackendParentWrites, EveryFormTheParentSendsExpandsInTheStudentsPlanner) {
  // The student's timetable rotates over two weeks starting with week A this Monday.
  ASSERT_EQ(server.send("PATCH", "/setting", value{{"rotation_schedule", "WEEK_ROTATION"}, {"no_of_weeks", 2}}, student).status,
            200);
  // The date inside the times is a Monday for every slot. The day comes from the list of days, so
  // a Tuesday slot doesn't start on 10 March.
  auto slot = [](const char* type, value days) {
    return value{{"type", type}, {"days", std::move(days)}, {"start_time", "2025-03-10T11:00:00.000"},
                 {"end_time", "2025-03-10T12:05:00.000"}};
  };
  // The starts are written to the minute, in the form startsOf returns.
  struct Case {
    const char* note;
    value body;
    std::vector<std::string> firstStarts;  // the first occurrences, in order
  };
  // For week B, the week of 10 March is A and that of 17 March is B, so Tuesday's class starts on
  // 18 March and returns two weeks later, on 1 April. The choir's days are sent as Thursday,
  // Tuesday but must come out by date: 11, 13, then 18 March. The Friday class repeats weekly even
  // though the student's setting is a week rotation.
  const Case cases[] = {
      {"an event with a location, once",
       {{"entity_type", "EXTRA"}, {"type", "ONCE"}, {"is_reoccuring", false}, {"academic", false},
        {"meta_data", {{"eventType", "nonAcademic"}, {"name", "Track practice"}, {"location", "Field B"}}},
        {"start_time", "2025-03-11T16:30:00.000"}, {"end_time", "2025-03-11T18:00:00.000"}},
       {"2025-03-11T16:30"}},
      {"a weekly event on chosen days",
       {{"entity_type", "EXTRA"}, {"type", "WEEKLY"}, {"is_reoccuring", true}, {"academic", true},
        {"meta_data", {{"name", "Choir"}}}, {"days", {"THU", "TUE"}},
        {"start_time", "2025-03-10T16:30:00.000"}, {"end_time", "2025-03-10T18:00:00.000"}},
       {"2025-03-11T16:30", "2025-03-13T16:30", "2025-03-18T16:30"}},
      {"a class once",
       {{"entity_type", "CLASS"}, {"type", "ONCE"}, {"is_reoccuring", false}, {"meta_data", {{"module", "Algebra II"}}},
        {"start_time", "2025-03-12T11:00:00.000"}, {"end_time", "2025-03-12T12:05:00.000"}},
       {"2025-03-12T11:00"}},
      {"a repeating class: WEEKLY_V2 with one slot per time",
       {{"entity_type", "CLASS"}, {"type", "WEEKLY_V2"}, {"is_reoccuring", true}, {"meta_data", {{"module", "Biology"}}},
        {"start_time", "2025-03-10T11:00:00.000"}, {"end_time", "2025-03-10T12:05:00.000"},
        {"rotational_data", {slot("", {"MON", "WED"})}}},
       {"2025-03-10T11:00", "2025-03-12T11:00", "2025-03-17T11:00"}},
      {"a week-rotation class: ROTATIONAL, WEEK_ROTATION by day of week (week B only)",
       {{"entity_type", "CLASS"}, {"type", "ROTATIONAL"}, {"is_reoccuring", true}, {"meta_data", {{"module", "Art"}}},
        {"start_time", "2025-03-10T11:00:00.000"}, {"end_time", "2025-03-10T12:05:00.000"},
        {"rotation_type", "WEEK_ROTATION"}, {"day_type", "DAY_OF_WEEK"}, {"rotational_data", {slot("WEEKB", {"TUE"})}}},
       {"2025-03-18T11:00", "2025-04-01T11:00"}},
      {"a day-rotation class by day of week",
       {{"entity_type", "CLASS"}, {"type", "ROTATIONAL"}, {"is_reoccuring", true}, {"meta_data", {{"module", "Drama"}}},
        {"start_time", "2025-03-10T11:00:00.000"}, {"end_time", "2025-03-10T12:05:00.000"},
        {"rotation_type", "DAY_ROTATION"}, {"day_type", "DAY_OF_WEEK"}, {"rotational_data", {slot("DAY_OF_WEEK", {"FRI"})}}},
       {"2025-03-14T11:00", "2025-03-21T11:00"}},
      {"a weekly class with days",
       {{"entity_type", "CLASS"}, {"type", "WEEKLY"}, {"is_reoccuring", true}, {"meta_data", {{"module", "French"}}},
        {"days", {"THU"}}, {"start_time", "2025-03-13T09:00:00.000"}, {"end_time", "2025-03-13T10:00:00.000"}},
       {"2025-03-13T09:00", "2025-03-20T09:00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    const JsonReply made = createFor(parent, c.body);
    // A refused form ends the whole test, because the reply read on the next line would hold no
    // schedule_id.
    ASSERT_EQ(made.status, 201) << boost::json::serialize(made.body);
    const std::string id(made.data().at("schedule_id").as_string());
    // The planner gathers the entries of all earlier cases, so the starts are picked out by the id
    // just created.
    std::vector<std::string> starts = startsOf(planner(student), id);
    // Repeating forms run on past the listed dates, so the result is cut to the expected length. A
    // list that is too short isn't padded and still fails.
    if (starts.size() > c.firstStarts.size()) starts.resize(c.firstStarts.size());
    EXPECT_EQ(starts, c.firstStarts);
  }
  // The event keeps its location for the student's details.
  bool located = false;
  // Track practice is the one entry sent with a location, so the flag is set from that entry
  // alone. It stays false if no item has the field.
  for (auto& item : planner(student))
    if (item.at("meta_data").as_object().contains("location"))
      located = item.at("meta_data").at("location").as_string() == "Field B";
  EXPECT_TRUE(located);
  // After seven accepted creates the parent's own planner is still empty, so none of the forms
  // also writes a copy there.
  EXPECT_TRUE(planner(parent).empty());
}

}  // namespace
}  // namespace backend_parent_writes_test
}  // namespace plannora::testing
