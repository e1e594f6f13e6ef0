#include "host/input_socket.h"

#include <gtest/gtest.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "host/web_server.h"
#include "platform/device/temp_data_dir.h"

namespace plannora::host {
namespace input_socket_test {
namespace {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
using boost::asio::ip::tcp;

constexpr auto kDeadline = std::chrono::seconds(10);

// A web server on loopback, its loop on a thread of its own, whose inputs are collected here
// (they arrive on that thread).
struct Server {
  TempDataDir temp;
  ScreenFeed feed;
  std::mutex mutex;
  std::condition_variable arrived;
  std::vector<HostInput> inputs;
  boost::asio::io_context io;
  WebServer server{io, {.web = temp.path(), .assets = temp.path(), .files = temp.path()}, feed, [this](HostInput in) {
                     std::lock_guard lock(mutex);
                     inputs.push_back(std::move(in));
                     arrived.notify_all();
                   }};
  int port = server.start(0);
  std::thread loop{[this] { io.run(); }};

  ~Server() {
    // The server stops on its loop; the loop then runs out of work and ends.
    boost::asio::post(io, [this] { server.stop(); });
    loop.join();
  }

  // The inputs once `count` arrived (fewer when the deadline passed first).
  std::vector<HostInput> waitFor(std::size_t count) {
    std::unique_lock lock(mutex);
    arrived.wait_for(lock, kDeadline, [&] { return inputs.size() >= count; });
    return inputs;
  }
};

// A page's WebSocket to /input, opened with `origin`; throws when the host refuses it.
struct Client {
  boost::asio::io_context io;
  websocket::stream<beast::tcp_stream> socket{io};

  Client(int port, const std::string& origin) {
    beast::get_lowest_layer(socket).expires_after(kDeadline);
    beast::get_lowest_layer(socket).connect(tcp::endpoint(boost::asio::ip::address_v4::loopback(), port));
    socket.set_option(websocket::stream_base::decorator([origin](websocket::request_type& req) {
      if (!origin.empty()) req.set(beast::http::field::origin, origin);
    }));
    socket.handshake("127.0.0.1:" + std::to_string(port), "/input");
  }
  void send(const std::string& text) {
    socket.text(true);
    socket.write(boost::asio::buffer(text));
  }
};

std::string tappedId(const HostInput& input) {
  const auto* tap = std::get_if<host_input::Tap>(&input);
  return tap ? tap->elementId : "(not a tap)";
}

TEST(InputSocket, TheMessagesOfThePageArriveAsInputsInTheirOrder) {
  Server host;
  Client page(host.port, "http://127.0.0.1:" + std::to_string(host.port));
  for (int i = 1; i <= 5; ++i) page.send(R"({"type":"tap","id":"n)" + std::to_string(i) + "\"}");
  std::vector<HostInput> inputs = host.waitFor(5);
  ASSERT_EQ(inputs.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(tappedId(inputs[i]), "n" + std::to_string(i + 1));
}

TEST(InputSocket, AMessageThatIsNoInputIsSkippedAndTheNextOneStillArrives) {
  Server host;
  Client page(host.port, "");  // no browser: no Origin, as POST /input allows
  page.send("not json");
  page.send(R"({"type":"fly"})");
  page.send(R"({"type":"tap","id":"n7"})");
  std::vector<HostInput> inputs = host.waitFor(1);
  ASSERT_EQ(inputs.size(), 1u);
  EXPECT_EQ(tappedId(inputs[0]), "n7");
}

TEST(InputSocket, AnotherSitesPageCannotOpenOne) {
  Server host;
  for (const std::string origin : {"http://evil.example", "http://127.0.0.1:1", "null"}) {
    SCOPED_TRACE(origin);
    EXPECT_THROW(Client(host.port, origin), boost::system::system_error);
  }
}

TEST(InputSocket, AMessagePastTheInputLimitClosesTheSocket) {
  Server host;
  Client page(host.port, "");
  page.send(R"({"type":"text","id":"n1","text":")" + std::string(WebRoutes::kMaxInputBytes, 'a') + "\"}");
  beast::flat_buffer buffer;
  beast::error_code ec;
  page.socket.read(buffer, ec);  // the host's close
  EXPECT_TRUE(ec) << "the socket stayed open";
  EXPECT_TRUE(host.waitFor(0).empty());
}

}  // namespace
}  // namespace input_socket_test
}  // namespace plannora::host
