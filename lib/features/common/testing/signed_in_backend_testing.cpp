/*
 * Runs a real backend on a background thread, signs one account up over HTTP and points the app's
 * services at it, so tests exercise requests end to end. The constructor's order matters: server,
 * account, services, then the stored tokens. The fixture's own calls block on an HTTP client,
 * while the app's coroutines move on when the test pumps the tester's io context and clock, as
 * runUntil, run and settle do. A counting wrapper tallies requests on their way through, and
 * ScrolledList separately supplies a scroll position without a mounted list.
 */
#include "lib/features/common/testing/signed_in_backend_testing.h"

#include <chrono>
#include <stdexcept>

#include <gtest/gtest.h>
#include <httplib.h>

#include "lib/services/client_setup.h"
#include "lib/services/global_local_data_source.h"
#include "lib/services/global_remote_datasource.h"
#include "lib/services/shared_preference_service.h"
#include "platform/core/service_locator.h"

namespace plannora::testing {

namespace {
// The same address signs up, selects the mail in the outbox and verifies the code, so the three
// steps must share it.
constexpr const char* kEmail = "lists@example.com";
constexpr const char* kPassword = "correct-horse-1";
}  // namespace

// Looks the key up without inserting it, so a request that was never made counts as 0. The key is
// method, space, path, as in "GET /user-schedule"; query parameters are not part of it.
int CountingDioWrapper::count(const std::string& methodAndPath) const {
  auto it = counts_.find(methodAndPath);
  return it == counts_.end() ? 0 : it->second;
}

void CountingDioWrapper::note(const char* method, const APIModel& endpoint) {
  ++counts_[std::string(method) + " " + endpoint.path];
}

Task<Result<ApiResponse>> CountingDioWrapper::onGet(APIModel endpoint, QueryParameters query,
                                                    std::optional<CancelToken> cancel) {
  // Noted before forwarding, because the endpoint is moved away on the next line. A request that
  // then fails has still been counted.
  note("GET", endpoint);
  co_return co_await inner_->onGet(std::move(endpoint), std::move(query), std::move(cancel));
}
Task<Result<ApiResponse>> CountingDioWrapper::onPost(APIModel endpoint, std::optional<boost::json::value> data,
                                                     QueryParameters query, std::optional<CancelToken> cancel) {
  note("POST", endpoint);
  co_return co_await inner_->onPost(std::move(endpoint), std::move(data), std::move(query), std::move(cancel));
}
Task<Result<ApiResponse>> CountingDioWrapper::onPatch(APIModel endpoint, std::optional<boost::json::value> data,
                                                      QueryParameters query) {
  note("PATCH", endpoint);
  co_return co_await inner_->onPatch(std::move(endpoint), std::move(data), std::move(query));
}
Task<Result<ApiResponse>> CountingDioWrapper::onDelete(APIModel endpoint, std::optional<boost::json::value> data) {
  note("DELETE", endpoint);
  co_return co_await inner_->onDelete(std::move(endpoint), std::move(data));
}
Task<Result<ApiResponse>> CountingDioWrapper::onPostImageData(APIModel endpoint, UploadPictureParams params) {
  // Uploads are counted under POST like plain posts, so both kinds add to one number if they share
  // a path.
  note("POST", endpoint);
  co_return co_await inner_->onPostImageData(std::move(endpoint), std::move(params));
}
Task<Result<ApiResponse>> CountingDioWrapper::onPostScheduleImage(APIModel endpoint, std::string filePath) {
  note("POST", endpoint);
  co_return co_await inner_->onPostScheduleImage(std::move(endpoint), std::move(filePath));
}
Task<Result<std::string>> CountingDioWrapper::onDownloadFile(APIModel endpoint, QueryParameters query) {
  note("GET", endpoint);
  co_return co_await inner_->onDownloadFile(std::move(endpoint), std::move(query));
}
// Not counted: an asset path comes in here, not an endpoint with a method and path to key by.
Task<Result<ApiResponse>> CountingDioWrapper::onMockResponse(std::string assetPath) {
  co_return co_await inner_->onMockResponse(std::move(assetPath));
}

SignedInBackend::SignedInBackend() {
  ServerOptions options;
  // Port 0 lets the system pick a free port; bind() returns the one to use, which the clients and
  // the services' base URL need below.
  options.port = 0;
  options.dbPath = (dir_.path() / "backend.db").string();
  options.testHooks = true;
  server_ = std::make_unique<BackendServer>(options);
  port_ = server_->bind();
  if (port_ < 0) throw std::runtime_error("backend could not bind");
  thread_ = std::thread([this] { server_->run(); });

  // The clock is set before the sign-up, so that the account's requests come after it.
  hook("/__test/clock", R"({"now":"2025-03-10T10:00:00Z"})");
  call("POST", "/auth/signup",
       std::string(R"({"type":"email","first_name":"Lee","last_name":"Park","email":")") + kEmail +
           R"(","password":")" + kPassword + R"(","role":"USER"})");
  httplib::Client client("127.0.0.1", port_);
  client.set_read_timeout(10, 0);
  auto mails = client.Get("/__test/outbox", httplib::Params{{"email", kEmail}}, httplib::Headers{});
  std::string code;
  if (mails && mails->status == 200) {
    const boost::json::value parsed = boost::json::parse(mails->body);
    const auto& list = parsed.as_object().at("data").as_array();
    // The last mail in the list supplies the code. With no mail the code stays empty and the
    // verification below is sent with an empty otp.
    if (!list.empty()) code = std::string(list.back().as_object().at("code").as_string());
  }
  const std::string verified =
      call("POST", "/auth/verify-otp/email", R"({"otp":")" + code + R"(","email":")" + kEmail + R"("})");
  const boost::json::value answer = boost::json::parse(verified);
  const auto& data = answer.as_object().at("data").as_object();
  // Until this assignment call() sends no Authorization header, which is how sign-up and
  // verification go out; later calls carry the token.
  token_ = std::string(data.at("accessToken").as_string());
  const std::string refresh(data.at("refreshToken").as_string());

  services = std::make_unique<AppServices>(tester.executor(), "http://127.0.0.1:" + std::to_string(port_));
  // The bearer token on every request, as start-up installs it on the app's client.
  auto appClient = sl().get<DioClient>();
  installSessionInterceptor(*appClient, appClient,
                            SessionInterceptorDeps{.refreshTokenApi = sl().get<RefreshTokenApiUseCase>(),
                                                   .getAccessToken = sl().get<GetAccessTokenUseCase>(),
                                                   .getRefreshToken = sl().get<GetRefreshTokenUseCase>(),
                                                   .saveAccessToken = sl().get<SaveAccessToken>(),
                                                   .saveRefreshToken = sl().get<SaveRefreshToken>(),
                                                   .clearUserAccessTokens = sl().get<ClearUserAccessTokensUseCase>(),
                                                   .timeZoneService = sl().get<ITimeZoneService>(),
                                                   .preferences = sl().get<ISharedPreferenceService>()});
  // The wrapper is not registered in the service locator here. Requests made through `repository`
  // or `wrapper` are counted; those of use cases that resolve the registered IDioWrapper are not.
  wrapper = std::make_shared<CountingDioWrapper>(sl().get<IDioWrapper>());
  repository = std::make_shared<GlobalRepositoryImpl>(
      sl().get<IGlobalLocalDataSource>(),
      std::make_shared<GlobalRemoteDatasourceImpl>(wrapper, sl().get<ITimeZoneService>()));
  auto preferences = sl().get<ISharedPreferenceService>();
  // run() waits for each write, so both tokens are normally stored before the constructor returns
  // and the test makes its first request.
  run(preferences->setAccessToken(token_));
  run(preferences->setRefreshToken(refresh));
}

// Work that is ready runs while the services still exist, and the services go before the server
// they talk to. stop() must precede join(), which waits for run() to return on the other thread.
SignedInBackend::~SignedInBackend() {
  tester.clock().runUntilIdle();
  services.reset();
  server_->stop();
  thread_.join();
}

// Sends PATCH for "PATCH" and POST for any other method name. A missing answer or a status of 300
// and above is recorded as a test failure without ending the test; with no answer the result is
// "{}", so callers still get JSON to parse.
std::string SignedInBackend::call(const std::string& method, const std::string& path, const std::string& json) {
  httplib::Client client("127.0.0.1", port_);
  client.set_read_timeout(10, 0);
  httplib::Headers headers;
  if (!token_.empty()) headers.emplace("Authorization", "Bearer " + token_);
  headers.emplace("Time-Zone", "Europe/Berlin");
  auto answer = method == "PATCH" ? client.Patch(path, headers, json, "application/json")
                                  : client.Post(path, headers, json, "application/json");
  EXPECT_TRUE(answer && answer->status < 300) << method << " " << path << ": "
                                              << (answer ? answer->body : std::string("no answer"));
  return answer ? answer->body : std::string("{}");
}

// Returns the new entry's id, or an empty string if the answer is not a JSON object with "data",
// as with the "{}" that call() gives when no answer came.
std::string SignedInBackend::createEntry(boost::json::object body) {
  const std::string answer = call("POST", "/user-schedule", boost::json::serialize(body));
  boost::system::error_code ec;
  auto parsed = boost::json::parse(answer, ec);
  if (ec || !parsed.is_object() || !parsed.as_object().contains("data")) return {};
  return std::string(parsed.at("data").at("id").as_string());
}

std::string SignedInBackend::createTask(const std::string& title, const std::string& due, const std::string& subjectId) {
  boost::json::object body{{"entity_type", "TASK"}, {"type", "ONCE"}, {"due_date", due}, {"task_has_time", true},
                           {"meta_data", boost::json::object{{"title", title}}}};
  // The key is left out, not sent empty, for a task without a subject.
  if (!subjectId.empty()) body["subject_id"] = subjectId;
  return createEntry(std::move(body));
}

std::string SignedInBackend::createSubject(const std::string& name) {
  const std::string answer =
      call("POST", "/user-subject/", boost::json::serialize(boost::json::object{{"name", name}, {"color", "#112233"}}));
  const boost::json::value parsed = boost::json::parse(answer);
  return std::string(parsed.at("data").at("id").as_string());
}

void SignedInBackend::hook(const std::string& path, const std::string& json) {
  httplib::Client client("127.0.0.1", port_);
  client.set_read_timeout(10, 0);
  auto answer = client.Post(path, json, "application/json");
  EXPECT_TRUE(answer && answer->status == 200) << path;
}

// Pumps the loop until `done` holds. Ready clock work runs first, so a condition that needs no
// network is met without waiting. Each further pass waits up to 20 ms for one io handler and then
// runs the clock work it made ready. The limit is 10 s of real time, not of the tester's clock;
// passing it records a failure and returns, so the caller goes on with the condition unmet.
void SignedInBackend::runUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  tester.clock().runUntilIdle();
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "runUntil: the condition did not hold within 10 s";
      return;
    }
    tester.io().run_one_for(std::chrono::milliseconds(20));
    tester.clock().runUntilIdle();
  }
}

void SignedInBackend::run(Task<void> task) {
  bool finished = false;
  // Finished means ended, by return or by exception. The exception is dropped here, so a task has
  // to check its own results.
  spawn(tester.executor(), std::move(task), [&finished](std::exception_ptr) { finished = true; });
  runUntil([&] { return finished; });
}

// Gives traffic under way a chance to land, without a condition: five rounds of at most 20 ms
// waiting each, so about 100 ms when nothing arrives. Where a certain result is needed, runUntil
// is the one that waits for it.
void SignedInBackend::settle() {
  for (int i = 0; i < 5; ++i) {
    tester.io().run_one_for(std::chrono::milliseconds(20));
    tester.clock().runUntilIdle();
  }
}

ScrolledList::ScrolledList(double content) {
  // The controller gets the address of `position`, which is why the destructor detaches it again.
  controller.attach(&position);
  position.applyViewportDimensions(100, content);
}

ScrolledList::~ScrolledList() { controller.detach(&position); }

// Jumps to a share of the scrollable range, not of the content: with a maxScrollExtent of 400,
// at(0.5) lands on 200 and at(1) on the end.
ui::ScrollController& ScrolledList::at(double fraction) {
  position.jumpTo(fraction * position.maxScrollExtent());
  return controller;
}

}  // namespace plannora::testing
