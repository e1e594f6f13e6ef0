#pragma once
// The first-generation text fields of sign-in, registration, profile and settings forms:
//   CustomTextFieldView      a titled, always-filled field (" *" after a required title);
//   CustomEmailFieldView     an e-mail field whose default check says "Field is required"
//                            or "Invalid email";
//   CustomPasswordFieldView  a password field starting obscured ("*"), with an eye icon
//                            (key "passwordIcon") that shows or hides the text.
// A title is drawn only when non-empty, with 6 h below it. The placeholder is the caller's
// hint, in poppinsRegular15 at the generic hint colour (40 %) unless a hint colour is given.
//
//   CustomEmailFieldView{.title = "Email", .hintText = "you@school.edu", .controller = &email}
//
// Lifetime: given controllers and focus nodes must outlive the field. Threading: UI loop only.
#include <functional>
#include <optional>
#include <string>

#include "platform/ui/focus.h"
#include "platform/ui/input_decoration.h"
#include "platform/ui/state.h"
#include "platform/ui/text_editing_controller.h"
#include "platform/ui/text_field.h"
#include "platform/ui/widget.h"

namespace plannora {

using FieldValidator = std::function<std::string(const std::string&)>;

struct CustomTextFieldView {
  ui::Key key;
  std::string title;
  bool isRequired = false;
  std::optional<ui::TextStyle> titleStyle;
  std::optional<std::string> hintText;
  ui::TextEditingController* controller = nullptr;
  std::optional<std::string> initialValue;
  std::function<void(const std::string&)> onChanged;
  std::function<void()> onTap;
  FieldValidator validator;
  ui::FocusNode* focusNode = nullptr;
  bool readOnly = false;
  int maxLines = 1;
  std::optional<int> maxLength;
  ui::TextInputType keyboardType = ui::TextInputType::text;
  ui::TextCapitalization textCapitalization = ui::TextCapitalization::none;
  ui::TextInputAction textInputAction = ui::TextInputAction::next;
  std::optional<ui::Color> fillColor;
  std::optional<ui::Color> borderColor;
  std::optional<ui::Color> textColor;
  ui::Widget suffixIcon;
  ui::Widget build(ui::BuildContext& context) const;
};

// "Field is required" for an empty value, "Invalid email" for a malformed one, else "".
std::string defaultEmailValidator(const std::string& value);
// "Field is required" for an empty value, else "".
std::string defaultRequiredValidator(const std::string& value);

struct CustomEmailFieldView {
  ui::Key key;
  std::string title;
  std::optional<ui::Color> titleColor;
  std::optional<std::string> hintText;
  std::optional<ui::Color> hintColor;
  ui::TextEditingController* controller = nullptr;
  std::function<void(const std::string&)> onChanged;
  FieldValidator validator;  // none: defaultEmailValidator
  std::optional<ui::Color> fillColor;
  std::optional<ui::Color> borderColor;
  std::optional<ui::Color> textColor;
  ui::Widget suffixIcon;
  std::optional<ui::FloatingLabelBehavior> floatingLabelBehavior;
  ui::Widget build(ui::BuildContext& context) const;
};

class CustomPasswordFieldViewState;

struct CustomPasswordFieldView {
  ui::Key key;
  std::string title;
  std::optional<std::string> hintText;
  ui::TextEditingController* controller = nullptr;
  FieldValidator validator;  // none: defaultRequiredValidator
  std::optional<ui::Color> fillColor;
  std::optional<ui::Color> borderColor;
  std::optional<ui::Color> textColor;
  std::optional<ui::Color> hintColor;
  std::optional<ui::Color> iconColor;
  std::optional<ui::FloatingLabelBehavior> floatingLabelBehavior;
  using State = CustomPasswordFieldViewState;
};

class CustomPasswordFieldViewState : public ui::State<CustomPasswordFieldView> {
 public:
  ui::Widget build(ui::BuildContext& context) override;
  bool obscured() const { return obscured_; }

 private:
  bool obscured_ = true;
};

}  // namespace plannora
