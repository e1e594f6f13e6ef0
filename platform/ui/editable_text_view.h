// EditableTextView: the primitive inside a TextField that shows the editable text (or its hint)
// and receives text input. The tester and the host deliver typing, submit actions and focus
// requests through its callbacks; the TextField's state applies them.
// Threading: UI loop only.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/ui/render_element.h"
#include "platform/ui/text_style.h"

namespace plannora::ui {

enum class TextInputType { text, multiline, number, phone, datetime, emailAddress, url, visiblePassword, name };
enum class TextInputAction { none, done, go, search, send, next, previous, newline };
enum class TextCapitalization { none, words, sentences, characters };

struct EditableTextView {
  Key key;
  std::string text;
  std::string hintText;
  TextStyle style;
  TextStyle hintStyle;
  bool obscureText = false;
  std::string obscuringCharacter = "•";
  int maxLines = 1;
  std::optional<int> minLines;
  std::optional<int> maxLength;
  bool focused = false;
  bool readOnly = false;
  bool enabled = true;
  TextInputType keyboardType = TextInputType::text;
  TextInputAction textInputAction = TextInputAction::done;
  TextCapitalization textCapitalization = TextCapitalization::none;
  TextAlign textAlign = TextAlign::start;
  std::optional<Color> cursorColor;  // absent: the browser's caret colour (the text colour)
  std::function<void(const std::string&)> onUserInput;   // the whole new text
  std::function<void(TextInputAction)> onAction;         // keyboard action key
  std::function<void()> onFocusRequested;

  // What the user sees: the text (masked when obscured) or nothing.
  std::string displayText() const;
  HitRule hitRule() const { return HitRule::self; }
  void describe(NodeDescription& d) const;
  Size performLayout(RenderElement& self, const BoxConstraints& c) const;
};

// What tells a text field from the others on a screen, as the user sees it: the kind of input,
// its name, hint, keyboard, action key and length limit, but not its text, focus or state ("" for
// a primitive that is no text field). Input for a field a rebuild replaced goes to the field
// with the same identity.
std::string fieldIdentity(const RenderElement& element);

}  // namespace plannora::ui
