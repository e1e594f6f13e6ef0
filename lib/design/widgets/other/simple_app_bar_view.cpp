#include "lib/design/widgets/other/simple_app_bar_view.h"

#include "lib/design/buttons/custom_button.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/k_strings.h"
#include "lib/design/theme_ex.h"
#include "lib/ui_common/build_context_x.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/paint_effects.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/semantics.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {

constexpr double kEdgeInset = 20;
// Where Back leads from a screen with nothing below it: the student's dashboard.
constexpr const char* kAppBarHomeLocation = "/home-screen";

// Closes the keyboard, then leaves the screen: to the one below it, and from a screen opened
// first (by a link or the device panel's route menu, nothing below it) to the dashboard, rather
// than a Back that does nothing. The router decides when there is one; a page shown on a bare
// navigator pops that.
void defaultBack(BuildContext& context) {
  unFocus(context);
  if (GoRouter* router = GoRouter::maybeOf(context)) {
    if (router->canPop()) router->pop();
    else router->go(kAppBarHomeLocation);
    return;
  }
  if (NavigatorState* navigator = Navigator::maybeOf(context); navigator && navigator->canPop()) navigator->pop();
}

}  // namespace

Widget SimpleAppBarView::build(BuildContext& context) const {
  const NewDesignSystemColors& colors = newDesignSystemColor(context);
  std::vector<Widget> layers{
      Center{.child = Text{.data = title,
                           .style = poppinsMedium16(context).merge({.color = titleColor.value_or(colors.textColor)}),
                           .textAlign = TextAlign::center,
                           .maxLines = 1,
                           .overflow = TextOverflow::ellipsis}}};
  if (showBack) {
    std::function<void()> back = onBack;
    if (!back) {
      // A tap reaches the button only while the bar is in the tree, so its element (this
      // context) is alive whenever the callback runs.
      BuildContext* ctx = &context;
      back = [ctx] { defaultBack(*ctx); };
    }
    layers.push_back(Positioned{.left = kEdgeInset,
                                .top = 0,
                                .bottom = 0,
                                .child = Center{.child = Semantics{.label = "Back",
                                                                   .child = RoundedButton{.width = 48,
                                                                                          .height = 48,
                                                                                          .icon = KStrings::instance().arrowLeft,
                                                                                          .backgroundColor = backButtonColor.value_or(colors.cardColor),
                                                                                          .iconColor = backIconColor,
                                                                                          .onTap = back}}}});
  }
  if (trailing) {
    layers.push_back(Positioned{.top = 0, .right = kEdgeInset, .bottom = 0, .child = Center{.child = trailing}});
  }
  return SafeArea{.bottom = false,
                  .child = SizedBox{.height = kHeight,
                                    .child = Stack{.fit = StackFit::expand, .clipBehavior = Clip::hardEdge,
                                                   .children = std::move(layers)}}};
}

}  // namespace plannora
