#include "lib/features/family_connect/invite_parent/screens/parent_portal_intro_screen.h"

#include "lib/design/buttons/primary_button_view.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_constants.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/other/simple_app_bar_view.h"
#include "lib/features/family_connect/invite_parent/parent_portal_intro_cubit.h"
#include "lib/ui_common/go_router_context_extension.h"
#include "platform/core/service_locator.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {

constexpr const char* kPortalIcon = "assets/icons/ic_family_connect.png";

Widget headerCard(BuildContext& context) {
  const TextStyle white{.color = Colors::white};
  return Container{
      .padding = EdgeInsets{20, 24, 20, 24},
      .decoration = BoxDecoration{.gradient = LinearGradient{.begin = Alignment::topLeft(),
                                                             .end = Alignment::bottomRight(),
                                                             .colors = {Color{0xFF0093F4}, Color{0xFF5B5BF7}}},
                                  .borderRadius = BorderRadius::circular(20)},
      .child = Column{.mainAxisSize = MainAxisSize::min,
                      .spacing = 10,
                      .children = {Container{.decoration = BoxDecoration{.color = Colors::white.withOpacity(0.2),
                                                                         .shape = BoxShape::circle},
                                             .width = 60,
                                             .height = 60,
                                             .child = Center{.child = Image{.source = ImageSource::asset(kPortalIcon),
                                                                            .width = 32,
                                                                            .height = 32}}},
                                   Text{.data = "Keep a parent or guardian in the loop",
                                        .style = poppinsBold20(context).merge(white),
                                        .textAlign = TextAlign::center},
                                   Text{.data = "The Parent Portal lets a parent follow along in their own PNR app \u2014 "
                                                "read-only, and only what you allow.",
                                        .style = poppinsRegular14(context).merge({.color = Colors::white, .height = 1.4}),
                                        .textAlign = TextAlign::center}}}};
}

Widget benefitCard(BuildContext& context, const PPIBenefitModel& benefit) {
  const auto& colors = newDesignSystemColor(context);
  return Container{
      .padding = EdgeInsets::all(14),
      .decoration = BoxDecoration{.color = colors.cardColor,
                                  .border = Border::all(colors.outlineColor.withOpacity(0.25), 1),
                                  .borderRadius = BorderRadius::circular(16)},
      .child = Row{.spacing = 14,
                   .children = {Container{.decoration = BoxDecoration{.color = colors.accentTintColor,
                                                                      .borderRadius = BorderRadius::circular(12)},
                                          .width = 46,
                                          .height = 46,
                                          .child = Center{.child = Image{.source = ImageSource::asset(benefit.icon),
                                                                         .width = 24,
                                                                         .height = 24}}},
                                Expanded{.child = Column{.mainAxisSize = MainAxisSize::min,
                                                         .crossAxisAlignment = CrossAxisAlignment::start,
                                                         .spacing = 2,
                                                         .children = {Text{.data = benefit.title, .style = poppinsSemiBold15(context)},
                                                                      Text{.data = benefit.line,
                                                                           .style = poppinsRegular13(context).merge(
                                                                               {.color = colors.secondaryTextColor})}}}}}}};
}

Widget howItWorks(BuildContext& context, const std::vector<std::string>& steps) {
  std::vector<Widget> rows{Text{.data = "How it works", .style = poppinsBold18(context)}};
  for (std::size_t i = 0; i < steps.size(); ++i)
    rows.push_back(Row{.spacing = 12,
                       .children = {Container{.decoration = BoxDecoration{.color = kAccentColor, .shape = BoxShape::circle},
                                              .width = 30,
                                              .height = 30,
                                              .child = Center{.child = Text{.data = std::to_string(i + 1),
                                                                            .style = poppinsSemiBold14(context).merge(
                                                                                {.color = Colors::white})}}},
                                    Expanded{.child = Text{.data = steps[i], .style = poppinsRegular14(context)}}}});
  return Column{.mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::stretch,
                .spacing = 12,
                .children = std::move(rows)};
}

}  // namespace

Widget ParentPortalIntroScreen::build(BuildContext& context) const {
  const auto& colors = newDesignSystemColor(context);
  auto cubit = sl().isRegistered<ParentPortalIntroCubit>() ? sl().get<ParentPortalIntroCubit>()
                                                           : std::make_shared<ParentPortalIntroCubit>();
  BuildContext* screen = &context;
  std::vector<Widget> children{headerCard(context)};
  for (const auto& benefit : cubit->benefits()) children.push_back(benefitCard(context, benefit));
  children.push_back(SizedBox{.height = 6});
  children.push_back(howItWorks(context, cubit->howItWorks()));
  children.push_back(SizedBox{.height = 6});
  children.push_back(PrimaryButtonView{.onPressed =
                                           [screen] {
                                             // Pushed at once; nobody waits for the share screen.
                                             auto opened = toNamedAny(*screen, "/parent-portal/share");
                                           },
                                       .text = "Invite a parent",
                                       .height = 50});
  return Container{.color = colors.backgroundColor,
                   .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                   .children = {SimpleAppBarView{.title = "Parent Portal"},
                                                Expanded{.child = SingleChildScrollView{
                                                             .padding = EdgeInsets{20, 8, 20, 32},
                                                             .child = Column{.mainAxisSize = MainAxisSize::min,
                                                                             .crossAxisAlignment = CrossAxisAlignment::stretch,
                                                                             .spacing = 12,
                                                                             .children = std::move(children)}}}}}};
}

}  // namespace plannora
