// The event catalogue: the shape every builder sends, the defaults and constants the catalogue
// fixes, the auth failure reasons, and that no builder lets an e-mail address out.
#include "lib/managers/analytics_events.h"

#include <boost/asio/io_context.hpp>
#include <boost/json/serialize.hpp>
#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/core/test_loop.h"

namespace plannora {
namespace analytics_events_test {
namespace {

// Whether `text` holds something shaped like an e-mail address.
bool holdsAddress(std::string_view text) {
  for (std::size_t at = text.find('@'); at != std::string_view::npos; at = text.find('@', at + 1)) {
    // The at > 0 test comes first because text[at - 1] would otherwise read before the start. The
    // cast is needed since std::isalnum is undefined for negative char values.
    const bool before = at > 0 && (std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '.');
    const std::size_t dot = text.find('.', at);
    if (before && dot != std::string_view::npos && dot > at + 1) return true;
  }
  return false;
}

// Members are built top to bottom and destroyed in reverse: the manual clock needs io, and the
// scoped override needs the manual clock. Reordering them would break that chain.
struct ClockedTest : ::testing::Test {
  boost::asio::io_context io;
  std::shared_ptr<ManualClock> manual = std::make_shared<ManualClock>(io, 1'772'615'702'123'456);
  ScopedClockForTesting clock{manual};
};

using AnalyticsEventsTest = ClockedTest;

TEST_F(AnalyticsEventsTest, EveryBuilderStartsWithItsDescriptionAndEndsWithTheTimestamp) {
  for (const AnalyticsModel& event : AnalyticsEvents::samples()) {
    SCOPED_TRACE(event.name);
    // ASSERT rather than EXPECT, because the iterators below would be dereferenced on an empty
    // object. A failure here ends the whole test, not just this event.
    ASSERT_GE(event.properties.size(), 2u);
    const auto first = event.properties.begin();
    // Boost.JSON objects iterate in insertion order, so the last member is the one the builder
    // added last.
    const auto last = std::prev(event.properties.end());
    EXPECT_EQ(first->key(), "description");
    EXPECT_FALSE(first->value().as_string().empty());
    EXPECT_EQ(first->value().as_string(), AnalyticsEvents::descriptionOf(event.name));
    EXPECT_EQ(last->key(), "timestamp");
    EXPECT_EQ(last->value().as_string().find('+'), std::string::npos) << "local time has no offset";
    EXPECT_EQ(last->value().as_string().find('Z'), std::string::npos);
  }
}

TEST_F(AnalyticsEventsTest, NoBuilderSendsAnEmailAddress) {
  // The samples pass addresses where a careless caller might: in messages and free texts.
  for (const AnalyticsModel& event : AnalyticsEvents::samples()) {
    SCOPED_TRACE(event.name);
    // Searching the serialised object covers nested values and keys as well as top-level strings,
    // and the same text is printed when the check fails.
    EXPECT_FALSE(holdsAddress(boost::json::serialize(event.properties))) << boost::json::serialize(event.properties);
    EXPECT_FALSE(event.properties.contains("email"));
  }
}

TEST_F(AnalyticsEventsTest, ErrorLogFillsItsDefaults) {
  const AnalyticsModel bare = AnalyticsEvents::errorLog("Server down");
  EXPECT_EQ(bare.name, "error_log");
  EXPECT_EQ(bare.properties.at("description"), "Triggered when an error occurs in the app.");
  EXPECT_EQ(bare.properties.at("screen_name"), "");
  EXPECT_EQ(bare.properties.at("http_status"), "unknown");
  EXPECT_EQ(bare.properties.at("feature_name"), "unknown");
  // The status goes in as the number 404 and comes out as the text "404", the same type as the
  // "unknown" default above.
  const AnalyticsModel notFound = AnalyticsEvents::errorLog("Not found", "schedule", 404, "/parent-portal");
  EXPECT_EQ(notFound.properties.at("http_status"), "404");
  std::vector<std::string> keys;
  for (const auto& member : notFound.properties) keys.emplace_back(member.key());
  // Comparing vectors fixes the order of the keys as well as the set, so an added, missing or
  // moved property fails here.
  EXPECT_EQ(keys, (std::vector<std::string>{"description", "screen_name", "error_message", "http_status",
                                            "feature_name", "timestamp"}));
}

TEST_F(AnalyticsEventsTest, TwoBuildsAMomentApartCarryDifferentTimestamps) {
  const AnalyticsModel first = AnalyticsEvents::signupSuccess();
  // Advancing by a single millisecond also shows that the timestamp text resolves milliseconds; a
  // text cut to whole seconds would be equal in both events.
  manual->advance(std::chrono::milliseconds(1));
  const AnalyticsModel second = AnalyticsEvents::signupSuccess();
  EXPECT_NE(first.properties.at("timestamp"), second.properties.at("timestamp"));
  EXPECT_EQ(first.properties.at("description"), second.properties.at("description"));
}

TEST_F(AnalyticsEventsTest, ConstantsAreSentWhateverTheCallerKnows) {
  EXPECT_EQ(AnalyticsEvents::scanParsed(4, 900).properties.at("is_partial"), false);
  EXPECT_EQ(AnalyticsEvents::scanFailed("blurry").properties.at("attempt"), 1);
  EXPECT_EQ(AnalyticsEvents::weekBuilt(6).properties.at("source"), "scan");
  EXPECT_EQ(AnalyticsEvents::discoveryPromptCta().properties.at("platform"), "ios");
  // The goals count and the joined text both follow from the list: two entries give 2 and
  // "grades,time". The step stays 7 although the call passes 12.
  const AnalyticsModel goals = AnalyticsEvents::onboardingScheduleWeeklyView({"grades", "time"}, 12);
  EXPECT_EQ(goals.name, "screen_view");
  EXPECT_EQ(goals.properties.at("onboarding_step"), 7);
  EXPECT_EQ(goals.properties.at("goals_count"), 2);
  EXPECT_EQ(goals.properties.at("selected_goals"), "grades,time");
  // "holiday_id" is built without a value; logAppEvent leaves it out.
  EXPECT_TRUE(AnalyticsEvents::holidayPersonalizeButton().properties.at("holiday_id").is_null());
}

// The rows show that known phrases match regardless of letter case, that two different wordings
// share "email_in_use", and that an unmatched text is returned as it was except for addresses,
// which become "[email]".
TEST(AnalyticsEvents, MapsAuthFailureTextsToReasons) {
  struct Case {
    const char* text;
    const char* reason;
  };
  const Case cases[] = {
      {"Wrong PASSWORD for this account", "wrong_password"},
      {"This e-mail already exists", "email_in_use"},
      {"Address in use", "email_in_use"},
      {"Sign-in was cancelled", "sso_cancelled"},
      {"No network connection", "network"},
      {"Something Odd Happened", "Something Odd Happened"},  // unchanged, letter case included
      {"No account for ada@example.com", "No account for [email]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(AnalyticsEvents::mapAuthFailureReason(c.text), c.reason);
  }
}

// The boundaries matter as much as the matches: the full stop ending a sentence survives, two
// addresses in one text are both replaced, and an @ with nothing before it or no dotted domain
// after it is left alone.
TEST(AnalyticsEvents, RedactsEveryAddressAndNothingElse) {
  struct Case {
    const char* text;
    const char* redacted;
  };
  const Case cases[] = {
      {"ada@example.com", "[email]"},
      {"Send to a.b+c@mail.example.org.", "Send to [email]."},
      {"two: x@y.io and z@w.de", "two: [email] and [email]"},
      {"@handle and name@localhost", "@handle and name@localhost"},
      {"no address here", "no address here"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(redactPersonalData(c.text), c.redacted);
  }
}

TEST(AnalyticsEvents, TypedSubjectEventsCarryOnlyTheirOwnProperties) {
  EXPECT_TRUE(SubjectCreatedEvent().properties().empty());
  // The whole object is compared, so an extra member such as a description or timestamp would fail
  // the test.
  EXPECT_EQ(SubjectCreatedEvent(SubjectCreatedSource::search).properties(), (boost::json::object{{"source", "search"}}));
  EXPECT_EQ(SubjectSaveBlockedEvent(SubjectSaveBlockedReason::duplicate).properties().at("reason"), "duplicate");
  EXPECT_EQ(SubjectsViewEvent().name(), "subjects_view");
}

}  // namespace
}  // namespace analytics_events_test
}  // namespace plannora
