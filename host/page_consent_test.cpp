// The consent surfaces beside the phone: the region and the answers the person gives are kept
// for the next start, the panel's changes are checked, and the panel shows what the outside
// services received.
#include "host/page_consent.h"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/json/parse.hpp>

#include "platform/device/temp_data_dir.h"
#include "platform/sdk/json_lines_file.h"

namespace plannora::host {
namespace page_consent_test {
namespace {

namespace json = boost::json;

// The member order matters: prompts writes into `published` and consent refers to both prompts and
// the folder, so each is built after what it uses and destroyed before it.
struct Page {
  boost::asio::io_context io;
  TempDataDir dir;
  std::vector<json::object> published;
  PagePrompts prompts{io.get_executor(), [this](std::string s) { published.push_back(json::parse(s).as_object()); }};
  PageConsent consent{io.get_executor(), prompts, dir.path()};

  json::object panel() const { return json::parse(consent.json()).as_object(); }
  // Runs what is ready; a loop that ran out of work once runs again.
  void poll() {
    io.restart();
    io.poll();
  }
  // Answers the one open prompt of `kind`.
  void answer(const char* kind, json::object reply) {
    // Lets the spawned coroutine reach its ask(), so the prompt is published before back() is
    // read; with nothing published, back() would be undefined.
    poll();
    for (const auto& open : published.back().at("prompts").as_array())
      if (open.at("kind") == kind) prompts.answer(open.at("id").to_number<std::uint64_t>(), std::move(reply));
    // Resumes the coroutine that was waiting for the reply, so its result is stored by the time
    // answer() returns.
    poll();
  }
};

TEST(PageConsent, TheRegionAndTheAnswersAreKeptForTheNextStart) {
  Page page;
  auto platform = page.consent.consentPlatform();
  EXPECT_TRUE(page.consent.apply({{"region", "gdpr"}}));
  std::optional<bool> required;
  // Only queued here; it runs in the first poll of answer() below, together with the form.
  spawn(page.io.get_executor(), platform->privacyOptionsRequired(), [&](std::exception_ptr, bool r) { required = r; });
  bool formClosed = false;
  spawn(page.io.get_executor(), platform->showConsentForm(), [&](std::exception_ptr e) { formClosed = !e; });
  page.answer("gdpr-consent", {{"choice", "decline"}});
  EXPECT_EQ(required, std::optional<bool>(true));
  EXPECT_TRUE(formClosed);
  // A decline is kept as "required", the same status an unanswered gdpr region reports.
  EXPECT_EQ(page.panel().at("consent"), "required");

  // A second object on the same folder plays the restart: the settings can reach it only through
  // the file.
  PageConsent nextStart(page.io.get_executor(), page.prompts, page.dir.path());
  std::optional<ConsentStatus> status;
  spawn(page.io.get_executor(), nextStart.consentPlatform()->consentStatus(),
        [&](std::exception_ptr, ConsentStatus s) { status = s; });
  page.poll();
  EXPECT_EQ(status, ConsentStatus::required);
  EXPECT_EQ(json::parse(nextStart.json()).at("region"), "gdpr");
}

TEST(PageConsent, TheTrackingPromptShowsOnceUntilItIsResetInTheSettings) {
  Page page;
  auto platform = page.consent.consentPlatform();
  std::vector<TrackingStatus> answers;
  auto ask = [&] {
    spawn(page.io.get_executor(), platform->requestTrackingAuthorization(),
          [&](std::exception_ptr, TrackingStatus s) { answers.push_back(s); });
  };
  ask();
  page.answer("tracking", {{"status", "authorized"}});
  ask();
  // No answer() here: if a prompt opened, the coroutine would stay suspended and the list below
  // would hold one entry instead of two.
  page.poll();  // decided: no prompt this time
  EXPECT_EQ(answers, (std::vector<TrackingStatus>{TrackingStatus::authorized, TrackingStatus::authorized}));
  // The reset puts the stored status back to undecided, so the third request prompts again and can
  // end differently.
  EXPECT_TRUE(page.consent.apply({{"tracking", "notDetermined"}}));
  ask();
  page.answer("tracking", {{"status", "denied"}});
  EXPECT_EQ(answers.back(), TrackingStatus::denied);
  EXPECT_EQ(page.panel().at("tracking"), "denied");
}

TEST(PageConsent, RefusesChangesThePanelDoesNotMake) {
  Page page;
  // The cases cover an unknown region, a wrong type, a status only the prompt may set, an unknown
  // action and an object with no known key.
  for (const char* change : {R"({"region": "mars"})", R"({"region": 5})", R"({"tracking": "authorized"})",
                             R"({"action": "delete-everything"})", R"({})"}) {
    SCOPED_TRACE(change);
    EXPECT_FALSE(page.consent.apply(json::parse(change).as_object()));
  }
  // Still the default, so the refused regions were not stored.
  EXPECT_EQ(page.panel().at("region"), "outside");
}

// "unreadable" is a valid choice for the panel, so apply() accepts it; the failure appears only
// when the App asks, as an exception carried out of the coroutine.
TEST(PageConsent, AnUnreadableRegionIsAnErrorOfTheConsentSdk) {
  Page page;
  ASSERT_TRUE(page.consent.apply({{"region", "unreadable"}}));
  bool failed = false;
  spawn(page.io.get_executor(), page.consent.consentPlatform()->privacyOptionsRequired(),
        [&](std::exception_ptr e, bool) { failed = e != nullptr; });
  page.poll();
  EXPECT_TRUE(failed);
}

TEST(PageConsent, ThePanelShowsWhatTheServicesReceived) {
  Page page;
  // Writes the log lines directly in place of the services, so these file names must match the
  // ones json() reads.
  JsonLinesFile(page.dir.path() / "session_recording.jsonl").append({{"screen", "home-screen"}});
  JsonLinesFile(page.dir.path() / "analytics_events.jsonl").append({{"sdk", "firebase"}, {"event", "week_built"}});
  JsonLinesFile(page.dir.path() / "analytics_events.jsonl").append({{"sdk", "amplitude"}, {"event", "week_built"}});
  const json::object panel = page.panel();
  EXPECT_EQ(panel.at("recorder").as_array().size(), 1u);
  EXPECT_EQ(panel.at("recorder").at(0).at("screen"), "home-screen");
  // Counts lines, not distinct events: one week_built delivered to two services makes 2.
  EXPECT_EQ(panel.at("delivered"), 2);
  // Nothing has written the attribution file, and its absence reads as an empty list.
  EXPECT_TRUE(panel.at("attribution").as_array().empty());

  bool chatClosed = false;
  spawn(page.io.get_executor(), page.consent.feedbackTool()->openMessenger(), [&](std::exception_ptr e) { chatClosed = !e; });
  // The chat coroutine ignores the reply's content, so any object would close it.
  page.answer("support-chat", {{"closed", true}});
  EXPECT_TRUE(chatClosed);
  EXPECT_EQ(page.panel().at("feedback").at(0).at("call"), "messenger");
}

}  // namespace
}  // namespace page_consent_test
}  // namespace plannora::host
