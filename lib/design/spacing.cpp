/*
 * Builds the gaps that screens put between widgets and answers size and scroll questions from the
 * media query or a scroll controller. The scaled helpers all end in ScaledSpace, which holds
 * design units until its build has a context to convert them with.
 */
#include "lib/design/spacing.h"

#include "platform/ui/flex.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/media_query.h"
#include "platform/ui/scroll_views.h"

namespace plannora {

// The conversion waits until here because ScreenUnits needs a context, which the factory functions
// below do not take.
ui::Widget ScaledSpace::build(ui::BuildContext& context) const {
  const ScreenUnits units = ScreenUnits::of(context);
  return ui::SizedBox{.width = units.w(designWidth), .height = units.h(designHeight)};
}

ui::Widget heightSpace(double height) { return ui::SizedBox{.height = height}; }
ui::Widget widthSpace(double width) { return ui::SizedBox{.width = width}; }
ui::Widget heightSpaceWithScreenUtils(double height) { return ScaledSpace{.designHeight = height}; }
ui::Widget widthSpaceWithScreenUtils(double width) { return ScaledSpace{.designWidth = width}; }
ui::Widget sliverHeightSpaceWithScreenUtils(double height) {
  return ui::SliverToBoxAdapter{.child = heightSpaceWithScreenUtils(height)};
}

ui::Widget sliverWidget(ui::Widget child) { return ui::SliverToBoxAdapter{.child = std::move(child)}; }

ui::Widget withBottomSpacing(ui::Widget child, double spacing) {
  return ui::Column{.mainAxisSize = ui::MainAxisSize::max,
                    .crossAxisAlignment = ui::CrossAxisAlignment::center,
                    .children = {std::move(child), heightSpaceWithScreenUtils(spacing)}};
}

double getAvailableWidth(ui::BuildContext& context) { return ui::MediaQuery::of(context).size.width; }
double getAvailableHeight(ui::BuildContext& context) { return ui::MediaQuery::of(context).size.height; }
double viewInsectsBottom(ui::BuildContext& context) { return ui::MediaQuery::of(context).viewInsets.bottom; }

bool isEightyPercentScrolled(const ui::ScrollController& controller) {
  // Must come before position(), which needs an attached scroll view.
  if (!controller.hasClients()) return false;
  const double maxExtent = controller.position().maxScrollExtent();
  // Content that cannot scroll has extent 0, and 0 >= 0 would otherwise count as scrolled.
  if (maxExtent == 0) return false;
  // With an extent of 1000 this turns true at offset 800.
  return controller.offset() >= 0.8 * maxExtent;
}

}  // namespace plannora
