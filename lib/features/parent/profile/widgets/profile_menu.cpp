/*
 * Turns plain profile fields and menu items into widget trees. No state is kept between builds:
 * each build reads colours and text styles from the context again and takes the rest from the
 * struct's own fields. The name helpers feed the header, one giving the avatar's initials and the
 * other the line beside it. The card only arranges rows and passes a tap to the item's own
 * callback, so whoever fills the items decides what an entry does.
 */
#include "lib/features/parent/profile/widgets/profile_menu.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/parent_portal_colors.h"
#include "platform/ui/box_decoration.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "lib/design/icon_points.h"
#include "lib/model/rules/string_extension.h"

namespace plannora {

using namespace ui;

namespace {

// The first character of a text, whole even when it takes several bytes.
std::string firstCharacter(const std::string& text) {
  // A missing name ends here with an empty text, so the other name's initial can stand alone.
  if (text.empty()) return {};
  // The cast matters where char is signed: a lead byte such as 0xC3 would be negative there, fail
  // the comparisons below and be cut to one broken byte.
  const auto lead = static_cast<unsigned char>(text[0]);
  // The UTF-8 lead byte tells the length of its sequence: "É" starts with 0xC3 and takes 2 bytes,
  // an emoji starting with 0xF0 takes 4, plain ASCII takes 1.
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  // substr() stops at the end of the text, so a sequence that is cut short gives fewer bytes and
  // does not throw.
  return text.substr(0, length);
}


}  // namespace

// Trimming comes before the cut, else " Sam" would give a blank as its initial. The case stays as
// typed: "sam" gives "s".
std::string profileInitials(const std::string& firstName, const std::string& lastName) {
  return firstCharacter(trimmedText(firstName)) + firstCharacter(trimmedText(lastName));
}

// Trimming after the join removes the blank left over when one name is missing: "Sam" and "" join
// to "Sam " and end as "Sam".
std::string profileFullName(const std::string& firstName, const std::string& lastName) {
  return trimmedText(firstName + " " + lastName);
}

Widget ProfileHeader::build(BuildContext& context) const {
  const ParentPortalColors& colors = parentPortalColors(context);
  // Only an empty address leads to the initials. Both branches are wrapped in Widget because the
  // conditional operator needs one common type and the two structs differ.
  Widget inside = picture.empty()
                      ? Widget(Center{.child = Text{.data = profileInitials(firstName, lastName),
                                                    .style = poppinsBold22(context).merge({.color = colors.avatarText})}})
                      : Widget(Image{.source = ImageSource::network(picture), .width = 64, .height = 64,
                                     .fit = BoxFit::cover, .semanticLabel = "Profile picture"});
  // The circle clips its child, which makes the square 64 by 64 picture round. Expanded limits the
  // name and e-mail to the width left beside the avatar.
  return Container{
      .padding = EdgeInsets::all(16),
      .decoration = BoxDecoration{.color = colors.surface,
                                  .border = Border::all(colors.cardBorder, 1),
                                  .borderRadius = BorderRadius::circular(18)},
      .child = Row{.spacing = 14,
                   .children = {Container{.decoration = BoxDecoration{.color = colors.avatarBackground,
                                                                      .shape = BoxShape::circle},
                                          .width = 64,
                                          .height = 64,
                                          .clipBehavior = Clip::antiAlias,
                                          .child = std::move(inside)},
                                Expanded{.child = Column{
                                             .crossAxisAlignment = CrossAxisAlignment::start,
                                             .spacing = 4,
                                             .children = {Text{.data = profileFullName(firstName, lastName),
                                                               .style = poppinsSemiBold18(context).merge({.color = colors.ink})},
                                                          Text{.data = email,
                                                               .style = poppinsRegular14(context).merge(
                                                                   {.color = colors.inkSecondary})}}}}}}};
}

Widget ProfileMenuCard::build(BuildContext& context) const {
  const ParentPortalColors& colors = parentPortalColors(context);
  std::vector<Widget> rows;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const ProfileMenuItem& item = items[i];
    // The line goes before each row but the first, so three items give two lines and none at the
    // card's edges. Its left margin of 52 is the row's padding 16 plus icon 22 plus spacing 14,
    // which starts it under the title; change them together.
    if (i > 0) rows.push_back(Container{.color = colors.divider, .height = 1, .margin = EdgeInsets{52, 0, 0, 0}});
    // A screen reader gets one button named by the title; without excludeSemantics the inner text
    // would be offered as well. The opaque hit test lets the gaps between icon, title and chevron
    // take taps too.
    rows.push_back(Semantics{
        .label = item.title,
        .role = SemanticsRole::button,
        .excludeSemantics = true,
        .child = GestureDetector{
            .behavior = HitTestBehavior::opaque,
            .onTap = item.onTap,
            .child = Padding{
                .padding = EdgeInsets::symmetric(16, 14),
                .child = Row{.spacing = 14,
                             .children = {Icon{.icon = IconData{item.icon}, .size = 22, .color = colors.accentStrong},
                                          Expanded{.child = Text{.data = item.title,
                                                                 .style = poppinsMedium15(context).merge({.color = colors.ink})}},
                                          Icon{.icon = IconData{icon_points::kChevronRight}, .size = 20, .color = colors.inkMuted}}}}}});
  }
  // Clipping keeps the rows inside the rounded corners, and stretch gives each row the card's full
  // width.
  return Container{.decoration = BoxDecoration{.color = colors.surface,
                                               .border = Border::all(colors.cardBorder, 1),
                                               .borderRadius = BorderRadius::circular(18)},
                   .clipBehavior = Clip::antiAlias,
                   .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(rows)}};
}

}  // namespace plannora
