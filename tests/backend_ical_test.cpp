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

namespace plannora::testing {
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

class BackendIcal : public ::testing::Test {
 protected:
  void SetUp() override {
    server.setClock("2025-03-01T09:00:00Z");
    std::tie(token, std::ignore) = server.signUp("feeds@example.com");
  }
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

  BackendProcess server;
  std::string token;
};

const std::vector<std::string> kLondonStarts{"2025-03-03T14:00", "2025-03-10T13:00", "2025-03-24T13:00", "2025-03-31T14:00"};

TEST_F(BackendIcal, AFeedServedOnThisMachineShowsItsRecurrencesInTheStudentsZone) {
  FeedServer feeds;
  const std::string base = "http://127.0.0.1:" + std::to_string(feeds.port);
  ASSERT_EQ(call("POST", "/ical", value{{"title", "Broken"}, {"url", base + "/broken.ics"}}).status, 201);
  ASSERT_EQ(call("POST", "/ical", value{{"title", "School"}, {"url", base + "/seminar.ics"}}).status, 201);
  EXPECT_EQ(seminarStarts(), kLondonStarts) << "a feed that is not iCalendar data adds nothing and blocks nothing";
}

TEST_F(BackendIcal, ALocalFeedFileIsReadAndOtherHostsAreRefused) {
  const auto file = std::filesystem::temp_directory_path() / ("plannora-feed-" + std::to_string(::getpid()) + ".ics");
  std::ofstream(file) << kSeminar;
  ASSERT_EQ(call("POST", "/ical", value{{"title", "School"}, {"url", "file://" + file.string()}}).status, 201);
  EXPECT_EQ(seminarStarts(), kLondonStarts);
  std::filesystem::remove(file);
  EXPECT_TRUE(seminarStarts().empty()) << "a feed that is gone adds nothing";

  for (const char* url : {"https://calendar.example/a.ics", "http://10.0.0.2/a.ics", "http://127.0.0.1.example/a.ics",
                          "http://user@127.0.0.1/a.ics", "file:///etc/passwd"}) {
    SCOPED_TRACE(url);
    auto refused = call("POST", "/ical", value{{"title", "X"}, {"url", url}});
    EXPECT_EQ(refused.status, 400);
  }
}

// What the calendar needs to place a feed's events: a timed event (in UTC or with a TZID) comes
// at its wall time in the student's zone and is not all-day; an all-day event comes as whole
// days, midnight to midnight.
TEST_F(BackendIcal, TimedEventsComeAtTheirWallTimeAndAllDayEventsAsWholeDays) {
  const auto file = std::filesystem::temp_directory_path() / ("plannora-times-" + std::to_string(::getpid()) + ".ics");
  std::ofstream(file) << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//School//Timetable//EN\r\n"
                         "BEGIN:VEVENT\r\nUID:a@x\r\nSUMMARY:Study group\r\nDTSTART:20250304T120000Z\r\n"
                         "DTEND:20250304T130000Z\r\nEND:VEVENT\r\n"
                         "BEGIN:VEVENT\r\nUID:b@x\r\nSUMMARY:Lecture\r\nDTSTART;TZID=Europe/Berlin:20250305T100000\r\n"
                         "DTEND;TZID=Europe/Berlin:20250305T113000\r\nEND:VEVENT\r\n"
                         "BEGIN:VEVENT\r\nUID:c@x\r\nSUMMARY:Sports day\r\nDTSTART;VALUE=DATE:20250306\r\n"
                         "DTEND;VALUE=DATE:20250307\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
  ASSERT_EQ(call("POST", "/ical", value{{"title", "School"}, {"url", "file://" + file.string()}}).status, 201);
  // The student is in London (UTC in March before the clocks change; Berlin is an hour ahead).
  auto events = call("GET", "/ical/calender?start_date=2025-03-03T00:00:00.000&end_date=2025-03-09T23:59:59.000");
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
}  // namespace plannora::testing
