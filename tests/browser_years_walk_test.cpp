// The school-year screens in Chromium against the demo backend, the demo student signed in through
// the sign-in screen: a year with a day rotation and two terms, a subject with a colour, a calendar feed served on
// this machine whose weekly event (with a cancelled week) shows in the calendar, and a
// data-export archive whose task shows in the task list; then the month of the archive's other
// task exported as a PDF that holds it (read back with pdftotext). Shot in the light theme as a
// walk and in the dark theme as a look at the same screens, into build/browser/years-walk/.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string_view>
#include <filesystem>
#include <fstream>
#include <httplib.h>
#include <thread>
#include <zip.h>

#include "browser_demo_session.h"
#include "host_test_server.h"

namespace plannora::testing {
namespace browser_years_walk_test {
namespace {

std::filesystem::path shotsDir() { return std::filesystem::path(buildDir()) / "browser" / "years-walk"; }

// Today's date as the iCalendar and the archive write it, in this machine's zone.
std::tm today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}
std::string dateText(const std::tm& day, const char* format) {
  char out[32];
  std::strftime(out, sizeof out, format, &day);
  return out;
}
std::tm daysFrom(std::tm day, int days) {
  day.tm_mday += days;
  day.tm_hour = 12;
  std::mktime(&day);
  return day;
}

// A weekly study group at noon UTC from today, four weeks, the second one cancelled.
std::string studyGroupFeed() {
  const std::tm start = today();
  const std::string first = dateText(start, "%Y%m%d"), skipped = dateText(daysFrom(start, 7), "%Y%m%d");
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//School//Timetable//EN\r\n"
         "BEGIN:VEVENT\r\nUID:study-group@school.example\r\nSUMMARY:Study group\r\n"
         "DTSTART:" + first + "T120000Z\r\nDTEND:" + first + "T130000Z\r\n"
         "RRULE:FREQ=WEEKLY;COUNT=4\r\nEXDATE:" + skipped + "T120000Z\r\n"
         "END:VEVENT\r\nEND:VCALENDAR\r\n";
}

// The feed's server on 127.0.0.1 for the length of the walk.
struct FeedServer {
  httplib::Server server;
  std::thread thread;
  int port = 0;
  FeedServer() {
    server.Get("/timetable.ics", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(studyGroupFeed(), "text/calendar");
    });
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
  }
  ~FeedServer() {
    server.stop();
    thread.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port) + "/timetable.ics"; }
};

constexpr std::array<const char*, 12> kMonths{"January", "February", "March",     "April",   "May",      "June",
                                              "July",    "August",   "September", "October", "November", "December"};

// The month to export: the first from this one on that the export screen's lists show without
// scrolling (January to May, this year or the next).
struct Period {
  int year, month;  // month 0 .. 11
  std::string yearText() const { return std::to_string(year); }
  std::string monthName() const { return kMonths[static_cast<std::size_t>(month)]; }
};
Period exportedPeriod() {
  const std::tm now = today();
  Period p{now.tm_year + 1900, now.tm_mon};
  while (p.month > 4) {
    if (++p.month == 12) {
      p.month = 0;
      ++p.year;
    }
  }
  return p;
}

std::string textOfPdf(const std::filesystem::path& pdf) {
  const std::string command = "pdftotext -layout '" + pdf.string() + "' - 2>&1";
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
    ::pclose(pipe);
  }
  return out;
}

// A data-export archive with one subject, a task due tomorrow (upcoming at whatever hour the walk
// runs: one due today at 17:00 is overdue in the evening) and one due on the 12th of the
// exported month, written with libzip.
std::filesystem::path writeArchive(const std::filesystem::path& path) {
  const std::string day = dateText(daysFrom(today(), 1), "%Y-%m-%d");
  char later[16];
  std::snprintf(later, sizeof later, "%04d-%02d-12", exportedPeriod().year, exportedPeriod().month + 1);
  const auto task = [](const std::string& title, const std::string& date) {
    return R"({"entity_type":"TASK","type":"ONCE","meta_data":{"title":")" + title +
           R"("},"subject":"Astronomy","start_time":")" + date + R"(T17:00:00.000","end_time":")" + date +
           R"(T18:00:00.000"})";
  };
  const std::string json = R"({"format":"plannora-export","version":1,
    "subjects":[{"name":"Astronomy","color":"#5C6BC0","icon":"🌍"}],
    "entries":[)" + task("Star chart", day) + "," + task("Comet notes", later) + "]}";
  int error = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  EXPECT_NE(zip, nullptr);
  if (!zip) return path;
  zip_source_t* source = zip_source_buffer(zip, json.data(), json.size(), 0);
  EXPECT_GE(zip_file_add(zip, "plannora.json", source, ZIP_FL_OVERWRITE), 0);
  EXPECT_EQ(zip_close(zip), 0);
  return path;
}

struct Walked {
  boost::json::object result;
  std::string pdf;  // the bytes the document viewer's link serves
};

// "walk" signs in through the sign-in screen; "look" starts on the session the phone kept.
Walked walk(const BackendProcess& backend, const Session& session, bool dark, const char* mode,
            const std::string& feedUrl, const std::filesystem::path& archive) {
  const bool throughScreen = std::string_view(mode) == "walk";
  HostProcess host({.backendUrl = backend.url(),
                    .prepareDataDir = [&](const std::string& dir) {
                      if (throughScreen) prepareDevice(dir, dark);
                      else plantSession(dir, session, dark);
                    },
                    .testHooks = true});
  const ScriptEnv env = throughScreen ? signInThroughScreen(backend) : ScriptEnv{};
  Walked walked{runWalk("years_walk.mjs",
                        {host.url(), shotsDir().string(), dark ? "dark" : "light", mode, feedUrl, archive.string(),
                         std::to_string(today().tm_mday), exportedPeriod().yearText(), exportedPeriod().monthName()},
                        env),
                ""};
  const auto* url = walked.result.if_contains("documentUrl");
  if (url && url->is_string() && !url->as_string().empty()) {
    httplib::Client client("127.0.0.1", host.port());
    client.set_read_timeout(10, 0);
    if (auto answer = client.Get(std::string(url->as_string())); answer && answer->status == 200)
      walked.pdf = answer->body;
  }
  return walked;
}

TEST(BrowserYearsWalk, AYearWithTermsASubjectAFeedAndAnArchiveShowInTheApp) {
  BackendProcess backend;
  ASSERT_FALSE(backend.demoEmail().empty());
  const Session session = signIn(backend);
  ASSERT_FALSE(session.accessToken.empty());
  std::filesystem::remove_all(shotsDir());
  std::filesystem::create_directories(shotsDir());
  FeedServer feed;
  const auto archive = writeArchive(shotsDir() / "export.zip");

  ASSERT_TRUE(setDarkMode(backend, session, false));
  const Walked lightWalk = walk(backend, session, false, "walk", feed.url(), archive);
  const boost::json::object& light = lightWalk.result;
  ASSERT_FALSE(light.empty());
  const std::string seen = boost::json::serialize(light);
  EXPECT_TRUE(light.at("errors").as_array().empty()) << seen;
  for (const char* step : {"yearSaved", "rotation", "termOne", "termTwo", "subject", "feed_setup", "feed", "feedInCalendar",
                           "archive", "archiveTask", "exported"})
    EXPECT_TRUE(light.at("reached").as_object().contains(step) && light.at("reached").at(step).as_bool())
        << step << ": " << seen;
  EXPECT_EQ(light.at("guideUrl").as_string(), "https://plannora.app/help/articles/9502658") << seen;

  // The exported month is a PDF that lists the archive's task due in it.
  ASSERT_TRUE(lightWalk.pdf.starts_with("%PDF-")) << "the viewer's link serves the saved PDF: " << seen;
  const auto pdf = shotsDir() / "exported_month.pdf";
  std::ofstream(pdf, std::ios::binary) << lightWalk.pdf;
  const std::string text = textOfPdf(pdf);
  EXPECT_NE(text.find(exportedPeriod().monthName() + " " + exportedPeriod().yearText()), std::string::npos) << text;
  EXPECT_NE(text.find("Comet notes"), std::string::npos) << text;

  ASSERT_TRUE(setDarkMode(backend, session, true));
  const boost::json::object dark = walk(backend, session, true, "look", feed.url(), archive).result;
  ASSERT_FALSE(dark.empty());
  EXPECT_TRUE(dark.at("errors").as_array().empty()) << boost::json::serialize(dark);
  EXPECT_TRUE(dark.at("reached").as_object().contains("feed_setup") && dark.at("reached").at("feed_setup").as_bool())
      << boost::json::serialize(dark);

  // Every picture on every shot was drawn (the feed set-up's cloud among them), and the lists
  // under pull-to-refresh span the screen (less its margins) rather than their rows' text.
  for (const auto* result : {&light, &dark}) {
    EXPECT_TRUE(result->at("pictures").as_object().empty()) << boost::json::serialize(result->at("pictures"));
    for (const auto& [text, share] : result->at("widths").as_object())
      EXPECT_GT(share.to_number<double>(), 0.8) << std::string(text) << ": " << boost::json::serialize(result->at("widths"));
  }
  EXPECT_TRUE(dark.at("widths").as_object().contains("Add iCal")) << "the look opens the feed list with a feed in it";

  for (const auto* result : {&light, &dark})
    for (const auto& shot : result->at("shots").as_array())
      EXPECT_TRUE(std::filesystem::exists(shotsDir() / std::string(shot.at("file").as_string())));
}

}  // namespace
}  // namespace browser_years_walk_test
}  // namespace plannora::testing
