#pragma once
// CreatePageHost: a create page pushed over a "List" page under a router of its own, as the
// page tests use it; the event form's route shows which student and parent it was opened for.
#include <functional>
#include <memory>

#include "lib/design/design_testing.h"
#include "lib/features/parent/create/create_form_args.h"
#include "platform/ui/go_router.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"

namespace plannora::testing {

struct CreatePageHost {
  explicit CreatePageHost(std::function<ui::Widget()> page) {
    auto stub = [](const char* text) {
      return [text](ui::BuildContext&, const ui::GoRouterState&) -> ui::Widget { return ui::Text{.data = text}; };
    };
    router = std::make_shared<ui::GoRouter>(ui::GoRouter::Config{
        .routes = {ui::GoRoute{.path = "/list", .builder = stub("List")},
                   ui::GoRoute{.path = "/form",
                               .builder = [page](ui::BuildContext&, const ui::GoRouterState&) -> ui::Widget { return page(); }},
                   ui::GoRoute{.path = std::string(createRouteOf(CreateEntryType::event)),
                               .builder = [](ui::BuildContext&, const ui::GoRouterState& state) -> ui::Widget {
                                 auto args = std::any_cast<CreateFormArgs>(state.extra);
                                 return ui::Text{.data = "Event form for " + args.studentName + " by " + args.parentName};
                               }}},
        .initialLocation = "/list"});
    tester.pumpWidget(themed(PlannoraThemeEnum::light, ui::GoRouterView{.router = router}));
  }
  void open() {
    auto pushed = router->push("/form");
    tester.pump();
    tester.pump(std::chrono::milliseconds(100));
  }
  void close() {
    router->go("/list");
    tester.pumpAndSettle();
  }

  ui::WidgetTester tester;
  std::shared_ptr<ui::GoRouter> router;
};

}  // namespace plannora::testing
