/*
 * Builds a decorated text entry around a controller and a focus node, and rebuilds when either one
 * notifies. Typed input goes to handleInput, which writes the controller; its listener calls
 * setState, and build reads the text back from the controller. listen and unlisten work as a pair
 * on the two pointers they remember, because an update of the widget may bring other objects. The
 * closures made in build ask for the current widget when they run.
 */
#include "platform/ui/text_field.h"

#include "platform/ui/container.h"
#include "platform/ui/field_label.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/text.h"
#include "platform/ui/render_element.h"
#include "platform/ui/theme.h"

namespace plannora::ui {

namespace {

// Gives the field's input its accessible name (Chromium would otherwise read only the
// placeholder). Always present, so a label that comes or goes keeps the input's element.
struct NamedInput {
  Key key;
  std::string name;
  Widget child;
  void describe(NodeDescription& d) const { d.childFills(); }
  void describeChild(NodeDescription& child) const {
    if (!name.empty()) child.attr("aria-label", name);
  }
};

}  // namespace

std::string FieldLabel::of(BuildContext& context) {
  const FieldLabel* label = context.dependOnInheritedWidgetOfExactType<FieldLabel>();
  return label ? label->label : std::string();
}

void TextFieldState::initState() {
  // Filled before listen(), so the initial text triggers no setState. With a given controller,
  // initialValue is ignored and own_ stays empty.
  if (!widget().controller) own_.setText(widget().initialValue);
  listen();
  // Comes after listen(), so the node is already attached to the FocusManager and its listener is
  // in place when focus arrives.
  if (widget().autofocus) focusNode().requestFocus();
}

void TextFieldState::didUpdateWidget(const TextField&) {
  // Compares with the remembered pointers because controller() and focusNode() already answer for
  // the new widget, falling back to the field's own objects when it gives none.
  if (listenedController_ != &controller() || listenedFocus_ != &focusNode()) {
    unlisten();
    listen();
  }
}

void TextFieldState::dispose() { unlisten(); }

void TextFieldState::listen() {
  listenedController_ = &controller();
  listenedFocus_ = &focusNode();
  FocusManager::instance().attach(listenedFocus_);
  controllerListener_ = listenedController_->addListener([this] { setState(); });
  focusListener_ = listenedFocus_->addListener([this] { setState(); });
}

void TextFieldState::unlisten() {
  // Uses the remembered pointers: by now widget() may name a different controller or node, where
  // these listener ids mean nothing.
  if (listenedController_) listenedController_->removeListener(controllerListener_);
  if (listenedFocus_) {
    listenedFocus_->removeListener(focusListener_);
    // The field leaves the traversal order; a focus it held goes with it.
    FocusManager::instance().detach(listenedFocus_);
  }
  // Cleared so that a second unlisten() does nothing.
  listenedController_ = nullptr;
  listenedFocus_ = nullptr;
}

void TextFieldState::handleInput(const std::string& input) {
  if (widget().readOnly || !widget().enabled) return;
  std::string text = input;
  // The limit counts code points, not bytes: with maxLength 3, "añbc" becomes "añb", which is 4
  // bytes long.
  if (widget().maxLength && utf8Length(text) > *widget().maxLength) text = utf8Prefix(text, *widget().maxLength);
  // Typing at the end of a full field is cut back to the text already held, so it stops here
  // without calling onChanged.
  if (text == controller().text()) return;
  // The controller is written first, so onChanged finds the new text there. Text set directly on
  // the controller does not pass through here and calls no onChanged.
  controller().setText(text);
  if (widget().onChanged) widget().onChanged(text);
}

void TextFieldState::handleAction(TextInputAction action) {
  TextField w = widget();  // callbacks may rebuild or remove this field
  // Copied before the callbacks, so onSubmitted gets the submitted text even when
  // onEditingComplete clears the controller.
  std::string text = controller().text();
  if (w.onEditingComplete) w.onEditingComplete();
  if (w.onSubmitted) w.onSubmitted(text);
  // A given onEditingComplete takes over the focus handling. This step uses only the local copies
  // and the FocusManager, as the callbacks may have removed the field.
  if (!w.onEditingComplete) {
    if (action == TextInputAction::next) FocusManager::instance().nextFocus();
    else if (action == TextInputAction::previous) FocusManager::instance().previousFocus();
    else if (action != TextInputAction::newline) FocusManager::instance().setFocus(nullptr);
  }
}

Widget TextFieldState::build(BuildContext& context) {
  const TextField& w = widget();
  const ThemeData& theme = Theme::of(context);
  const InputDecorationTheme* themeDefaults = theme.extension<InputDecorationTheme>();
  InputDecoration d = themeDefaults ? w.decoration.applyDefaults(themeDefaults->defaults) : w.decoration;
  const bool focused = focusNode().hasFocus();
  const bool error = d.hasError();

  // The first match wins, so a disabled field shows no error border.
  std::optional<InputBorder> border = !w.enabled           ? d.disabledBorder
                                      : error && focused   ? d.focusedErrorBorder
                                      : error              ? d.errorBorder
                                      : focused            ? d.focusedBorder
                                                           : d.enabledBorder;
  // A state without a border of its own takes the general one: a focused field in error with no
  // focusedErrorBorder gets border, not errorBorder.
  if (!border) border = d.border;
  BoxDecoration box;
  if (d.filled.value_or(false) && d.fillColor) box.color = d.fillColor;
  if (border && border->kind == InputBorderKind::outline) {
    box.border = Border::fromSide(border->borderSide);
    box.borderRadius = border->borderRadius;
  } else if (border && border->kind == InputBorderKind::underline) {
    box.border = Border{.bottom = border->borderSide};
  }

  TextStyle base{.fontFamily = theme.fontFamily, .fontSize = 16, .color = theme.textColor};
  // Later merges win, so a hintStyle that sets only a font size keeps the text colour at 40%
  // opacity.
  TextStyle hint = base.merge(TextStyle{.color = theme.textColor.withOpacity(0.4)}).merge(d.hintStyle.value_or(TextStyle{}));

  std::vector<Widget> inner;
  // The label drawn beside the field names it; else a label drawn inside it.
  std::string accessibleName = FieldLabel::of(context);
  if (accessibleName.empty()) accessibleName = d.labelText;
  if (!d.labelText.empty()) inner.push_back(Text{.data = d.labelText, .style = d.labelStyle.value_or(TextStyle{.fontSize = 12})});
  inner.push_back(NamedInput{.name = std::move(accessibleName), .child = EditableTextView{
      .text = controller().text(),
      .hintText = d.hintText,
      .style = base.merge(w.style),
      .hintStyle = hint,
      .obscureText = w.obscureText,
      .obscuringCharacter = w.obscuringCharacter,
      .maxLines = w.maxLines,
      .minLines = w.minLines,
      .maxLength = w.maxLength,
      .focused = focused,
      .readOnly = w.readOnly,
      .enabled = w.enabled,
      .keyboardType = w.keyboardType,
      .textInputAction = w.textInputAction,
      .textCapitalization = w.textCapitalization,
      .textAlign = w.textAlign,
      .cursorColor = w.cursorColor ? w.cursorColor : theme.textSelectionTheme.cursorColor,
      .onUserInput = [this](const std::string& t) { handleInput(t); },
      .onAction = [this](TextInputAction a) { handleAction(a); },
      .onFocusRequested =
          [this] {
            // A read-only field still takes focus and calls onTap; handleInput is what refuses its
            // changes.
            if (!widget().enabled) return;
            focusNode().requestFocus();
            if (widget().onTap) widget().onTap();
          },
  }});

  std::vector<Widget> row;
  if (d.prefixIcon) row.push_back(d.prefixIcon);
  // The input column takes the width that the icons leave.
  row.push_back(Expanded{.child = Column{.mainAxisSize = MainAxisSize::min,
                                         .crossAxisAlignment = CrossAxisAlignment::stretch,
                                         .children = std::move(inner)}});
  if (d.suffixIcon) row.push_back(d.suffixIcon);

  std::vector<Widget> column{GestureDetector{
      .onTap =
          [this] {
            // Gives a tap on the surrounding box, such as its padding, the same effect as a focus
            // request from the input.
            if (!widget().enabled) return;
            focusNode().requestFocus();
            if (widget().onTap) widget().onTap();
          },
      .excludeFromSemantics = true,  // the field itself is the control
      .child = Container{.padding = d.contentPadding.value_or(EdgeInsets::symmetric(12, 12)),
                         .decoration = box,
                         .child = Row{.spacing = 8, .children = std::move(row)}}}};
  // errorText is dereferenced below, so hasError() must be true only when it is set.
  if (error) {
    column.push_back(Padding{.padding = {12, 4, 12, 0},
                             .child = Text{.data = *d.errorText,
                                           .style = d.errorStyle.value_or(TextStyle{.fontSize = 12, .color = Color{0xFFFF2E70}}),
                                           .maxLines = d.errorMaxLines.value_or(1),
                                           .overflow = TextOverflow::ellipsis}});
  }
  // Without counterText the counter shows the count and the limit, such as "3/20". A counterText
  // replaces that, and an empty one hides the row.
  if (w.maxLength && !(d.counterText && d.counterText->empty())) {
    std::string counter = d.counterText ? *d.counterText
                                        : std::to_string(utf8Length(controller().text())) + "/" + std::to_string(*w.maxLength);
    column.push_back(Align{.alignment = Alignment::centerRight(),
                           .heightFactor = 1,
                           .child = Text{.data = counter, .style = {.fontSize = 12}}});
  }
  return Column{.mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::stretch,
                .children = std::move(column)};
}

}  // namespace plannora::ui
