// The assistant's voice shortcut against a recording backend: what was said goes to the
// assistant, the pending entries it proposes are carried out one by one, and one reply is left
// for the shortcut in the app-group store; each failure has its own reply.
#include "lib/features/notifications/background/siri_vexa_request.h"

#include <gtest/gtest.h>

#include "lib/features/notifications/background/background_global_repository.h"
#include "lib/network/network_stack_testing.h"
#include "lib/network/recording_server_testing.h"
#include "platform/core/json.h"

namespace plannora {
namespace siri_vexa_request_test {
namespace {

using testing::CannedReply;
using testing::RecordedRequest;

// A chat answer proposing the given actions (JSON list text).
CannedReply chatAnswer(const std::string& message, const std::string& actions) {
  // The message goes between the quotes of a JSON string as it stands, so it must hold nothing
  // that needs escaping. `actions` is inserted unquoted and has to be a complete list, "[]" when
  // nothing is proposed.
  return {.body = R"({"success":true,"data":{"conversation_id":"c1","assistant_message":")" + message +
                  R"(","suggested_actions":)" + actions + "}}"};
}

// The members build on one another in this order: the stack needs the server's address, and the
// store's folder lies inside the stack's data folder. Reordering them would use a member before it
// exists.
struct Voice {
  testing::RecordingServer server;
  testing::NetworkStack stack{server.baseUrl()};
  std::shared_ptr<AppGroupStore> store =
      std::move(*AppGroupStore::open(stack.data.path() / "app-groups", "group.com.plannora.app"));
  std::vector<BackgroundClientBundle> bundles;

  Voice() { stack.run(stack.preferences->setAccessToken("a1")); }
  // The destructor's body runs before the members are destroyed, so the clients are closed while
  // the stack they were built on still exists.
  ~Voice() {
    for (const auto& b : bundles) b.close();
  }
  WidgetCallbackContext context() {
    // The lambdas capture `this`, so the context must not outlive the fixture; say() runs the call
    // to its end before it returns.
    return {.appGroup = store,
            .dataDir = stack.data.path(),
            .preferences = [this] { return std::static_pointer_cast<ISharedPreferenceService>(stack.preferences); },
            .backgroundWrapper = [this](std::shared_ptr<ISharedPreferenceService> preferences) {
              // The caller gets only the wrapper, so the bundle is kept here for the destructor to
              // close.
              bundles.push_back(buildBackgroundGlobalRepository(
                  preferences, {.http = stack.http,
                                .networkInfo = stack.networkInfo,
                                .baseUrl = stack.baseUrl,
                                .timeZones = std::make_shared<testing::FixedTimeZoneService>()}));
              return bundles.back().wrapper;
            }};
  }
  // Runs the link through the widget callback, as the background process does.
  std::string say(const std::string& uri) {
    stack.run(widgetInteractivityCallback(uri, context()));
    return store->getString(kSiriReplyKey).value().value_or("<none>");
  }
};

// Of the four proposals, 1 and 4 are sent: t1 succeeds and t2 gets a 500, which gives one name in
// each half of the reply. The set-up proposal and the dismissed one are neither sent nor
// mentioned. One failure does not stop the rest or hide what was done.
TEST(SiriVexaRequest, ProposedEntriesAreCarriedOutAndSummed) {
  Voice v;
  v.server.setAnswer([](const RecordedRequest& r) {
    if (r.path == "/chat/message") {
      return chatAnswer("", R"([{"id":"1","type":"mark_task_done","payload":{"task_id":"t1","title":"Essay"}},)"
                            R"({"id":"2","type":"setup_subjects","payload":{}},)"
                            R"({"id":"3","type":"mark_task_done","status":"dismissed","payload":{"task_id":"t3"}},)"
                            R"({"id":"4","type":"mark_task_done","payload":{"task_id":"t2","title":"Poster"}}])");
    }
    if (r.path == "/user-calendar/task-completed/t2") return CannedReply{.status = 500, .body = "{}"};
    return CannedReply{};
  });
  EXPECT_EQ(v.say("pnrsiri://vexa?text=%20I%20finished%20my%20essay%20"), "Done! Added Essay. I couldn't add Poster.");
  const auto sent = v.server.requests();
  // front() on an empty vector is undefined, so the test has to stop here if nothing was sent.
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.front().path, "/chat/message");
  EXPECT_EQ(json::decode(sent.front().body).at("message"), "I finished my essay") << "trimmed";
  EXPECT_EQ(sent.front().authorization, "Bearer a1");
  EXPECT_EQ(v.server.count("GET", "/user-calendar/task-completed/t1"), 1);
  EXPECT_EQ(v.server.count("GET", "/user-calendar/task-completed/t2"), 1);
  EXPECT_EQ(v.server.count("GET", "/user-calendar/task-completed/t3"), 0) << "only pending proposals";
}

TEST(SiriVexaRequest, RepliesWhenNothingIsCarriedOut) {
  struct Case {
    const char* note;
    std::string uri;
    CannedReply chat;
    // These two defaults stand before `reply`, which has none, so the rows spell them out to reach
    // it by position. Only the last field can be left off, and the rows that reach the assistant
    // do so.
    bool signedIn = true;
    bool online = true;
    const char* reply;
    bool asksTheAssistant = true;
  };
  const Case cases[] = {
      {"no text", "pnrsiri://vexa", {}, true, true, "I didn't catch that. Try again?", false},
      {"only spaces", "pnrsiri://vexa?text=%20%20", {}, true, true, "I didn't catch that. Try again?", false},
      {"signed out", "pnrsiri://vexa?text=hi", {}, false, true, "Open PNR and sign in first, then try again.", false},
      {"offline", "pnrsiri://vexa?text=hi", {}, true, false, "You're offline. Try again once you're connected.", false},
      {"the session refused", "pnrsiri://vexa?text=hi", CannedReply{.status = 401, .body = "{}"}, true, true,
       "Open PNR and sign in again, then try again."},
      {"the server failed", "pnrsiri://vexa?text=hi", CannedReply{.status = 500, .body = "{}"}, true, true,
       "Something went wrong in PNR. Nothing was changed — try again?"},
      {"only the subject set-up prompt", "pnrsiri://vexa?text=hi",
       chatAnswer("", R"([{"id":"1","type":"setup_subjects","payload":{}}])"), true, true,
       "I couldn't work out what to add. Try again?"},
      {"the assistant's own answer", "pnrsiri://vexa?text=hi", chatAnswer("You have nothing due today.", "[]"), true,
       true, "You have nothing due today."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    Voice v;
    // Capturing the row by reference is fine because `v` is created inside the loop body and goes
    // before the row does.
    v.server.setAnswer([&c](const RecordedRequest&) { return c.chat; });
    // An empty token is what signed out means here; it replaces the "a1" set by the fixture's
    // constructor.
    if (!c.signedIn) v.stack.run(v.stack.preferences->setAccessToken(""));
    if (!c.online) {
      v.stack.connectivity->setOnline(false);
      // Handlers made ready by the connectivity change get to run before the request starts.
      v.stack.io.poll();
    }
    EXPECT_EQ(v.say(c.uri), c.reply);
    // The check is whether the assistant was asked, not how often: the background client may
    // refresh its token once per request, so a 401 could lead to a repeated request.
    EXPECT_EQ(v.server.count("POST", "/chat/message") > 0, c.asksTheAssistant);
  }
}

// The last item is joined with " and ", earlier ones with "; ". An item can hold a comma itself,
// as "A, Mon 9:00" does, so a comma could not separate them clearly. A half of the summary with no
// items is dropped, "Done!" included.
TEST(SiriVexaRequest, TheSummaryJoinsItemsNaturally) {
  EXPECT_EQ(joinNatural({}), "");
  EXPECT_EQ(joinNatural({"A"}), "A");
  EXPECT_EQ(joinNatural({"A", "B"}), "A and B");
  EXPECT_EQ(joinNatural({"A, Mon 9:00", "B", "C"}), "A, Mon 9:00; B and C");
  EXPECT_EQ(summaryReply({"A", "B"}, {"C"}), "Done! Added A and B. I couldn't add C.");
  EXPECT_EQ(summaryReply({"A", "B", "C"}, {}), "Done! Added A; B and C.");
  EXPECT_EQ(summaryReply({}, {"C"}), "I couldn't add C.");
}

}  // namespace
}  // namespace siri_vexa_request_test
}  // namespace plannora
