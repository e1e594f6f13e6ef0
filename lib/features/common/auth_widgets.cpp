/*
 * Builds the widget trees for the parts that the sign-in style screens have in common, and passes
 * on their analytics events. Each widget here is a plain struct whose const build() turns its
 * fields into a tree, so the caller hands in the texts, callbacks and busy flag and nothing is
 * remembered between builds. An empty eyebrow, subtitle or caption drops its row altogether. Most
 * colours are looked up through the build context; one fixed blue is not.
 */
#include "lib/features/common/auth_widgets.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/k_strings.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_image_view.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/design/widgets/other/simple_app_bar_view.h"
#include "lib/managers/analytics_service.h"
#include "platform/core/service_locator.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {
// Shared by the heading's eyebrow and the footer link, so a change here recolours both. It is a
// constant and does not follow the theme.
const ui::Color kEyebrowBlue{0xFF2196F3};
}

// Looks the service up on each call. An event sent before the service is registered is dropped,
// not queued for later.
void logAuthEvent(const std::string& name, const boost::json::object& parameters) {
  if (sl().isRegistered<IAnalyticsService>()) sl().get<IAnalyticsService>()->logAppEvent(name, parameters);
}

Widget AuthScreenFrame::build(BuildContext& context) const {
  const auto& colors = newDesignSystemColor(context);
  // Only the content scrolls: the app bar sits outside this view, and Expanded below gives the
  // view the height left under the bar.
  Widget content = SingleChildScrollView{
      .padding = EdgeInsets{24, 8, 24, 40},
      .child = Column{.mainAxisSize = MainAxisSize::min,
                      .crossAxisAlignment = CrossAxisAlignment::stretch,
                      .spacing = 16,
                      .children = children}};
  return Container{.color = colors.backgroundColor,
                   .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                   .children = {SimpleAppBarView{.title = title, .onBack = onBack},
                                                Expanded{.child = content}}}};
}

Widget AuthHeading::build(BuildContext& context) const {
  const auto& colors = newDesignSystemColor(context);
  std::vector<Widget> lines;
  // Optional lines are added only when they have text, because the column puts its spacing of 6
  // between children and an empty Text would still take a gap. With both empty, the title is the
  // only child.
  if (!eyebrow.empty())
    lines.push_back(Text{.data = eyebrow, .style = poppinsSemiBold12(context).merge({.color = kEyebrowBlue})});
  lines.push_back(Text{.data = title, .style = poppinsBold24(context)});
  if (!subtitle.empty())
    lines.push_back(Text{.data = subtitle, .style = poppinsRegular14(context).merge({.color = colors.secondaryTextColor})});
  return Column{.mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::start,
                .spacing = 6,
                .children = lines};
}

Widget SocialSignInButtons::build(BuildContext& context) const {
  const auto& colors = newDesignSystemColor(context);
  // Captures by reference, which holds because it is called only within this build(). The result
  // is an Expanded, so it has to be placed directly in a Row, where the two buttons share the
  // width equally.
  auto button = [&](const std::string& label, const std::string& icon, const std::function<void()>& onTap) -> Widget {
    // While busy, the tap handler is replaced by an empty function. The colours do not depend on
    // busy, so the buttons look the same.
    return Expanded{.child = Semantics{
                        .label = "Sign in with " + label,
                        .child = CustomInkWell{
                            .onTap = busy ? std::function<void()>() : onTap,
                            .height = 48,
                            .alignment = Alignment::center(),
                            .color = colors.cardColor,
                            .borderColor = colors.outlineColor,
                            .borderRadius = BorderRadius::circular(12),
                            .child = Row{.mainAxisAlignment = MainAxisAlignment::center,
                                         .spacing = 8,
                                         .children = {CustomImageView{.imagePath = icon, .width = 20, .height = 20},
                                                      Text{.data = label, .style = poppinsMedium14(context)}}}}}};
  };
  std::vector<Widget> children;
  // heightFactor 1 keeps the Align as tall as its text while the stretched column gives it the
  // full width, which centres the caption.
  if (!caption.empty())
    children.push_back(Align{.heightFactor = 1, .child = Text{.data = caption,
                                            .style = poppinsRegular13(context).merge({.color = colors.secondaryTextColor})}});
  children.push_back(Row{.spacing = 12,
                         .children = {button("Apple", KStrings::instance().appleIcon, onApple),
                                      button("Google", KStrings::instance().googleIcon, onGoogle)}});
  return Column{.mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::stretch,
                .spacing = 12,
                .children = children};
}

Widget AuthFooterLink::build(BuildContext& context) const {
  const auto& colors = newDesignSystemColor(context);
  // Only the link text sits in the ink well; a tap on the question does nothing.
  return Row{.mainAxisAlignment = MainAxisAlignment::center,
             .spacing = 4,
             .children = {Text{.data = question, .style = poppinsRegular14(context).merge({.color = colors.secondaryTextColor})},
                          CustomInkWell{.onTap = onTap,
                                        .child = Text{.data = link,
                                                      .style = poppinsSemiBold14(context).merge({.color = kEyebrowBlue})}}}};
}

}  // namespace plannora
