// The invitation and family-connect screens through the app's router, like a student's
// session: opening an invitation, accepting it, declining one the service already connected,
// being offline, every error code's text, the family list with its removal and its one-time
// introduction. The service is a scripted repository.
#include <gtest/gtest.h>

#include <algorithm>

#include <boost/json/serialize.hpp>

#include "lib/app/app_pages.h"
#include "lib/app/app_services_testing.h"
#include "lib/design/design_testing.h"
#include "lib/design/widgets/offline_banner/offline_banner_host.h"
#include "lib/features/family_connect/screens/family_connect_screen.h"
#include "lib/features/family_connect/screens/parent_connect_invite_screen.h"
#include "lib/features/family_connect/widgets/parent_connect_invite_views.h"
#include "lib/network/connectivity_status_notifier.h"
#include "lib/services/shared_preference_service.h"
#include "platform/core/service_locator.h"
#include "platform/ui/go_router.h"
#include "platform/ui/toast.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace parent_connect_screens_test {
namespace {

namespace find = ui::find;

Failure coded(ParentConnectErrorCode code, std::string message) { return ParentConnectFailure(std::move(message), code); }

// The service as the screens see it: answers given by the test, calls recorded.
class ScriptedRepository final : public IParentConnectRepository {
 public:
  Result<ParentConnectInvites> parentsAnswer = ParentConnectInvites{};
  Result<ParentConnectInvites> incomingAnswer = ParentConnectInvites{};
  Result<ParentConnectInvite> resolveAnswer = ParentConnectInvite{};
  Result<bool> acceptAnswer = true, declineAnswer = true, removeAnswer = true;
  std::vector<std::string> calls;

  Task<Result<ParentConnectInvites>> parents() override { co_return record("parents", parentsAnswer); }
  Task<Result<ParentConnectInvites>> incoming() override { co_return record("incoming", incomingAnswer); }
  Task<Result<ParentConnectInvite>> resolve(ParentConnectInviteParams p) override {
    co_return record("resolve " + boost::json::serialize(p.toJson()), resolveAnswer);
  }
  Task<Result<bool>> accept(ParentConnectInviteParams p) override {
    co_return record("accept " + boost::json::serialize(p.toJson()), acceptAnswer);
  }
  Task<Result<bool>> decline(ParentConnectInviteParams p) override {
    co_return record("decline " + boost::json::serialize(p.toJson()), declineAnswer);
  }
  Task<Result<bool>> removeParent(std::string id) override { co_return record("remove " + id, removeAnswer); }

 private:
  template <class T>
  T record(std::string call, const T& answer) {
    calls.push_back(std::move(call));
    return answer;
  }
};

const ParentConnectInvite kDana{.invitationId = "inv-1", .id = "p1", .name = "Dana Reyes", .firstName = "Dana",
                                .emailMasked = "d***@example.com"};

struct Student {
  ui::WidgetTester tester;
  testing::AppServices services{tester.executor()};
  std::shared_ptr<ScriptedRepository> service = std::make_shared<ScriptedRepository>();
  std::shared_ptr<ui::GoRouter> router = AppPages::create("/connect-student-explainer-screen");

  // underOfflineBanner: the pages lie under the offline banner, as the app's root puts them.
  explicit Student(bool underOfflineBanner = false) {
    sl().registerSingleton<IParentConnectRepository>(service);
    ui::Widget pages = ui::GoRouterView{.router = router};
    if (underOfflineBanner)
      pages = OfflineBannerHost{.notifier = sl().get<ConnectivityStatusNotifier>(), .child = pages};
    tester.pumpWidget(testing::themed(PlannoraThemeEnum::light, pages));
    tester.pump();
  }
  ~Student() {
    router->go("/connect-student-explainer-screen");
    tester.pump(std::chrono::seconds(10));  // toasts and sheets run out
    tester.pumpWidget(ui::SizedBox{});
    if (sl().isRegistered<IParentConnectRepository>()) sl().unregister<IParentConnectRepository>();
  }
  void open(ParentConnectInviteParams params) {
    auto page = router->push("/parent-connect-invite-screen", params);
    tester.pump();
    tester.runAsync();
    tester.pump();
  }
  void settle() {
    tester.runAsync();
    tester.pump();
    tester.pump(std::chrono::milliseconds(500));
  }
};

TEST(ParentConnectInviteScreen, AJoinCodeOpensTheInvitationAndAcceptingConnects) {
  Student s;
  s.service->resolveAnswer = kDana;
  s.open({.code = "K7Q2XP"});
  EXPECT_TRUE(s.tester.any(find::text("Dana wants to connect")));
  EXPECT_TRUE(s.tester.any(find::text("d***@example.com")));
  EXPECT_TRUE(s.tester.any(find::text("DANA WILL SEE")));
  EXPECT_TRUE(s.tester.any(find::text("Once connected, only Dana can end the connection.")));
  s.tester.tap(find::bySemanticsLabel("Accept"));
  s.settle();
  EXPECT_EQ(s.service->calls, (std::vector<std::string>{R"(resolve {"code":"K7Q2XP"})", R"(accept {"code":"K7Q2XP"})"}));
  EXPECT_TRUE(s.tester.any(find::text("Connected to Dana Reyes")));
  EXPECT_EQ(s.router->location(), "/connect-student-explainer-screen");
  // The toast stands at the top centre, 10 points down, over the screen that follows, for its 4
  // seconds on the clock (about half a second of them have passed).
  const ui::ToastOptions& toast = s.tester.widget<ui::ToastView>(find::byType<ui::ToastView>()).options;
  EXPECT_EQ(toast.position.x, ui::Alignment::topCenter().x);
  EXPECT_EQ(toast.position.y, ui::Alignment::topCenter().y);
  EXPECT_EQ(toast.offset, (ui::Offset{0, 10}));
  s.tester.pump(std::chrono::seconds(3));
  EXPECT_TRUE(s.tester.any(find::text("Connected to Dana Reyes")));
  s.tester.pump(std::chrono::seconds(1));
  EXPECT_FALSE(s.tester.any(find::text("Connected to Dana Reyes")));
}

TEST(ParentConnectInviteScreen, ADeclineThatFindsTheParentConnectedSaysSoInsteadOfConnected) {
  Student s;
  s.service->resolveAnswer = kDana;
  s.service->declineAnswer = std::unexpected(coded(ParentConnectErrorCode::alreadyConnected, "You are already connected to Dana Reyes"));
  s.open({.invitationToken = "tok"});
  s.tester.tap(find::bySemanticsLabel("Decline"));
  s.settle();
  EXPECT_TRUE(s.tester.any(find::text("Decline Dana\u2019s invite?")));
  s.tester.tap(find::text("Decline").last());
  s.settle();
  s.settle();
  EXPECT_FALSE(s.tester.any(find::text("Connected to Dana Reyes")));
  EXPECT_TRUE(s.tester.any(find::text("You are already connected to Dana Reyes")));
  EXPECT_EQ(s.router->location(), "/family-connect-screen");
}

TEST(ParentConnectInviteScreen, OfflineTheButtonWaitsForTheConnection) {
  Student s;
  s.service->resolveAnswer = ParentConnectInvite{.name = "Sam Lee"};
  s.open({.code = "K7Q2XP"});
  EXPECT_TRUE(s.tester.any(find::text("Sam Lee wants to connect")));  // no first name: the full name
  auto connectivity = sl().get<ConnectivityStatusNotifier>();
  connectivity->setValue(false);
  s.tester.pump();
  EXPECT_TRUE(s.tester.any(find::text("Reconnect to accept")));
  s.tester.tap(find::bySemanticsLabel("Reconnect to accept"));
  s.settle();
  EXPECT_EQ(s.service->calls.size(), 1u) << "nothing sent while offline";
  connectivity->setValue(true);
  s.tester.pump();
  EXPECT_TRUE(s.tester.any(find::text("Accept")));
  EXPECT_EQ(s.service->calls.size(), 1u) << "no reload when the connection returns";
}

// Offline, the banner slides in at the top of the invitation: its close button stays clear of
// it, and a tap where the button shows closes the invitation.
TEST(ParentConnectInviteScreen, OfflineTheBannerLeavesTheCloseButtonClear) {
  Student s(/*underOfflineBanner=*/true);
  s.service->resolveAnswer = kDana;
  s.open({.code = "K7Q2XP"});
  sl().get<ConnectivityStatusNotifier>()->setValue(false);
  s.tester.pump();
  s.tester.pump(std::chrono::milliseconds(300));
  ASSERT_TRUE(s.tester.any(find::text("You're offline")));
  s.tester.tapAt(s.tester.getCenter(find::bySemanticsLabel("Close")));
  s.settle();
  EXPECT_EQ(s.router->location(), "/connect-student-explainer-screen");
  sl().get<ConnectivityStatusNotifier>()->setValue(true);
  s.tester.pump();
}

TEST(ParentConnectInviteScreen, EachErrorCodeSaysWhatHappened) {
  struct Case {
    const char* note;
    ParentConnectErrorCode code;
    const char* title;
  };
  using C = ParentConnectErrorCode;
  const char* gone = "This invite no longer works";
  const char* other = "This invite couldn\u2019t be opened";
  const Case cases[] = {
      {"expired code", C::codeExpired, gone},
      {"used code", C::codeAlreadyUsed, gone},
      {"unknown code", C::codeInvalid, gone},
      {"expired invitation", C::invitationExpired, gone},
      {"answered invitation", C::invitationAlreadyHandled, gone},
      {"missing invitation", C::invitationNotFound, gone},
      {"another address", C::invitationEmailMismatch, other},
      {"too many tries", C::rateLimited, other},
      {"guest", C::accountRequired, other},
      {"parent account", C::roleNotAllowed, other},
      {"full family", C::familySlotsFull, other},
      {"not from the service", C::unknown, other},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    ParentConnectInviteState state;
    state.errorCode = c.code;
    state.message = "The service's words";
    const InviteErrorTexts texts = inviteErrorTexts(state);
    EXPECT_EQ(texts.title, c.title);
    if (std::string(c.title) == gone)
      EXPECT_EQ(texts.body, "It has expired or been replaced by a newer link. Ask your parent to send you a new invite.");
    else
      EXPECT_EQ(texts.body, "The service's words");
  }

  // On screen, after a failed resolve the invite is empty: "your parent"; OK closes.
  Student s;
  s.service->resolveAnswer = std::unexpected(coded(C::codeExpired, "This code has expired."));
  s.open({.code = "OLD123"});
  EXPECT_TRUE(s.tester.any(find::text(gone)));
  EXPECT_TRUE(s.tester.any(find::textContaining("Ask your parent")));
  s.tester.tap(find::text("OK"));
  s.settle();
  EXPECT_EQ(s.router->location(), "/connect-student-explainer-screen");

  // A failure that is not the service's own: "couldn't be opened" with its message.
  s.service->resolveAnswer = std::unexpected(Failure(ServerFailure("Server error")));
  s.open({.code = "K7Q2XP"});
  EXPECT_TRUE(s.tester.any(find::text(other)));
  EXPECT_TRUE(s.tester.any(find::text("Server error")));
}

TEST(FamilyConnectScreen, ListsReviewsAndRemovesAndIntroducesItselfOnce) {
  Student s;
  ParentConnectInvite connected = kDana;
  connected.invitationId.clear();
  connected.connectedAt = DateTime::now().addDays(-1);
  ParentConnectInvite pending{.invitationId = "inv-2", .id = "p2", .name = "Sam Lee", .firstName = "Sam",
                              .emailMasked = "s***@example.com"};
  s.service->parentsAnswer = ParentConnectInvites{connected};
  s.service->incomingAnswer = ParentConnectInvites{pending};
  auto page = s.router->push("/family-connect-screen");
  s.settle();
  EXPECT_TRUE(s.tester.any(find::text("What is Family Connect?")));
  s.tester.tap(find::text("Got it"));
  s.settle();
  EXPECT_TRUE(s.tester.any(find::text("CONNECTED PARENT")));
  EXPECT_TRUE(s.tester.any(find::text("Connected yesterday")));
  EXPECT_TRUE(s.tester.any(find::text("PENDING INVITE")));
  EXPECT_TRUE(s.tester.any(find::text("Needs approval")));
  EXPECT_TRUE(s.tester.any(find::text(
      "Only one parent can be connected at a time. To connect someone else, remove Dana first.")));

  // Review opens the invitation by its id; coming back reloads.
  s.service->resolveAnswer = pending;
  s.tester.tap(find::bySemanticsLabel("Review"));
  s.settle();
  EXPECT_EQ(s.router->location(), "/parent-connect-invite-screen");
  EXPECT_EQ(s.service->calls.back(), R"(resolve {"invitation_id":"inv-2"})");
  s.tester.tap(find::bySemanticsLabel("Close"));
  s.settle();
  EXPECT_EQ(s.router->location(), "/family-connect-screen");
  EXPECT_EQ(std::count(s.service->calls.begin(), s.service->calls.end(), "parents"), 2);

  // The student removes the parent (the service allows it; the invitation screen's footnote
  // speaks of the parent, but the student is not locked in).
  s.tester.tap(find::bySemanticsLabel("Remove Dana Reyes"));
  s.settle();
  EXPECT_TRUE(s.tester.any(find::text("Remove Dana?")));
  s.service->parentsAnswer = ParentConnectInvites{};
  s.service->incomingAnswer = ParentConnectInvites{};
  s.tester.tap(find::text("Remove").last());
  s.settle();
  s.settle();
  EXPECT_EQ(s.service->calls.at(s.service->calls.size() - 3), "remove p1");
  EXPECT_TRUE(s.tester.any(find::text("No pending invites")));

  // The introduction is not shown again on the next visit.
  s.router->go("/connect-student-explainer-screen");
  s.tester.pump();
  auto again = s.router->push("/family-connect-screen");
  s.settle();
  EXPECT_FALSE(s.tester.any(find::text("What is Family Connect?")));
}

TEST(FamilyConnectScreen, AFailedListShowsTheErrorNotHalfAList) {
  Student s;
  sl().get<ISharedPreferenceService>()->setFamilyConnectIntroSeen();
  s.service->parentsAnswer = ParentConnectInvites{kDana};
  s.service->incomingAnswer = std::unexpected(Failure(ServerFailure("down")));
  auto page = s.router->push("/family-connect-screen");
  s.settle();
  EXPECT_TRUE(s.tester.any(find::text("Something went wrong")));
  EXPECT_FALSE(s.tester.any(find::text("Dana Reyes")));
  s.service->incomingAnswer = ParentConnectInvites{};
  s.tester.tap(find::bySemanticsLabel("Try again"));
  s.settle();
  EXPECT_TRUE(s.tester.any(find::text("Dana Reyes")));
}

}  // namespace
}  // namespace parent_connect_screens_test
}  // namespace plannora
