#include "lib/design/fields/pin_code_field.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_constants.h"
#include "lib/design/theme_ex.h"
#include "platform/ui/field_label.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"
#include "platform/ui/text_field.h"

namespace plannora {

using namespace ui;

std::string pinCodeDigits(std::string_view typed, int length) {
  std::string digits;
  for (char c : typed) {
    if (static_cast<int>(digits.size()) >= length) break;
    if (c >= '0' && c <= '9') digits.push_back(c);
  }
  return digits;
}

void PinCodeFieldState::initState() { listen(widget().controller); }

void PinCodeFieldState::didUpdateWidget(const PinCodeField& old) {
  if (old.controller != widget().controller) listen(widget().controller);
}

void PinCodeFieldState::dispose() { listen(nullptr); }

// Follows the controller so the cells redraw when the code is set or cleared from outside.
void PinCodeFieldState::listen(TextEditingController* controller) {
  if (listened_) listened_->removeListener(listener_);
  listened_ = controller;
  if (listened_) listener_ = listened_->addListener([this] { setState([] {}); });
}

// The text field has already put the raw typing into the controller; it is replaced by its
// digits. `shown_` is the code before this typing (as last drawn or handled), so a fifth digit
// typed onto a full code changes nothing and completes nothing a second time.
void PinCodeFieldState::onTyped(const std::string& typed) {
  TextEditingController* controller = widget().controller;
  const std::string previous = shown_;
  const std::string digits = pinCodeDigits(typed, widget().length);
  shown_ = digits;
  if (controller && controller->text() != digits) controller->setText(digits);
  if (digits == previous) return;
  // Copies: a callback may rebuild the parent and replace this widget.
  auto onChanged = widget().onChanged;
  auto onCompleted = widget().onCompleted;
  const bool complete = static_cast<int>(digits.size()) == widget().length;
  if (onChanged) onChanged(digits);
  if (complete && onCompleted) onCompleted(digits);
}

Widget PinCodeFieldState::build(BuildContext& context) {
  const auto& design = newDesignSystemColor(context);
  // Without its own colours the dot keeps the theme's text colour.
  const PinCodeField::Colors colors =
      widget().colors.value_or(PinCodeField::Colors{design.fieldBackgroundColor, design.outlineColor, kAccentColor, {}});
  const int length = widget().length;
  const std::string code = widget().controller ? pinCodeDigits(widget().controller->text(), length) : std::string();
  shown_ = code;
  const int filled = static_cast<int>(code.size());

  std::vector<Widget> cells;
  for (int i = 0; i < length; ++i) {
    const bool active = i < filled || i == filled;
    if (i > 0) cells.push_back(SizedBox{.width = 12});
    cells.push_back(Container{
        .alignment = Alignment::center(),
        .decoration = BoxDecoration{.color = colors.fill,
                                    .border = Border::all(active ? colors.activeOutline : colors.outline, active ? 1.5 : 1),
                                    .borderRadius = BorderRadius::circular(12)},
        .width = 56,
        .height = 56,
        .child = Text{.data = i < filled ? "•" : "",
                      .style = widget().colors ? poppinsBold24(context).merge({.color = colors.dot}) : poppinsBold24(context)}});
  }
  Widget row = Row{.mainAxisAlignment = MainAxisAlignment::center, .mainAxisSize = MainAxisSize::min, .children = cells};

  // The field that takes the typing: as large as the row, its text and caret invisible. It has
  // no length limit of its own: a limit would cut "12x34" before the letters are dropped.
  const Color clear{0x00000000};
  Widget input = FieldLabel{.label = "Verification code", .child = TextField{
      .key = ValueKey("pinCodeInput"),
      .controller = widget().controller,
      .decoration = InputDecoration{.filled = false,
                                    .contentPadding = EdgeInsets{},
                                    .border = InputBorder::none(),
                                    .enabledBorder = InputBorder::none(),
                                    .focusedBorder = InputBorder::none(),
                                    .counterText = ""},
      .keyboardType = TextInputType::number,
      .style = TextStyle{.fontSize = 1, .color = clear},
      .autofocus = widget().autofocus,
      .obscureText = true,
      .cursorColor = clear,
      .onChanged = [this](const std::string& typed) { onTyped(typed); }}};
  return Stack{.alignment = Alignment::center(), .children = {row, Positioned::fill(input)}};
}

}  // namespace plannora
