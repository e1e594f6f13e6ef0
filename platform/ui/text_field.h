// TextField: a single- or multi-line text entry with a decoration (hint, label, error, icons,
// borders), bound to a TextEditingController and a FocusNode (its own when none is given).
// Typing replaces the controller's text (cut to maxLength characters) and calls onChanged;
// the keyboard action moves focus (next), drops it (done) and calls onSubmitted.
//
// Lifetime: a given controller and focus node must outlive the field.
// Threading: UI loop only.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/ui/editable_text_view.h"
#include "platform/ui/focus.h"
#include "platform/ui/input_decoration.h"
#include "platform/ui/state.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora::ui {

class TextFieldState;

struct TextField {
  Key key;
  TextEditingController* controller = nullptr;
  std::string initialValue;  // the text of the field's own controller (when none is given)
  FocusNode* focusNode = nullptr;
  InputDecoration decoration;
  TextInputType keyboardType = TextInputType::text;
  TextInputAction textInputAction = TextInputAction::done;
  TextCapitalization textCapitalization = TextCapitalization::none;
  TextStyle style;
  TextAlign textAlign = TextAlign::start;
  bool autofocus = false;
  bool obscureText = false;
  std::string obscuringCharacter = "•";
  bool readOnly = false;
  bool enabled = true;
  int maxLines = 1;
  std::optional<int> minLines;
  std::optional<int> maxLength;
  std::optional<Color> cursorColor;
  std::function<void(const std::string&)> onChanged;
  std::function<void()> onEditingComplete;
  std::function<void(const std::string&)> onSubmitted;
  std::function<void()> onTap;
  std::function<void()> onTapOutside;
  using State = TextFieldState;
};

class TextFieldState : public State<TextField> {
 public:
  void initState() override;
  void didUpdateWidget(const TextField& old) override;
  void dispose() override;
  Widget build(BuildContext& context) override;

  TextEditingController& controller() { return widget().controller ? *widget().controller : own_; }
  FocusNode& focusNode() { return widget().focusNode ? *widget().focusNode : ownFocus_; }
  // Input as the keyboard sends it: the whole new text.
  void handleInput(const std::string& text);
  void handleAction(TextInputAction action);

 private:
  void listen();
  void unlisten();
  TextEditingController own_;
  FocusNode ownFocus_;
  TextEditingController* listenedController_ = nullptr;
  FocusNode* listenedFocus_ = nullptr;
  ListenerId controllerListener_ = 0, focusListener_ = 0;
};

}  // namespace plannora::ui
