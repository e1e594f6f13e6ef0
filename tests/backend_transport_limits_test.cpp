// The running backend under abuse from outside: bodies refused before they are read, slow
// and idle connections that must not starve other clients, a busy port, and links built
// on the server's own address. Deadlines are set short on the command line, so every wait
// here is a fraction of a second and bounded.
#include "backend_test_server.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace plannora::testing {
namespace backend_transport_limits_test {
namespace {

using namespace std::chrono;
using boost::json::value;

std::string headersOf(const std::string& method, const std::string& path, const std::string& extra) {
  return method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extra + "\r\n";
}

TEST(BackendTransportLimits, BodiesAreRefusedFromTheirHeadersBeforeAByteOfThemIsRead) {
  BackendProcess server;
  auto [token, refresh] = server.signUp("big@example.com");
  struct Case {
    const char* note;
    std::string headers;
    int status;
    const char* message;
  } cases[] = {
      {"an upload without a token", headersOf("POST", "/upload-file", "Content-Type: multipart/form-data; boundary=x\r\nContent-Length: 10485760\r\n"),
       401, "Un-Authorized Request"},
      {"a JSON body without a token", headersOf("POST", "/user-subject/", "Content-Type: application/json\r\nContent-Length: 200000\r\n"),
       401, "Un-Authorized Request"},
      {"a JSON body larger than any JSON route takes",
       headersOf("POST", "/user-subject/", "Authorization: Bearer " + token + "\r\nContent-Length: 300000\r\n"), 400,
       "Request body too large"},
      {"an upload larger than 11 MiB",
       headersOf("POST", "/upload-file", "Authorization: Bearer " + token + "\r\nContent-Length: 12000000\r\n"), 400,
       "Request body too large"},
      {"a body of unknown length", headersOf("POST", "/auth/login", "Transfer-Encoding: chunked\r\n"), 411, "Bad request"},
      {"a compressed body", headersOf("POST", "/auth/login", "Content-Encoding: gzip\r\nContent-Length: 100\r\n"), 415,
       "Bad request"},
      {"a large body for no route", headersOf("POST", "/no-such-route", "Content-Length: 10000000\r\n"), 404, "Not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    RawConnection raw(server.port());
    ASSERT_TRUE(raw.send(c.headers));
    bool closed = false;
    const std::string answer = raw.readUntilClosed(2000, &closed);
    EXPECT_EQ(statusOf(answer), c.status) << answer;
    EXPECT_NE(answer.find(std::string("\"message\":\"") + c.message + "\""), std::string::npos) << answer;
    EXPECT_NE(answer.find("Connection: close"), std::string::npos);
    EXPECT_TRUE(closed) << "the connection stays open for an unread body";
  }
  // The server still serves everyone.
  EXPECT_EQ(server.call("GET", "/user/profile", "", token).status, 200);
}

TEST(BackendTransportLimits, ManyLargeUnauthenticatedUploadsDoNotGrowTheServer) {
  signal(SIGPIPE, SIG_IGN);  // a server closing early is a failure below, not the end of the test
  BackendProcess server;
  const long before = server.residentKiB();
  const std::string body(10 * 1024 * 1024, 'x');
  std::vector<std::thread> clients;
  std::atomic<int> refused{0};
  for (int i = 0; i < 16; ++i) {
    clients.emplace_back([&] {
      auto client = server.client();
      auto res = client->Post("/upload-file", body, "application/octet-stream");
      if (res && res->status == 401) ++refused;
    });
  }
  for (auto& t : clients) t.join();
  EXPECT_EQ(refused.load(), 16);
  EXPECT_LT(server.residentKiB() - before, 24 * 1024) << "160 MiB sent; the server kept some of it";
}

TEST(BackendTransportLimits, UploadsBeyondTheSharedBodyBudgetAreToldToComeBack) {
  BackendProcess server;
  auto [token, refresh] = server.signUp("budget@example.com");
  const std::string upload =
      headersOf("POST", "/upload-file",
                "Authorization: Bearer " + token + "\r\nContent-Type: multipart/form-data; boundary=x\r\nContent-Length: 11000000\r\n") +
      "--x\r\n";
  // Four uploads of 11 MB hold 44 of the 48 MiB while their bodies trickle in.
  std::vector<std::unique_ptr<RawConnection>> holding;
  for (int i = 0; i < 4; ++i) {
    holding.push_back(std::make_unique<RawConnection>(server.port()));
    ASSERT_TRUE(holding.back()->send(upload));
  }
  // Headers are read as they come; give the four a moment to reach their handlers.
  std::this_thread::sleep_for(milliseconds(150));
  RawConnection fifth(server.port());
  ASSERT_TRUE(fifth.send(upload));
  bool closed = false;
  const std::string answer = fifth.readUntilClosed(2000, &closed);
  EXPECT_EQ(statusOf(answer), 503) << answer;
  EXPECT_NE(answer.find("Retry-After: 1"), std::string::npos) << answer;
  EXPECT_NE(answer.find("Try again in 1 s."), std::string::npos) << answer;
  holding.clear();
  // Their reservations are given back when they end.
  auto client = server.client();
  httplib::MultipartFormDataItems form{{"file", "hello", "notes.txt", "text/plain"}};
  std::this_thread::sleep_for(milliseconds(100));
  auto res = client->Post("/upload-file", {{"Authorization", "Bearer " + token}}, form);
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 201) << res->body;
}

TEST(BackendTransportLimits, SlowHeadersAndBodiesAreCutAtTheirDeadlines) {
  BackendProcess server("--header-timeout-ms 300 --request-timeout-ms 300");
  auto [token, refresh] = server.signUp("slow@example.com");
  struct Case {
    const char* note;
    std::string first;  // sent at once; then one more byte every 100 ms
  } cases[] = {
      {"headers trickled a byte at a time", "GET /user/profile HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: "},
      {"a body trickled a byte at a time",
       headersOf("POST", "/user-subject/", "Authorization: Bearer " + token + "\r\nContent-Length: 1000\r\n") + "{\"name\": \""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    RawConnection raw(server.port());
    ASSERT_TRUE(raw.send(c.first));
    const auto start = steady_clock::now();
    bool closed = false;
    for (int i = 0; i < 15 && !closed; ++i) {
      if (!raw.send("a")) break;
      raw.readUntilClosed(100, &closed);
    }
    EXPECT_TRUE(closed);
    EXPECT_LT(steady_clock::now() - start, milliseconds(1000));
  }
}

// 65 connections trickle a sign-in body a byte at a time from one address (more than the 48
// workers). Past a quarter of the workers that address is refused at once, and the bodies it
// holds are cut when they fall behind the minimum rate (after the 1 s of grace set here);
// another client, from another address or from the same one without a body, is answered
// within a second (more what it takes unhurried) all along.
TEST(BackendTransportLimits, TrickledBodiesFromOneAddressCannotHoldTheWorkers) {
  signal(SIGPIPE, SIG_IGN);
  BackendProcess server("--header-timeout-ms 1000");
  auto [token, refresh] = server.signUp("trickle@example.com");
  const std::string login = R"({"email":"trickle@example.com","password":"secret12"})";
  struct Other {
    const char* note;
    const char* from;
    std::string request;
    int status;
  } others[] = {
      {"a sign-in from another address", "127.0.0.2",
       headersOf("POST", "/auth/login", "Connection: close\r\nContent-Type: application/json\r\nContent-Length: " +
                                            std::to_string(login.size()) + "\r\n") + login, 200},
      {"a read from the same address", nullptr,
       headersOf("GET", "/user/profile", "Connection: close\r\nAuthorization: Bearer " + token + "\r\n"), 200},
  };
  // What each of them takes on this machine with no attack running: a loaded machine signs in
  // slowly (the password hash), and the limit below is a second more than that, still well short
  // of what a starved worker pool would take (every held body cut first).
  milliseconds unhurried{0};
  for (const Other& o : others) {
    RawConnection client(server.port(), o.from);
    const auto start = steady_clock::now();
    ASSERT_TRUE(client.send(o.request));
    EXPECT_EQ(statusOf(client.readUntilClosed(5000)), o.status);
    unhurried = std::max(unhurried, duration_cast<milliseconds>(steady_clock::now() - start));
  }
  const milliseconds limit = milliseconds(1000) + 2 * unhurried;
  std::vector<std::unique_ptr<RawConnection>> attack;
  for (int i = 0; i < 65; ++i) {
    attack.push_back(std::make_unique<RawConnection>(server.port()));
    ASSERT_TRUE(attack.back()->send(headersOf("POST", "/auth/login", "Content-Type: application/json\r\nContent-Length: 1000\r\n") + "{"));
  }
  // Connections ended before the grace did were refused (a held body is cut only after it).
  std::size_t open = attack.size(), refused = 0;
  const auto attackStart = steady_clock::now();
  for (int tick = 0; tick < 30 && open > 0; ++tick) {
    open = 0;
    const bool inGrace = steady_clock::now() - attackStart < milliseconds(900);
    for (std::size_t i = 0; i < attack.size(); ++i) {
      if (!attack[i]) continue;
      bool closed = false;
      attack[i]->readUntilClosed(1, &closed);
      if (closed || !attack[i]->send("a")) {
        attack[i].reset();
        refused += inGrace;
      } else {
        ++open;
      }
    }
    for (const Other& o : others) {
      SCOPED_TRACE(o.note);
      RawConnection client(server.port(), o.from);
      const auto start = steady_clock::now();
      ASSERT_TRUE(client.send(o.request));
      EXPECT_EQ(statusOf(client.readUntilClosed(static_cast<int>(limit.count()))), o.status);
      EXPECT_LT(steady_clock::now() - start, limit);
    }
    std::this_thread::sleep_for(milliseconds(100));
  }
  // At most 12 are held at once; a busy machine may cut a held one before all are counted.
  EXPECT_GE(refused, 65u / 2) << "one address holds at most a quarter of the workers";
  EXPECT_EQ(open, 0u) << "a body a byte at a time is cut once it falls behind the minimum rate";
}

TEST(BackendTransportLimits, IdleAndSlowConnectionsDoNotStarveANewClient) {
  BackendProcess server("--workers 4 --max-pending 8");
  auto [token, refresh] = server.signUp("busy@example.com");
  // Twice as many connections as workers: some idle, some sending half a request.
  std::vector<std::unique_ptr<RawConnection>> hogs;
  for (int i = 0; i < 8; ++i) {
    hogs.push_back(std::make_unique<RawConnection>(server.port()));
    if (i % 2) ASSERT_TRUE(hogs.back()->send("GET /user/profile HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
  }
  // The default header deadline is 5 s; the newcomer is served long before that.
  const auto start = steady_clock::now();
  auto client = server.client();
  client->set_read_timeout(2, 0);
  auto res = client->Get("/user/profile", {{"Authorization", "Bearer " + token}});
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_LT(steady_clock::now() - start, milliseconds(1500));
}

TEST(BackendTransportLimits, ConnectionsBeyondTheBacklogAreRefusedAtOnce) {
  BackendProcess server("--workers 1 --max-pending 1 --request-timeout-ms 3000");
  auto [token, refresh] = server.signUp("queue@example.com");
  // The one worker is busy with a request whose body is still coming (not idle: not reclaimed).
  auto holder = std::make_unique<RawConnection>(server.port());
  ASSERT_TRUE(holder->send(headersOf("POST", "/user-subject/", "Authorization: Bearer " + token + "\r\nContent-Length: 100\r\n") + "{"));
  std::this_thread::sleep_for(milliseconds(300));
  RawConnection waiting(server.port());
  std::this_thread::sleep_for(milliseconds(150));
  // One more than the backlog holds: the one that waited longest is refused with a short 503.
  RawConnection newcomer(server.port());
  const auto start = steady_clock::now();
  bool closed = false;
  const std::string answer = waiting.readUntilClosed(1000, &closed);
  EXPECT_EQ(statusOf(answer), 503) << answer;
  EXPECT_NE(answer.find("The server is busy. Try again in 1 s."), std::string::npos);
  EXPECT_TRUE(closed);
  EXPECT_LT(steady_clock::now() - start, milliseconds(500));
  // Once the worker is free, the newcomer is served.
  holder.reset();
  ASSERT_TRUE(newcomer.send(headersOf("GET", "/user/profile", "Authorization: Bearer " + token + "\r\nConnection: close\r\n")));
  EXPECT_EQ(statusOf(newcomer.readUntilClosed(5000)), 200);
}

TEST(BackendTransportLimits, ABusyPortIsRefusedAndTheFirstServerKeepsIt) {
  BackendProcess first;
  auto [token, refresh] = first.signUp("port@example.com");
  const FinishedRun second = BackendProcess::runToEnd("--port " + std::to_string(first.port()) + " --db /tmp/plannora-second-" +
                                                      std::to_string(first.port()) + ".db");
  std::remove(("/tmp/plannora-second-" + std::to_string(first.port()) + ".db").c_str());
  EXPECT_EQ(second.exitStatus, 1);
  EXPECT_NE(second.output.find("cannot listen on 127.0.0.1:" + std::to_string(first.port()) + ": address in use"),
            std::string::npos)
      << second.output;
  EXPECT_EQ(second.output.find("listening"), std::string::npos) << second.output;
  for (int i = 0; i < 10; ++i) ASSERT_EQ(first.call("GET", "/user/profile", "", token).status, 200);
}

TEST(BackendTransportLimits, HelpPrintsTheUsageAndExitsZero) {
  const FinishedRun help = BackendProcess::runToEnd("--help");
  EXPECT_EQ(help.exitStatus, 0);
  EXPECT_NE(help.output.find("usage: plannora-backend"), std::string::npos) << help.output;
  EXPECT_NE(help.output.find("--header-timeout-ms"), std::string::npos);
  const FinishedRun wrong = BackendProcess::runToEnd("--no-such-option");
  EXPECT_EQ(wrong.exitStatus, 2);
  EXPECT_NE(wrong.output.find("unknown argument --no-such-option"), std::string::npos) << wrong.output;
}

TEST(BackendTransportLimits, UploadLinksUseTheServersAddressNotTheHostHeader) {
  struct Case {
    const char* note;
    std::string args;
    std::string expectedStart;  // "" for the default address
  } cases[] = {
      {"default address", "", ""},
      {"configured public address", "--public-url https://files.example.org/", "https://files.example.org/files/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    BackendProcess server(c.args);
    auto [token, refresh] = server.signUp("up@example.com");
    auto client = server.client();
    httplib::MultipartFormDataItems form{{"file", "hello", "notes.txt", "text/plain"}};
    auto res = client->Post("/upload-file", {{"Authorization", "Bearer " + token}, {"Host", "evil.example"}}, form);
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 201) << res->body;
    const std::string url(boost::json::parse(res->body).at("data").at("url").as_string());
    const std::string expected =
        c.expectedStart.empty() ? "http://127.0.0.1:" + std::to_string(server.port()) + "/files/" : c.expectedStart;
    EXPECT_EQ(url.rfind(expected, 0), 0u) << url;
    EXPECT_EQ(url.find("evil"), std::string::npos);
  }
}

}  // namespace
}  // namespace backend_transport_limits_test
}  // namespace plannora::testing
