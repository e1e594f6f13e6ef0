/*
 * Runs test servers on loopback ports, each on its own thread, and wires the client stack that
 * talks to them from the test's thread. A call goes from the wrapper through the client and its
 * interceptors to the server, while run() drives io until the task ends. The session interceptor,
 * the cache identity and the guest sign-in all work on the same keychain, so tokens stored by one
 * are seen by the others. A server has to exist before a stack is built on its base URL.
 */
#include "lib/network/network_stack_testing.h"

#include "lib/network/api_paths.h"
#include "platform/core/test_loop.h"

namespace plannora::testing {

InProcessBackend::InProcessBackend() {
  ServerOptions options;
  options.port = 0;
  options.dbPath = (dir_.path() / "backend.db").string();
  options.testHooks = true;
  server_ = std::make_unique<BackendServer>(options);
  // Binding happens before the thread starts, so port_ is set by the time baseUrl() can be called.
  // A failure can then be thrown while no thread is running; destroying a joinable std::thread
  // would end the process.
  port_ = server_->bind();
  if (port_ < 0) throw std::runtime_error("backend could not bind");
  thread_ = std::thread([this] { server_->run(); });
}

InProcessBackend::~InProcessBackend() {
  // join() waits for run() to return, so stop() has to come first.
  server_->stop();
  thread_.join();
}

const std::string& EchoServer::pdfBytes() {
  // Built once, even if a server thread asks first, and kept until the program ends, so the
  // returned reference stays valid for handlers and tests.
  static const std::string bytes = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<<>>\nendobj\n%%EOF\n";
  return bytes;
}

EchoServer::EchoServer() {
  server_.Post("/echo-upload", [](const httplib::Request& req, httplib::Response& res) {
    boost::json::array parts;
    // The files are a multimap ordered by field name: parts sharing a name are all listed, but the
    // order across names is not the order sent.
    for (const auto& [name, file] : req.files) {
      parts.push_back(boost::json::object{{"name", name}, {"filename", file.filename},
                                          {"contentType", file.content_type}, {"size", file.content.size()},
                                          {"content", file.content}});
    }
    boost::json::object body{{"success", true}, {"data", boost::json::object{{"url", "https://img/x.jpg"}, {"parts", parts}}}};
    res.set_content(boost::json::serialize(body), "application/json");
  });
  server_.Get("/exports", [](const httplib::Request& req, httplib::Response& res) {
    if (req.get_param_value("type") == "empty") {
      res.status = 200;
      return;
    }
    res.set_content(pdfBytes(), "application/pdf");
  });
  server_.Get("/echo-query", [](const httplib::Request& req, httplib::Response& res) {
    boost::json::array query;
    // Pairs are written as arrays, not object members, so repeated keys survive: "b=2&a=1&a=3"
    // gives [["a","1"],["a","3"],["b","2"]].
    for (const auto& [key, value] : req.params) query.push_back(boost::json::array{key, value});
    res.set_content(boost::json::serialize(boost::json::object{{"query", query}}), "application/json");
  });
  port_ = server_.bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
}

EchoServer::~EchoServer() {
  server_.stop();
  thread_.join();
}

NetworkStack::NetworkStack(std::string base) : baseUrl(std::move(base)) {
  prefs = std::move(*PreferencesStore::open(data.dataDir().preferencesFile()));
  keychain = std::move(*KeychainStore::open(data.dataDir().keychainFile()));
  networkInfo = std::make_shared<NetworkInfoImpl>(io.get_executor(), connectivity);
  auto keychainForIdentity = keychain;
  // The lambda owns its own handle to the keychain and works out the identity at each call, so a
  // sign-in after construction is picked up.
  cacheOptions = getCacheOptions(data.path() / "tmp", [keychainForIdentity] { return sessionIdentity(*keychainForIdentity); });
  preferences = std::make_shared<SharedPreferenceServiceImpl>(prefs, keychain, appCache, cacheOptions->store);
  http = std::make_shared<HttpClient>(io.get_executor());
  client = makeForegroundClient(http, baseUrl);
  documents = data.path() / "Documents";
  wrapper = std::make_shared<DioWrapperImpl>(client, std::make_shared<DioErrorHandlerImpl>(), networkInfo,
                                             cacheOptions, WrapperFolders{.assets = data.path() / "assets", .documents = documents});
  auto timeZones = std::make_shared<FixedTimeZoneService>();
  repository = std::make_shared<GlobalRepositoryImpl>(
      std::make_shared<GlobalLocalDataSourceImpl>(preferences),
      std::make_shared<GlobalRemoteDatasourceImpl>(wrapper, timeZones));
  // Installed after the repository because its use cases reach the backend through repository,
  // wrapper and this same client. The ui callback captures this and reads uiRegistered at each
  // call, so a test may switch it later, but the stack must stay at its address.
  session = installSessionInterceptor(
      *client, client,
      SessionInterceptorDeps{
          .refreshTokenApi = std::make_shared<RefreshTokenApiUseCase>(repository),
          .getAccessToken = std::make_shared<GetAccessTokenUseCase>(repository),
          .getRefreshToken = std::make_shared<GetRefreshTokenUseCase>(repository),
          .saveAccessToken = std::make_shared<SaveAccessToken>(repository),
          .saveRefreshToken = std::make_shared<SaveRefreshToken>(repository),
          .clearUserAccessTokens = std::make_shared<ClearUserAccessTokensUseCase>(repository),
          .timeZoneService = timeZones,
          .preferences = preferences,
          .refreshLockFile = data.path() / kTokenRefreshLockFile,
          .ui = [this]() -> std::shared_ptr<SessionUiHandler> { return uiRegistered ? ui : nullptr; },
      });
  // Sits on the client, so requests that hook() sends straight through http are not counted.
  client->addInterceptor(counter);
}

NetworkStack::~NetworkStack() {
  client->close();
  // Runs handlers that are ready after the close, without waiting for more, while the members they
  // may use still exist.
  io.poll();
}

void NetworkStack::hook(const std::string& path, const std::string& json) {
  auto result = runTask(io, http->send(HttpRequest{.method = "POST", .url = baseUrl + path, .body = JsonBody{json}}));
  // ASSERT_TRUE leaves only this function; the calling test records the failure and carries on.
  ASSERT_TRUE(result) << path << ": " << result.error().message;
}

void NetworkStack::signInAsGuest(const std::string& guestSessionId) {
  boost::json::object body{{"guestSessionId", guestSessionId}, {"role", "USER"}};
  auto answer = run(wrapper->onPost(APIPaths::guestSession(), boost::json::value(body)));
  ASSERT_TRUE(answer) << answer.error().message();
  // The tokens lie one level down, under "data" in the body; a body of another shape makes at() or
  // as_object() throw.
  const auto& data = answer->data->as_object().at("data").as_object();
  run(preferences->setGuestSessionId(guestSessionId));
  run(preferences->setGuestAccessToken(std::string(data.at("accessToken").as_string())));
  run(preferences->setGuestRefreshToken(std::string(data.at("refreshToken").as_string())));
}

}  // namespace plannora::testing
