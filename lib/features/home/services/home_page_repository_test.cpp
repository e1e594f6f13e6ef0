// The dashboard's data source reads the body's text in one pass; every body must read as it
// read when the network layer decoded it into a tree first: the same answer, the same failure,
// the same error. Also through a wrapper that only answers onGet (the interface's own onGetText).
#include "lib/features/home/services/home_page_repository.h"

#include <string>
#include <typeinfo>

#include <boost/asio/io_context.hpp>
#include <gtest/gtest.h>

#include "lib/network/api_answer.h"
#include "lib/network/dio_error_handler.h"
#include "platform/core/test_loop.h"

namespace plannora {
namespace home_page_repository_test {
namespace {

// How a read came out, in words: the answer's entries, a failure's message, or what it threw.
template <class F>
std::string outcomeOf(F&& read) {
  try {
    const Result<HomeScreenResponseModel> answer = read();
    if (!answer) return "failure: " + answer.error().message();
    std::string ids;
    for (const auto& entry : answer->data.schedule) ids += entry.id + ";";
    return "answer: " + std::to_string(answer->statusCode) + " " + ids;
  } catch (const std::exception& e) {
    return std::string("throws ") + typeid(e).name() + ": " + e.what();
  }
}

// The reading the data source did before: the body decoded into a tree, then read.
Result<HomeScreenResponseModel> readDecoded(const std::string& body) {
  const Result<ApiResponse> response = ApiResponse{.statusCode = 200, .data = decodeBody(body)};
  return readAnswer<HomeScreenResponseModel>(response);
}

// Answers every GET with the body decoded, as the HTTP wrapper's onGet does.
class BodyWrapper final : public IDioWrapper {
 public:
  std::string body;
  Task<Result<ApiResponse>> onGet(APIModel, QueryParameters, std::optional<CancelToken>) override {
    co_return ApiResponse{.statusCode = 200, .data = decodeBody(body)};
  }
  Task<Result<ApiResponse>> onPost(APIModel, std::optional<boost::json::value>, QueryParameters,
                                   std::optional<CancelToken>) override {
    co_return std::unexpected(Failure(ServerFailure("unused")));
  }
  Task<Result<ApiResponse>> onPatch(APIModel, std::optional<boost::json::value>, QueryParameters) override {
    co_return std::unexpected(Failure(ServerFailure("unused")));
  }
  Task<Result<ApiResponse>> onDelete(APIModel, std::optional<boost::json::value>) override {
    co_return std::unexpected(Failure(ServerFailure("unused")));
  }
  Task<Result<ApiResponse>> onPostImageData(APIModel, UploadPictureParams) override {
    co_return std::unexpected(Failure(ServerFailure("unused")));
  }
  Task<Result<ApiResponse>> onPostScheduleImage(APIModel, std::string) override {
    co_return std::unexpected(Failure(ServerFailure("unused")));
  }
  Task<Result<std::string>> onDownloadFile(APIModel, QueryParameters) override {
    co_return std::unexpected(Failure(ServerFailure("unused")));
  }
  Task<Result<ApiResponse>> onMockResponse(std::string) override {
    co_return std::unexpected(Failure(ServerFailure("unused")));
  }
};

TEST(HomePageAnswerBody, EveryBodyReadsAsItReadWhenDecodedFirst) {
  const std::string bodies[] = {
      "",
      "null",
      " null\r\n",
      "not json",
      "   ",
      R"({"success":true,"data":{"schedules":[{"id":"a")",
      R"({"success":true} trailing)",
      "[]",
      R"("a text")",
      "7",
      R"({"success":true,"statusCode":200,"data":{"schedules":[{"id":"a"},{"id":"b","meta_data":{"title":"T"}}]}})",
      R"({"success":true,"data":{"schedules":[{"id":"a","meta_data":{"title":5}}]}})",
      R"({"success":"yes"})",
      R"({"data":null})",
  };
  boost::asio::io_context io;
  auto wrapper = std::make_shared<BodyWrapper>();
  HomePageScreenRemoteDataSource source(wrapper);
  for (const std::string& body : bodies) {
    SCOPED_TRACE(body);
    const std::string before = outcomeOf([&] { return readDecoded(body); });
    EXPECT_EQ(outcomeOf([&] { return readHomePageAnswer(body); }), before);
    wrapper->body = body;
    EXPECT_EQ(outcomeOf([&] { return runTask(io, source.getHomePageData({})); }), before);
  }
  EXPECT_EQ(outcomeOf([&] { return readHomePageAnswer(bodies[10]); }), "answer: 200 a;b;");
  EXPECT_EQ(outcomeOf([&] { return readHomePageAnswer(" null "); }), "failure: Something went wrong");
}

}  // namespace
}  // namespace home_page_repository_test
}  // namespace plannora
