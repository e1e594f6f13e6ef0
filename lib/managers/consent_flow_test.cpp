// The consent flow as a user goes through it, per region and answers: the flags it stores and
// what the analytics pipeline then collects (events, screens, the user's identity, the
// attribution) — nothing at all where consent is required and was not given.
#include "lib/managers/consent_manager.h"

#include <gtest/gtest.h>

#include "lib/managers/analytics_testing.h"

namespace plannora {
namespace consent_flow_test {
namespace {

namespace find = ui::find;
using Region = ScriptedConsentPlatform::Region;
using Form = ScriptedConsentPlatform::FormAnswer;

// The defaulted comparison lets a whole set of flags be checked in one expectation.
struct Flags {
  bool privacyShown, gdprGiven, gdprResponded, attGiven, attResponded;
  bool operator==(const Flags&) const = default;
};

Flags flagsOf(const ISharedPreferenceService& p) {
  // Filled by position: the getters must stand in the order of the members of Flags. All five are
  // bool, so a swapped pair would still compile.
  return {p.getConsentPrivacyScreenShown(), p.getConsentGdprGiven(), p.getConsentGdprResponded(),
          p.getConsentAttGiven(), p.getConsentAttResponded()};
}

UserModel ada() {
  UserModel user;
  user.id = "u-ada";
  // The address is there to be looked for: the test searches the calls to the analytics service
  // for an '@'.
  user.email = "ada@example.com";
  user.firstName = "Ada";
  user.lastName = "Lovelace";
  user.createdAt = "2026-01-01T00:00:00";
  return user;
}

// One phone with its screen host, stores and analytics rig. The rig is built from the stores, so
// they have to be declared before it.
struct Consenting {
  testing::ThemedScreenHost host;
  testing::PhoneStores stores;
  testing::AnalyticsRig rig{stores};

  Consenting() {
    // The context is looked up at each call rather than once, since the navigator may not be
    // mounted yet. Both this lambda and the rig hold on to this object, so it must stay where it
    // was built.
    rig.navigator = [this] { return host.navigatorKey.currentContext(); };
    rig.storedUser = ada();
  }
  // The service is released first, while the rest of the rig, the stores and the host still exist.
  ~Consenting() { rig.service.reset(); }

  // Runs the flow; the person continues on the privacy screen and on the tracking explanation.
  bool runFlow() {
    // Still false on return when the flow is waiting for something that was not answered, which is
    // why the callers assert the result.
    bool done = false;
    host.run(rig.consent->runConsentFlow(host.context()), done);
    host.tester.pump();
    // Each dialog is answered only if it is showing, so the same helper serves the paths that skip
    // one.
    if (host.tester.any(find::text("Privacy & Data"))) {
      host.tester.tap(find::text("Continue"));
      host.tester.pump(std::chrono::milliseconds(500));
    }
    // Looked for only now because the flow reaches the tracking step after the privacy screen and
    // the GDPR step. The pump above gives it time to get there.
    if (host.tester.any(find::text("We value your privacy"))) {
      host.tester.tap(find::text("Continue"));
      host.tester.pump(std::chrono::milliseconds(500));
    }
    return done;
  }
  // The student uses the app: a screen, an event, the identity, the rating, the landing link.
  void useTheApp() {
    host.run(rig.start(), startDone);
    host.tester.pump();
    rig.tracker->captureFromUri("https://plannora.app/tg?utm_medium=print");
    rig.service->logAppEvent("/home-screen");
    auto week = AnalyticsEvents::weekBuilt(6);
    rig.service->logAppEvent(week.name, week.properties);
    bool identified = false;
    host.run(rig.service->setUser("u-ada"), identified);
    rig.service->submitRating(5);
    // Comes last on purpose: it sends the batch, so the events logged before it leave with it.
    rig.service->logAppEventNow("signup_form_submit", {});
    host.tester.pump(std::chrono::milliseconds(100));
  }
  // A member rather than a local, so it outlives useTheApp() if the start is still running then.
  bool startDone = false;
};

TEST(ConsentFlow, EachRegionAndAnswerStoresItsFlagsAndCollectsOnlyWithConsent) {
  struct Case {
    const char* note;
    Region region;
    Form form;
    TrackingStatus tracking;  // what the system prompt answers
    Flags flags;
    int formsShown, trackingPrompts;
    bool collects;
  };
  const auto authorized = TrackingStatus::authorized, denied = TrackingStatus::denied,
             undetermined = TrackingStatus::notDetermined;
  // The flags follow the order of Flags. With consent declined they read {true, false, true,
  // false, true}: the tracking step is stored as answered though no prompt was shown, so the
  // scripted `authorized` never comes into play. An undetermined status leaves the last flag
  // false, and that alone makes the next start ask again.
  const Case cases[] = {
      {"outside the GDPR region, tracking allowed", Region::outside, Form::consent, authorized,
       {true, true, true, true, true}, 0, 1, true},
      {"outside the GDPR region, tracking refused: analytics still allowed", Region::outside, Form::consent, denied,
       {true, true, true, false, true}, 0, 1, true},
      {"outside, the system leaves tracking undetermined: asked again next start", Region::outside, Form::consent,
       undetermined, {true, true, true, false, false}, 0, 0, true},
      {"GDPR region, consent and tracking given", Region::gdpr, Form::consent, authorized,
       {true, true, true, true, true}, 1, 1, true},
      {"GDPR region, consent declined: no tracking prompt, nothing collected", Region::gdpr, Form::decline, authorized,
       {true, false, true, false, true}, 1, 0, false},
      {"region unreadable: counts as GDPR, no form could show, nothing collected", Region::unreadable, Form::consent,
       authorized, {true, false, true, false, true}, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // A new phone for each case, since stored flags would otherwise let the next flow skip its
    // steps.
    Consenting phone;
    phone.rig.platform->region = c.region;
    phone.rig.platform->formAnswer = c.form;
    phone.rig.platform->trackingAnswer = c.tracking;
    ASSERT_TRUE(phone.runFlow());
    EXPECT_EQ(flagsOf(*phone.stores.preferences), c.flags);
    EXPECT_EQ(phone.rig.platform->formsShown, c.formsShown);
    EXPECT_EQ(phone.rig.platform->trackingPromptsShown, c.trackingPrompts);
    EXPECT_EQ(phone.rig.platform->adsStarts, 1) << "the ads SDK starts on every path";

    phone.useTheApp();
    const auto& firebase = phone.rig.firebase->calls();
    bool identified = false, rated = false;
    for (const auto& call : firebase) {
      identified |= call == "user u-ada";
      rated |= call.starts_with("event rating ");
      EXPECT_EQ(call.find('@'), std::string::npos) << "no e-mail address leaves: " << call;
    }
    EXPECT_EQ(identified, c.collects);
    EXPECT_EQ(rated, c.collects);
    // The landing leaves at once, the rating goes straight to the analytics service, the rest
    // leaves with the batch the sign-up form's event asks for.
    using Names = std::vector<std::string>;
    const Names queued{"acquisition_landing", "/home-screen", "week_built", "signup_form_submit"};
    const Names direct{"acquisition_landing", "rating", "/home-screen", "week_built", "signup_form_submit"};
    // The order counts too: the rating is submitted after the screen and the week event, yet is
    // expected second because it does not wait in the queue. The list checked next has no rating
    // at all.
    EXPECT_EQ(phone.rig.delivered(), c.collects ? direct : Names{});
    EXPECT_EQ(phone.rig.amplitude->trackedTypes(), c.collects ? queued : Names{});
    // Compares two booleans, so it also fails when consent was given and the recorder still heard
    // nothing.
    EXPECT_EQ(phone.rig.recorder->calls().empty(), !c.collects) << "the recorder hears nothing before consent";
    EXPECT_EQ(phone.rig.queued(), 0u) << "a refused event is not even queued";
  }
}

// The form's answer is left unset here because it does not matter: accepting and declining both
// store the GDPR and the tracking step as answered. The second run then finds nothing open and
// goes straight to the ads start.
TEST(ConsentFlow, WithEveryStepAnsweredALaterStartShowsNothing) {
  Consenting phone;
  phone.rig.platform->region = Region::gdpr;
  phone.rig.platform->trackingAnswer = TrackingStatus::authorized;
  ASSERT_TRUE(phone.runFlow());
  bool done = false;
  phone.host.run(phone.rig.consent->runConsentFlow(phone.host.context()), done);
  phone.host.tester.pump();
  EXPECT_TRUE(done);
  EXPECT_FALSE(phone.host.tester.any(find::text("Privacy & Data")));
  EXPECT_EQ(phone.rig.platform->formsShown, 1);
  EXPECT_EQ(phone.rig.platform->adsStarts, 1) << "started once per run";
}

TEST(ConsentFlow, ConsentGivenLaterCollectsFromThenOnAndWithdrawingDropsWhatWaits) {
  Consenting phone;
  phone.rig.platform->region = Region::gdpr;
  phone.rig.platform->formAnswer = Form::decline;
  ASSERT_TRUE(phone.runFlow());
  // Used while consent is refused, so these events must not turn up after consent is given later.
  phone.useTheApp();
  EXPECT_TRUE(phone.rig.delivered().empty());

  // The privacy options: the form again, consent given this time.
  phone.rig.platform->formAnswer = Form::consent;
  bool reviewed = false;
  phone.host.run(phone.rig.consent->reviewPrivacyChoices(), reviewed);
  phone.host.tester.pump();
  ASSERT_TRUE(reviewed);
  EXPECT_TRUE(phone.stores.preferences->getConsentGdprGiven());
  phone.rig.service->logAppEvent("forgot_password_view");
  phone.host.tester.pump();
  // Exactly one: the event logged after consent, and none of the earlier ones.
  EXPECT_EQ(phone.rig.queued(), 1u);
  EXPECT_TRUE(phone.rig.delivered().empty()) << "an ordinary event waits for its batch";

  // Withdrawn before the batch left: what waited is dropped, and nothing more is collected.
  phone.rig.platform->formAnswer = Form::decline;
  // Still true from the first review; without the reset the assertion below would pass even if the
  // second one never finished.
  reviewed = false;
  phone.host.run(phone.rig.consent->reviewPrivacyChoices(), reviewed);
  phone.host.tester.pump();
  ASSERT_TRUE(reviewed);
  EXPECT_EQ(phone.rig.queued(), 0u);
  // Time passes so that a batch sent by timer would have its chance to leave; the dropped event
  // must not appear even then.
  phone.host.tester.pump(std::chrono::seconds(31));
  EXPECT_TRUE(phone.rig.delivered().empty());
}

}  // namespace
}  // namespace consent_flow_test
}  // namespace plannora
