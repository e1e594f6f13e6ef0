#pragma once
// Empty states: what a list or screen shows when it has nothing to show.
//
// EmptyStateWidget: the app's blue mark above a centred message.
// EmptyStateV2Widget: a picture, a title and a description, a closable tip in a speech bubble
// (shown at start; closed, it stays closed while the widget lives) and an action button with
// a plus. The texts are given by key; the app has no built-in text table yet, so a key is
// shown as it is given (callers pass the English text).
//
//   EmptyStateV2Widget{.image = "assets/images/pnr_blue_icon.svg", .titleKey = "No tasks yet",
//                      .descriptionKey = "Tasks you add show up here.",
//                      .tipKey = "Tip: add a due date to get a reminder.",
//                      .buttonLabelKey = "Add task", .onButtonTap = addTask}
//
// Threading: UI loop only.
#include <functional>
#include <string>

#include "platform/ui/state.h"

namespace plannora {

struct EmptyStateWidget {
  ui::Key key;
  std::string message;
  ui::Widget build(ui::BuildContext& context) const;
};

class EmptyStateV2WidgetState;

struct EmptyStateV2Widget {
  ui::Key key;
  std::string image;  // asset path
  std::string titleKey, descriptionKey, tipKey, buttonLabelKey;
  std::function<void()> onButtonTap;
  using State = EmptyStateV2WidgetState;
};

class EmptyStateV2WidgetState : public ui::State<EmptyStateV2Widget> {
 public:
  bool tipVisible() const { return tipVisible_; }
  ui::Widget build(ui::BuildContext& context) override;

 private:
  ui::Widget tipBubble(ui::BuildContext& context);
  bool tipVisible_ = true;
};

}  // namespace plannora
