#include "lib/services/global_remote_datasource.h"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/json/parse.hpp>

#include "lib/network/api_paths.h"
#include "lib/services/global_repository.h"
#include "lib/services/global_use_cases.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/core/test_loop.h"

namespace plannora {
namespace {

// Records each call and answers with the next scripted result.
class FakeWrapper final : public IDioWrapper {
 public:
  struct Call {
    std::string method;
    std::string path;
    QueryParameters query;
    std::string body;
  };
  std::vector<Call> calls;
  Result<ApiResponse> answer = ApiResponse{.statusCode = 200, .data = boost::json::parse(R"({"success":true,"data":{}})")};

  Task<Result<ApiResponse>> record(std::string method, APIModel e, QueryParameters q,
                                   std::optional<boost::json::value> body) {
    calls.push_back({std::move(method), e.path, std::move(q), body ? json::encode(*body) : ""});
    co_return answer;
  }
  Task<Result<ApiResponse>> onGet(const APIModel& e, QueryParameters q, std::optional<CancelToken>) override {
    return record("GET", e, std::move(q), std::nullopt);
  }
  Task<Result<ApiResponse>> onPost(const APIModel& e, std::optional<boost::json::value> d, QueryParameters q,
                                   std::optional<CancelToken>) override {
    return record("POST", e, std::move(q), d);
  }
  Task<Result<ApiResponse>> onPatch(const APIModel& e, std::optional<boost::json::value> d, QueryParameters q) override {
    return record("PATCH", e, std::move(q), d);
  }
  Task<Result<ApiResponse>> onDelete(const APIModel& e, std::optional<boost::json::value> d) override {
    return record("DELETE", e, {}, d);
  }
  Task<Result<ApiResponse>> onPostImageData(const APIModel& e, UploadPictureParams p) override {
    return record("UPLOAD", e, {}, boost::json::value(p.imagePath));
  }
  Task<Result<ApiResponse>> onPostScheduleImage(const APIModel& e, std::string path) override {
    return record("UPLOAD", e, {}, boost::json::value(path));
  }
  Task<Result<std::string>> onDownloadFile(const APIModel& e, QueryParameters q) override {
    calls.push_back({"DOWNLOAD", e.path, std::move(q), ""});
    co_return std::string("/docs/schedule_1.pdf");
  }
  Task<Result<ApiResponse>> onMockResponse(std::string) override { co_return answer; }
};

class ZoneService final : public ITimeZoneService {
 public:
  std::string zone;
  Task<void> initializeTimeZones() override { co_return; }
  std::string getCurrentTimeZone() override { return zone; }
  Task<std::string> getCurrentTimeZoneAwaitingRefresh() override { co_return zone; }
};

struct Fixture {
  boost::asio::io_context io;
  std::shared_ptr<FakeWrapper> wrapper = std::make_shared<FakeWrapper>();
  std::shared_ptr<ZoneService> zones = std::make_shared<ZoneService>();
  GlobalRemoteDatasourceImpl remote{wrapper, zones};
  template <class T>
  T run(Task<T> t) {
    return runTask(io, std::move(t));
  }
};

TEST(GlobalRemoteDatasource, ICalDataSendsChildIdOncePerId) {
  Fixture f;
  f.wrapper->answer = ApiResponse{.statusCode = 200, .data = boost::json::parse(R"({"success":true,"data":[]})")};
  ASSERT_TRUE(f.run(f.remote.getICalData({.startDate = "a", .endDate = "b", .childIds = {"c1", "c2"}})));
  ASSERT_TRUE(f.run(f.remote.getICalData({.startDate = "a", .endDate = "b"})));
  ASSERT_EQ(f.wrapper->calls.size(), 2u);
  EXPECT_EQ(f.wrapper->calls[0].path, "/ical/calender");
  EXPECT_EQ(f.wrapper->calls[0].query,
            (QueryParameters{{"start_date", {"a"}}, {"end_date", {"b"}}, {"child_id", {"c1", "c2"}}}));
  EXPECT_EQ(f.wrapper->calls[1].query, (QueryParameters{{"start_date", {"a"}}, {"end_date", {"b"}}}));
}

TEST(GlobalRemoteDatasource, AnEmptyZoneSendsNothingAndSucceeds) {
  Fixture f;
  EXPECT_TRUE(f.run(f.remote.updateTimeZone()));
  EXPECT_TRUE(f.wrapper->calls.empty());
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
  GlobalRepositoryImpl repository(nullptr, std::make_shared<GlobalRemoteDatasourceImpl>(f.wrapper, f.zones));
  f.wrapper->answer = std::unexpected(NetworkFailure());
  auto offline = f.run(repository.getProfileInfo());
  ASSERT_FALSE(offline);
  EXPECT_EQ(offline.error(), NetworkFailure());

  f.wrapper->answer = ApiResponse{.statusCode = 200, .data = boost::json::parse(R"({"success":"yes"})")};
  auto unreadable = f.run(repository.getProfileInfo());
  ASSERT_FALSE(unreadable);
  EXPECT_EQ(unreadable.error().kind(), FailureKind::server);
  auto refresh = f.run(repository.getNewAccessToken({.refreshToken = "r"}));
  ASSERT_FALSE(refresh);
  EXPECT_EQ(refresh.error().kind(), FailureKind::cache);
}

TEST(GlobalRemoteDatasource, TheFcmLinesCarryNoToken) {
  Fixture f;
  std::vector<std::string> lines;
  log::setLogSinkForTesting([&](std::string_view line) { lines.emplace_back(line); });
  f.wrapper->answer = ApiResponse{.statusCode = 200, .data = boost::json::parse(R"({"success":true,"message":"ok"})")};
  auto result = f.run(f.remote.updateUserFCMToken({.fcmToken = "secret-push-token-123"}));
  log::setLogSinkForTesting({});
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->success);
  EXPECT_EQ(result->message, "ok");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].starts_with("GlobalRemoteDatasource :: [REQUEST] PATCH /user/update-fcm body="));
  for (const auto& line : lines) EXPECT_EQ(line.find("secret-push-token-123"), std::string::npos) << line;
}

TEST(GlobalRemoteDatasource, ExportPdfDownloadsWithTheFourQueryKeys) {
  Fixture f;
  auto path = f.run(f.remote.exportPDF({.startDate = "2025-03-10", .endDate = "2025-03-16", .type = "week", .startDay = "MON"}));
  ASSERT_TRUE(path);
  EXPECT_EQ(f.wrapper->calls[0].query, (QueryParameters{{"start_date", {"2025-03-10"}}, {"end_date", {"2025-03-16"}},
                                                        {"type", {"week"}}, {"start_day", {"MON"}}}));
}

}  // namespace
}  // namespace plannora
