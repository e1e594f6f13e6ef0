#pragma once
// The primary call-to-action buttons, three generations:
//   PrimaryButtonView    full width by default, 45 h, radius 12 r, accent fill and border;
//                        no onPressed: disabled (fill at 10 %, no border, label black at 30 %);
//   PrimaryButtonViewV2  sized by its content and padding, border width 2;
//   PrimaryButtonViewV3  like the first with fixed sizes (56 h, full width) and a 600 label.
// While isLoading a button shows the loader in place of its label and ignores taps.
//
//   PrimaryButtonView{.onPressed = save, .text = "Save", .isLoading = state.saving}
//
// Threading: UI loop only.
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "lib/design/theme_constants.h"
#include "platform/ui/color.h"
#include "platform/ui/geometry.h"
#include "platform/ui/widget.h"

namespace plannora {

struct PrimaryButtonView {
  ui::Key key;
  std::function<void()> onPressed;  // none disables the button
  std::string text;
  double height = 45;                                        // design units (h)
  double width = std::numeric_limits<double>::infinity();    // design units (w); infinity: full width
  bool isLoading = false;
  double radius = 12;  // design units (r)
  ui::Color borderColor = kAccentColor;
  ui::Color backgroundColor = kAccentColor;
  ui::Color textColor = ui::Colors::white;
  double fontSize = 15;  // sp
  double borderWidth = 1;
  ui::Widget build(ui::BuildContext& context) const;
};

struct PrimaryButtonViewV2 {
  ui::Key key;
  std::function<void()> onPressed;
  bool isLoading = false;
  std::string text;
  ui::EdgeInsets padding{10, 16, 10, 16};
  std::optional<ui::EdgeInsets> margin;
  std::optional<ui::Color> backgroundColor;  // #FF0093F4 when absent
  std::optional<ui::Color> borderColor;      // #FF0093F4 when absent
  std::optional<ui::Color> textColor;        // white when absent
  std::optional<double> height;              // the content decides when absent
  std::optional<double> radius;              // 12 r when absent
  ui::Widget build(ui::BuildContext& context) const;
};

struct PrimaryButtonViewV3 {
  ui::Key key;
  std::function<void()> onPressed;  // none disables the button
  std::string text;
  bool isLoading = false;
  ui::Color borderColor = kAccentColor;
  ui::Color backgroundColor = kAccentColor;
  ui::Color textColor = ui::Colors::white;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
