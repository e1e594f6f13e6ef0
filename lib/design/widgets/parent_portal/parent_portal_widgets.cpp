/*
 * Builds the parent portal's shared widgets out of toolkit parts. Each build method fetches the
 * portal's colours from the context and merges them into the text styles, so the pieces don't take
 * their colours from the app theme's text. The empty state and the card collect their children in
 * a list, which lets optional parts be left out before the column is made. The last two functions
 * map the same colours onto the pin code field and the dialog, which take colour sets of their
 * own.
 */
#include "lib/design/widgets/parent_portal/parent_portal_widgets.h"

#include "lib/design/buttons/primary_button_view.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/widgets/common/custom_image_view.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/icon.h"
#include "platform/ui/input_decoration.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "platform/ui/text_field.h"

namespace plannora {

using namespace ui;

namespace {

// The strong colour goes to the icon and the main button, the soft one to the tile behind the
// icon.
struct ToneColours {
  Color strong, soft;
};

// Blue breaks out to the return below, which also covers a value outside the enum, so each path
// returns a pair. With no default case, a compiler that checks switches can point out a tone added
// to the enum but not handled here.
ToneColours toneColours(const ParentPortalColors& colors, ParentEmptyStateTone tone) {
  switch (tone) {
    case ParentEmptyStateTone::green: return {colors.success, colors.successSoft};
    case ParentEmptyStateTone::red: return {colors.danger, colors.dangerSoft};
    case ParentEmptyStateTone::blue: break;
  }
  return {colors.accent, colors.accentTint};
}

}  // namespace

Widget ParentEmptyState::build(BuildContext& context) const {
  const ParentPortalColors& colors = parentPortalColors(context);
  const ToneColours toned = toneColours(colors, tone);
  // The column stretches its rows, so the main button spans the state's width (a button of its
  // text's width alone reads as a label); the picture and the text button stay centred.
  std::vector<Widget> children{
      Center{.child = Container{.decoration = BoxDecoration{.color = toned.soft, .borderRadius = BorderRadius::circular(20)},
                                .width = 72,
                                .height = 72,
                                .child = Center{.child = CustomImageView{.imagePath = icon, .width = 34, .height = 34,
                                                                         .color = toned.strong}}}},
      SizedBox{.height = 4},
      Text{.data = title, .style = poppinsSemiBold17(context).merge({.color = colors.ink}), .textAlign = TextAlign::center},
      Text{.data = text, .style = poppinsRegular14(context).merge({.color = colors.inkSecondary}), .textAlign = TextAlign::center}};
  // The label alone decides whether the button appears; onButton is passed on without a check. The
  // SizedBox is a child of its own in a column with a spacing of 10, so the gap above the button
  // is 10 + 4 + 10 = 24.
  if (!buttonText.empty()) {
    children.push_back(SizedBox{.height = 4});
    children.push_back(PrimaryButtonView{.onPressed = onButton,
                                         .text = buttonText,
                                         .borderColor = toned.strong,
                                         .backgroundColor = toned.strong,
                                         .textColor = colors.onAccent});
  }
  // The Semantics node carries the label itself and excludes what lies below it, so a screen
  // reader meets one button and not a button plus a text. The opaque hit test makes the padding
  // around the words answer taps too.
  if (!secondaryText.empty())
    children.push_back(Center{.child = Semantics{
        .label = secondaryText,
        .role = SemanticsRole::button,
        .excludeSemantics = true,
        .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                                 .onTap = onSecondary,
                                 .child = Padding{.padding = EdgeInsets::symmetric(10, 12),
                                                  .child = Text{.data = secondaryText,
                                                                .style = poppinsSemiBold14(context).merge({.color = colors.inkSecondary}),
                                                                .textAlign = TextAlign::center}}}}});
  return Padding{.padding = EdgeInsets::symmetric(24, 24),
                 .child = Column{.mainAxisSize = MainAxisSize::min,
                                 .crossAxisAlignment = CrossAxisAlignment::stretch,
                                 .spacing = 10,
                                 .children = std::move(children)}};
}

Widget InfoCard::build(BuildContext& context) const {
  const ParentPortalColors& colors = parentPortalColors(context);
  std::vector<Widget> children;
  if (icon != 0) children.push_back(Icon{.icon = IconData{icon}, .size = 32, .color = colors.accent});
  children.push_back(Text{.data = title, .style = poppinsSemiBold16(context).merge({.color = colors.ink})});
  // Each text becomes a child of its own and so gets the column's spacing of 10 around it; an
  // empty list adds nothing between the title and the button.
  for (const std::string& line : texts)
    children.push_back(Text{.data = line, .style = poppinsRegular14(context).merge({.color = colors.inkSecondary})});
  if (!buttonText.empty())
    children.push_back(PrimaryButtonView{.onPressed = onButton,
                                         .text = buttonText,
                                         .borderColor = colors.accent,
                                         .backgroundColor = colors.accent,
                                         .textColor = colors.onAccent});
  return Container{.padding = EdgeInsets::all(20),
                   .decoration = BoxDecoration{.color = colors.surface,
                                               .border = Border::all(colors.cardBorder),
                                               .borderRadius = BorderRadius::circular(16)},
                   .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .spacing = 10, .children = std::move(children)}};
}

Widget NavigationBarBottomWidget::build(BuildContext& context) const {
  return Text{.data = text, .style = poppinsRegular14(context).merge({.color = parentPortalColors(context).inkSecondary})};
}

Widget ParentTextField::build(BuildContext& context) const {
  const ParentPortalColors& colors = parentPortalColors(context);
  // The three borders share one width and radius, so gaining focus changes the outline's colour
  // without changing its size.
  const auto border = [](Color color) {
    return InputBorder::outline(BorderSide{.color = color, .width = 1.2}, BorderRadius::circular(12));
  };
  const TextStyle typed = poppinsRegular15(context).merge({.color = colors.ink});
  // The label is attached here, outside the showLabel choice, so the input keeps its name for
  // screen readers when no label is drawn. The controller is passed on as a plain pointer that
  // this widget does not own; the caller has to keep it alive while the field is shown.
  Widget input = Semantics{.label = label,
                           .child = TextField{.controller = controller,
                                              .decoration = InputDecoration{.hintText = hint,
                                                                            .hintStyle = typed.merge({.color = colors.placeholder}),
                                                                            .filled = true,
                                                                            .fillColor = colors.surface,
                                                                            .contentPadding = EdgeInsets::symmetric(14, 14),
                                                                            .border = border(colors.cardBorder),
                                                                            .enabledBorder = border(colors.cardBorder),
                                                                            .focusedBorder = border(colors.accent)},
                                              .keyboardType = keyboardType,
                                              .textInputAction = TextInputAction::next,
                                              .style = typed,
                                              .obscureText = obscure,
                                              .onChanged = onChanged}};
  // Without a label the bare input is returned, so no empty line or spacing of 6 is left above it.
  if (!showLabel) return input;
  return Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                .spacing = 6,
                .children = {Text{.data = label, .style = poppinsSemiBold13(context).merge({.color = colors.ink})}, std::move(input)}};
}

// The active cell's outline uses the accent colour, the same as a focused ParentTextField, and the
// other cells use the card border like a field at rest.
PinCodeField::Colors parentPinCodeColors(const ParentPortalColors& colors) {
  return {.fill = colors.surface, .outline = colors.cardBorder, .activeOutline = colors.accent, .dot = colors.ink};
}

DialogUtils::Colors parentDialogColors(const ParentPortalColors& colors) {
  return {.surface = colors.surface, .text = colors.ink};
}

}  // namespace plannora
