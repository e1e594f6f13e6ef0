#pragma once
// RecordingDioWrapper: a stand-in HTTP wrapper for tests of the entry screens and services. It
// records each call (method, path, query, body as JSON text) and answers every one with the
// scripted result, by default an accepted envelope holding an entry.
//
// Threading: the test's loop.
#include <optional>
#include <string>
#include <vector>

#include <boost/json/parse.hpp>

#include "lib/network/dio_wrapper.h"
#include "platform/core/json.h"

namespace plannora::testing {

class RecordingDioWrapper final : public IDioWrapper {
 public:
  struct Call {
    std::string method;
    std::string path;
    QueryParameters query;
    std::optional<std::string> body;
  };
  std::vector<Call> calls;
  Result<ApiResponse> answer = ApiResponse{
      .statusCode = 200,
      .data = boost::json::parse(
          R"({"success":true,"path":"/p","statusCode":200,"message":"ok","data":{"id":"o1","schedule_id":"s1"}})")};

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
