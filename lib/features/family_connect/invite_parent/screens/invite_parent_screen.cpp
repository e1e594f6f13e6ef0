#include "lib/features/family_connect/invite_parent/screens/invite_parent_screen.h"

#include "lib/design/fields/custom_text_field_view.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_constants.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/other/simple_app_bar_view.h"
#include "lib/features/family_connect/invite_parent/invite_parent_cubit.h"
#include "platform/core/service_locator.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "lib/design/icon_points.h"
#include "platform/ui/material_icons.h"

namespace plannora {

using namespace ui;

namespace {

constexpr int kPencil = ui::material_icons::kEdit;  // edit

Widget tapArea(const std::string& label, std::function<void()> onTap, Widget child) {
  return Semantics{.label = label,
                   .role = SemanticsRole::button,
                   .child = GestureDetector{.behavior = HitTestBehavior::opaque, .onTap = std::move(onTap), .child = std::move(child)}};
}

Widget header(BuildContext& context) {
  const auto& colors = newDesignSystemColor(context);
  return Column{.mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::start,
                .spacing = 6,
                .children = {Text{.data = "Send this to your parent", .style = poppinsBold22(context)},
                             Text{.data = "They\u2019ll download the app, sign up as a parent, and connect to you.",
                                  .style = poppinsRegular14(context).merge({.color = colors.secondaryTextColor, .height = 1.4})}}};
}

Widget form(BuildContext& context, InviteParentCubit& cubit) {
  const auto& colors = newDesignSystemColor(context);
  return Container{
      .padding = EdgeInsets::all(16),
      .decoration = BoxDecoration{.color = colors.cardColor,
                                  .border = Border::all(colors.outlineColor.withOpacity(0.25), 1),
                                  .borderRadius = BorderRadius::circular(16)},
      .child = Column{.mainAxisSize = MainAxisSize::min,
                      .crossAxisAlignment = CrossAxisAlignment::stretch,
                      .spacing = 10,
                      .children = {Row{.children = {Expanded{.child = Text{.data = "Message", .style = poppinsSemiBold14(context)}},
                                                    Icon{.icon = IconData{kPencil}, .size = 16, .color = kAccentColor},
                                                    SizedBox{.width = 4},
                                                    Text{.data = "Edit",
                                                         .style = poppinsMedium13(context).merge({.color = kAccentColor})}}},
                                   CustomTextFieldView{.title = "",
                                                       .hintText = std::string("Message"),
                                                       .controller = &cubit.message,
                                                       .maxLines = 10,
                                                       .textInputAction = TextInputAction::newline}}}};
}

Widget actions(BuildContext& context, std::shared_ptr<InviteParentCubit> cubit) {
  const auto& colors = newDesignSystemColor(context);
  BuildContext* screen = &context;
  Widget share = tapArea("Share invite", [cubit] { cubit->shareInvite(); },
                         Container{.decoration = BoxDecoration{.color = kAccentColor, .borderRadius = BorderRadius::circular(12)},
                                   .height = 50,
                                   .child = Row{.mainAxisAlignment = MainAxisAlignment::center,
                                                .spacing = 8,
                                                .children = {Icon{.icon = IconData{icon_points::kShare}, .size = 20, .color = Colors::white},
                                                             Text{.data = "Share invite",
                                                                  .style = poppinsSemiBold15(context).merge({.color = Colors::white})}}}});
  std::vector<Widget> tiles;
  for (const auto& mode : InviteParentCubit::shareModes()) {
    const std::string name = mode.name;
    tiles.push_back(Expanded{
        .child = tapArea(name, [cubit, screen, name] { cubit->tapMode(*screen, name); },
                         Column{.mainAxisSize = MainAxisSize::min,
                                .spacing = 6,
                                .children = {Container{.decoration = BoxDecoration{.color = colors.accentTintColor,
                                                                                   .borderRadius = BorderRadius::circular(14)},
                                                       .width = 56,
                                                       .height = 56,
                                                       .child = Center{.child = Image{.source = ImageSource::asset(mode.icon),
                                                                                      .width = 26,
                                                                                      .height = 26}}},
                                             Text{.data = name, .style = poppinsMedium12(context)}}})});
  }
  const std::string link = parentsSignUpLink();
  Widget linkBox = Container{
      .padding = EdgeInsets{14, 10, 10, 10},
      .decoration = BoxDecoration{.color = colors.fieldBackgroundColor, .borderRadius = BorderRadius::circular(12)},
      .child = Row{.spacing = 8,
                   .children = {Expanded{.child = Text{.data = link,
                                                       .style = poppinsRegular13(context).merge({.color = colors.secondaryTextColor}),
                                                       .maxLines = 1,
                                                       .overflow = TextOverflow::ellipsis}},
                                tapArea("Copy link", [cubit, screen] { cubit->copyLink(*screen); },
                                        Container{.padding = EdgeInsets::symmetric(10, 6),
                                                  .child = Text{.data = "Copy link",
                                                                .style = poppinsSemiBold13(context).merge({.color = kAccentColor})}})}}};
  return Column{.mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::stretch,
                .spacing = 18,
                .children = {share, Row{.crossAxisAlignment = CrossAxisAlignment::start, .children = std::move(tiles)}, linkBox}};
}

}  // namespace

Widget InviteParentScreen::build(BuildContext& context) const {
  const auto& colors = newDesignSystemColor(context);
  auto cubit = sl().isRegistered<InviteParentCubit>() ? sl().get<InviteParentCubit>() : nullptr;
  std::vector<Widget> children{header(context)};
  if (cubit) {
    children.push_back(form(context, *cubit));
    children.push_back(actions(context, cubit));
  }
  return Container{.color = colors.backgroundColor,
                   .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                   .children = {SimpleAppBarView{.title = "Invite a parent"},
                                                Expanded{.child = SingleChildScrollView{
                                                             .padding = EdgeInsets::all(20),
                                                             .child = Column{.mainAxisSize = MainAxisSize::min,
                                                                             .crossAxisAlignment = CrossAxisAlignment::stretch,
                                                                             .spacing = 20,
                                                                             .children = std::move(children)}}}}}};
}

}  // namespace plannora
