// The network-picture loader: only the backend's origin is fetched, with the session's token;
// only pictures are served; a picture is fetched once per token and then served from memory.
#include "host/network_images.h"

#include <gtest/gtest.h>

#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <httplib.h>
#include <mutex>
#include <thread>

namespace plannora::host {
namespace network_images_test {
namespace {

// A stand-in backend with a picture, a JSON answer and a count of what it was asked.
class PictureBackend {
 public:
  PictureBackend() {
    server_.Get("/uploads/me.png", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      ++hits_;
      authorization_ = req.get_header_value("Authorization");
      res.set_content("PNGBYTES", "image/png");
    });
    server_.Get("/user/profile", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"message":"not a picture"})", "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    // Bound and listening already: requests wait in the backlog until the thread accepts them.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() is only heard once the accept loop runs: a test that never calls the backend
    // would otherwise stop it too early and wait for the thread forever.
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~PictureBackend() {
    server_.stop();
    thread_.join();
  }
  std::string url(const std::string& path = "") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int hits() {
    std::lock_guard lock(mutex_);
    return hits_;
  }
  std::string authorization() {
    std::lock_guard lock(mutex_);
    return authorization_;
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  int hits_ = 0;
  std::string authorization_;
};

struct Loader {
  boost::asio::io_context io;
  boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work{io.get_executor()};
  PictureBackend backend;
  std::string token = "tok-1";
  NetworkImages images{io.get_executor(), backend.url(), [this] { return token; }};

  HttpResponse fetch(const std::string& url) {
    std::optional<HttpResponse> answer;
    images.fetch(url, [&](HttpResponse res) { answer = std::move(res); });
    while (!answer) io.run_one();  // the loopback backend answers; nothing waits on a clock
    return *answer;
  }
};

TEST(NetworkImages, FetchesOnlyFromTheBackendsOrigin) {
  Loader l;
  struct Case {
    std::string url;
    bool allowed;
    const char* note;
  };
  std::string port = l.backend.url().substr(l.backend.url().rfind(':') + 1);
  const Case cases[] = {
      {l.backend.url("/uploads/me.png"), true, "the backend"},
      {"HTTP://127.0.0.1:" + port + "/uploads/me.png", true, "the scheme in capitals"},
      {"http://127.0.0.1:1/uploads/me.png", false, "another port"},
      {"http://localhost:" + port + "/uploads/me.png", false, "another name"},
      {"https://127.0.0.1:" + port + "/uploads/me.png", false, "another scheme"},
      {"http://user:pw@127.0.0.1:" + port + "/uploads/me.png", false, "user info"},
      {"http://127.0.0.1:" + port + "@evil.example/me.png", false, "the backend as user info of another host"},
      {"file:///etc/passwd", false, "a file"},
      {"/uploads/me.png", false, "no origin at all"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(l.images.allowed(c.url), c.allowed) << c.url;
    if (!c.allowed) {
      EXPECT_EQ(l.fetch(c.url).result_int(), 403);
    }
  }
  EXPECT_EQ(l.backend.hits(), 0) << "a refused address is never requested";
}

TEST(NetworkImages, SendsTheSessionTokenAndServesThePictureFromMemoryUntilTheTokenChanges) {
  Loader l;
  HttpResponse first = l.fetch(l.backend.url("/uploads/me.png"));
  ASSERT_EQ(first.result_int(), 200) << first.body();
  EXPECT_EQ(first.body(), "PNGBYTES");
  EXPECT_EQ(first[boost::beast::http::field::content_type], "image/png");
  EXPECT_EQ(l.backend.authorization(), "Bearer tok-1");

  EXPECT_EQ(l.fetch(l.backend.url("/uploads/me.png")).body(), "PNGBYTES");
  EXPECT_EQ(l.backend.hits(), 1) << "the second time comes from memory";

  l.token = "tok-2";  // another account signed in
  EXPECT_EQ(l.fetch(l.backend.url("/uploads/me.png")).body(), "PNGBYTES");
  EXPECT_EQ(l.backend.hits(), 2);
  EXPECT_EQ(l.backend.authorization(), "Bearer tok-2");
  EXPECT_EQ(l.images.cachedBytes(), 8u) << "one copy per address";
}

TEST(NetworkImages, AnAnswerThatIsNoPictureIsNotServed) {
  Loader l;
  HttpResponse json = l.fetch(l.backend.url("/user/profile"));
  EXPECT_EQ(json.result_int(), 502);
  EXPECT_EQ(json.body().find("not a picture\"}"), std::string::npos) << "the backend's body stays in the host";
  HttpResponse missing = l.fetch(l.backend.url("/uploads/none.png"));
  EXPECT_EQ(missing.result_int(), 502);
  EXPECT_EQ(missing.body(), "the backend answered 404");
}

}  // namespace
}  // namespace network_images_test
}  // namespace plannora::host
