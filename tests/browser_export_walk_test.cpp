// The PDF export in Chromium against the demo backend, signed in as the demo student: from the
// settings row to the screen, weekly and monthly modes, a month of the demo's academic year
// exported; the saved file is shown in the document viewer beside the phone, served to the page,
// and is a PDF of that month's schedule with the demo's classes (read back with pdftotext). Shot in the light
// and the dark theme into build/browser/export-walk/.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <array>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <httplib.h>

#include "browser_demo_session.h"
#include "host_test_server.h"

namespace plannora::testing {
namespace browser_export_walk_test {
namespace {

constexpr std::array<const char*, 12> kMonths{"January", "February", "March",     "April",   "May",      "June",
                                              "July",    "August",   "September", "October", "November", "December"};

// The month to export: the first from this one on that the lists show without scrolling
// (January to May, this year or the next), so within the demo's academic year, which runs from
// eight weeks ago to eight months ahead.
struct Period {
  std::string year, month;
};
Period exportedPeriod() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  int year = local.tm_year + 1900, month = local.tm_mon;
  while (month > 4) {
    if (++month == 12) {
      month = 0;
      ++year;
    }
  }
  return {std::to_string(year), kMonths[static_cast<std::size_t>(month)]};
}

std::filesystem::path shotsDir() { return std::filesystem::path(buildDir()) / "browser" / "export-walk"; }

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

struct Walked {
  boost::json::object result;
  std::string pdf;  // the bytes the page's viewer link serves
};

// A "walk" run signs in through the sign-in screen; a "look" run starts on the session the phone
// kept (the restored-session path, without the sign-in's time).
Walked walk(const BackendProcess& backend, const Session& session, bool dark, const char* mode) {
  const bool throughScreen = std::string_view(mode) == "walk";
  HostProcess host({.backendUrl = backend.url(), .prepareDataDir = [&](const std::string& dir) {
                      if (throughScreen) prepareDevice(dir, dark);
                      else plantSession(dir, session, dark);
                    }});
  const ScriptEnv env = throughScreen ? signInThroughScreen(backend) : ScriptEnv{};
  CommandResult run = runBrowserScript(
      "export_walk.mjs",
      {host.url(), shotsDir().string(), dark ? "dark" : "light", mode, exportedPeriod().year, exportedPeriod().month},
      env);
  reportSignInTime(run.output);
  EXPECT_EQ(run.exitCode, 0) << run.output << "\n(the browser tests need `scripts/setup.sh test`)";
  const std::string line = lastJsonLine(run.output);
  EXPECT_FALSE(line.empty()) << run.output;
  if (line.empty()) return {};
  Walked walked{boost::json::parse(line).as_object(), ""};
  const std::string url(walked.result.at("documentUrl").as_string());
  if (!url.empty()) {
    httplib::Client client("127.0.0.1", host.port());
    client.set_read_timeout(10, 0);
    if (auto answer = client.Get(url); answer && answer->status == 200) walked.pdf = answer->body;
  }
  return walked;
}

TEST(BrowserExportWalk, ExportAMonthSeeItInTheViewerAndReadItsEntries) {
  BackendProcess backend;
  ASSERT_FALSE(backend.demoEmail().empty());
  const Session session = signIn(backend);
  ASSERT_FALSE(session.accessToken.empty());
  std::filesystem::remove_all(shotsDir());

  ASSERT_TRUE(setDarkMode(backend, session, false));
  Walked light = walk(backend, session, false, "walk");
  ASSERT_FALSE(light.result.empty());
  const std::string seen = boost::json::serialize(light.result);
  EXPECT_TRUE(light.result.at("errors").as_array().empty()) << seen;
  for (const char* key : {"opened", "weekly", "exported", "done"}) EXPECT_TRUE(light.result.at(key).as_bool()) << key << ": " << seen;
  const std::string name(light.result.at("documentName").as_string());
  EXPECT_TRUE(name.starts_with("schedule_") && name.ends_with(".pdf")) << seen;
  EXPECT_EQ(light.result.at("documentUrl").as_string(), "/files/Documents/" + name) << seen;
  EXPECT_EQ(light.result.at("toast").as_string(), "Saved " + name) << "the toast names the file, not its folder: " << seen;

  ASSERT_TRUE(light.pdf.starts_with("%PDF-")) << "the viewer's link serves the saved PDF";
  const auto pdf = shotsDir() / "exported_month.pdf";
  std::ofstream(pdf, std::ios::binary) << light.pdf;
  const std::string text = textOfPdf(pdf);
  EXPECT_NE(text.find("Monthly schedule"), std::string::npos) << text;
  EXPECT_NE(text.find(exportedPeriod().month + " " + exportedPeriod().year), std::string::npos) << text;
  EXPECT_NE(text.find("Mathematics"), std::string::npos) << "the demo's weekly classes: " << text;

  ASSERT_TRUE(setDarkMode(backend, session, true));
  Walked dark = walk(backend, session, true, "look");
  ASSERT_FALSE(dark.result.empty());
  EXPECT_TRUE(dark.result.at("errors").as_array().empty()) << boost::json::serialize(dark.result);
  EXPECT_TRUE(dark.result.at("weekly").as_bool()) << boost::json::serialize(dark.result);

  for (const auto* result : {&light.result, &dark.result})
    for (const auto& shot : result->at("shots").as_array())
      EXPECT_TRUE(std::filesystem::exists(shotsDir() / std::string(shot.at("file").as_string())));
}

}  // namespace
}  // namespace browser_export_walk_test
}  // namespace plannora::testing
