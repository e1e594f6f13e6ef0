#pragma once
// The frame and the small pieces the welcome wizard's pages share:
//
//   WelcomePageFrame   a header row (a round back control, the title, an optional text action
//                      on the right, e.g. "Done"), the scrolling body and an optional bottom
//                      bar (the page's main button), on the theme's background
//   WelcomeChoiceCard  a tappable card: emoji, title, subtitle, an optional badge; outlined in
//                      the accent when selected
//   logWelcomeScreenView  the wizard's "screen_view" events (screen_type "onboarding")
//
// Threading: UI loop only.
#include <functional>
#include <string>

#include <boost/json/object.hpp>

#include "platform/ui/widget.h"

namespace plannora {

struct WelcomePageFrame {
  ui::Key key;
  std::string title;
  std::function<void()> onBack;  // none: pops the route when it can
  std::string actionText;        // empty: no action
  std::function<void()> onAction;  // none: the action is shown disabled
  ui::Widget body;
  ui::Widget bottom;
  ui::Widget build(ui::BuildContext& context) const;
};

struct WelcomeChoiceCard {
  ui::Key key;
  std::string emoji;
  std::string title;
  std::string subtitle;
  std::string badge;
  bool selected = false;
  bool emphasised = false;  // the recommended choice: filled with a soft accent
  std::function<void()> onTap;
  ui::Widget build(ui::BuildContext& context) const;
};

// A section label in capitals ("CLASS NAME", "School year").
ui::Widget welcomeSectionLabel(ui::BuildContext& context, const std::string& text);

void logWelcomeScreenView(ui::BuildContext& context, const std::string& screenName, int step,
                          boost::json::object properties);

}  // namespace plannora
