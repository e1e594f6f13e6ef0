/*
 * Drives HttpClient into its failures over real loopback sockets and checks the kind and message
 * that come back. Raw sockets provide peers that refuse, never finish connecting or never read,
 * while LoopbackServer provides slow and dripping answers. The cancellation tests wait for the
 * server's slow-request callback, so the request is known to be in flight, and then post the
 * cancelling action to the io_context, because the callback must not touch the client from the
 * server's side. The fixture's member order matters: the client goes first, then the loop, then
 * the server.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/cancellation_signal.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <gtest/gtest.h>

#include "platform/core/test_loop.h"
#include "platform/device/http_client.h"
#include "platform/device/loopback_server_testing.h"

namespace plannora {
namespace http_client_failure_test {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// A TCP socket on 127.0.0.1 that listens with `backlog` but never accepts: the kernel completes
// connections into its queue, and nobody reads what is sent.
class SilentListener {
 public:
  // The port stays 0 in the address, so the kernel picks a free one; getsockname then reads it
  // back for url().
  explicit SilentListener(int backlog) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(fd_, backlog);
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~SilentListener() {
    for (int fd : clients_) ::close(fd);
    ::close(fd_);
  }
  // Opens a connection that fills a place in the accept queue.
  void occupyQueue() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port_));
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The descriptor stays open until the destructor, since closing it here would end the
    // connection meant to fill the queue.
    clients_.push_back(fd);
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  int fd_ = -1;
  int port_ = 0;
  std::vector<int> clients_;
};

// A port on which nothing listens.
int closedPort() {
  // Binding to port 0 reserves a free port and getsockname reveals it. The socket never listens
  // and is closed before the number is returned, so a connect to it is refused.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

class HttpClientFailureTest : public ::testing::Test {
 protected:
  HttpResult send(HttpRequest request) { return runTask(io_, client_.send(std::move(request))); }

  // The server goes last: the client closes its kept-alive connections first.
  LoopbackServer server_;
  // Declared before the client, which takes its executor and needs the loop to outlive it.
  boost::asio::io_context io_;
  HttpClient client_{io_.get_executor()};
};

TEST_F(HttpClientFailureTest, EachWayOfFailingHasItsKind) {
  SilentListener fullQueue(0);
  fullQueue.occupyQueue();  // with a backlog of 0 one waiting connection fills the queue
  // With room in the queue the kernel finishes the handshake, so connecting succeeds and the stall
  // happens while sending.
  SilentListener deaf(8);
  const std::string bigBody(32 * 1024 * 1024, 'x');  // more than the socket buffers hold

  struct Case {
    const char* note;
    HttpRequest request;
    HttpErrorKind kind;
    std::string message;
  };
  // In the time-out cases the limit under test is 200 ms and the other limits given are 5 s or 30
  // s, so a mix-up of limits shows in the kind or message. An empty message is not compared.
  Case cases[] = {
      {"nothing listens on the port",
       {.url = "http://127.0.0.1:" + std::to_string(closedPort()) + "/"},
       HttpErrorKind::connectionError,
       ""},
      {"the server never completes the connection",
       {.url = fullQueue.url(), .connectTimeout = milliseconds(200), .receiveTimeout = seconds(5)},
       HttpErrorKind::connectionTimeout,
       "Connecting took longer than 200 ms"},
      {"the server never reads the body",
       {.method = "POST", .url = deaf.url(), .body = BytesBody{bigBody}, .sendTimeout = milliseconds(200),
        .receiveTimeout = seconds(30)},
       HttpErrorKind::sendTimeout,
       "Sending the request made no progress for 200 ms"},
      {"the server holds its answer",
       {.url = server_.url("/slow"), .sendTimeout = seconds(30), .receiveTimeout = milliseconds(200)},
       HttpErrorKind::receiveTimeout,
       "Receiving the response made no progress for 200 ms"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.note);
    // Copied now, because the request is moved into send() on the next line.
    const std::string url = c.request.url;
    HttpResult result = send(std::move(c.request));
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(toString(result.error().kind), toString(c.kind)) << result.error().message;
    if (!c.message.empty()) {
      EXPECT_EQ(result.error().message, c.message);
    }
    EXPECT_EQ(result.error().requestUrl, url);
    // No status was received in these cases, so there is no response to attach.
    EXPECT_FALSE(result.error().response.has_value());
  }
}

TEST_F(HttpClientFailureTest, ReceiveTimeOutCountsTimeWithoutProgressNotTheWholeAnswer) {
  // Five chunks, for example, have four gaps between them. The assertion then allows gaps of 63 to
  // 83 ms: 4 * 63 = 252 is over the 250 ms limit, while 3 * 83 = 249 is under it. The answer as a
  // whole outlasts the limit, but no single gap comes near it.
  constexpr int kWholeAnswerMs = (LoopbackServer::kDripChunks - 1) * LoopbackServer::kDripGapMs;
  static_assert(kWholeAnswerMs > 250 && LoopbackServer::kDripGapMs * 3 < 250);
  HttpRequest request{.url = server_.url("/drip"), .receiveTimeout = milliseconds(250)};
  // Uncompressed, so the server sends each chunk as it comes instead of gathering them for gzip.
  request.headers.set("Accept-Encoding", "identity");
  HttpResult result = send(request);
  ASSERT_TRUE(result.has_value()) << result.error().message;
  EXPECT_EQ(result->body, "ddddd");
}

TEST_F(HttpClientFailureTest, CancelTokenStopsADownloadInFlightAndLeavesNoFile) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("plannora-cancel-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(dir);
  CancelToken token;
  // The lambda captures a copy of the token, and cancelling that copy has to reach the one in the
  // request. It is mutable because cancel() is called on the captured copy.
  server_.setOnSlowRequest([&] { boost::asio::post(io_, [token]() mutable { token.cancel(); }); });
  HttpResult result = send({.url = server_.url("/slow"), .downloadPath = dir / "f.pdf", .cancelToken = token});
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().kind, HttpErrorKind::cancelled);
  EXPECT_EQ(result.error().message, "The request was cancelled");
  // An empty folder rules out both the target and its temporary .part file.
  EXPECT_TRUE(std::filesystem::is_empty(dir));
  std::filesystem::remove_all(dir);
}

TEST_F(HttpClientFailureTest, AsioCancellationStopsARequestInFlight) {
  boost::asio::cancellation_signal signal;
  // Coroutines started by co_spawn react to terminal cancellation by default, so that type is
  // emitted.
  server_.setOnSlowRequest(
      [&] { boost::asio::post(io_, [&] { signal.emit(boost::asio::cancellation_type::terminal); }); });
  std::optional<HttpResult> result;
  // The slot bound to the completion handler is passed down through the coroutine to the slot that
  // runTransfer connects.
  boost::asio::co_spawn(io_, client_.send({.url = server_.url("/slow")}),
                        boost::asio::bind_cancellation_slot(signal.slot(), [&](std::exception_ptr e, HttpResult r) {
                          // After a cancellation asio throws from the next co_await by default.
                          // send() has none after the transfer, so the outcome arrives as a value
                          // and `e` stays null.
                          ASSERT_FALSE(e);
                          result = std::move(r);
                        }));
  // Stops as soon as the result is in; run_one() returns 0 when the loop has no work left, which
  // ends the wait if no completion comes.
  while (!result && io_.run_one() > 0) {
  }
  ASSERT_TRUE(result.has_value());
  ASSERT_FALSE(result->has_value());
  EXPECT_EQ(result->error().kind, HttpErrorKind::cancelled);
}

TEST_F(HttpClientFailureTest, DestroyingTheClientEndsItsRequestsAsCancelled) {
  // Uses its own client rather than the fixture's, so that it can be destroyed while its send is
  // pending.
  auto client = std::make_unique<HttpClient>(io_.get_executor());
  server_.setOnSlowRequest([&] { boost::asio::post(io_, [&] { client.reset(); }); });
  HttpResult result = runTask(io_, client->send({.url = server_.url("/slow")}));
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().kind, HttpErrorKind::cancelled);
}

}  // namespace
}  // namespace http_client_failure_test
}  // namespace plannora
