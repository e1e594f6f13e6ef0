// HomeScreenResponseModel::fromText (the answer read in one pass, no document tree) against the
// tree reader, fromJson(json::decode(text)): every field of every record alike (also the fields
// the records' equality leaves out), and for an answer that does not read, the same kind of
// error with the same text.
#include <optional>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include "backend/backend_server.h"
#include "backend/store/demo_seed.h"
#include "lib/features/home/services/home_page_api_params.h"
#include "lib/model/core/fixed_now_testing.h"
#include "lib/model/records/json_mutator_testing.h"
#include "platform/core/json.h"
#include "platform/device/temp_data_dir.h"

namespace plannora {
namespace home_answer_text_test {
namespace {

// Compares two entries with their equality operator, then the fields it skips, and follows the
// parent definitions down by calling itself. The entry's id is added to the messages, so that a
// difference in a long day can be found.
void expectSameItem(const ScheduleItem& a, const ScheduleItem& b) {
  EXPECT_TRUE(a == b) << "entry " << a.id;
  // The fields the entry's equality leaves out.
  EXPECT_EQ(a.overDue, b.overDue) << a.id;
  EXPECT_EQ(a.pinned, b.pinned) << a.id;
  EXPECT_TRUE(a.occurrenceModel == b.occurrenceModel) << a.id;
  EXPECT_TRUE(a.days == b.days) << a.id;
  EXPECT_EQ(a.reoccuranceStart, b.reoccuranceStart) << a.id;
  EXPECT_EQ(a.reoccuranceEnd, b.reoccuranceEnd) << a.id;
  EXPECT_TRUE(a.dayType == b.dayType) << a.id;
  EXPECT_TRUE(a.rotationType == b.rotationType) << a.id;
  EXPECT_TRUE(a.rotationalDates == b.rotationalDates) << a.id;
  EXPECT_TRUE(a.subtasks == b.subtasks) << a.id;
  EXPECT_EQ(a.createdAt, b.createdAt) << a.id;
  EXPECT_EQ(a.updatedAt, b.updatedAt) << a.id;
  EXPECT_EQ(a.taskHasTime, b.taskHasTime) << a.id;
  // Either both have a parent or neither has. ASSERT leaves the function on a mismatch, so the
  // line below never dereferences a null pointer on one side.
  ASSERT_EQ(a.userSchedule == nullptr, b.userSchedule == nullptr) << a.id;
  if (a.userSchedule) expectSameItem(*a.userSchedule, *b.userSchedule);
}

// Compares the envelope and the day's counts before the entries, and names the fields one by one,
// so a failure shows which of them differs.
void expectSameAnswer(const HomeScreenResponseModel& a, const HomeScreenResponseModel& b) {
  EXPECT_EQ(a.success, b.success);
  EXPECT_EQ(a.path, b.path);
  EXPECT_EQ(a.statusCode, b.statusCode);
  EXPECT_TRUE(a.data.ical == b.data.ical);
  EXPECT_EQ(a.data.classCount, b.data.classCount);
  EXPECT_EQ(a.data.examCount, b.data.examCount);
  EXPECT_EQ(a.data.taskCount, b.data.taskCount);
  EXPECT_EQ(a.data.icalCount, b.data.icalCount);
  EXPECT_EQ(a.data.isHoliday, b.data.isHoliday);
  // The loop indexes both lists by the first one's size, so unequal sizes must end the comparison
  // here.
  ASSERT_EQ(a.data.schedule.size(), b.data.schedule.size());
  for (std::size_t i = 0; i < a.data.schedule.size(); ++i) expectSameItem(a.data.schedule[i], b.data.schedule[i]);
}

// What a read gave: the answer, or the kind and text of what it threw.
struct Read {
  // Exactly one of the two is filled: a successful read leaves error empty, a failed one leaves
  // answer unset.
  std::optional<HomeScreenResponseModel> answer;
  std::string error;
};

// Runs a reader and turns what it throws into text. The kind of error becomes a prefix, so two
// errors with the same message but of different kinds still compare as different. JsonTypeError
// has to be caught first, as the broader handlers after it would otherwise hide its kind if it
// derives from them.
template <class F>
Read readWith(F&& read) {
  try {
    return {read(), ""};
  } catch (const JsonTypeError& e) {
    return {std::nullopt, std::string("JsonTypeError: ") + e.what()};
  } catch (const std::invalid_argument& e) {
    return {std::nullopt, std::string("malformed: ") + e.what()};
  } catch (const std::exception& e) {
    // The type name differs between compilers, but both readers run in the same build, so
    // comparing it works.
    return {std::nullopt, std::string(typeid(e).name()) + ": " + e.what()};
  }
}

// Reads text both ways and requires the same outcome; returns it.
Read expectSameRead(const std::string& text) {
  // Decoding happens inside the lambda, so a syntax error is caught and compared like an error
  // from the record reader.
  const Read tree = readWith([&] { return HomeScreenResponseModel::fromJson(json::decode(text)); });
  const Read stream = readWith([&] { return HomeScreenResponseModel::fromText(text); });
  // This also catches the case where only one reader succeeds, since its empty error then differs
  // from the other's text. The answers are compared only when both exist.
  EXPECT_EQ(stream.error, tree.error) << text.substr(0, 300);
  if (tree.answer && stream.answer) expectSameAnswer(*stream.answer, *tree.answer);
  // The tree reader's outcome is returned as the reference; callers use it to check that a case
  // reads, or fails, as it is meant to.
  return tree;
}

// An answer around a day whose "schedules" are the given entries.
std::string answerOf(const std::string& entries, const std::string& dayRest = R"("classCount":1,"isHoliday":false)") {
  // The entries are pasted in as they are and may be empty, which gives an empty list. dayRest
  // must hold at least one key, because a comma is always written before it.
  return R"({"success":true,"statusCode":200,"path":"/user-calendar/dashboard","message":"Success","data":{"schedules":[)" +
         entries + "]," + dayRest + "}}";
}

// An entry with every key the reader knows, nested lists and a recurring parent definition.
const std::string kFullEntry = R"({"id":"1","schedule_id":"s","start_time":"2025-03-10T09:00:00","end_time":"2025-03-10T08:00:00",
  "percentage":"45","entity_type":"TASK","type":"WEEKLY_V2","day_type":"DAY_OF_WEEK","rotation_type":"FIXED",
  "days":["MON","A"],"userSubTasks":[{"id":"st","start_time":"2025-03-10T09:00:00","end_time":"2025-03-10T10:00:00",
  "notification_time":"2025-03-10T08:00:00","type":"OWNED","title":"Outline","completed":true}],
  "userSchedule":{"id":"p","is_reoccuring":true,"start_time":"2025-01-06T09:00:00","end_time":"2025-01-06T10:00:00",
  "due_date":"2025-04-01","meta_data":{"title":"Parent"},"subject":{"name":"Physics"}},
  "rotational_data":[{"type":"WEEKA","days":["MON"],"start_time":"2025-03-10T09:00:00","end_time":null}],
  "completed":false,"due_date":"2025-03-11","task_has_time":true,"notification_time":"2025-03-10T08:45:00",
  "user_id":"u","subject_id":"sub","academic":true,"pinned":true,
  "meta_data":{"name":"n","photo":"p.png","eventType":"academic","room":12,"module":4.5,"teacher":"T","online_url":"u",
  "teacher_email":"t@example.com","seat":["A",3],"type":"essay","resit":true,"mode":"online","score_type":"percent",
  "duration":30,"title":"Essay","details":"d","building":{"wing":"B"},"description":"desc","score":"90",
  "platform_name":"Zoom","note":"bring notes","location":"Hall"},
  "subject":{"name":"Maths","color":"#112233","photo":""},"dueTasks":2,"createdAt":"2025-03-01T00:00:00Z",
  "updatedAt":"2025-03-02T00:00:00Z","academic_year_id":"y","term_id":"t","month_day":" 12 ","lettered_day":"A",
  "lettered_week":"WEEKA","is_reoccuring":true,"rrule":"FREQ=WEEKLY",
  "parent_metadata":{"name":"Pat","email":"pat@example.com","follow_up":true,"note":"x"}})";

// A day of n entries of every kind, as the backend's store writes them.
std::string dayOfEntries(int n) {
  // The kinds take turns by i % 4, so tasks are the entries 1, 5, 9 and so on.
  static const char* kinds[] = {"CLASS", "TASK", "EXAM", "EXTRA"};
  std::string entries;
  for (int i = 0; i < n; ++i) {
    const std::string kind = kinds[i % 4];
    // Starting hours run from 07 to 18 and then repeat, so a long day has many entries at the same
    // time. The width of two keeps the hour at two digits, as the date format requires.
    const std::string start = fmt::format("2025-03-10T{:02}:00:00.000", 7 + i % 12);
    const std::string end = fmt::format("2025-03-10T{:02}:50:00.000", 7 + i % 12);
    const std::string meta = fmt::format(
        R"({{"title":"Read chapter {0} and answer the questions","name":"Entry {0}","module":"Algebra","room":"B{1}","teacher":"Ms Lovelace","description":"Bring the workbook."}})",
        i, i % 30);
    // Only tasks get a subtask. With tasks at i % 4 == 1, the test i % 8 == 1 marks every second
    // one's step completed: entry 1 yes, entry 5 no, entry 9 yes.
    const std::string subtasks =
        kind == "TASK" ? fmt::format(R"([{{"id":"s{0}","title":"Step {0}","start_time":"{1}","end_time":"{2}","notification_time":"{1}","completed":{3}}}])",
                                     i, start, end, i % 8 == 1 ? "true" : "false")
                       : "[]";
    if (!entries.empty()) entries += ",";
    // Arguments are numbered because most are used twice, in the entry and in its parent
    // definition, which shares its id, times and metadata. The percentage is written as text, as
    // in "5" for entry 15, since 105 % 100 is 5. Every third entry repeats weekly.
    entries += fmt::format(
        R"({{"id":"o{0}","schedule_id":"d{0}","start_time":"{1}","end_time":"{2}","completed":{3},"percentage":"{4}","pinned":false,)"
        R"("user_id":"u","subject_id":"","entity_type":"{5}","type":"{6}","academic":false,"meta_data":{7},)"
        R"("subject":{{"name":"Algebra","color":"#336699","photo":""}},"dueTasks":0,"days":{8},"rotational_data":[],)"
        R"("is_reoccuring":{9},"task_has_time":true,"createdAt":"2025-03-01T00:00:00Z","updatedAt":"2025-03-01T00:00:00Z",)"
        R"("userSubTasks":{10},"userSchedule":{{"id":"d{0}","schedule_id":"d{0}","entity_type":"{5}","type":"{6}",)"
        R"("is_reoccuring":{9},"meta_data":{7},"percentage":"0","start_time":"{1}","end_time":"{2}","days":{8},)"
        R"("rotational_data":[],"academic":false,"task_has_time":true,"subject_id":""}}}})",
        i, start, end, i % 5 == 0 ? "true" : "false", (i * 7) % 100, kind, i % 3 == 0 ? "WEEKLY" : "ONCE", meta,
        i % 3 == 0 ? R"(["MON","WED"])" : "[]", i % 3 == 0 ? "true" : "false", subtasks);
  }
  // The same quarter serves for three counts, which matches the entries only when n is a multiple
  // of four: 200 gives 50 of each kind.
  return answerOf(entries, fmt::format(R"("ical":[],"classCount":{0},"examCount":{0},"taskCount":{0},"icalCount":0,"isHoliday":false)", n / 4));
}

// Builds from the inside out: depth 2 gives p1 holding p0 holding "deepest". The result has depth
// parent links below the outer entry, and the tests use 8 as the deepest that reads and 9 as the
// first that is refused.
std::string nestedParents(int depth) {
  std::string entry = R"({"id":"deepest"})";
  for (int i = 0; i < depth; ++i) entry = fmt::format(R"({{"id":"p{}","userSchedule":{}}})", i, entry);
  return entry;
}

TEST(HomeAnswerText, ReadsEveryFieldAsTheTreeReaderDoes) {
  // The clock is held still, so a value taken from the current time could not differ between the
  // two reads.
  FixedNow now("Europe/Berlin", 2025, 3, 10, 12);
  struct Case {
    const char* note;
    std::string text;
  };
  // Many of these are places where reading in one pass can go astray. For a key given twice, the
  // tree reader only ever sees the last value, while the one-pass reader meets both and has to
  // drop what the first one left behind, even when the second is null or of another kind.
  const Case cases[] = {
      {"every key of an entry, nested lists and a recurring parent", answerOf(kFullEntry)},
      {"an empty answer", "{}"},
      {"nulls in every place", R"({"success":null,"path":null,"statusCode":null,"data":{"schedules":[{"id":null,"meta_data":null,
         "subject":null,"userSchedule":null,"days":null,"userSubTasks":null}],"ical":null,"classCount":null,"isHoliday":null}})"},
      {"data that is not an object is no day", R"({"success":true,"data":[{"schedules":[]}]})"},
      {"data given as text", R"({"success":true,"data":"none"})"},
      {"data null", R"({"success":true,"data":null})"},
      {"unknown keys at every level, with nested arrays and objects",
       answerOf(R"({"id":"1","x":{"y":[1,{"z":[[],{}]}]},"meta_data":{"title":"t","extra":[{"a":1}]},"subject":{"name":"n","z":{}},
         "userSchedule":{"id":"p","more":[[[]]]}})", R"("classCount":2,"unknown":{"a":[1,2,{"b":null}]})")},
      {"metadata of odd kinds kept as their text form", answerOf(R"({"id":"1","meta_data":{"room":{"a":[1,2.5,true,null]},"seat":[],
         "module":-0.0,"building":18446744073709551615}})")},
      {"a key given twice: the last value counts",
       answerOf(R"({"id":"1","meta_data":{"title":"first"},"meta_data":null,"subject":"x","subject":{"name":"second"},
         "userSchedule":{"id":"a"},"userSchedule":{"id":"b"},"id":"2"})")},
      {"data given twice", R"({"data":{"classCount":1},"data":{"classCount":2},"success":true})"},
      {"data first an object, then text", R"({"data":{"classCount":1},"data":"gone"})"},
      {"schedules given twice", R"({"data":{"schedules":[{"id":"a"}],"schedules":[{"id":"b"},{"id":"c"}]}})"},
      {"escaped and long texts", answerOf(fmt::format(R"({{"id":"\u00e9\n\"q\"\\ \ud83d\ude00","meta_data":{{"title":"{}","note":"{}"}}}})",
                                                       std::string(9000, 'x'), std::string(3000, 'a') + "\\t" + std::string(6000, 'b')))},
      {"an escaped key", answerOf(R"({"\u0069d":"escaped key","meta_\u0064ata":{"\u0074itle":"t"}})")},
      {"parent definitions eight deep", answerOf(nestedParents(8))},
      {"the day's counts at the edge of an int", answerOf("", R"("classCount":2147483647,"examCount":-2147483648)")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    const Read read = expectSameRead(c.text);
    // Two identical errors would satisfy expectSameRead, so the case must also be shown to have
    // been read.
    EXPECT_TRUE(read.answer.has_value()) << read.error;
  }
  // The sample entry really is read (not two empty answers compared).
  const auto full = HomeScreenResponseModel::fromText(answerOf(kFullEntry));
  // The checks below index the first entry, so an empty schedule must stop the test here.
  ASSERT_EQ(full.data.schedule.size(), 1u);
  // The sample gives the room as the number 12, and metadata keeps it as text.
  EXPECT_EQ(full.data.schedule[0].metaData.room, "12");
  EXPECT_EQ(full.data.schedule[0].subtasks.size(), 1u);
  EXPECT_EQ(full.data.schedule[0].userSchedule->metaData.title, "Parent");
  // The first subject is a text and the second an object. The earlier, unusable value must not
  // raise an error or block the later one.
  EXPECT_EQ(HomeScreenResponseModel::fromText(answerOf(R"({"subject":"x","subject":{"name":"second"}})")).data.schedule[0].subject.name,
            "second");
}

TEST(HomeAnswerText, RefusesWhatTheTreeReaderRefusesWithTheSameError) {
  FixedNow now("Europe/Berlin", 2025, 3, 10, 12);
  struct Case {
    const char* note;
    std::string text;
  };
  // Equal error texts are the demanding part when an answer has two faults. The tree reader
  // decodes the whole text before looking at any field, so a syntax error at the end wins over a
  // wrong type near the start. The one-pass reader therefore cannot report a type error the moment
  // it meets it. Among type errors the order is the tree reader's order of fields, not the order
  // in the text.
  const Case cases[] = {
      {"empty text", ""},
      {"truncated", R"({"success":true,"data":{"schedules":[{"id":"1","meta_data":{"title":"t")"},
      {"truncated in a text", R"({"success":true,"path":"/user-cal)"},
      {"a trailing comma", R"({"data":{"schedules":[{"id":"1"},]}})"},
      {"text after the answer", R"({"success":true} {"success":false})"},
      {"nested deeper than the parser allows", std::string(40, '[') + std::string(40, ']')},
      {"a type error before a syntax error", R"({"success":"yes","data":{"schedules":[{"percentage":5}]},)"},
      {"an array", "[]"},
      {"a number", "5"},
      {"a text", R"("answer")"},
      {"null", "null"},
      {"success of the wrong kind", R"({"success":"yes"})"},
      {"statusCode a double", R"({"statusCode":200.5})"},
      {"statusCode beyond 64 bits", R"({"statusCode":18446744073709551615})"},
      {"a count beyond an int", answerOf("", R"("classCount":3000000000)")},
      {"schedules not a list", R"({"data":{"schedules":{"id":"1"}}})"},
      {"an entry that is not an object", answerOf(R"({"id":"1"},7,{"id":"3"})")},
      {"an entry's title of the wrong kind", answerOf(R"({"id":"1","meta_data":{"title":5}})")},
      {"metadata that is not an object", answerOf(R"({"id":"1","meta_data":"x"})")},
      {"metadata a list", answerOf(R"({"id":"1","meta_data":[]})")},
      {"a subject of the wrong kind", answerOf(R"({"id":"1","subject":{"name":["n"]}})")},
      {"a parent definition that is not an object", answerOf(R"({"id":"1","userSchedule":[1]})")},
      {"a parent definition's fault", answerOf(R"({"id":"1","userSchedule":{"percentage":"lots"}})")},
      {"parent definitions nested too deeply", answerOf(nestedParents(9))},
      {"a subtask's date that does not parse", answerOf(R"({"id":"1","userSubTasks":[{"start_time":"soon"}]})")},
      // With two faults, the one the tree reader meets first is the one reported.
      {"the entry's percentage before its metadata", answerOf(R"({"meta_data":{"title":5},"percentage":true})")},
      {"the entry's own fault before its parent's", answerOf(R"({"userSchedule":{"percentage":"x"},"days":[1]})")},
      {"the first faulty entry of the list", answerOf(R"({"id":"1"},{"meta_data":{"title":1}},{"percentage":"x"})")},
      {"the envelope before the day", R"({"data":{"schedules":[{"percentage":"x"}]},"success":"yes"})"},
      {"the entries before the day's counts", R"({"data":{"classCount":"x","schedules":[{"percentage":"x"}]}})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    const Read read = expectSameRead(c.text);
    // Guards against a case that both readers accept: it would pass the comparison but test no
    // refusal.
    EXPECT_FALSE(read.answer.has_value());
  }
}

TEST(HomeAnswerText, ReadsAFullPlannerAsTheTreeReaderDoes) {
  FixedNow now("Europe/Berlin", 2025, 3, 10, 12);
  // Two hundred entries, fifty of each kind, so the readers are also compared on an answer far
  // longer than the hand-written ones.
  const std::string text = dayOfEntries(200);
  const Read read = expectSameRead(text);
  ASSERT_TRUE(read.answer.has_value()) << read.error;
  EXPECT_EQ(read.answer->data.schedule.size(), 200u);
}

TEST(HomeAnswerText, MutatedAnswersReadAsTheTreeReaderReadsThem) {
  FixedNow now("Europe/Berlin", 2025, 3, 10, 12);
  // The second entry is short and of another kind, so changes also fall on a list with more than
  // one entry.
  const boost::json::value sample = json::decode(answerOf(kFullEntry + "," + R"({"id":"2","entity_type":"EXAM"})"));
  // The seed is fixed, so a failing round can be met again by running the test once more.
  testing::Mutator mutator(20250310);
  int read = 0;
  for (int round = 0; round < 1500; ++round) {
    // The sample is const, so each round starts from the original and changes do not pile up. The
    // text is encoded from a value and so is well-formed JSON; broken syntax is left to the cases
    // of the test above.
    const std::string text = json::encode(mutator.mutate(sample));
    SCOPED_TRACE(text.substr(0, 200));
    if (expectSameRead(text).answer) ++read;
    // Stops at the first difference, as up to 1500 rounds failing for the same cause would bury
    // the useful message.
    if (::testing::Test::HasFailure()) break;
  }
  // Both ways of failing and of reading were met.
  EXPECT_GT(read, 100);
  // At least one round has to fail and more than 100 have to read. Otherwise the mutations would
  // be too mild or too harsh to compare both outcomes.
  EXPECT_LT(read, 1500);
}

// The demo student's dashboard as the backend answers it.
std::string demoDashboardText() {
  // Declared before the server, so it is destroyed after it: the directory must outlast the
  // database file the server keeps in it.
  TempDataDir dir;
  ServerOptions options;
  // Port 0 lets the system pick a free one, so the test does not clash with other processes. The
  // port actually given comes back from bind().
  options.port = 0;
  options.dbPath = (dir.path() / "backend.db").string();
  BackendServer server(options);
  // The data is written before the serving thread starts, so the first request already finds the
  // student.
  const DemoCredentials demo = seedDemo(server.services());
  const int port = server.bind();
  // Thrown before the thread exists, so there is nothing to stop or join yet.
  if (port < 0) throw std::runtime_error("backend could not bind");
  std::thread serving([&] { server.run(); });
  std::string body;
  // From here on a thread is running, and destroying a std::thread that has not been joined ends
  // the program. So a failure in this block is caught, the server stopped and the thread joined
  // before the error goes on.
  try {
    httplib::Client client("127.0.0.1", port);
    const httplib::Headers headers{{"X-Platform", "ios"}, {"Time-Zone", "Europe/Berlin"}};
    const std::string credentials =
        json::encode(boost::json::object{{"email", demo.email}, {"password", demo.password}});
    auto login = client.Post("/auth/login", headers, credentials, "application/json");
    // The result is empty when no response came at all, so that is tested before the status is
    // read.
    if (!login || login->status != 200) throw std::runtime_error("the demo student could not sign in");
    // Plain auto makes a copy of the string. A reference would dangle, because the decoded
    // document is a temporary that is gone at the end of this statement.
    const auto token = json::decode(login->body).at("data").at("accessToken").as_string();
    httplib::Headers signedIn = headers;
    signedIn.emplace("Authorization", "Bearer " + std::string(token));
    auto dashboard = client.Get("/user-calendar/dashboard", signedIn);
    if (!dashboard || dashboard->status != 200) throw std::runtime_error("no dashboard");
    body = dashboard->body;
  } catch (...) {
    // Stopping has to come before joining: join() waits for run() to return, which it does only
    // once the server is told to stop.
    server.stop();
    serving.join();
    throw;
  }
  server.stop();
  serving.join();
  return body;
}

TEST(HomeAnswerText, ReadsTheDemoStudentsDashboardAsTheTreeReaderDoes) {
  // The answer is fetched before FixedNow is in place, so the backend seeds and serves without the
  // fixed clock, and only the two reads share it.
  const std::string text = demoDashboardText();
  FixedNow now("Europe/Berlin", 2025, 3, 10, 12);
  const Read read = expectSameRead(text);
  ASSERT_TRUE(read.answer.has_value()) << read.error;
  // A day without entries would make the comparison pass while checking next to nothing.
  EXPECT_FALSE(read.answer->data.schedule.empty()) << text.substr(0, 300);
}

}  // namespace
}  // namespace home_answer_text_test
}  // namespace plannora
