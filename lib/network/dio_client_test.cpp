// When a request starts, relative to what the code that asked for it does next.
#include "lib/network/dio_client.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>

namespace plannora {
namespace dio_client_test {
namespace {

// Answers every request itself and notes when it saw one.
class AnsweringInterceptor : public Interceptor {
 public:
  explicit AnsweringInterceptor(std::vector<std::string>& order) : order_(order) {}
  Task<std::optional<HttpResult>> onRequest(ApiRequest& request) override {  // NOLINT(cppcoreguidelines-avoid-reference-coroutine-parameters)
    order_.push_back("request " + request.path);
    co_return HttpResult(HttpResponse{.status = 200, .body = "{}"});
  }

 private:
  std::vector<std::string>& order_;
};

// A tap's handler changes what the screen shows (the frame it asks for is posted to the loop)
// and asks for the content: the frame is drawn before any request's interceptors run, however
// many requests the tap starts.
TEST(DioClient, RequestsStartAfterWhatTheirCallerPostedToTheLoop) {
  boost::asio::io_context io;
  std::vector<std::string> order;
  auto client = std::make_shared<DioClient>(std::make_shared<HttpClient>(io.get_executor()),
                                            BaseOptions{.baseUrl = "http://127.0.0.1:9"});
  client->addInterceptor(std::make_shared<AnsweringInterceptor>(order));

  int answered = 0;
  for (const char* path : {"/today", "/exams"}) {
    spawn(io.get_executor(), client->fetch(ApiRequest{.path = path}), [&](std::exception_ptr error, HttpResult result) {
      EXPECT_FALSE(error);
      EXPECT_TRUE(result && result->status == 200);
      ++answered;
    });
  }
  boost::asio::post(io, [&] { order.push_back("frame"); });
  io.run();

  EXPECT_EQ(order, (std::vector<std::string>{"frame", "request /today", "request /exams"}));
  EXPECT_EQ(answered, 2);
}

}  // namespace
}  // namespace dio_client_test
}  // namespace plannora
