#pragma once
// The smaller members of the button family:
//   CustomButton          a filled box (plain rounded corners) with optional leading and
//                         trailing widgets around its centred text; a gradient replaces the fill;
//   CustomButtonBorder    the small outlined "Edit" button (60 x 40 h);
//   CustomGradientButton  a full-width blue gradient button with a white label;
//   OutlineButtonViewV2   the red outlined "Delete Subtask" button;
//   NormalTextButtonView  a borderless text button;
//   RoundedButton         a round icon button (an asset picture tinted).
// Texts are shown as given (the app has no built-in text table to look keys up in).
//
//   CustomButton{.height = 46, .radius = 12, .text = "Add", .color = Color{0xFF2196F3},
//                .onTap = add, .textStyle = poppinsSemiBold14(context)}
//
// Threading: UI loop only.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/box_decoration.h"
#include "platform/ui/text_style.h"
#include "platform/ui/widget.h"

namespace plannora {

struct CustomButton {
  ui::Key key;
  std::optional<double> width;  // the full screen width when absent
  double height = 0;            // design units (h)
  double radius = 0;            // design units (r)
  std::string text;
  ui::Widget leading;
  ui::Widget trailing;
  ui::Color color;  // drawn fully opaque
  std::function<void()> onTap;
  std::vector<ui::BoxShadow> boxShadow;
  ui::TextStyle textStyle;
  std::optional<ui::LinearGradient> gradient;  // replaces the fill
  ui::Widget build(ui::BuildContext& context) const;
};

struct CustomButtonBorder {
  ui::Key key;
  std::function<void()> onTap;
  ui::Widget build(ui::BuildContext& context) const;
};

struct CustomGradientButton {
  ui::Key key;
  std::string text;
  std::function<void()> onTap;
  ui::EdgeInsets margin;
  ui::Widget build(ui::BuildContext& context) const;
};

struct OutlineButtonViewV2 {
  ui::Key key;
  std::function<void()> onPressed;
  bool isLoading = false;
  ui::Widget build(ui::BuildContext& context) const;
};

struct NormalTextButtonView {
  ui::Key key;
  std::function<void()> onTap;
  std::string text;
  ui::TextStyle textStyle;
  std::optional<ui::EdgeInsets> padding;  // 20 w at the sides, 14 h above and below when absent
  bool isLoading = false;
  ui::Widget build(ui::BuildContext& context) const;
};

struct RoundedButton {
  ui::Key key;
  double width = 30;   // design units (h)
  double height = 30;  // design units (h)
  std::string icon;    // asset path
  std::optional<ui::Color> backgroundColor;  // #FF4B5061 at 30 % when absent
  std::optional<ui::Color> iconColor;        // the design system's text colour when absent
  std::function<void()> onTap;
  ui::Size iconSize{24, 24};  // design units (h)
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
