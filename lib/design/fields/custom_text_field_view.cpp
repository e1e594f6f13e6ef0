/*
 * Builds three form fields along one route: an optional title widget, a ui::TextField dressed by
 * decorate and typedStyle, then a TextFormField carrying the validator, wrapped in a FieldLabel
 * and handed to titled. What differs in look travels in a FieldLook, where an unset member leaves
 * the theme or a default in charge. The plain and e-mail fields keep no state between builds. The
 * password field keeps one flag, which its eye icon flips and the next build reads.
 */
#include "lib/design/fields/custom_text_field_view.h"

#include "lib/design/fields/field_look.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/screen_units.h"
#include "lib/design/theme_ex.h"
#include "lib/model/rules/validation_utils.h"
#include "platform/ui/field_label.h"
#include "platform/ui/flex.h"
#include "platform/ui/form.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/text.h"

namespace plannora {

namespace {

constexpr ui::Color kRequiredStarColor{0xFFE94B6F};

// The title (when non-empty) with 6 h under it, above the field.
ui::Widget titled(ui::BuildContext& context, ui::Widget title, ui::Widget field) {
  // A null title returns the field itself, with no Column or spacer around it, so an untitled
  // field takes no extra height.
  if (!title) return field;
  return ui::Column{.mainAxisSize = ui::MainAxisSize::min,
                    .crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                    .children = {std::move(title), ui::SizedBox{.height = ScreenUnits::of(context).h(6)},
                                 std::move(field)}};
}

// Callers fill this with designated initialisers, which C++20 requires in declaration order, so
// moving a member here means reordering those calls as well.
struct FieldLook {
  std::optional<ui::Color> fillColor, borderColor, textColor, hintColor;
  std::optional<std::string> hintText;
  ui::Widget suffixIcon;
  std::optional<ui::FloatingLabelBehavior> floatingLabelBehavior;
};

ui::InputDecoration decorate(ui::BuildContext& context, const FieldLook& look) {
  ui::InputDecoration d;
  if (look.hintText) d.hintText = *look.hintText;
  d.hintStyle = fieldHintStyle(context, look.hintColor);
  d.counterText = "";
  d.floatingLabelBehavior = look.floatingLabelBehavior.value_or(ui::FloatingLabelBehavior::never);
  d.filled = true;
  // With no fill colour the decoration's own value is left alone, although filled stays true.
  if (look.fillColor) d.fillColor = look.fillColor;
  // Only the enabled border is recoloured; the focused and error borders are not set here.
  // themeEnabledBorder returns nothing when the theme has no such border, and the field is then
  // decorated as if no border colour had been given.
  if (look.borderColor) d.enabledBorder = themeEnabledBorder(context, *look.borderColor);
  d.suffixIcon = look.suffixIcon;
  return d;
}

ui::TextStyle typedStyle(ui::BuildContext& context, std::optional<ui::Color> textColor) {
  // The line height is merged for every field, but the colour only when one is given, so an unset
  // textColor keeps the colour of poppinsRegular15.
  ui::TextStyle style = poppinsRegular15(context).merge({.height = 1.2});
  if (textColor) style = style.merge({.color = textColor});
  return style;
}

}  // namespace

// Validators answer with the message to show, and an empty answer means the value passes. Only a
// zero-length value fails here: a single space is accepted.
std::string defaultRequiredValidator(const std::string& value) { return value.empty() ? "Field is required" : ""; }

std::string defaultEmailValidator(const std::string& value) {
  // The empty check comes first so that an untouched field asks for a value instead of calling it
  // malformed: "" gives "Field is required", while "sam@" gives "Invalid email".
  if (value.empty()) return "Field is required";
  if (!ValidationUtils::isEmailValid(value)) return "Invalid email";
  return "";
}

ui::Widget CustomTextFieldView::build(ui::BuildContext& context) const {
  ui::Widget titleWidget;
  if (!title.empty()) {
    // A given titleStyle replaces the default style whole; it is not merged over it.
    const ui::TextStyle style = titleStyle.value_or(poppinsMedium14(context));
    std::vector<ui::TextSpan> spans{ui::TextSpan{.text = title}};
    // The star is a span of its own so that only it takes the star colour; "Name" reads "Name *".
    // isRequired changes nothing but this title: the check itself has to come from the caller's
    // validator, and without a title no star is drawn.
    if (isRequired) spans.push_back(ui::TextSpan{.text = " *", .style = {.color = kRequiredStarColor}});
    titleWidget = ui::Text::rich(ui::TextSpan{.children = std::move(spans)}, style);
  }
  // hintColor and floatingLabelBehavior are not passed to decorate, so this field uses the generic
  // hint colour and a label that never floats.
  ui::TextField field{.controller = controller,
                      .initialValue = initialValue.value_or(""),
                      .focusNode = focusNode,
                      .decoration = decorate(context, {.fillColor = fillColor,
                                                       .borderColor = borderColor,
                                                       .hintText = hintText,
                                                       .suffixIcon = suffixIcon}),
                      .keyboardType = keyboardType,
                      .textInputAction = textInputAction,
                      .textCapitalization = textCapitalization,
                      .style = typedStyle(context, textColor),
                      .readOnly = readOnly,
                      .maxLines = maxLines,
                      .maxLength = maxLength,
                      .cursorColor = newDesignSystemColor(context).inputTextColor,
                      .onChanged = onChanged,
                      .onTap = onTap};
  // The validator goes through as given, with no default behind it, unlike in the e-mail and
  // password fields.
  return titled(context, std::move(titleWidget),
                ui::FieldLabel{.label = title, .child = ui::TextFormField{.field = std::move(field), .validator = validator}});
}

ui::Widget CustomEmailFieldView::build(ui::BuildContext& context) const {
  ui::Widget titleWidget;
  if (!title.empty()) {
    ui::TextStyle style = poppinsMedium14(context);
    // Merging changes the colour alone and keeps the font, size and weight of poppinsMedium14.
    if (titleColor) style = style.merge({.color = titleColor});
    titleWidget = ui::Text{.data = title, .style = style};
  }
  ui::TextField field{.controller = controller,
                      .decoration = decorate(context, {.fillColor = fillColor,
                                                       .borderColor = borderColor,
                                                       .hintColor = hintColor,
                                                       .hintText = hintText,
                                                       .suffixIcon = suffixIcon,
                                                       .floatingLabelBehavior = floatingLabelBehavior}),
                      .keyboardType = ui::TextInputType::emailAddress,
                      .style = typedStyle(context, textColor),
                      .maxLines = 1,
                      .cursorColor = newDesignSystemColor(context).inputTextColor,
                      .onChanged = onChanged};
  // A caller's validator takes the place of the default and does not run in addition to it, so it
  // must handle the empty value itself if that is to be refused.
  return titled(context, std::move(titleWidget),
                ui::FieldLabel{.label = title,
                               .child = ui::TextFormField{.field = std::move(field),
                                                          .validator = validator ? validator : defaultEmailValidator}});
}

ui::Widget CustomPasswordFieldViewState::build(ui::BuildContext& context) {
  const CustomPasswordFieldView& w = widget();
  ui::Widget titleWidget;
  if (!w.title.empty()) titleWidget = ui::Text{.data = w.title, .style = poppinsMedium14(context)};
  // The picture shows the present state (closed while obscured), whereas the semantic label names
  // what a tap will do. The tap flips obscured_ inside setState, and the rebuild that follows
  // picks the icon, the label and obscureText from the same flag, which keeps them in step.
  ui::Widget eye = ui::GestureDetector{
      .key = ui::ValueKey("passwordIcon"),
      .onTap = [this] { setState([this] { obscured_ = !obscured_; }); },
      .child = ui::Image{.source = ui::ImageSource::asset(obscured_ ? "assets/icons/close_password_icon.svg"
                                                                    : "assets/icons/open_password_icon.svg"),
                         .width = 20,
                         .height = 20,
                         .color = w.iconColor,
                         .semanticLabel = obscured_ ? "Show password" : "Hide password"}};
  // The widget has no onChanged, so the caller reads the typed password through the controller or
  // sees it in the validator.
  ui::TextField field{.controller = w.controller,
                      .decoration = decorate(context, {.fillColor = w.fillColor,
                                                       .borderColor = w.borderColor,
                                                       .hintColor = w.hintColor,
                                                       .hintText = w.hintText,
                                                       .suffixIcon = std::move(eye),
                                                       .floatingLabelBehavior = w.floatingLabelBehavior}),
                      .keyboardType = ui::TextInputType::visiblePassword,
                      .style = typedStyle(context, w.textColor),
                      .obscureText = obscured_,
                      .obscuringCharacter = "*",
                      .maxLines = 1,
                      .cursorColor = newDesignSystemColor(context).inputTextColor};
  // The default validator refuses only an empty password; rules on length or content need the
  // caller's own.
  return titled(context, std::move(titleWidget),
                ui::FieldLabel{.label = w.title,
                               .child = ui::TextFormField{.field = std::move(field),
                                                          .validator = w.validator ? w.validator : defaultRequiredValidator}});
}

}  // namespace plannora
