#pragma once
// The parent's connect screens' shared pieces:
//   AddStudentHeader   a back control and the title "Connect"
//   ConnectStatusView  a status page: icon in a circle, caps label, title, body, an info card
//                      (sparkle icon) when both its title and text are given, the main button
//                      and beneath it "Help me with this" (no action)
//   NoConnectionView   the status page for a code that cannot be fetched
//   CapsLabel          a small letter-spaced caps line
// Threading: UI loop only.
#include <functional>
#include <string>

#include "platform/ui/widget.h"

namespace plannora {

struct AddStudentHeader {
  std::function<void()> onBack;
  ui::Widget build(ui::BuildContext& context) const;
};

struct CapsLabel {
  std::string text;
  ui::Widget build(ui::BuildContext& context) const;
};

struct ConnectStatusView {
  int icon = 0;  // a Material icon code point
  std::string capsLabel;
  std::string title;
  std::string body;
  std::string infoTitle;
  std::string infoText;
  std::string buttonText;
  std::function<void()> onButton;
  std::function<void()> onBack;
  ui::Widget build(ui::BuildContext& context) const;
};

struct NoConnectionView {
  std::function<void()> onRetry;
  std::function<void()> onBack;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
