#pragma once
// A parent on the join-code screen, in a router with the steps it leads to: the screen over the
// Connections fixture (its code and scan answers scripted), the linked step (a stand-in naming
// the student unless the test gives the real one) and the notifications step, with headless
// haptics and share sheet.
//
//   QrSession s;
//   s.joinCode->answers = {serverJoinCode("1", 10min)};
//   s.open();
//
// Threading: the test's thread is the UI loop.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lib/features/parent/common/parent_signup_args.h"
#include "lib/features/parent/connections/invite_screen_args.h"
#include "lib/features/parent/connections/parent_connect_testing.h"
#include "lib/features/parent/connections/screens/parent_signup_invite_qr_screen.h"
#include "platform/core/service_locator.h"
#include "platform/device/haptics.h"
#include "platform/device/share_sheet.h"
#include "platform/ui/go_router.h"
#include "platform/ui/text.h"

namespace plannora::testing {

struct QrSession : Connections {
  std::shared_ptr<HeadlessHaptics> haptics = std::make_shared<HeadlessHaptics>();
  std::shared_ptr<HeadlessShareSheet> share = std::make_shared<HeadlessShareSheet>();
  std::vector<std::string> linkedNames;
  InviteEntrySource source = InviteEntrySource::profileAdd;
  // The linked step the join leads to; none: a page naming the student.
  std::function<ui::Widget(const ParentSignupLinkedArgs&)> linkedPage;
  std::shared_ptr<ui::GoRouter> router;

  QrSession() {
    sl().registerSingleton<Haptics>(haptics);
    sl().registerSingleton<ShareSheet>(share);
    ui::GoRouter::Config config;
    config.initialLocation = "/home";
    config.routes = {
        ui::GoRoute{.path = "/home",
                    .name = "/home",
                    .builder = [](ui::BuildContext&, const ui::GoRouterState&) -> ui::Widget {
                      return ui::Text{.data = "home"};
                    }},
        ui::GoRoute{.path = "/qr",
                    .name = "/qr",
                    .builder = [this](ui::BuildContext&, const ui::GoRouterState&) -> ui::Widget {
                      return ParentSignupInviteQrScreen{.args = {.source = source, .cubit = cubit}};
                    }},
        ui::GoRoute{.path = "/parent-signup-linked-screen",
                    .name = "/parent-signup-linked-screen",
                    .builder = [this](ui::BuildContext&, const ui::GoRouterState& s) -> ui::Widget {
                      auto args = std::any_cast<ParentSignupLinkedArgs>(s.extra);
                      linkedNames.push_back(args.studentName);
                      if (linkedPage) return linkedPage(args);
                      return ui::Text{.data = "linked " + args.studentName};
                    }},
        ui::GoRoute{.path = "/parent-signup-notifications-screen",
                    .name = "/parent-signup-notifications-screen",
                    .builder = [](ui::BuildContext&, const ui::GoRouterState&) -> ui::Widget {
                      return ui::Text{.data = "notifications"};
                    }},
    };
    router = std::make_shared<ui::GoRouter>(std::move(config));
    tester.pumpWidget(ui::GoRouterView{.router = router});
    tester.pump();
  }
  ~QrSession() {
    router->go("/home");
    tester.pumpAndSettle();
    sl().unregister<ShareSheet>();
    sl().unregister<Haptics>();
  }
  void open() {
    (void)router->push("/qr");  // the page opens at once; its result is not wanted here
    tester.pump();
    tester.runAsync();
    tester.pump();
  }
};

}  // namespace plannora::testing
