#pragma once
// The alerts page's pieces:
//   AlertsRemindersHeader  a caps section title ("Preferences")
//   AlertSettingCard       title, description and a switch; for a card with choices, a field
//                          showing the selected one that opens a sheet of the choices
//   AlertToggleSwitch      the card's switch
//   AlertDropdownField     the field; choosing closes the sheet and reports the label,
//                          dismissing it reports nothing
//   QuietHoursCard         the quiet-hours sentence and "Quiet hours protect downtime."
// Threading: UI loop only.
#include <functional>
#include <string>
#include <vector>

#include "lib/features/parent/alerts/alerts_reminders_state.h"
#include "platform/ui/widget.h"

namespace plannora {

struct AlertsRemindersHeader {
  std::string title;
  ui::Widget build(ui::BuildContext& context) const;
};

struct AlertToggleSwitch {
  bool value = false;
  std::string semanticLabel;
  std::function<void(bool)> onChanged;
  ui::Widget build(ui::BuildContext& context) const;
};

struct AlertDropdownField {
  std::string title;
  std::vector<std::string> options;
  std::string selected;
  std::function<void(const std::string&)> onSelected;
  ui::Widget build(ui::BuildContext& context) const;
};

struct AlertSettingCard {
  ui::Key key;
  AlertSettingData setting;
  std::function<void(bool)> onToggle;
  std::function<void(const std::string&)> onOption;
  ui::Widget build(ui::BuildContext& context) const;
};

struct QuietHoursCard {
  std::string description;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
