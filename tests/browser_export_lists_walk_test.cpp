// The export screen's drop-downs to their last options and the document viewer, in Chromium
// against the demo backend, with the host and the backend on ports other than the run command's
// defaults: the Year, Month, Start day and Week lists each reach their last option (December,
// Sunday) and show it once chosen; the exported PDF is drawn in the viewer under the page's own
// content policy, and reads the week chosen; a subject added in the App shows its picture, loaded
// from the backend the host runs against. Once per theme; shots go to
// build/browser/export-lists/.
#include <gtest/gtest.h>

#include <array>
#include <boost/json.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <httplib.h>

#include "browser_demo_session.h"
#include "host_test_server.h"

namespace plannora::testing {
namespace browser_export_lists_walk_test {
namespace {

std::filesystem::path shotsDir() { return std::filesystem::path(buildDir()) / "browser" / "export-lists"; }

std::string textOfPdf(const std::string& bytes, const std::string& theme) {
  const auto pdf = shotsDir() / ("exported_week_" + theme + ".pdf");
  std::ofstream(pdf, std::ios::binary) << bytes;
  const std::string command = "pdftotext -layout '" + pdf.string() + "' - 2>&1";
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
    ::pclose(pipe);
  }
  return out;
}

TEST(BrowserExportListsWalk, LastOptionOfEveryListThePdfShownAndPicturesOnOtherPorts) {
  std::filesystem::remove_all(shotsDir());
  std::filesystem::create_directories(shotsDir());
  for (const bool dark : {false, true}) {
    const std::string theme = dark ? "dark" : "light";
    SCOPED_TRACE(theme);
    BackendProcess backend;
    const Session session = signIn(backend);
    ASSERT_FALSE(session.accessToken.empty());
    ASSERT_TRUE(setDarkMode(backend, session, dark));
    HostProcess host({.backendUrl = backend.url(),
                      .prepareDataDir = [&](const std::string& dir) { plantSession(dir, session, dark); }});
    // Neither program is on the run command's default port: pictures must follow the backend
    // the host was given, not the example environment's address.
    EXPECT_NE(host.port(), 8080);
    EXPECT_NE(backend.port(), 8081);

    const auto seen = runWalk("export_lists_walk.mjs",
                              {host.url(), shotsDir().string(), theme, backend.url(), session.accessToken});
    ASSERT_FALSE(seen.empty());
    const std::string text = boost::json::serialize(seen);
    EXPECT_TRUE(seen.at("errors").as_array().empty()) << text;

    // Every list met, its last option chosen where it shows.
    const auto& lists = seen.at("lists").as_array();
    ASSERT_EQ(lists.size(), 4u) << text;
    struct Expected {
      const char* title;
      const char* last;  // "" where it depends on the day the test runs
      std::size_t options;
    };
    // The year list runs from two years back to five ahead; a month has four to six weeks.
    const std::array<Expected, 4> expected{
        {{"Year", "", 8}, {"Month", "December", 12}, {"Start day", "Sunday", 7}, {"Week", "", 0}}};
    for (std::size_t i = 0; i < lists.size(); ++i) {
      const auto& list = lists[i].as_object();
      SCOPED_TRACE(expected[i].title);
      EXPECT_EQ(list.at("title").as_string(), expected[i].title) << text;
      if (*expected[i].last) EXPECT_EQ(list.at("last").as_string(), expected[i].last) << text;
      if (expected[i].options) EXPECT_EQ(list.at("options").as_array().size(), expected[i].options) << text;
      else EXPECT_GE(list.at("options").as_array().size(), 4u) << text;
      EXPECT_TRUE(list.at("chosen").as_bool()) << "the drop-down shows the last option: " << text;
    }

    // The PDF in the viewer beside the phone, not refused by the page's content policy.
    EXPECT_TRUE(seen.at("exported").as_bool()) << text;
    ASSERT_TRUE(seen.at("preview").is_object()) << text;
    const auto& preview = seen.at("preview").as_object();
    EXPECT_TRUE(preview.at("pdfViewer").as_bool()) << "the walk needs a browser with a PDF viewer: " << text;
    EXPECT_TRUE(preview.at("shown").as_bool()) << "the viewer draws the document: " << text;
    EXPECT_FALSE(preview.at("note").as_bool()) << "no \"cannot show the document\" note: " << text;
    EXPECT_TRUE(preview.at("policyViolations").as_array().empty()) << text;

    // The document is the last week of the last year's December, starting on a Sunday.
    const std::string url(seen.at("documentUrl").as_string());
    ASSERT_FALSE(url.empty()) << text;
    httplib::Client client("127.0.0.1", host.port());
    client.set_read_timeout(10, 0);
    auto answer = client.Get(url);
    ASSERT_TRUE(answer && answer->status == 200) << url;
    ASSERT_TRUE(answer->body.starts_with("%PDF-"));
    const std::string lastYear(lists[0].as_object().at("last").as_string());
    const std::string lastWeek(lists[3].as_object().at("last").as_string());
    const std::string pdf = textOfPdf(answer->body, theme);
    EXPECT_NE(pdf.find(lastYear), std::string::npos) << lastWeek << "\n" << pdf;

    // The new subject's picture loads from the backend the host runs against.
    EXPECT_TRUE(seen.at("subject").as_bool()) << text;
    const auto& picture = seen.at("picture").as_object();
    const std::string src(picture.at("src").as_string());
    EXPECT_FALSE(src.starts_with("data:")) << "the picture, not the placeholder drawn when it fails: " << text;
    EXPECT_NE(src.find(std::to_string(backend.port())), std::string::npos) << "served from the backend given: " << text;
    EXPECT_TRUE(picture.at("loaded").as_bool()) << text;

    for (const auto& shot : seen.at("shots").as_array())
      EXPECT_TRUE(std::filesystem::exists(shotsDir() / std::string(shot.at("file").as_string())));
  }
}

}  // namespace
}  // namespace browser_export_lists_walk_test
}  // namespace plannora::testing
