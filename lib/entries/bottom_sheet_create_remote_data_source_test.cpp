// The entry requests as they leave the app (method, path with its scope, query, exact body) and
// how their answers and failures come back through the repository and the use cases.
#include "lib/entries/bottom_sheet_create_remote_data_source.h"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "lib/entries/bottom_sheet_create_repository.h"
#include "lib/entries/bottom_sheet_create_use_cases.h"
#include "lib/entries/entry_service_testing.h"
#include "platform/core/json.h"
#include "platform/core/test_loop.h"

namespace plannora {
namespace bottom_sheet_create_remote_data_source_test {
namespace {

using FakeWrapper = testing::RecordingDioWrapper;

// The failure of a call, or none when it succeeded.
template <class T>
Task<std::optional<Failure>> failureOf(Task<Result<T>> call) {
  // The task is owned by this coroutine while it is awaited. Dropping T from the result lets calls
  // with different result types share the single Send signature, and so one table.
  Result<T> result = co_await std::move(call);
  if (result) co_return std::nullopt;
  co_return result.error();
}

// The real repository and data source on top of a recording wrapper, so the tests see a request
// exactly as it is handed to the HTTP layer. The wrapper must be declared before the repository,
// whose initialiser uses it.
struct Fixture {
  boost::asio::io_context io;
  std::shared_ptr<FakeWrapper> wrapper = std::make_shared<FakeWrapper>();
  std::shared_ptr<BottomSheetCreateRepositoryImpl> repository = std::make_shared<BottomSheetCreateRepositoryImpl>(
      std::make_shared<BottomSheetCreateRemoteDataSourceImpl>(wrapper));
  template <class T>
  T run(Task<T> t) {
    // Drives the loop for the task and returns its result, so a test reads as plain sequential
    // code.
    return runTask(io, std::move(t));
  }
  // The status is fixed at 200, which leaves the body alone to decide how the call ends.
  void answer(const char* body) { wrapper->answer = ApiResponse{.statusCode = 200, .data = boost::json::parse(body)}; }
};

using Send = std::function<Task<std::optional<Failure>>(BottomSheetCreateRepositoryImpl&)>;

// Runs the calls against the wrapper's preset answer and compares the recorded request with the
// row.
TEST(BottomSheetCreateRemoteDataSource, ChoosesMethodPathAndQuery) {
  struct Row {
    const char* note;
    Send send;
    const char* method;
    const char* path;
    // A row that leaves this out asserts that no query is sent, as for the student's own task
    // create.
    QueryParameters query = {};
    // The delete rows set this to false, and they have to spell out an empty query first because
    // the fields are filled by position.
    bool hasBody = true;
  };
  // Rows that give no onlyThisEvent expect the series path, which pins the flag's default as false
  // for tasks, extras and deletes. In the last row the slashes of "a/../b" become %2F, so the id
  // cannot climb to another path.
  const std::vector<Row> rows = {
      {"class create", [](auto& r) { return failureOf(r.addNewClass({.type = "ONCE"})); }, "POST", "/user-schedule"},
      {"class create for a child",
       [](auto& r) { return failureOf(r.addNewClass({.type = "ONCE", .childId = "c1"})); }, "POST", "/user-schedule",
       {{"child_id", {"c1"}}}},
      {"task create for a child", [](auto& r) { return failureOf(r.addNewTasks({.title = "t", .childId = "c2"})); }, "POST",
       "/user-schedule", {{"child_id", {"c2"}}}},
      {"student's task create: no query", [](auto& r) { return failureOf(r.addNewTasks({.title = "t"})); }, "POST",
       "/user-schedule"},
      {"exam create", [](auto& r) { return failureOf(r.addNewExams({.type = "ONCE"})); }, "POST", "/user-schedule"},
      {"holiday create", [](auto& r) { return failureOf(r.addNewHoliday({})); }, "POST", "/user-schedule"},
      {"extra create", [](auto& r) { return failureOf(r.addNewXtra({.type = "ONCE"})); }, "POST", "/user-schedule"},
      {"class update of one occurrence",
       [](auto& r) { return failureOf(r.updateClass({.id = "occ-1", .onlyThisEvent = true})); }, "PATCH",
       "/user-calendar/occ-1"},
      {"class update of the series",
       [](auto& r) { return failureOf(r.updateClass({.id = "sch-1", .onlyThisEvent = false, .childId = "c"})); }, "PATCH",
       "/user-schedule/sch-1", {{"child_id", {"c"}}}},
      {"task update of one occurrence",
       [](auto& r) { return failureOf(r.updateTasks({.id = "occ-2", .onlyThisEvent = true})); }, "PATCH",
       "/user-calendar/occ-2"},
      {"task update of the series", [](auto& r) { return failureOf(r.updateTasks({.id = "sch-2"})); }, "PATCH",
       "/user-schedule/sch-2"},
      {"extra update of one occurrence",
       [](auto& r) { return failureOf(r.updateXtra({.onlyThisEvent = true, .id = "occ-3"})); }, "PATCH",
       "/user-calendar/occ-3"},
      {"extra update of the series", [](auto& r) { return failureOf(r.updateXtra({.id = "sch-3"})); }, "PATCH",
       "/user-schedule/sch-3"},
      {"exam update is always one occurrence",
       [](auto& r) { return failureOf(r.updateExams({.id = "occ-4", .childId = "c"})); }, "PATCH", "/user-calendar/occ-4",
       {{"child_id", {"c"}}}},
      {"holiday update is always one occurrence, no bare child key",
       [](auto& r) { return failureOf(r.updateHoliday({.id = "occ-5"})); }, "PATCH", "/user-calendar/occ-5"},
      {"delete of one occurrence: no body",
       [](auto& r) { return failureOf(r.deleteSchedule({.id = "occ-6", .onlyThisEvent = true})); }, "DELETE",
       "/user-calendar/occ-6", {}, false},
      {"delete of the series", [](auto& r) { return failureOf(r.deleteSchedule({.id = "sch-6"})); }, "DELETE",
       "/user-schedule/sch-6", {}, false},
      {"an id is one path segment", [](auto& r) { return failureOf(r.deleteSchedule({.id = "a/../b"})); }, "DELETE",
       "/user-schedule/a%2F..%2Fb", {}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.note);
    // A new fixture per row keeps the recorded calls apart, so the count of one below belongs to
    // this row.
    Fixture f;
    // A create succeeds only with an entry under "data", so the wrapper's preset answer has to
    // hold one.
    EXPECT_EQ(f.run(row.send(*f.repository)), std::nullopt);
    // ASSERT rather than EXPECT, because indexing an empty list below would be undefined
    // behaviour. It also ends the test, so later rows are not run.
    ASSERT_EQ(f.wrapper->calls.size(), 1u);
    const auto& call = f.wrapper->calls[0];
    EXPECT_EQ(call.method, row.method);
    EXPECT_EQ(call.path, row.path);
    EXPECT_EQ(call.query, row.query);
    // Checks just whether a body was sent; the exact text of one is compared in the next test.
    EXPECT_EQ(call.body.has_value(), row.hasBody);
  }
}

// Sends the same class change twice, altering only the id and the scope between the calls.
TEST(BottomSheetCreateRemoteDataSource, OneBodyForBothScopes) {
  Fixture f;
  UpdateClassParams params{.id = "occ-1", .metaData = {.room = "R1"}, .startTime = "2025-09-02T09:00:00.000", .onlyThisEvent = true};
  f.run(failureOf(f.repository->updateClass(params)));
  params.id = "sch-1";
  params.onlyThisEvent = false;
  f.run(failureOf(f.repository->updateClass(params)));
  ASSERT_EQ(f.wrapper->calls.size(), 2u);
  // Equal bodies show that neither the id nor onlyThisEvent leaks into the body; they choose the
  // path instead.
  EXPECT_EQ(f.wrapper->calls[0].body, f.wrapper->calls[1].body);
  // The exact text also pins the key order and shows that fields left unset, such as the child,
  // add no key.
  EXPECT_EQ(f.wrapper->calls[0].body, R"({"entity_type":"CLASS","meta_data":{"room":"R1"},"start_time":"2025-09-02T09:00:00.000"})");
}

// Covers the points at which a call can fail: in the wrapper, on a missing body, on a refusal and
// while reading the entry. The last two rows are successes, as a guard against checks that are too
// strict.
TEST(BottomSheetCreateRemoteDataSource, AnswersThatFailAreFailures) {
  struct Row {
    const char* note;
    // Holding a Result lets a row make the wrapper itself fail as well as answer with a body.
    Result<ApiResponse> answer;
    Send send;
    std::optional<FailureKind> kind;  // none: success
    // Left empty in a failing row, this means that some text is required but its wording is not
    // fixed, as for the reader's own errors.
    std::string message;
  };
  auto body = [](const char* text) { return Result<ApiResponse>(ApiResponse{.statusCode = 200, .data = boost::json::parse(text)}); };
  // A good status with no data, which still has to count as a failure.
  const Result<ApiResponse> none = ApiResponse{.statusCode = 200};
  // The kind differs from the server failures made in the data source, so the row would notice if
  // this one were wrapped again on its way up.
  const Result<ApiResponse> refused = std::unexpected(Failure(DioDefaultFailure("Subject not found")));
  // [1,2] is no object, so it gets past the refusal check and fails in the class model's reader.
  // The id 5 fails in the exam's reader, since an id must be text. A delete accepts "data":true
  // because it does not read the entry.
  const std::vector<Row> rows = {
      {"wrapper failure passes unchanged", refused, [](auto& r) { return failureOf(r.addNewClass({})); },
       FailureKind::dioDefault, "Subject not found"},
      {"no body on a create", none, [](auto& r) { return failureOf(r.addNewTasks({})); }, FailureKind::server,
       "Something went wrong"},
      {"no body on a delete", none, [](auto& r) { return failureOf(r.deleteSchedule({.id = "x"})); }, FailureKind::server,
       "Something went wrong"},
      {"create without data", body(R"({"success":true})"), [](auto& r) { return failureOf(r.addNewXtra({})); },
       FailureKind::server, "The answer holds no entry under \"data\""},
      {"exam create without data is not a saved exam", body(R"({"success":true,"statusCode":201})"),
       [](auto& r) { return failureOf(r.addNewExams({})); }, FailureKind::server, "The answer holds no entry under \"data\""},
      {"delete whose answer says it failed", body(R"({"success":false,"message":"Entry is locked"})"),
       [](auto& r) { return failureOf(r.deleteSchedule({.id = "x"})); }, FailureKind::server, "Entry is locked"},
      {"extra update whose answer says it failed, without a message", body(R"({"success":false})"),
       [](auto& r) { return failureOf(r.updateXtra({.id = "x"})); }, FailureKind::server, "Something went wrong"},
      {"class update whose answer says it failed", body(R"({"success":false,"message":"No"})"),
       [](auto& r) { return failureOf(r.updateClass({.id = "x"})); }, FailureKind::server, "No"},
      {"class update body that is not a map", body(R"([1,2])"), [](auto& r) { return failureOf(r.updateClass({.id = "x"})); },
       FailureKind::server, ""},
      {"exam update with a data entry of the wrong kind", body(R"({"success":true,"data":{"id":5}})"),
       [](auto& r) { return failureOf(r.updateExams({.id = "x"})); }, FailureKind::server, ""},
      {"delete answered with any body", body(R"({"success":true,"data":true})"),
       [](auto& r) { return failureOf(r.deleteSchedule({.id = "x"})); }, std::nullopt, ""},
      {"extra update answered with an envelope", body(R"({"success":true,"data":{}})"),
       [](auto& r) { return failureOf(r.updateXtra({.id = "x"})); }, std::nullopt, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.note);
    Fixture f;
    // Replaces the preset answer, so it has to happen before the call is run.
    f.wrapper->answer = row.answer;
    std::optional<Failure> failure = f.run(row.send(*f.repository));
    // Both must be set or both empty. Stopping here on a mismatch keeps the dereferences of kind
    // and failure below valid.
    ASSERT_EQ(failure.has_value(), row.kind.has_value());
    // Reached without a failure only in rows that expect success, so nothing is left to compare.
    if (!failure) continue;
    EXPECT_EQ(failure->kind(), *row.kind);
    if (!row.message.empty()) EXPECT_EQ(failure->message(), row.message);
    else EXPECT_FALSE(failure->message().empty());
  }
}

// Goes through the use cases, the outermost layer, and checks what callers receive. One fixture
// serves the whole test, so an answer is set before the call that is meant to read it.
TEST(BottomSheetCreateRemoteDataSource, ReadsTheAnswers) {
  Fixture f;
  f.answer(R"({"success":true,"path":"/user-schedule","statusCode":201,"data":{"id":"o1","schedule_id":"s1","entity_type":"CLASS"}})");
  AddCustomClassUseCase addClass(f.repository);
  Result<ScheduleItem> created = f.run(addClass.call({.type = "ONCE"}));
  ASSERT_TRUE(created);
  // The occurrence id and the series id are separate fields, and mixing them up would send later
  // changes to the wrong scope.
  EXPECT_EQ(created->id, "o1");
  EXPECT_EQ(created->scheduleId, "s1");

  f.answer(R"({"success":true,"path":"/user-calendar/o2","statusCode":200,"data":{"id":"o2","schedule_id":"s2"}})");
  UpdateExamsUseCase updateExam(f.repository);
  Result<ExamsResponseModel> exam = f.run(updateExam.call({.id = "o2"}));
  ASSERT_TRUE(exam);
  // These fields stand beside "data" in the answer, so the model must be given the whole body
  // rather than the entry.
  EXPECT_TRUE(exam->success);
  EXPECT_EQ(exam->path, "/user-calendar/o2");
  EXPECT_EQ(exam->statusCode, 200);
  EXPECT_EQ(exam->data.id, "o2");

  f.answer(R"({"success":true})");
  UpdateHolidayUseCase updateHoliday(f.repository);
  Result<HolidayUpdateResponseModel> holiday = f.run(updateHoliday.call({.id = "h"}));
  ASSERT_TRUE(holiday);
  // A missing status reads as -1 and a missing entry as the empty item. An update therefore
  // succeeds without "data", where a create would fail.
  EXPECT_EQ(holiday->statusCode, -1);
  EXPECT_EQ(holiday->data, ScheduleItem::empty);

  // The key "is_reoccuring" is spelled this way on the wire, in reading and in writing, so
  // correcting it on one side would lose the value.
  f.answer(R"({"success":true,"statusCode":200,"data":{"entity_type":"TASK","meta_data":{"title":"Essay"},"is_reoccuring":true,"days":["MON"]}})");
  UpdateTasksUseCase updateTask(f.repository);
  Result<TaskResponseModel> task = f.run(updateTask.call({.id = "t"}));
  ASSERT_TRUE(task);
  EXPECT_EQ(task->data.metaData.title, "Essay");
  EXPECT_TRUE(task->data.isReoccuring);
  // Writing the model back puts absent texts in as "", for example "path" and "due_date", whereas
  // the class request body above leaves unset fields out.
  EXPECT_EQ(boost::json::serialize(task->toJson()),
            R"({"success":true,"path":"","statusCode":200,"data":{"entity_type":"TASK","subject_id":"",)"
            R"("meta_data":{"title":"Essay","description":"","type":""},"type":"","is_reoccuring":true,"due_date":"",)"
            R"("start_time":"","end_time":"","days":["MON"]}})");
  // An empty object is accepted and equals the shared empty value, so the fields of this model are
  // optional when read.
  EXPECT_EQ(TaskResponseModel::fromJson(boost::json::object{}), TaskResponseModel::empty);

  DeleteScheduleUsecase remove(f.repository);
  // Comparing whole Results checks success and value in one step, and a failure would not compare
  // equal to true.
  EXPECT_EQ(f.run(remove.call({.id = "s", .onlyThisEvent = false})), Result<bool>(true));
  UpdateXtraUseCase updateXtra(f.repository);
  EXPECT_EQ(f.run(updateXtra.call({.id = "s"})), Result<bool>(true));
  UpdateClassUseCase updateClass(f.repository);
  // The class update is expected to equal a default-constructed model here.
  EXPECT_EQ(f.run(updateClass.call({.id = "s"})), Result<CreateResponseModel>(CreateResponseModel{}));
}

}  // namespace
}  // namespace bottom_sheet_create_remote_data_source_test
}  // namespace plannora
