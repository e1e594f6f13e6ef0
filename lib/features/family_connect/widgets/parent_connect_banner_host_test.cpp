// The family-connect banner over the app: what a push shows, that it leaves after 8 seconds on
// the loop's clock (or at once on "Later"), that "View" hands the invitation link on, and that a
// push whose link goes anywhere else shows nothing and opens nothing.
#include "lib/features/family_connect/widgets/parent_connect_banner_host.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/services/parent_connect_push_link.h"
#include "platform/core/service_locator.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"

namespace plannora {
namespace parent_connect_banner_host_test {
namespace {

namespace find = ui::find;

// The one link form the banner accepts: https, the app's host, and the type and token inside the
// fragment. The refused links further down are departures from this form.
constexpr const char* kInviteLink = "https://plannora.app/#/?type=parent_connect_invite&token=tok-1";

// Builds the payload of an invitation push. The default name has blanks at both ends and in the
// middle, so "Dana wants to connect" and the single "D" appear only if the banner trims it and
// takes the first word.
boost::json::object invitation(std::string link, std::string name = "  Dana   Reyes ") {
  return {{"type", "PARENT_CONNECT_INVITATION"}, {"deep_link", std::move(link)}, {"parent_name", std::move(name)},
          {"parent_email_masked", "d***@example.com"}, {"invitation_id", "inv-1"}};
}

// One running app screen with the banner host around it. The host gets pushes directly, while
// links goes through the service locator, so a test can read there which link was handed on.
struct Phone {
  ui::WidgetTester tester;
  std::shared_ptr<ParentConnectPushNotifier> pushes = std::make_shared<ParentConnectPushNotifier>();
  std::shared_ptr<DeepLinkNotifierModel> links = std::make_shared<DeepLinkNotifierModel>();
  Phone() {
    // Registered before the tree is built, so the model is there for the host from its first
    // frame. The destructor takes it out again, which lets the next Phone register its own; two
    // must not be alive at once.
    sl().registerSingleton<DeepLinkNotifierModel>(links);
    tester.pumpWidget(testing::themed(PlannoraThemeEnum::light,
                                      ParentConnectBannerHost{.notifier = pushes, .child = ui::Center{.child = ui::Text{.data = "screen"}}}));
  }
  ~Phone() {
    // Swapping in an empty box unmounts the host first, so it is gone before its link model leaves
    // the locator.
    tester.pumpWidget(ui::SizedBox{});
    sl().unregister<DeepLinkNotifierModel>();
  }
  void push(const boost::json::object& payload) {
    pushes->offer(payload);
    slide();
  }
  // The frame that starts the banner's slide, then the slide itself (350 ms).
  void slide() {
    tester.pump();
    tester.pump(std::chrono::milliseconds(400));
  }
};

TEST(ParentConnectBannerHost, AnInvitationShowsForEightSecondsAndViewOpensIt) {
  Phone p;
  p.push(invitation(kInviteLink));
  EXPECT_TRUE(p.tester.any(find::text("Dana wants to connect")));
  EXPECT_TRUE(p.tester.any(find::text("D")));
  EXPECT_TRUE(p.tester.any(find::text("d***@example.com")));
  // push() has already used 400 ms, so this reaches 7.9 s, just short of the limit. The next 600
  // ms go to 8.5 s, and slide() then plays the banner out.
  p.tester.pump(std::chrono::milliseconds(7500));
  EXPECT_TRUE(p.tester.any(find::text("Dana wants to connect"))) << "still there before 8 s";
  p.tester.pump(std::chrono::milliseconds(600));
  p.slide();
  EXPECT_FALSE(p.tester.any(find::text("Dana wants to connect"))) << "gone after 8 s";

  p.push(invitation(kInviteLink));
  p.tester.tap(find::bySemanticsLabel("View"));
  p.slide();
  EXPECT_FALSE(p.tester.any(find::text("Dana wants to connect")));
  EXPECT_EQ(p.links->value(), (DeepLinkData{DeepLinkTypes::parentConnectInvite, "tok-1", ""}));
}

TEST(ParentConnectBannerHost, ASecondPushReplacesTheBannerAndRestartsTheTime) {
  Phone p;
  p.push(invitation(kInviteLink));
  p.tester.pump(std::chrono::seconds(6));
  p.push(invitation(kInviteLink, "Sam"));
  EXPECT_TRUE(p.tester.any(find::text("Sam wants to connect")));
  // By now 12.8 s have passed since the first push but only 6.4 s since the second. Had the first
  // push's time still been running, the banner would have left at 8 s.
  p.tester.pump(std::chrono::seconds(6));
  EXPECT_TRUE(p.tester.any(find::text("Sam wants to connect")));
  p.tester.tap(find::bySemanticsLabel("Later"));
  p.slide();
  EXPECT_FALSE(p.tester.any(find::text("Sam wants to connect")));
}

TEST(ParentConnectBannerHost, APushNeverOpensAnotherKindOfLink) {
  struct Case {
    const char* note;
    boost::json::object payload;
  };
  // The last case pairs a good link with another push type, so the type is checked as well as the
  // link.
  const Case cases[] = {
      {"no fragment", invitation("https://plannora.app/parent_connect_invite?token=tok-1")},
      {"a password reset", invitation("https://plannora.app/#/?type=password_reset&token=tok-1")},
      {"an e-mail verification", invitation("https://plannora.app/#/?type=verify_email&token=tok-1")},
      {"a parent sign-up", invitation("https://plannora.app/#/?type=parents")},
      {"another host", invitation("https://evil.example/#/?type=parent_connect_invite&token=tok-1")},
      {"a look-alike host", invitation("https://plannora.app.evil.example/#/?type=parent_connect_invite&token=tok-1")},
      {"plain http", invitation("http://plannora.app/#/?type=parent_connect_invite&token=tok-1")},
      {"the custom scheme", invitation("pnrprod://open?type=parent_connect_code&token=K7Q2XP")},
      {"no token", invitation("https://plannora.app/#/?type=parent_connect_code")},
      {"another family-connect type",
       {{"type", "PARENT_CONNECT_DECLINED"}, {"deep_link", kInviteLink}, {"parent_name", "Dana"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // A fresh screen for each case, so no banner or link can carry over from the one before.
    Phone p;
    p.push(c.payload);
    EXPECT_FALSE(p.tester.any(find::textContaining("wants to connect")));
    EXPECT_FALSE(parentInviteLinkFromPush(c.payload).has_value());
    EXPECT_TRUE(p.links->value().isEmpty());
  }
  // A link that must pass, so the refusals above can't come from a parser that refuses everything.
  // It also shows that the host is compared without regard to case and that the code type is
  // accepted too.
  EXPECT_EQ(parentInviteLinkFromPush(invitation("https://PLANNORA.app/#/?type=parent_connect_code&token=K7Q2XP")),
            (DeepLinkData{DeepLinkTypes::parentConnectCode, "K7Q2XP", ""}));
}

TEST(ParentConnectBannerHost, AnAcceptedPushNamesTheStudentUnlessItsCodeIsOnScreen) {
  Phone p;
  const boost::json::object accepted{{"type", "PARENT_CONNECT_ACCEPTED"}, {"student_name", "kim park"}, {"join_code_id", "c1"}};
  // The same id as the push's join_code_id, so the push is dropped. Once the id is cleared the
  // same payload shows, so a dropped push is not remembered as seen.
  p.pushes->setOnScreenId("c1");
  p.push(accepted);
  EXPECT_FALSE(p.tester.any(find::textContaining("accepted")));
  p.pushes->setOnScreenId(std::nullopt);
  p.push(accepted);
  EXPECT_TRUE(p.tester.any(find::text("kim accepted \u00b7 you\u2019re connected")));
  EXPECT_TRUE(p.tester.any(find::text("K")));
  EXPECT_TRUE(p.tester.any(find::bySemanticsLabel("See kim\u2019s planner")));
  // Runs the banner's eight seconds out before the Phone is torn down.
  p.tester.pump(std::chrono::seconds(9));
}

}  // namespace
}  // namespace parent_connect_banner_host_test
}  // namespace plannora
