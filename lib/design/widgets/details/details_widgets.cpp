/*
 * Builds the shared parts of the entry detail pages: a header with its button row, cards, a kind
 * label and a busy layer. Each part is put together from its own fields and the theme found
 * through the context, and holds no state, so a page changes one by building it again with other
 * values. Photo and edit taps go to callbacks the page supplies, while back talks to the router
 * itself. The header takes its top and bottom content as ready widgets and only places them over
 * the background.
 */
#include "lib/design/widgets/details/details_widgets.h"

#include <cctype>

#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_image_view.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/design/widgets/common/custom_loader.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/semantics.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {
// Used for both the label's text and its tinted background, so the two change together. The
// header's fallback gradient spells out the same value separately.
const Color kKindBlue{0xFF0093F4};
}

// Works on a copy and touches only the first byte, so the rest keeps its case: "maths LAB" gives
// "Maths LAB". An empty text, or one that starts with a digit or a space, comes back unchanged.
std::string capitalizeFirstWord(const std::string& text) {
  std::string out = text;
  // toupper is undefined for negative values, hence the cast to unsigned char before the call.
  if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
  return out;
}

Widget DetailsAppBarViewV2::build(BuildContext& context) const {
  // The back button's lambda runs on a tap, after this build has returned, so it holds a pointer
  // to the context. That relies on the context outliving the call and keeping its address while
  // the button is shown.
  BuildContext* screen = &context;
  std::vector<Widget> right;
  // Added before the edit button, so it stands to the left of it. The spoken label and the visible
  // text choose their wording separately and have to be changed together.
  if (showPhotoButton)
    right.push_back(Semantics{
        .label = hasPicture ? "Change photo" : "Add photo",
        .role = SemanticsRole::button,
        .child = CustomInkWell{
            .onTap = onPhoto,
            .padding = EdgeInsets::symmetric(11, 6),
            .color = Colors::white.withOpacity(0.22),
            .borderRadius = BorderRadius::circular(100),
            .child = Row{.mainAxisSize = MainAxisSize::min,
                         .spacing = 4,
                         .children = {Icon{.icon = detail_icons::kImage, .size = 14, .color = Colors::white},
                                      Text{.data = hasPicture ? "Change photo" : "Add photo",
                                           .style = poppinsSemiBold11(context).merge({.color = Colors::white})}}}}});
  // This button shows only an icon, so the semantics label is the only text that says what it
  // does.
  if (showEditButton)
    right.push_back(Semantics{.label = "Edit",
                              .role = SemanticsRole::button,
                              .child = CustomInkWell{.onTap = onEdit,
                                                     .padding = EdgeInsets::all(6),
                                                     .color = Colors::white.withOpacity(0.22),
                                                     .shape = BoxShape::circle,
                                                     .child = Icon{.icon = detail_icons::kEdit, .size = 18, .color = Colors::white}}});
  // Two children with spaceBetween sit at opposite ends of the row. With both flags off the
  // right-hand row is simply empty and back stays on the left.
  return Row{.mainAxisAlignment = MainAxisAlignment::spaceBetween,
             .children = {Semantics{.label = "Back",
                                    .role = SemanticsRole::button,
                                    .child = CustomInkWell{.onTap = [screen] { GoRouter::of(*screen).pop(); },
                                                           .padding = EdgeInsets::all(6),
                                                           .color = Colors::white.withOpacity(0.22),
                                                           .shape = BoxShape::circle,
                                                           .child = Icon{.icon = detail_icons::kBack, .size = 18,
                                                                         .color = Colors::white}}},
                          Row{.mainAxisSize = MainAxisSize::min, .spacing = 6, .children = right}}};
}

// A long text is cut with an ellipsis on one line, because wrapping would make the pill taller.
Widget EntityTypeDisplayContainer::build(BuildContext& context) const {
  return Container{.padding = EdgeInsets::symmetric(9, 2.5),
                   .decoration = BoxDecoration{.color = kKindBlue.withOpacity(0.1), .borderRadius = BorderRadius::circular(100)},
                   .child = Text{.data = text,
                                 .style = poppinsSemiBold11(context).merge({.color = kKindBlue}),
                                 .maxLines = 1,
                                 .overflow = TextOverflow::ellipsis}};
}

Widget DetailsCard::build(BuildContext& context) const {
  const auto& colors = newDesignSystemColor(context);
  std::vector<Widget> children;
  // An empty heading adds no child at all. An empty Text would still count as one and leave the 10
  // spacing above the content.
  if (!heading.empty())
    children.push_back(Text{.data = heading, .style = poppinsSemiBold15(context).merge({.color = colors.textColor})});
  children.push_back(child);
  return Container{.padding = EdgeInsets::all(16),
                   .decoration = BoxDecoration{.color = colors.cardColor,
                                               .border = Border::all(colors.outlineColor.withOpacity(0.4), 1),
                                               .borderRadius = BorderRadius::circular(16)},
                   .child = Column{.mainAxisSize = MainAxisSize::min,
                                   .crossAxisAlignment = CrossAxisAlignment::stretch,
                                   .spacing = 10,
                                   .children = children}};
}

// Built on DetailsCard so that it shares its padding, border and heading style. The text is not
// checked: an empty one still gives a card with its heading, so leaving the card out is up to the
// caller.
Widget DetailsNotesCard::build(BuildContext& context) const {
  const auto& colors = newDesignSystemColor(context);
  return DetailsCard{.heading = "Notes",
                     .child = Text{.data = text, .style = poppinsRegular13(context).merge({.color = colors.secondaryTextColor})}};
}

Widget DetailsBusyOverlay::build(BuildContext&) const {
  // The layer is black at alpha 0x61, about 38 %, so the page stays visible behind the loader. The
  // label gives screen readers something to announce, as the loader has no text.
  return Semantics{.label = "Working",
                   .child = Container{.alignment = Alignment::center(),
                                      .color = Color{0x61000000},
                                      .child = CustomLoader{.color = Colors::white, .height = 36, .width = 36}}};
}

Widget DetailsHeader::build(BuildContext& context) const {
  const auto& colors = newDesignSystemColor(context);
  // Both branches are wrapped in Widget because the conditional operator needs a common type and
  // Container and CustomImageView are unrelated. A theme without header colours falls back to two
  // fixed ones, so the gradient is never given an empty list.
  Widget background = photo.empty()
                          ? Widget(Container{.decoration = BoxDecoration{.gradient = LinearGradient{
                                                 .begin = Alignment::topLeft(),
                                                 .end = Alignment::bottomRight(),
                                                 .colors = colors.headerGradientColors.empty()
                                                               ? std::vector<Color>{Color{0xFF0093F4}, Color{0xFF7B5FC4}}
                                                               : colors.headerGradientColors}}})
                          : Widget(CustomImageView{.imagePath = photo, .fit = BoxFit::cover});
  // Black at 20 % at the top, 10 % in the middle and 70 % at the bottom, so light text stays
  // readable over a bright picture, above all in the bottom content.
  Widget shade = Container{.decoration = BoxDecoration{.gradient = LinearGradient{
                               .begin = Alignment::topCenter(),
                               .end = Alignment::bottomCenter(),
                               .colors = {Color{0x33000000}, Color{0x1A000000}, Color{0xB3000000}}}}};
  // Children paint in list order, so the shade has to come after the background and before the
  // content. Top and bottom are each pinned to one vertical edge and keep their own height;
  // nothing stops them from overlapping if together they outgrow the box.
  return SizedBox{.height = height,
                  .child = Stack{.fit = StackFit::expand,
                                 .children = {Positioned::fill(background), Positioned::fill(shade),
                                              Positioned{.left = 16, .top = 12, .right = 16, .child = top},
                                              Positioned{.left = 20, .right = 20, .bottom = 18, .child = bottom}}}};
}

}  // namespace plannora
