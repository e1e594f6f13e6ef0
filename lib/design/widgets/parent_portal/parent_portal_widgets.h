#pragma once
// The parent portal's shared pieces, drawn with the portal's own colours (ParentPortalColors):
//   ParentEmptyState           an icon on a tinted rounded tile, a title, a body text and, when
//                              given, a filled main button across its width and a text button
//                              beneath; the tone picks the tile's and the main button's colours
//   InfoCard                   a rounded card with a faint outline: an icon when given, a title,
//                              one line per text, and a main button when a label is given
//   NavigationBarBottomWidget  the subtitle under a large-title header
//   ParentTextField            a label over a rounded single-line input ("•" for a password); the
//                              label also names the input for screen readers
//   parentPinCodeColors        the code cells in the portal's colours
//   parentDialogColors         the yes/no dialog in the portal's colours
//
//   ParentEmptyState{.icon = ParentEmptyState::kAlertIcon,
//                    .tone = ParentEmptyStateTone::red, .title = "Couldn't load this",
//                    .text = "...", .buttonText = "Try again", .onButton = reload,
//                    .secondaryText = "Contact support", .onSecondary = openSupport}
//
// Threading: UI loop only.
#include <functional>
#include <string>
#include <vector>

#include "lib/design/fields/pin_code_field.h"
#include "lib/design/parent_portal_colors.h"
#include "lib/ui_common/dialog_utils.h"
#include "platform/ui/text_editing_controller.h"
#include "platform/ui/editable_text_view.h"
#include "platform/ui/widget.h"

namespace plannora {

enum class ParentEmptyStateTone { blue, green, red };

struct ParentEmptyState {
  // The picture of the load-failure states.
  static constexpr const char* kAlertIcon = "assets/icons/v3/empty_alert_circle.svg";

  ui::Key key;
  std::string icon;  // asset path; an SVG is tinted with the tone
  ParentEmptyStateTone tone = ParentEmptyStateTone::blue;
  std::string title;
  std::string text;
  std::string buttonText;
  std::function<void()> onButton;
  std::string secondaryText;  // empty: no text button
  std::function<void()> onSecondary;
  ui::Widget build(ui::BuildContext& context) const;
};

struct InfoCard {
  ui::Key key;
  int icon = 0;  // a Material icon code point; 0: none
  std::string title;
  std::vector<std::string> texts;
  std::string buttonText;  // empty: no button
  std::function<void()> onButton;
  ui::Widget build(ui::BuildContext& context) const;
};

struct NavigationBarBottomWidget {
  ui::Key key;
  std::string text;
  ui::Widget build(ui::BuildContext& context) const;
};

struct ParentTextField {
  ui::Key key;
  std::string label;
  bool showLabel = true;  // false: the screen puts its own heading above
  ui::TextEditingController* controller = nullptr;
  std::string hint;
  bool obscure = false;
  ui::TextInputType keyboardType = ui::TextInputType::text;
  std::function<void(const std::string&)> onChanged;
  ui::Widget build(ui::BuildContext& context) const;
};

PinCodeField::Colors parentPinCodeColors(const ParentPortalColors& colors);
DialogUtils::Colors parentDialogColors(const ParentPortalColors& colors);

}  // namespace plannora
