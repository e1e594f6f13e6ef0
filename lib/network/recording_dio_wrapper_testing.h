#pragma once
// RecordingHttpWrapper: a stand-in HTTP wrapper for tests of data sources and the screens above
// them. It records each call (method, path, query, body as JSON text, none for a call without
// one) and answers every call with the scripted `answer`, by default an accepted envelope with
// an empty "data" object.
//
//   auto wrapper = std::make_shared<testing::RecordingHttpWrapper>();
//   wrapper->answer = std::unexpected(NetworkFailure());
//   ... EXPECT_EQ(wrapper->calls[0].path, "/auth/login");
//
// Threading: the test's loop.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <boost/json/parse.hpp>

#include "lib/network/dio_wrapper.h"
#include "platform/core/json.h"

namespace plannora::testing {

class RecordingHttpWrapper : public IDioWrapper {
 public:
  struct Call {
    std::string method;
    std::string path;
    QueryParameters query;
    std::optional<std::string> body;
  };

  explicit RecordingHttpWrapper(Result<ApiResponse> firstAnswer = ApiResponse{
                                    .statusCode = 200,
                                    .data = boost::json::parse(R"({"success":true,"message":"ok","data":{}})")})
      : answer(std::move(firstAnswer)) {}

  std::vector<Call> calls;
  Result<ApiResponse> answer;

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
  Task<Result<ApiResponse>> onPostImageData(APIModel e, UploadPictureParams) override { return record("UPLOAD", e, {}, {}); }
  Task<Result<ApiResponse>> onPostScheduleImage(APIModel e, std::string) override { return record("UPLOAD", e, {}, {}); }
  Task<Result<std::string>> onDownloadFile(APIModel, QueryParameters) override { co_return std::string(); }
  Task<Result<ApiResponse>> onMockResponse(std::string) override { co_return answer; }

 private:
  Task<Result<ApiResponse>> record(std::string method, APIModel e, QueryParameters q, std::optional<boost::json::value> body) {
    calls.push_back({std::move(method), e.path, std::move(q), body ? std::optional(json::encode(*body)) : std::nullopt});
    co_return answer;
  }
};

}  // namespace plannora::testing
