// The running backend reads real calendar feeds: one served on this machine over HTTP and one
// in a local file, each a weekly seminar in New York time with a cancelled week, shown to a
// London student at London wall times.
#include "backend_test_server.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plannora::testing {
namespace backend_ical_test {
namespace {

using boost::json::value;

constexpr const char* kSeminar =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//School//Timetable//EN\r\n"
    "BEGIN:VEVENT\r\nUID:seminar@school.example\r\nSUMMARY:Seminar\r\nLOCATION:Room 4\r\n"
    "DTSTART;TZID=America/New_York:20250303T090000\r\nDTEND;TZID=America/New_York:20250303T100000\r\n"
    "RRULE:FREQ=WEEKLY;COUNT=5\r\nEXDATE;TZID=America/New_York:20250317T090000\r\n"
    "END:VEVENT\r\nEND:VCALENDAR\r\n";

// A feed server on 127.0.0.1 for the length of a test.
struct FeedServer {
  httplib::Server server;
  std::thread thread;
  int port = 0;
  FeedServer() {
    server.Get("/seminar.ics", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(kSeminar, "text/calendar");
    });
    server.Get("/broken.ics", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("not a calendar", "text/calendar");
    });
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
  }
  ~FeedServer() {
    server.stop();
    thread.join();
  }
};

// The folder the server takes file:// feeds from, made before the server starts.
std::filesystem::path feedFolder() {
  const auto folder = std::filesystem::temp_directory_path() / ("plannora-feeds-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  return folder;
}

class BackendIcal : public ::testing::Test {
 protected:
  void SetUp() override {
    server.setClock("2025-03-01T09:00:00Z");
    std::tie(token, std::ignore) = server.signUp("feeds@example.com");
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  JsonReply call(const std::string& m, const std::string& p, const value& b = nullptr) {
    return server.call(m, p, b.is_null() ? std::string() : boost::json::serialize(b), token, "Europe/London");
  }
  std::vector<std::string> seminarStarts() {
    auto events = call("GET", "/ical/calender?start_date=2025-03-01T00:00:00.000&end_date=2025-04-06T23:59:59.000");
    EXPECT_EQ(events.status, 200) << boost::json::serialize(events.body);
    std::vector<std::string> out;
    for (auto& e : events.data().as_array()) {
      EXPECT_EQ(e.at("entity_type").as_string(), "ICS");
      if (e.at("title").as_string() == "Seminar") out.emplace_back(e.at("start_time").as_string().subview().substr(0, 16));
    }
    return out;
  }
  // Feeds are fetched off the request path: the seminar starts once the refresher has been
  // (at most a few seconds; it is woken when a feed is added and when the clock moves).
  std::vector<std::string> seminarStartsOnceFetched(bool expectAny = true) {
    std::vector<std::string> starts;
    for (int i = 0; i < 50; ++i) {
      starts = seminarStarts();
      if (starts.empty() != expectAny) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return starts;
  }

  // The events at `path` once there are any (bounded like the above).
  JsonReply eventsOnceFetched(const std::string& path) {
    JsonReply reply;
    for (int i = 0; i < 50; ++i) {
      reply = call("GET", path);
      if (reply.status != 200 || !reply.data().as_array().empty()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return reply;
  }

  std::filesystem::path folder = feedFolder();
  // Tokens outlive the hours the clock is moved on by.
  BackendProcess server{"--access-ttl 2592000 --ical-loopback --ical-folder " + folder.string()};
  std::string token;
};

const std::vector<std::string> kLondonStarts{"2025-03-03T14:00", "2025-03-10T13:00", "2025-03-24T13:00", "2025-03-31T14:00"};

TEST_F(BackendIcal, AFeedServedOnThisMachineShowsItsRecurrencesInTheStudentsZone) {
  FeedServer feeds;
  const std::string base = "http://127.0.0.1:" + std::to_string(feeds.port);
  ASSERT_EQ(call("POST", "/ical", value{{"title", "Broken"}, {"url", base + "/broken.ics"}}).status, 201);
  ASSERT_EQ(call("POST", "/ical", value{{"title", "School"}, {"url", base + "/seminar.ics"}}).status, 201);
  EXPECT_EQ(seminarStartsOnceFetched(), kLondonStarts) << "a feed that is not iCalendar data adds nothing and blocks nothing";
}

TEST_F(BackendIcal, AFeedFileInTheFolderIsReadAgainWhenItsCopyIsAnHourOld) {
  const auto file = folder / "seminar.ics";
  std::ofstream(file) << kSeminar;
  ASSERT_EQ(call("POST", "/ical", value{{"title", "School"}, {"url", "file://" + file.string()}}).status, 201);
  EXPECT_EQ(seminarStartsOnceFetched(), kLondonStarts);
  std::filesystem::remove(file);
  server.setClock("2025-03-01T09:30:00Z");
  EXPECT_EQ(seminarStarts(), kLondonStarts) << "the copy is kept for an hour";
  server.setClock("2025-03-01T10:01:00Z");
  EXPECT_TRUE(seminarStartsOnceFetched(false).empty()) << "a feed that is gone adds nothing once fetched again";
}

TEST_F(BackendIcal, AddressesOutsideWhatTheOperatorAllowsAreRefused) {
  const auto outside = std::filesystem::temp_directory_path() / ("plannora-outside-" + std::to_string(::getpid()) + ".ics");
  std::ofstream(outside) << kSeminar;
  std::filesystem::create_symlink(outside, folder / "link.ics");
  struct Case {
    const char* note;
    std::string url;
    int status;
  } cases[] = {
      {"another host", "https://calendar.example/a.ics", 400},
      {"a private address", "http://10.0.0.2/a.ics", 400},
      {"a host that only starts like loopback", "http://127.0.0.1.example/a.ics", 400},
      {"credentials in the address", "http://user@127.0.0.1/a.ics", 400},
      {"a file outside the folder", "file://" + outside.string(), 400},
      {"climbing out of the folder", "file://" + folder.string() + "/../" + outside.filename().string(), 400},
      {"a file that is not a feed", "file:///etc/passwd", 400},
      {"a link in the folder to a file outside: taken, but never read", "file://" + (folder / "link.ics").string(), 201},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(call("POST", "/ical", value{{"title", "X"}, {"url", c.url}}).status, c.status);
  }
  // A feed in the folder, added after the link: once it shows, the pass has read the link too.
  std::string assembly = kSeminar;
  assembly.replace(assembly.find("SUMMARY:Seminar"), 15, "SUMMARY:Assembly");
  std::ofstream(folder / "assembly.ics") << assembly;
  ASSERT_EQ(call("POST", "/ical", value{{"title", "Y"}, {"url", "file://" + (folder / "assembly.ics").string()}}).status, 201);
  ASSERT_FALSE(eventsOnceFetched("/ical/calender?start_date=2025-03-01T00:00:00.000&end_date=2025-04-06T23:59:59.000")
                   .data()
                   .as_array()
                   .empty());
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_TRUE(seminarStarts().empty()) << "the file the link points to is never read";
  std::filesystem::remove(outside);

  // Without the operator's switches, neither a feed on this machine nor a file is taken.
  BackendProcess strict;
  auto [strictToken, refresh] = strict.signUp("strict@example.com");
  for (const std::string& url : {std::string("http://127.0.0.1:8080/a.ics"), "file://" + (folder / "a.ics").string()}) {
    SCOPED_TRACE(url);
    auto refused = strict.send("POST", "/ical", value{{"title", "X"}, {"url", url}}, strictToken);
    EXPECT_EQ(refused.status, 400);
    EXPECT_NE(refused.message().find("sample feed"), std::string::npos) << refused.message();
  }
}

// What the calendar needs to place a feed's events: a timed event (in UTC or with a TZID) comes
// at its wall time in the student's zone and is not all-day; an all-day event comes as whole
// days, midnight to midnight.
TEST_F(BackendIcal, TimedEventsComeAtTheirWallTimeAndAllDayEventsAsWholeDays) {
  const auto file = folder / "times.ics";
  std::ofstream(file) << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//School//Timetable//EN\r\n"
                         "BEGIN:VEVENT\r\nUID:a@x\r\nSUMMARY:Study group\r\nDTSTART:20250304T120000Z\r\n"
                         "DTEND:20250304T130000Z\r\nEND:VEVENT\r\n"
                         "BEGIN:VEVENT\r\nUID:b@x\r\nSUMMARY:Lecture\r\nDTSTART;TZID=Europe/Berlin:20250305T100000\r\n"
                         "DTEND;TZID=Europe/Berlin:20250305T113000\r\nEND:VEVENT\r\n"
                         "BEGIN:VEVENT\r\nUID:c@x\r\nSUMMARY:Sports day\r\nDTSTART;VALUE=DATE:20250306\r\n"
                         "DTEND;VALUE=DATE:20250307\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
  ASSERT_EQ(call("POST", "/ical", value{{"title", "School"}, {"url", "file://" + file.string()}}).status, 201);
  // The student is in London (UTC in March before the clocks change; Berlin is an hour ahead).
  auto events = eventsOnceFetched("/ical/calender?start_date=2025-03-03T00:00:00.000&end_date=2025-03-09T23:59:59.000");
  std::filesystem::remove(file);
  ASSERT_EQ(events.status, 200) << boost::json::serialize(events.body);
  std::map<std::string, std::string> times;
  std::map<std::string, bool> allDay;
  for (auto& e : events.data().as_array()) {
    const std::string title(e.at("title").as_string());
    times[title] = std::string(e.at("start_time").as_string().subview().substr(0, 16)) + "/" +
                   std::string(e.at("end_time").as_string().subview().substr(0, 16));
    allDay[title] = e.at("all_day").as_bool();
  }
  EXPECT_EQ(times["Study group"], "2025-03-04T12:00/2025-03-04T13:00");
  EXPECT_FALSE(allDay["Study group"]);
  EXPECT_EQ(times["Lecture"], "2025-03-05T09:00/2025-03-05T10:30");
  EXPECT_FALSE(allDay["Lecture"]);
  EXPECT_EQ(times["Sports day"], "2025-03-06T00:00/2025-03-07T00:00");
  EXPECT_TRUE(allDay["Sports day"]);
}

}  // namespace
}  // namespace backend_ical_test
}  // namespace plannora::testing

namespace plannora::testing {
namespace backend_ical_test {
namespace {

// A port that takes connections and never answers (they wait in its backlog).
class SilentPort {
 public:
  SilentPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), len) != 0 || ::listen(fd_, 64) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
      throw std::runtime_error("no silent port");
    port_ = ntohs(addr.sin_port);
  }
  ~SilentPort() { ::close(fd_); }
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

std::string secondly(const std::string& rule) {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//x//y//EN\r\nBEGIN:VEVENT\r\nUID:s\r\nSUMMARY:Tick\r\n"
         "DTSTART:20200101T000000Z\r\nDTEND:20200101T000001Z\r\nRRULE:" + rule + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

// Feeds built to hurt: a port that never answers, a named pipe called like a feed, and rules
// that step every second for years. Reads never wait for a feed and never spend long on one;
// another student's requests answer as fast as ever.
TEST_F(BackendIcal, FeedsThatHangOrCostCpuSlowNoReadDown) {
  SilentPort silent;
  ASSERT_EQ(::mkfifo((folder / "x.ics").c_str(), 0600), 0);
  std::ofstream(folder / "dense.ics") << secondly("FREQ=SECONDLY");
  std::ofstream(folder / "counted.ics") << secondly("FREQ=SECONDLY;COUNT=900000000");
  const std::string silentUrl = "http://127.0.0.1:" + std::to_string(silent.port()) + "/feed.ics";
  for (const std::string& url : {"file://" + (folder / "x.ics").string(), "file://" + (folder / "counted.ics").string(),
                                 "file://" + (folder / "dense.ics").string(), silentUrl, silentUrl, silentUrl}) {
    ASSERT_EQ(call("POST", "/ical", value{{"title", "Feed"}, {"url", url}}).status, 201) << url;
  }
  auto [other, refresh] = server.signUp("other@example.com");
  // The pipe and the counted rule are behind the refresher once the dense feed shows.
  const std::string year = "/ical/calender?start_date=2025-03-01T00:00:00.000&end_date=2026-04-04T00:00:00.000";
  ASSERT_FALSE(eventsOnceFetched(year).data().as_array().empty());

  struct Read {
    const char* note;
    std::string path;
    std::string token;
    std::chrono::milliseconds within;
  };
  // Each read must come back before one feed's fetch could have ended (5 s): a read that waited
  // for a feed cannot pass, while a loaded machine running the sanitized build (ten times slower
  // than a release, beside the other tests) still can. The feeds' read walks 2,000 occurrences
  // and 20,000 steps of the counted rule each time.
  constexpr std::chrono::milliseconds kBeforeAFetchEnds(4000);
  const Read reads[] = {
      {"the dashboard", "/user-calendar/dashboard", token, kBeforeAFetchEnds},
      {"the feeds over 400 days", year, token, kBeforeAFetchEnds},
      {"another student's profile", "/user/profile", other, kBeforeAFetchEnds},
  };
  for (int round = 0; round < 3; ++round) {
    for (const Read& r : reads) {
      SCOPED_TRACE(r.note);
      const auto start = std::chrono::steady_clock::now();
      EXPECT_EQ(server.call("GET", r.path, "", r.token, "Europe/London").status, 200);
      EXPECT_LT(std::chrono::steady_clock::now() - start, r.within);
    }
  }
}

}  // namespace
}  // namespace backend_ical_test
}  // namespace plannora::testing
