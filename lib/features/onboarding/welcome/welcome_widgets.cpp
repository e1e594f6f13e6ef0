/*
 * Draws the parts the wizard's pages have in common and logs their screen views. The widgets keep
 * no state: they draw from their fields and the theme found through the context, and report taps
 * through the callbacks the page gave them. An optional part is left out when its text is empty or
 * its widget is unset, so a page shapes the frame or a card by what it fills in.
 */
#include "lib/features/onboarding/welcome/welcome_widgets.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/features/onboarding/onboarding_support.h"
#include "lib/features/onboarding/widgets/onboarding_widgets.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

Widget WelcomePageFrame::build(BuildContext& context) const {
  const auto& colors = newDesignSystemColor(context);
  // The tap handler runs after build has returned, so it holds a copy of onBack and a pointer to
  // the context, not `this`. The context must still be alive when the tap comes.
  BuildContext* screen = &context;
  auto back = onBack;
  std::vector<Widget> header{
      CustomInkWell{.onTap = [screen, back] {
                      // A given onBack replaces the pop entirely, so that callback has to do the
                      // navigation itself.
                      if (back) {
                        back();
                        return;
                      }
                      GoRouter::of(*screen).pop();
                    },
                    .width = 36,
                    .height = 36,
                    .alignment = Alignment::center(),
                    .color = colors.cardColor,
                    .shape = BoxShape::circle,
                    .child = Text{.data = "‹", .style = poppinsSemiBold18(context), .semanticsLabel = "Back"}},
      Expanded{.child = Text{.data = title, .style = poppinsSemiBold16(context), .textAlign = TextAlign::center}}};
  if (!actionText.empty()) {
    // Text without a callback is still drawn, at half opacity, so the action keeps its place in
    // the header while it cannot be used.
    const bool enabled = static_cast<bool>(onAction);
    header.push_back(CustomInkWell{
        .onTap = onAction,
        .padding = EdgeInsets::symmetric(10, 6),
        .child = Text{.data = actionText,
                      .style = poppinsSemiBold15(context).merge(
                          {.color = enabled ? kOnboardingAccent : colors.secondaryTextColor.withOpacity(0.5)})}});
  } else {
    // As wide as the back button, which keeps the title centred: with the 8 gaps, 44 is taken on
    // either side of it.
    header.push_back(SizedBox{.width = 36});
  }
  // Expanded hands the scroll view the height left over by the header and the bottom part; a
  // scroll view placed directly in the column would have no height limit to scroll within.
  std::vector<Widget> column{Padding{.padding = EdgeInsets{16, 10, 16, 6}, .child = Row{.spacing = 8, .children = header}},
                             Expanded{.child = SingleChildScrollView{.padding = EdgeInsets{20, 12, 20, 24}, .child = body}}};
  // Added outside the scroll view, so it stays in sight while the body scrolls.
  if (bottom) column.push_back(Padding{.padding = EdgeInsets{20, 8, 20, 20}, .child = bottom});
  return Container{.color = colors.backgroundColor,
                   .child = SafeArea{.child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                     .children = column}}};
}

Widget WelcomeChoiceCard::build(BuildContext& context) const {
  const auto& colors = newDesignSystemColor(context);
  std::vector<Widget> texts;
  if (!badge.empty())
    texts.push_back(Text{.data = badge, .style = poppinsBold11(context).merge({.color = kOnboardingAccent})});
  texts.push_back(Text{.data = title, .style = poppinsSemiBold16(context)});
  if (!subtitle.empty())
    texts.push_back(Text{.data = subtitle, .style = poppinsRegular13(context).merge({.color = colors.secondaryTextColor})});
  std::vector<Widget> row;
  if (!emoji.empty()) row.push_back(Text{.data = emoji, .style = poppinsMedium24(context)});
  // Takes the width beside the emoji, so long texts wrap instead of running past the card.
  row.push_back(Expanded{.child = Column{.mainAxisSize = MainAxisSize::min,
                                         .crossAxisAlignment = CrossAxisAlignment::start,
                                         .spacing = 3,
                                         .children = texts}});
  // The two flags combine. `emphasised` alone gives the tinted fill with an accent border of 1,
  // `selected` alone the plain fill with an accent border of 2, both the tint with the border of
  // 2, and neither a faint outline of 1.
  return CustomInkWell{
      .onTap = onTap,
      .padding = EdgeInsets::all(16),
      .color = emphasised ? kOnboardingAccent.withOpacity(0.10) : colors.cardColor,
      .border = Border::all(selected || emphasised ? kOnboardingAccent : colors.outlineColor.withOpacity(0.5),
                            selected ? 2 : 1),
      .borderRadius = BorderRadius::circular(16),
      .child = Row{.spacing = 14, .children = row}};
}

Widget welcomeSectionLabel(BuildContext& context, const std::string& text) {
  const auto& colors = newDesignSystemColor(context);
  return Text{.data = text, .style = poppinsSemiBold12(context).merge({.color = colors.secondaryTextColor})};
}

// `properties` is the function's own copy, so the caller's object stays as it was. The three fixed
// keys are written last and replace entries of the same name that the caller passed in.
void logWelcomeScreenView(BuildContext& context, const std::string& screenName, int step,
                          boost::json::object properties) {
  properties["screen_name"] = screenName;
  properties["screen_type"] = "onboarding";
  properties["onboarding_step"] = step;
  logOnboarding(context, "screen_view", properties);
}

}  // namespace plannora
