/*
 * Tests the datasource, and the repository and use cases above it, without a network. A fake
 * wrapper records each request and returns a scripted answer, so a test sets the answer, runs an
 * operation on the loop and compares the recorded call or the result. Tables cover operations that
 * differ just in path, parameters or body. The repository tests use the same fake to check how
 * failures and unreadable bodies arrive at the caller.
 */
#include "lib/services/global_remote_datasource.h"

#include <gtest/gtest.h>

#include <functional>

#include <boost/asio/io_context.hpp>
#include <boost/json/parse.hpp>

#include "lib/network/api_paths.h"
#include "lib/services/global_repository.h"
#include "lib/services/global_use_cases.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/core/test_loop.h"

namespace plannora {
namespace global_remote_datasource_test {
namespace {

// Records each call and answers with the next scripted result.
class FakeWrapper final : public IDioWrapper {
 public:
  // One recorded request. The body is kept as encoded text, empty when none was sent, so comparing
  // it also checks the order of the keys.
  struct Call {
    std::string method;
    std::string path;
    QueryParameters query;
    std::string body;
  };
  std::vector<Call> calls;
  // The answer stays in place for every following call until a test replaces it. The default is a
  // success with an empty data object.
  Result<ApiResponse> answer = ApiResponse{.statusCode = 200, .data = boost::json::parse(R"({"success":true,"data":{}})")};

  // Shared by the HTTP methods below. It is a coroutine, so it takes its arguments by value and
  // does not depend on the caller's objects while it is suspended.
  Task<Result<ApiResponse>> record(std::string method, APIModel e, QueryParameters q,
                                   std::optional<boost::json::value> body) {
    calls.push_back({std::move(method), e.path, std::move(q), body ? json::encode(*body) : ""});
    co_return answer;
  }
  Task<Result<ApiResponse>> onGet(APIModel e, QueryParameters q, std::optional<CancelToken>) override {
    return record("GET", e, std::move(q), std::nullopt);
  }
  Task<Result<ApiResponse>> onPost(APIModel e, std::optional<boost::json::value> d, QueryParameters q,
                                   std::optional<CancelToken>) override {
    return record("POST", e, std::move(q), d);
  }
  Task<Result<ApiResponse>> onPatch(APIModel e, std::optional<boost::json::value> d, QueryParameters q) override {
    return record("PATCH", e, std::move(q), d);
  }
  Task<Result<ApiResponse>> onDelete(APIModel e, std::optional<boost::json::value> d) override {
    return record("DELETE", e, {}, d);
  }
  Task<Result<ApiResponse>> onPostImageData(APIModel e, UploadPictureParams p) override {
    // Uploads get a method name of their own to tell them from a plain POST. The image path is
    // stored as a JSON string, so the expected body includes the quotes.
    return record("UPLOAD", e, {}, boost::json::value(p.imagePath));
  }
  Task<Result<ApiResponse>> onPostScheduleImage(APIModel e, std::string path) override {
    return record("UPLOAD", e, {}, boost::json::value(path));
  }
  Task<Result<std::string>> onDownloadFile(APIModel e, QueryParameters q) override {
    // A download has a different result type, so it ignores the scripted answer and succeeds with
    // a fixed path, even when answer holds a failure.
    calls.push_back({"DOWNLOAD", e.path, std::move(q), ""});
    co_return std::string("/docs/schedule_1.pdf");
  }
  Task<Result<ApiResponse>> onMockResponse(std::string) override { co_return answer; }
};

class ZoneService final : public ITimeZoneService {
 public:
  // Starts empty, which stands for a zone that is not known; a test sets it to let updateTimeZone
  // send its request.
  std::string zone;
  Task<void> initializeTimeZones() override { co_return; }
  std::string getCurrentTimeZone() override { return zone; }
  Task<std::string> getCurrentTimeZoneAwaitingRefresh() override { co_return zone; }
};

// The wrapper and the zones are declared before remote because its initializer uses them. The
// tests keep access to both, so they can change the answer or the zone after the datasource has
// been built.
struct Fixture {
  boost::asio::io_context io;
  std::shared_ptr<FakeWrapper> wrapper = std::make_shared<FakeWrapper>();
  std::shared_ptr<ZoneService> zones = std::make_shared<ZoneService>();
  GlobalRemoteDatasourceImpl remote{wrapper, zones};
  // Runs a task on the fixture's loop and returns its result, so the tests can be written without
  // coroutines.
  template <class T>
  T run(Task<T> t) {
    return runTask(io, std::move(t));
  }
};

TEST(GlobalRemoteDatasource, ICalDataSendsChildIdOncePerId) {
  Fixture f;
  // The calendar record is given a list as its data, in place of the default answer's object.
  f.wrapper->answer = ApiResponse{.statusCode = 200, .data = boost::json::parse(R"({"success":true,"data":[]})")};
  ASSERT_TRUE(f.run(f.remote.getICalData({.startDate = "a", .endDate = "b", .childIds = {"c1", "c2"}})));
  ASSERT_TRUE(f.run(f.remote.getICalData({.startDate = "a", .endDate = "b"})));
  // The size is asserted first because the lines below index into the calls.
  ASSERT_EQ(f.wrapper->calls.size(), 2u);
  EXPECT_EQ(f.wrapper->calls[0].path, "/ical/calender");
  EXPECT_EQ(f.wrapper->calls[0].query,
            (QueryParameters{{"start_date", {"a"}}, {"end_date", {"b"}}, {"child_id", {"c1", "c2"}}}));
  // Without ids the key is missing altogether, not present with an empty list.
  EXPECT_EQ(f.wrapper->calls[1].query, (QueryParameters{{"start_date", {"a"}}, {"end_date", {"b"}}}));
}

TEST(GlobalRemoteDatasource, AnEmptyZoneSendsNothingAndSucceeds) {
  Fixture f;
  EXPECT_TRUE(f.run(f.remote.updateTimeZone()));
  EXPECT_TRUE(f.wrapper->calls.empty());
  // The same fixture goes on with a zone set. Finding exactly one call afterwards confirms that
  // the first run sent nothing.
  f.zones->zone = "Europe/Berlin";
  EXPECT_TRUE(f.run(f.remote.updateTimeZone()));
  ASSERT_EQ(f.wrapper->calls.size(), 1u);
  EXPECT_EQ(f.wrapper->calls[0].method, "PATCH");
  EXPECT_EQ(f.wrapper->calls[0].body, R"({"tz":"Europe/Berlin"})");
}

TEST(GlobalRemoteDatasource, UploadPictureReturnsTheUrlFromData) {
  Fixture f;
  f.wrapper->answer = ApiResponse{.statusCode = 200, .data = boost::json::parse(R"({"data":{"url":"https://i/x.png"}})")};
  auto url = f.run(f.remote.uploadPicture({.imagePath = "/p/x.png"}));
  ASSERT_TRUE(url);
  EXPECT_EQ(*url, "https://i/x.png");
  EXPECT_EQ(f.wrapper->calls[0].path, "/upload-file");
}

// Covers both ways of treating an answer: getAllAcademicYear goes through readBody and deleteICal
// through answered. Both must report a missing body with the same failure.
TEST(GlobalRemoteDatasource, AnAnswerWithoutBodyIsSomethingWentWrong) {
  Fixture f;
  f.wrapper->answer = ApiResponse{.statusCode = 200};
  auto years = f.run(f.remote.getAllAcademicYear());
  ASSERT_FALSE(years);
  EXPECT_EQ(years.error(), ServerFailure("Something went wrong"));
  auto icals = f.run(f.remote.deleteICal("f1"));
  ASSERT_FALSE(icals);
  EXPECT_EQ(icals.error(), ServerFailure("Something went wrong"));
}

TEST(GlobalRepository, FailuresPassUnchangedAndReadErrorsBecomeServerFailure) {
  Fixture f;
  // The first dependency is null, so the operations called here have to work with the remote
  // datasource alone.
  GlobalRepositoryImpl repository(nullptr, std::make_shared<GlobalRemoteDatasourceImpl>(f.wrapper, f.zones));
  f.wrapper->answer = std::unexpected(NetworkFailure());
  auto offline = f.run(repository.getProfileInfo());
  ASSERT_FALSE(offline);
  EXPECT_EQ(offline.error(), NetworkFailure());

  // The flag is a string where a bool is expected, so reading the record throws, and the
  // repository has to turn that into a failure.
  f.wrapper->answer = ApiResponse{.statusCode = 200, .data = boost::json::parse(R"({"success":"yes"})")};
  auto unreadable = f.run(repository.getProfileInfo());
  ASSERT_FALSE(unreadable);
  EXPECT_EQ(unreadable.error().kind(), FailureKind::server);
  // The same unreadable answer gives the cache kind here and the server kind above, because the
  // failure for a read error is chosen per operation.
  auto refresh = f.run(repository.getNewAccessToken({.refreshToken = "r"}));
  ASSERT_FALSE(refresh);
  EXPECT_EQ(refresh.error().kind(), FailureKind::cache);
}

TEST(GlobalRemoteDatasource, TheFcmLinesCarryNoToken) {
  Fixture f;
  std::vector<std::string> lines;
  // The sink collects the lines in a local vector through a reference, so it must be removed
  // before the test returns.
  log::setLogSinkForTesting([&](std::string_view line) { lines.emplace_back(line); });
  f.wrapper->answer = ApiResponse{.statusCode = 200, .data = boost::json::parse(R"({"success":true,"message":"ok"})")};
  auto result = f.run(f.remote.updateUserFCMToken({.fcmToken = "secret-push-token-123"}));
  // Removed before the first ASSERT: an early return would otherwise leave a sink that refers to a
  // destroyed vector.
  log::setLogSinkForTesting({});
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->success);
  EXPECT_EQ(result->message, "ok");
  // One line for the request and one for the response; the loop below checks both for the token.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].starts_with("GlobalRemoteDatasource :: [REQUEST] PATCH /user/update-fcm body="));
  for (const auto& line : lines) EXPECT_EQ(line.find("secret-push-token-123"), std::string::npos) << line;
}

TEST(GlobalRemoteDatasource, ExportPdfDownloadsWithTheFourQueryKeys) {
  Fixture f;
  auto path = f.run(f.remote.exportPDF({.startDate = "2025-03-10", .endDate = "2025-03-16", .type = "week", .startDay = "MON"}));
  // Just the success of the path is checked, since the fake returns a fixed one; the test is about
  // the query.
  ASSERT_TRUE(path);
  EXPECT_EQ(f.wrapper->calls[0].query, (QueryParameters{{"start_date", {"2025-03-10"}}, {"end_date", {"2025-03-16"}},
                                                        {"type", {"week"}}, {"start_day", {"MON"}}}));
}

TEST(GlobalRemoteDatasource, RecordOperationsSendTheirRequests) {
  struct Case {
    const char* note;
    // Each lambda reduces its operation's result to a bool, so operations with different result
    // types fit into one table.
    std::function<Task<bool>(GlobalRemoteDatasourceImpl&)> call;
    const char* method;
    const char* path;
    QueryParameters query;
    const char* body;
  };
  const Case cases[] = {
      {"task list page: the record as the query, no subject_id when empty",
       [](GlobalRemoteDatasourceImpl& r) -> Task<bool> {
         // No limit is given, so the expected query shows the default of 5; subjectId is empty and
         // its key is left out.
         auto params = GetActivitiesTasksListParams{.order = "present", .page = 2};
         auto result = co_await r.getActivitiesTasksList(std::move(params));
         co_return result.has_value();
       },
       "GET", "/user-calendar/activities",
       {{"order", {"present"}}, {"page", {"2"}}, {"entity_type", {"TASK"}}, {"limit", {"5"}}}, ""},
      {"task list page of one subject",
       [](GlobalRemoteDatasourceImpl& r) -> Task<bool> {
         // No page is given, so the expected query shows page 1, while the limit of 10 replaces
         // the default.
         auto params = GetActivitiesTasksListParams{.subjectId = "s1", .order = "overdue", .limit = 10};
         auto result = co_await r.getActivitiesTasksList(std::move(params));
         co_return result.has_value();
       },
       "GET", "/user-calendar/activities",
       {{"subject_id", {"s1"}}, {"order", {"overdue"}}, {"page", {"1"}}, {"entity_type", {"TASK"}}, {"limit", {"10"}}}, ""},
      {"search: the record as the body",
       [](GlobalRemoteDatasourceImpl& r) -> Task<bool> {
         auto params = GlobalSearchAPIParams{.searchText = "essay"};
         auto result = co_await r.globalSearch(std::move(params));
         co_return result.has_value();
       },
       "POST", "/full-text-search", {}, R"({"search_text":"essay"})"},
      {"e-mail code",
       [](GlobalRemoteDatasourceImpl& r) -> Task<bool> {
         auto params = VerifyEmailParams{.otp = "123456", .email = "a@b.co"};
         auto result = co_await r.verifyEmailToken(std::move(params));
         co_return result.has_value();
       },
       "POST", "/auth/verify-otp/email", {}, R"({"otp":"123456","email":"a@b.co"})"},
      {"change-e-mail code",
       [](GlobalRemoteDatasourceImpl& r) -> Task<bool> {
         // Both fields are empty and must still appear in the body, unlike the empty fields of a
         // profile update.
         auto params = VerifyEmailParams{.otp = "", .email = ""};
         auto result = co_await r.changeEmailVerifyOtp(std::move(params));
         co_return result.has_value();
       },
       "POST", "/auth/verify-otp/change-email", {}, R"({"otp":"","email":""})"},
      {"older timetable extraction: the photo as a multipart upload",
       [](GlobalRemoteDatasourceImpl& r) -> Task<bool> {
         auto params = UploadPictureParams{.imagePath = "/p/timetable.jpg"};
         auto result = co_await r.extractScheduleFromPicture(std::move(params));
         co_return result.has_value();
       },
       "UPLOAD", "/extract-schedule", {}, R"("/p/timetable.jpg")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    // A new fixture for each row keeps the recorded calls apart, so calls[0] belongs to the row
    // being checked.
    Fixture f;
    // The answer has no data key, so each of these records also has to be readable without it.
    f.wrapper->answer = ApiResponse{.statusCode = 200, .data = boost::json::parse(R"({"success":true})")};
    EXPECT_TRUE(f.run(c.call(f.remote)));
    ASSERT_EQ(f.wrapper->calls.size(), 1u);
    EXPECT_EQ(f.wrapper->calls[0].method, c.method);
    EXPECT_EQ(f.wrapper->calls[0].path, c.path);
    EXPECT_EQ(f.wrapper->calls[0].query, c.query);
    EXPECT_EQ(f.wrapper->calls[0].body, c.body);
  }
}

// Checks five operations against answers that cannot be read, through the repository, where a
// thrown read error must arrive as a failure.
TEST(GlobalRepository, RecordOperationsMapEmptyAndUnreadableAnswers) {
  struct Case {
    const char* note;
    // The second row is valid JSON but not an object; the third is an object whose flag has the
    // wrong kind. They fail at different points of the reading and must give the same kind of
    // failure.
    std::optional<const char*> body;  // none: an answer without a body
    FailureKind kind;
    const char* message;  // empty: not checked
  } cases[] = {
      {"no body", std::nullopt, FailureKind::server, "Something went wrong"},
      {"a body of the wrong kind", R"([1,2])", FailureKind::server, ""},
      {"a field of the wrong kind", R"({"success":"yes","data":[]})", FailureKind::server, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    Fixture f;
    GlobalRepositoryImpl repository(nullptr, std::make_shared<GlobalRemoteDatasourceImpl>(f.wrapper, f.zones));
    f.wrapper->answer = ApiResponse{.statusCode = 200};
    // When the row has no body, data stays unset, which is not the same as a JSON null.
    if (c.body) f.wrapper->answer->data = boost::json::parse(*c.body);
    // The operations return different result types, so each lambda is called at once and reduces
    // its result to the failure, or to nullopt when the operation succeeded. The default
    // parameters are enough because the fake does not examine them.
    const std::vector<std::optional<Failure>> failures{
        [&] { auto r = f.run(repository.getActivitiesTasksList({})); return r ? std::nullopt : std::optional(r.error()); }(),
        [&] { auto r = f.run(repository.globalSearch({})); return r ? std::nullopt : std::optional(r.error()); }(),
        [&] { auto r = f.run(repository.verifyEmailToken({})); return r ? std::nullopt : std::optional(r.error()); }(),
        [&] { auto r = f.run(repository.changeEmailVerifyOtp({})); return r ? std::nullopt : std::optional(r.error()); }(),
        [&] { auto r = f.run(repository.extractScheduleFromPicture({})); return r ? std::nullopt : std::optional(r.error()); }(),
    };
    for (const auto& failure : failures) {
      // An operation that wrongly succeeded shows up here as a missing failure.
      ASSERT_TRUE(failure.has_value());
      EXPECT_EQ(failure->kind(), c.kind);
      // An empty text in the table skips the comparison, because the wording of a read error is
      // not fixed by this test.
      if (*c.message) EXPECT_EQ(failure->message(), c.message);
    }
  }
}

// The failure passes through the wrapper, datasource, repository and, for four of the five
// operations, a use case; none of these layers may replace it.
TEST(GlobalRepository, RecordOperationsPassNetworkFailuresUnchanged) {
  Fixture f;
  // Held by a shared pointer because the four use cases use the same repository.
  auto repository = std::make_shared<GlobalRepositoryImpl>(nullptr, std::make_shared<GlobalRemoteDatasourceImpl>(f.wrapper, f.zones));
  f.wrapper->answer = std::unexpected(NetworkFailure());
  GetTasksActivitiesListUseCase list(repository);
  GlobalSearchUseCase search(repository);
  VerifyEmailTokenUsecase verify(repository);
  ChangeEmailVerifyOtpUseCase change(repository);
  EXPECT_EQ(f.run(list.call({})).error(), NetworkFailure());
  EXPECT_EQ(f.run(search.call({})).error(), NetworkFailure());
  EXPECT_EQ(f.run(verify.call({})).error(), NetworkFailure());
  EXPECT_EQ(f.run(change.call({})).error(), NetworkFailure());
  EXPECT_EQ(f.run(repository->extractScheduleFromPicture({})).error(), NetworkFailure());
}

// Compares the encoded text, so a changed key order fails as well. An empty order is still
// written, whereas an empty subject leaves its key out.
TEST(GetActivitiesTasksListParams, QueryKeysInOrder) {
  struct Case {
    const char* note;
    GetActivitiesTasksListParams params;
    const char* json;
  } cases[] = {
      {"defaults", {}, R"({"order":"","page":1,"entity_type":"TASK","limit":5})"},
      {"a subject", {.subjectId = "s1", .order = "past", .page = 3, .limit = 5},
       R"({"subject_id":"s1","order":"past","page":3,"entity_type":"TASK","limit":5})"},
      {"the query always lists tasks", {.order = "present", .entityType = "EXAM"},
       R"({"order":"present","page":1,"entity_type":"TASK","limit":5})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(json::encode(c.params.toJson()), c.json);
  }
}

}  // namespace
}  // namespace global_remote_datasource_test
}  // namespace plannora
