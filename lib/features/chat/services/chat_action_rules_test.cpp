// The request bodies an accepted proposal turns into, key by key, and the rules that fill in
// what the assistant left out.
#include "lib/features/chat/services/chat_action_rules.h"

#include <gtest/gtest.h>

#include "lib/model/core/fixed_now_testing.h"
#include "platform/core/json.h"

namespace plannora {
namespace chat_action_rules_test {
namespace {

// boost::json::parse throws on malformed text, so a broken literal fails its test instead of
// turning into an empty payload. The text must hold an object at the top level.
boost::json::object parse(const char* json) { return boost::json::parse(json).as_object(); }

// Tuesday 10 March 2026, 09:00 in London.
struct RulesFixture {
  // Stands before `today` because members are initialised in order: the zone has to be pinned
  // before DateTime::local reads it.
  FixedNow now{"Europe/London", 2026, 3, 10, 9, 0};
  // The 09:00 matters. A class without a year is still expected to recur from
  // 2026-03-10T00:00:00.000, which shows that the builder drops the time of day.
  DateTime today = DateTime::local(2026, 3, 10, 9, 0);
};

// Compares the encoded text, so the order of the keys and the absence of a key are checked along
// with the values.
TEST(ChatActionRules, StudyTaskBodies) {
  RulesFixture f;
  struct Case {
    const char* note;
    const char* payload;
    const char* body;
  };
  // The first payload has no "has_time" and gets task_has_time true; only the explicit false in
  // the second turns it off. The second also shows that an empty subject_id is left out rather
  // than sent as "".
  const Case cases[] = {
      {"everything", R"({"title":"Maths homework","description":"p. 4","subject_id":"s1",
                         "start_time":"2026-03-13T17:00:00.000","end_time":"2026-03-13T18:00:00.000"})",
       R"({"entity_type":"TASK","subject_id":"s1","meta_data":{"title":"Maths homework","description":"p. 4","type":"revision"},)"
       R"("type":"ONCE","is_reoccuring":false,"due_date":"2026-03-13T17:00:00.000","start_time":"2026-03-13T17:00:00.000",)"
       R"("end_time":"2026-03-13T18:00:00.000","task_has_time":true})"},
      {"no start: neither due date nor start", R"({"title":"Read","has_time":false,"subject_id":""})",
       R"({"entity_type":"TASK","meta_data":{"title":"Read","type":"revision"},"type":"ONCE","is_reoccuring":false,"task_has_time":false})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(json::encode(studyTaskParams(parse(c.payload)).toJson()), c.body);
  }
  // A number as title is neither converted to text nor treated as missing.
  EXPECT_THROW(studyTaskParams(parse(R"({"title":3})")), JsonTypeError) << "a text of another kind is an error";
}

// Runs one class through each kind of body: weekly, day rotation, week rotation and one-off. The
// subject id "s1" is passed in ready-made, as classBody does no lookup by name.
TEST(ChatActionRules, ClassBodies) {
  RulesFixture f;
  // Two terms are listed, and the bodies expect "t1", the first. The start and end dates are
  // expected back as the same text, zone letter included, so they are not reformatted like the
  // times the builder works out itself.
  const boost::json::object year = parse(R"({"id":"y1","academicTerm":[{"id":"t1"},{"id":"t2"}],
      "start_date":"2025-09-01T00:00:00.000Z","end_date":"2026-07-20T00:00:00.000Z","rotation_schedule":"fixed"})");
  // Shared by all the cases below, which is why each payload names the same teacher and no other
  // meta value. A case with a room, say, would need its own text.
  const std::string meta =
      R"({"mode":"","module":"","online_url":"","teacher":"Ms Reed","teacher_email":"","room":"","building":""})";
  struct Case {
    const char* note;
    const char* payload;
    std::optional<boost::json::object> year;
    std::string body;
  };
  // The copies differ from `year` only in the schedule, so a difference between the bodies comes
  // from the rotation alone.
  boost::json::object dayRotation = year;
  dayRotation["rotation_schedule"] = "day_rotation";
  boost::json::object weekRotation = year;
  // One schedule is written in lower case and this one in upper case; both are recognised, and
  // both are sent in upper case as rotation_type.
  weekRotation["rotation_schedule"] = "WEEK_ROTATION";
  // Recurring classes take today's date for their times, whatever their weekday: the Friday class
  // at "8:05" starts at 2026-03-10T08:05, a Tuesday. "9" has no minutes and gives 09:00, and a
  // missing time gives 00:00. A day rotation empties the outer "days" and moves them into the
  // slots, while a week rotation keeps them in both places and turns the letter "B" into "WEEKB".
  // The one-off from 14:00 to 13:00 ends at 15:00.
  const Case cases[] = {
      {"weekly in the current year", R"({"title":"Biology","days":["tue"],"start_time":"9:00","end_time":"10:30","teacher":"Ms Reed"})",
       year,
       R"({"entity_type":"CLASS","type":"WEEKLY","meta_data":)" + meta +
           R"(,"is_reoccuring":true,"start_time":"2026-03-10T09:00:00.000","end_time":"2026-03-10T10:30:00.000",)"
           R"("subject_id":"s1","days":["TUE"],"reoccurance_start":"2025-09-01T00:00:00.000Z",)"
           R"("reoccurance_end":"2026-07-20T00:00:00.000Z","academic_year_id":"y1","term_id":"t1"})"},
      {"times adjusted to full date-times count by their clock", R"({"title":"Biology","days":["tue"],
         "start_time":"2026-03-12T10:15:00.000","end_time":"2026-03-12T11:00:00.000","teacher":"Ms Reed"})",
       year,
       R"({"entity_type":"CLASS","type":"WEEKLY","meta_data":)" + meta +
           R"(,"is_reoccuring":true,"start_time":"2026-03-10T10:15:00.000","end_time":"2026-03-10T11:00:00.000",)"
           R"("subject_id":"s1","days":["TUE"],"reoccurance_start":"2025-09-01T00:00:00.000Z",)"
           R"("reoccurance_end":"2026-07-20T00:00:00.000Z","academic_year_id":"y1","term_id":"t1"})"},
      {"no year: from today for one year, without year and term", R"({"title":"Biology","days":["mon"],"teacher":"Ms Reed"})",
       std::nullopt,
       R"({"entity_type":"CLASS","type":"WEEKLY","meta_data":)" + meta +
           R"(,"is_reoccuring":true,"start_time":"2026-03-10T00:00:00.000","end_time":"2026-03-10T00:00:00.000",)"
           R"("subject_id":"s1","days":["MON"],"reoccurance_start":"2026-03-10T00:00:00.000",)"
           R"("reoccurance_end":"2027-03-10T00:00:00.000"})"},
      {"day rotation: one rotational entry per day", R"({"title":"Biology","days":["mon","wed"],"start_time":"14:00","end_time":"15:00","teacher":"Ms Reed"})",
       dayRotation,
       R"({"entity_type":"CLASS","type":"ROTATIONAL","meta_data":)" + meta +
           R"(,"is_reoccuring":true,"start_time":"2026-03-10T14:00:00.000","end_time":"2026-03-10T15:00:00.000",)"
           R"("subject_id":"s1","days":[],"reoccurance_start":"2025-09-01T00:00:00.000Z",)"
           R"("reoccurance_end":"2026-07-20T00:00:00.000Z","academic_year_id":"y1","term_id":"t1",)"
           R"("rotation_type":"DAY_ROTATION","day_type":"DAY_OF_WEEK","rotational_data":[)"
           R"({"type":"","days":["MON"],"start_time":"2026-03-10T14:00:00.000","end_time":"2026-03-10T15:00:00.000"},)"
           R"({"type":"","days":["WED"],"start_time":"2026-03-10T14:00:00.000","end_time":"2026-03-10T15:00:00.000"}]})"},
      {"week rotation with its letter, written as the planner writes weeks", R"({"title":"Biology","days":["fri"],"start_time":"8:05","end_time":"9","week_letter":"B","teacher":"Ms Reed"})",
       weekRotation,
       R"({"entity_type":"CLASS","type":"WEEKLY_V2","meta_data":)" + meta +
           R"(,"is_reoccuring":true,"start_time":"2026-03-10T08:05:00.000","end_time":"2026-03-10T09:00:00.000",)"
           R"("subject_id":"s1","days":["FRI"],"reoccurance_start":"2025-09-01T00:00:00.000Z",)"
           R"("reoccurance_end":"2026-07-20T00:00:00.000Z","academic_year_id":"y1","term_id":"t1",)"
           R"("rotation_type":"WEEK_ROTATION","rotational_data":[)"
           R"({"type":"WEEKB","days":["FRI"],"start_time":"2026-03-10T08:05:00.000","end_time":"2026-03-10T09:00:00.000"}]})"},
      {"one-off ending before it starts lasts an hour", R"({"title":"Biology","date":"2026-03-20","start_time":"14:00","end_time":"13:00","teacher":"Ms Reed"})",
       std::nullopt,
       R"({"entity_type":"CLASS","type":"ONCE","meta_data":)" + meta +
           R"(,"is_reoccuring":false,"start_time":"2026-03-20T14:00:00.000","end_time":"2026-03-20T15:00:00.000","subject_id":"s1"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    const boost::json::object payload = parse(c.payload);
    // The one-off date is read from the same payload and handed over separately. Only the last
    // case has a "date", so the others pass none and become recurring classes.
    EXPECT_EQ(json::encode(classBody(payload, "s1", c.year, oneOffDate(payload), f.today)), c.body);
  }
}

TEST(ChatActionRules, AYearFrom29FebruaryEndsOn28February) {
  // Needs a clock of its own, since the fixture's 10 March never meets the leap day.
  FixedNow now{"Europe/London", 2028, 2, 29, 9, 0};
  // 2029 has no 29 February, so the day is pulled back to the 28th and does not roll over to 1
  // March.
  EXPECT_EQ(sameDayNextYear(DateTime::local(2028, 2, 29)), DateTime::local(2029, 2, 28));
  // The other direction: a 28 February stays the 28th even when the following year is a leap year.
  EXPECT_EQ(sameDayNextYear(DateTime::local(2027, 2, 28)), DateTime::local(2028, 2, 28));
  // Neither a year nor a one-off date is given, so the class recurs from today and its end comes
  // from the same-day rule.
  const boost::json::object body =
      classBody(parse(R"({"title":"Art","days":["tue"]})"), "s1", std::nullopt, std::nullopt, DateTime::now());
  EXPECT_EQ(body.at("reoccurance_end"), "2029-02-28T00:00:00.000");
  const XtraParams xtra = xtraParams(parse(R"({"name":"Swim","days":["tue"],"start_time":"18:00"})"), DateTime::now());
  // An activity's recurrence runs to the last second of its final day, while the class above stops
  // at that day's midnight. The two builders differ here, so a shared helper must not level them.
  EXPECT_EQ(xtra.reoccuranceEnd, "2029-02-28T23:59:59.000");
}

// Checks the three builders whose results are the editors' parameter types, after toJson().
// Optional keys without a value are expected to be absent, unlike in a class body.
TEST(ChatActionRules, ExamHolidayAndActivityBodies) {
  RulesFixture f;
  // The subject id is trimmed, and a duration that arrives as 90.0 is written as the whole number
  // 90. "resit" and "pinned" are sent as false although the payload mentions neither.
  EXPECT_EQ(json::encode(examParams(parse(R"({"subject_id":" s1 ","start_time":"2026-05-12T09:00:00.000",
      "end_time":"2026-05-12T10:30:00.000","exam_type":"Paper 1","room":"Hall","duration_minutes":90.0})")).toJson()),
            R"({"entity_type":"EXAM","type":"ONCE","meta_data":{"resit":false,"type":"Paper 1","room":"Hall","duration":90},)"
            R"("start_time":"2026-05-12T09:00:00.000","end_time":"2026-05-12T10:30:00.000","subject_id":"s1","pinned":false})");
  // The times "a" and "b" come out unchanged: an exam's start and end only have to be present, and
  // are not parsed.
  EXPECT_EQ(json::encode(examParams(parse(R"({"subject_id":"s1","start_time":"a","end_time":"b","is_resit":true,
      "mode":"online","module":"M1","seat":"12","online_url":"https://x"})")).toJson()),
            R"({"entity_type":"EXAM","type":"ONCE","meta_data":{"resit":true,"mode":"online","module":"M1","seat":"12",)"
            R"("online_url":"https://x"},"start_time":"a","end_time":"b","subject_id":"s1","pinned":false})")
      << "without a duration the exam writer leaves the key out, as it does for the editor";

  // The name is taken from "title" here and from "name" in the next holiday; either key will do.
  EXPECT_EQ(json::encode(holidayParams(parse(R"({"title":"Easter","start_date":"2026-04-03"})")).toJson()),
            R"({"type":"ONCE","entity_type":"HOLIDAY","meta_data":{"name":"Easter"},)"
            R"("start_time":"2026-04-03T00:00:00.000","end_time":"2026-04-03T23:59:59.000"})")
      << "without an end it ends on its start day";
  // The end date is inclusive: 29 May becomes 23:59:59 on that day, so the last day counts in
  // full.
  EXPECT_EQ(json::encode(holidayParams(parse(R"({"name":"Half term","start_date":"2026-05-25","end_date":"2026-05-29",
      "details":"Away"})")).toJson()),
            R"({"type":"ONCE","entity_type":"HOLIDAY","meta_data":{"name":"Half term","details":"Away"},)"
            R"("start_time":"2026-05-25T00:00:00.000","end_time":"2026-05-29T23:59:59.000"})");

  // The "Z" survives, so the time is not moved to the local zone. Without an end no end_time is
  // sent.
  EXPECT_EQ(json::encode(xtraParams(parse(R"({"name":"Band","start_time":"2026-03-12T16:00:00Z"})"), f.today).toJson()),
            R"({"entity_type":"EXTRA","type":"ONCE","meta_data":{"eventType":"nonAcademic","name":"Band"},)"
            R"("is_reoccuring":false,"academic":false,"start_time":"2026-03-12T16:00:00Z"})")
      << "a full timestamp is sent unchanged";
  // With a "date" the clock times are placed on that day: "16:00" becomes 2026-03-14T16:00. The
  // academic flag sets both "academic" and the eventType in the meta data.
  EXPECT_EQ(json::encode(xtraParams(parse(R"({"title":"Chess","date":"2026-03-14","start_time":"16:00","end_time":"17:30",
      "academic":true,"details":"Club"})"), f.today).toJson()),
            R"({"entity_type":"EXTRA","type":"ONCE","meta_data":{"eventType":"academic","name":"Chess","details":"Club"},)"
            R"("is_reoccuring":false,"academic":true,"start_time":"2026-03-14T16:00:00.000","end_time":"2026-03-14T17:30:00.000"})");
  // Days without a date make the activity weekly. Its start is today's date at 18:00, the days go
  // out in upper case, and the recurrence covers one year from today.
  EXPECT_EQ(json::encode(xtraParams(parse(R"({"name":"Swim","days":["tue","thu"],"start_time":"18:00"})"), f.today).toJson()),
            R"({"entity_type":"EXTRA","type":"WEEKLY","meta_data":{"eventType":"nonAcademic","name":"Swim"},)"
            R"("is_reoccuring":true,"academic":false,"start_time":"2026-03-10T18:00:00.000","days":["TUE","THU"],)"
            R"("reoccurance_start":"2026-03-10T00:00:00.000","reoccurance_end":"2027-03-10T23:59:59.000"})");
}

// The messages are compared in full, so rewording a refusal in a builder breaks this test.
TEST(ChatActionRules, PayloadsMissingARequiredValueAreRefused) {
  RulesFixture f;
  struct Case {
    const char* note;
    // The builders return different types and take different arguments, so each call is wrapped in
    // a function without a result.
    std::function<void()> build;
    const char* message;
  };
  // A text of blanks counts as missing, as the exam's subject and the activity's start show. A
  // holiday start that cannot be read as a date gives the same message as an absent one.
  const Case cases[] = {
      {"exam without subject", [] { examParams(parse(R"({"subject_id":"  ","start_time":"a","end_time":"b"})")); },
       "create_exam: missing subject_id"},
      {"exam without end", [] { examParams(parse(R"({"subject_id":"s","start_time":"a"})")); },
       "create_exam: missing start/end time"},
      {"holiday without name", [] { holidayParams(parse(R"({"start_date":"2026-04-03"})")); }, "create_holiday: missing name"},
      {"holiday with an unreadable start", [] { holidayParams(parse(R"({"name":"x","start_date":"soon"})")); },
       "create_holiday: missing start_date"},
      {"activity without name", [&] { xtraParams(parse(R"({"start_time":"16:00"})"), f.today); }, "create_xtra: missing name"},
      {"activity without start", [&] { xtraParams(parse(R"({"name":"Band","start_time":"  "})"), f.today); },
       "create_xtra: missing start_time"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    try {
      c.build();
      // Reached only when the builder did not throw. It records the failure without leaving the
      // loop, so the remaining cases still run.
      ADD_FAILURE() << "not refused";
    } catch (const std::runtime_error& e) {
      // STREQ compares the characters; comparing the two pointers would fail even for equal texts.
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(ChatActionRules, SubjectLookupAndColour) {
  // The bare 1 is not an object and has to be skipped without an error. The first "Maths" lacks an
  // id on purpose.
  const auto list = boost::json::parse(R"([1,{"id":"s1","name":" Biology "},{"name":"Maths"},{"id":"s3","name":"Maths"}])");
  EXPECT_EQ(subjectIdNamed(list, "biology  "), "s1") << "trimmed, any case";
  // The search stops at the first name that matches, so "s3" further on is not returned.
  EXPECT_EQ(subjectIdNamed(list, "maths"), "") << "the first match counts, even without an id";
  EXPECT_EQ(subjectIdNamed(list, "Art"), "");
  // In the map form the key itself is the id. The entry "k2" holds a text instead of an object and
  // must do no harm.
  const auto map = boost::json::parse(R"({"k1":{"name":"Art"},"k2":"x"})");
  EXPECT_EQ(subjectIdNamed(map, "ART"), "k1");
  // Data that is neither a list nor a map gives "", the same answer as no match.
  EXPECT_EQ(subjectIdNamed(boost::json::parse("3"), "Art"), "");

  const std::string colour = automaticSubjectColor("Biology");
  EXPECT_EQ(automaticSubjectColor("Biology"), colour) << "the same name keeps its colour";
  // Must list the same colours as the palette behind automaticSubjectColor; a colour added there
  // fails here once one of the names below lands on it.
  const std::vector<std::string> palette{"#9C27B0", "#F44336", "#FF9800", "#4CAF50",
                                         "#2196F3", "#FF5722", "#3F51B5", "#009688"};
  std::set<std::string> seen;
  for (const char* name : {"Biology", "Maths", "Art", "History", "Drama", "Music", "French", "Latin", "PE", "Chemistry"}) {
    const std::string c = automaticSubjectColor(name);
    EXPECT_NE(std::ranges::find(palette, c), palette.end());
    seen.insert(c);
  }
  // Ten names share eight colours, so some must collide. The check asks for three different
  // colours at least, which a function giving nearly everything one colour would miss.
  EXPECT_GT(seen.size(), 2u) << "names spread over the palette";
}

TEST(ChatActionRules, TheCurrentAcademicYear) {
  RulesFixture f;
  struct Case {
    const char* note;
    const char* years;
    std::optional<std::string> id;
  };
  // For the fixed 10 March 2026, "now" wins because it runs from September 2025 to July 2026. In
  // the next case no year contains that day, and "b" wins with the latest start although it lies
  // in the future. A start of "never" cannot be read and counts as none, which leaves the first
  // object.
  const Case cases[] = {
      {"none", "[]", std::nullopt},
      {"no objects", "[1, \"x\"]", std::nullopt},
      {"the one containing now",
       R"([{"id":"old","start_date":"2024-09-01","end_date":"2025-07-01"},{"id":"now","start_date":"2025-09-01","end_date":"2026-07-01"}])",
       "now"},
      {"else the latest start",
       R"([{"id":"a","start_date":"2023-09-01","end_date":"2024-07-01"},{"id":"b","start_date":"2026-09-01"},{"id":"c"}])", "b"},
      {"else the first", R"([{"id":"a"},{"id":"b","start_date":"never"}])", "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // DateTime::now() gives the fixture's fixed time, so the answer does not change with the day
    // the test is run.
    const auto year = pickCurrentAcademicYear(boost::json::parse(c.years).as_array(), DateTime::now());
    // ASSERT rather than EXPECT, because the next line dereferences c.id whenever a year was
    // found, which is valid only if both are set or both are empty.
    ASSERT_EQ(year.has_value(), c.id.has_value());
    if (year) EXPECT_EQ(year->at("id"), boost::json::value(*c.id));
  }
}

}  // namespace
}  // namespace chat_action_rules_test
}  // namespace plannora
