#include "host/web_server.h"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <string>

#include "platform/device/temp_data_dir.h"

namespace plannora::host {
namespace web_server_test {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;

std::string request(int port, std::string_view path) {
  return "GET " + std::string(path) + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n\r\n";
}

// Blocking sockets of the test's own: the kernel takes their connection and bytes while the
// server's loop stands still, and the loop is run here, turn by turn.
struct Page {
  asio::io_context io;
  tcp::socket socket{io};
  explicit Page(int port) { socket.connect(tcp::endpoint(asio::ip::address_v4::loopback(), port)); }
  void send(const std::string& bytes) { asio::write(socket, asio::buffer(bytes)); }
  std::size_t waiting() { return socket.available(); }
};

TEST(WebServer, WhatTheServerLeftOnTheLoopEndsWithoutItWhenItGoesFirst) {
  // The loop is the App's and outlives the server: a frame published, a request and a stream's
  // write still due when the server goes must end on the loop without touching it (ASan says
  // when they do).
  asio::io_context io;
  TempDataDir temp;
  ScreenFeed feed;
  feed.publish(ScreenUpdate{.html = "<div class=\"pl-screen\">one</div>"});
  int inputs = 0;
  auto server = std::make_unique<WebServer>(io, WebServer::Folders{.web = temp.path(), .assets = temp.path(), .files = temp.path()},
                                            feed, [&inputs](HostInput) { ++inputs; });
  const int port = server->start(0);

  Page stream(port), idle(port), late(port);
  stream.send(request(port, "/events"));
  idle.send("GET /screen HTTP/1.1\r\n");  // half a request
  // Until the stream has its header and first frame (the loop's turns take the connections).
  while (stream.waiting() == 0) io.poll_one();
  late.send(request(port, "/screen"));
  io.poll_one();  // maybe the read of the late request, maybe not: either way it is left
  feed.publish(ScreenUpdate{.html = "<div class=\"pl-screen\">two</div>"});  // the streams' turn is queued

  server.reset();
  io.restart();
  io.run();  // returns once nothing is left: no connection or stream waits on a server that is gone

  // The pages see their connections closed.
  std::string rest;
  boost::system::error_code ec;
  asio::read(stream.socket, asio::dynamic_buffer(rest), ec);
  EXPECT_EQ(ec, asio::error::eof);
  EXPECT_NE(rest.find("event: screen"), std::string::npos);
  EXPECT_EQ(rest.find("two"), std::string::npos) << "a frame went out after the server stopped";
  asio::read(idle.socket, asio::dynamic_buffer(rest), ec);
  EXPECT_TRUE(ec == asio::error::eof || ec == asio::error::connection_reset) << ec.message();
  EXPECT_EQ(inputs, 0);
}

}  // namespace
}  // namespace web_server_test
}  // namespace plannora::host
