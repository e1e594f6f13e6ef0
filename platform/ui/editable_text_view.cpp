/*
 * Turns a text field's state into an HTML input or textarea, gives it a size in layout, and builds
 * a string that identifies the field. The identity is gathered from the attributes that describe()
 * writes, so renaming an attribute there means renaming it in the identity's list too. Nothing is
 * cached: each result is computed afresh from the current fields.
 */
#include "platform/ui/editable_text_view.h"

#include "platform/ui/css.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora::ui {

std::string EditableTextView::displayText() const {
  if (!obscureText) return text;
  std::string out;
  // One mask per unit that utf8Length counts, not per byte; the default bullet alone takes three
  // bytes in UTF-8.
  for (int i = 0, n = utf8Length(text); i < n; ++i) out += obscuringCharacter;
  return out;
}

void EditableTextView::describe(NodeDescription& d) const {
  d.tag = maxLines == 1 ? "input" : "textarea";
  if (maxLines == 1) {
    // Indexed by TextInputType's declaration order, like inputModes below: emailAddress is 5 and
    // gives "email". A new or moved enumerator needs both tables changed.
    static const char* types[] = {"text", "text", "number", "tel", "text", "email", "url", "text", "text"};
    d.attr("type", obscureText ? "password" : types[static_cast<int>(keyboardType)]);
  } else {
    d.attr("rows", std::to_string(minLines.value_or(maxLines)));
  }
  static const char* inputModes[] = {"text", "text", "decimal", "tel", "text", "email", "url", "text", "text"};
  d.attr("inputmode", inputModes[static_cast<int>(keyboardType)]);
  // Entry 0 only keeps the indices aligned, since none writes no attribute.
  static const char* hints[] = {"", "done", "go", "search", "send", "next", "previous", "enter"};
  if (textInputAction != TextInputAction::none) d.attr("enterkeyhint", hints[static_cast<int>(textInputAction)]);
  d.attr("value", text);
  if (!hintText.empty()) d.attr("placeholder", hintText);
  if (maxLength) d.attr("maxlength", std::to_string(*maxLength));
  if (readOnly) d.attr("readonly", "");
  if (!enabled) d.attr("disabled", "");
  if (focused) d.attr("data-focused", "1");
  if (textCapitalization == TextCapitalization::words) d.attr("autocapitalize", "words");
  else if (textCapitalization == TextCapitalization::sentences) d.attr("autocapitalize", "sentences");
  d.css("border", "none");
  d.css("outline", "none");
  d.css("background", "transparent");
  d.css("width", "100%");
  d.css("padding", "0");
  style.appendCss(d.style);
  if (cursorColor) d.css("caret-color", cursorColor->css());
  d.prop("text", "\"" + displayText() + "\"");
  if (focused) d.prop("focused", "true");
}

std::string fieldIdentity(const RenderElement& element) {
  if (!element.widget().is<EditableTextView>()) return {};
  NodeDescription d;
  d.wantsProperties = false;
  element.describe(d);  // with what its parent adds: the field's accessible name
  static constexpr std::string_view kIdentifying[] = {"type",      "rows",      "inputmode",  "enterkeyhint",
                                                      "placeholder", "maxlength", "aria-label", "autocapitalize"};
  std::string identity = d.tag;
  // Looping over the names first fixes the order, whatever order the attributes were added in. A
  // default field yields "input", "type=text", "inputmode=text", "enterkeyhint=done", joined by
  // newlines.
  for (std::string_view name : kIdentifying)
    for (const auto& [k, v] : d.attributes)
      if (k == name) {
        identity += '\n';
        identity += k;
        identity += '=';
        identity += v;
      }
  return identity;
}

Size EditableTextView::performLayout(RenderElement&, const BoxConstraints& c) const {
  // With no style set, a line is 14 * 1.2 = 16.8 high, so minLines of 3 asks for 50.4 before the
  // constraints apply.
  double lineHeight = style.fontSize.value_or(14) * style.height.value_or(1.2);
  int lines = std::max(1, minLines.value_or(1));
  return c.constrain({c.hasBoundedWidth() ? c.maxWidth : 100, lineHeight * lines});
}

}  // namespace plannora::ui
