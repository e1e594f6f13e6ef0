#pragma once
// The chat's input row and its helpers.
//
// ChatInputBar: a scan button (opens "/scan-schedule"), a text field of one to five lines
// (keyboard action "send", hint "talk to vexa…" unless given) and a stop button while the
// assistant is typing, else a send button. Sending trims the text; an empty text or a disabled
// bar does nothing; otherwise the text goes to onSend and the field is cleared. A disabled bar
// is drawn at 0.45 opacity.
// ChatQuickActions: the greeting's three rows of suggestion chips; a tap hands over the chip's text.
// TypingIndicator: three 7 px dots, 5 px apart, pulsing between 0.3 and 1.0 on a 1.2 s cycle,
// each a fifth of the cycle behind the one before.
//
// Threading: UI loop only.
//
//   ChatInputBar{.onSend = send, .enabled = online, .isTyping = typing, .onStop = stop};
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/animation_controller.h"
#include "platform/ui/state.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

inline constexpr const char* kChatDefaultHint = "talk to vexa…";

class ChatInputBarState;
struct ChatInputBar {
  ui::Key key;
  std::function<void(std::string)> onSend;
  bool enabled = true;
  std::string hintText = kChatDefaultHint;
  bool isTyping = false;
  std::function<void()> onStop;
  using State = ChatInputBarState;
};

class ChatInputBarState : public ui::State<ChatInputBar> {
 public:
  ui::Widget build(ui::BuildContext& context) override;
  void submit();

 private:
  ui::TextEditingController text_;
};

struct ChatQuickActions {
  ui::Key key;
  std::function<void(std::string)> onTap;
  ui::Widget build(ui::BuildContext& context) const;
};

// The dot's opacity at `phase` (0..1) of the cycle: 0.3 + 0.7 × a triangle wave.
double typingDotOpacity(double phase, int dot);

class TypingIndicatorState;
struct TypingIndicator {
  ui::Key key;
  using State = TypingIndicatorState;
};

class TypingIndicatorState : public ui::State<TypingIndicator> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  std::unique_ptr<ui::AnimationController> cycle_;
};

}  // namespace plannora
