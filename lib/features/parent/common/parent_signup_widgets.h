#pragma once
// The pieces every step of the parent sign-up draws with, in the parent portal's colours:
//   ParentSignupStepScaffold  the step header (optional back arrow, "STEP {} OF {}" or a label of
//                             the screen's own, "Skip" when the screen passes a skip action), a
//                             progress bar of one segment per step (those before the current step
//                             filled), the scrolling body and the buttons at the bottom
//   ParentSignupStepHeader    that header alone, for a step screen with a page of its own
//   ParentSignupHeading       an eyebrow, a title and a subtitle (each left out when empty)
//   ParentSignupButton        the filled main button (none: disabled; a spinner while busy)
//   ParentSignupLink          a text button
//   ParentSignupOptionCard    a tappable card with an icon, a title and a line
//   ParentSignupInfoRow       an icon or a number beside a title and a line
//
//   ParentSignupStepScaffold{.step = 3, .onBack = back, .body = ..., .footer = {ParentSignupButton{...}}}
//
// Threading: UI loop only.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/color.h"
#include "platform/ui/widget.h"
#include "platform/ui/material_icons.h"

namespace plannora {

// Material icon code points the sign-up and portal screens use.
namespace parent_icons {
inline constexpr int kArrowBack = ui::material_icons::kArrowBack;
inline constexpr int kClose = ui::material_icons::kClose;
inline constexpr int kChevronRight = ui::material_icons::kChevronRight;
inline constexpr int kQrCode = ui::material_icons::kQrCode;
inline constexpr int kSend = ui::material_icons::kSend;
inline constexpr int kCalendar = ui::material_icons::kCalendarToday;
inline constexpr int kNotifications = ui::material_icons::kNotifications;
inline constexpr int kVisibility = ui::material_icons::kVisibility;
inline constexpr int kGroup = ui::material_icons::kGroup;
inline constexpr int kInbox = ui::material_icons::kInbox;
inline constexpr int kCheck = ui::material_icons::kCheck;
}  // namespace parent_icons

// "STEP 3 OF 8".
std::string stepLabel(int step, int total);
// The first letters of the first two words of a name split on runs of white space ("Mia Lopez"
// -> "ML", "Mia" -> "M", "" -> "").
std::string nameInitials(const std::string& name);

// The scaffold's header alone, for a step screen that lays out its own page.
struct ParentSignupStepHeader {
  ui::Key key;
  int step = 2;
  int total = 8;
  std::function<void()> onBack;
  std::function<void()> onSkip;
  std::string label;
  bool darkHeader = false;
  ui::Widget build(ui::BuildContext& context) const;
};

struct ParentSignupStepScaffold {
  ui::Key key;
  int step = 2;
  int total = 8;
  std::function<void()> onBack;  // none: no back arrow
  std::function<void()> onSkip;  // none: no "Skip"
  std::string label;             // shown instead of the step label when not empty
  bool darkHeader = false;       // a dark header: filled segments white, the rest white at 35 %
  ui::Widget body;
  std::vector<ui::Widget> footer;
  ui::Widget build(ui::BuildContext& context) const;
};

struct ParentSignupHeading {
  ui::Key key;
  std::string eyebrow;
  std::string title;
  std::string subtitle;
  ui::Widget build(ui::BuildContext& context) const;
};

struct ParentSignupButton {
  ui::Key key;
  std::string text;
  std::function<void()> onPressed;  // none: disabled
  bool busy = false;
  bool outlined = false;
  ui::Widget build(ui::BuildContext& context) const;
};

struct ParentSignupLink {
  ui::Key key;
  std::string text;
  std::function<void()> onTap;
  ui::Widget build(ui::BuildContext& context) const;
};

struct ParentSignupOptionCard {
  ui::Key key;
  int icon = 0;
  std::string title;
  std::string line;
  std::function<void()> onTap;
  ui::Widget build(ui::BuildContext& context) const;
};

struct ParentSignupInfoRow {
  ui::Key key;
  int icon = 0;          // shown when `number` is empty
  std::string number;    // "01"
  std::string title;
  std::string line;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
