#pragma once
// ClassSlotCard: one time slot of the class form: "TIME SLOT <n>", its day chips under a
// heading, "Start time" and "End time", and a remove control. ClassAddSlotButton: "Add time
// slot". ClassFormNote: a short explanatory note under a section.
//
// Threading: UI loop only.
#include <functional>
#include <string>

#include "lib/features/parent/create/create_form_args.h"
#include "platform/ui/widget.h"

namespace plannora {

struct ClassSlotCard {
  ui::Key key;
  int number = 1;
  std::string daysHeading = "Repeat on";
  ui::Widget dayChips;
  TimeOfDay startTime;
  TimeOfDay endTime;
  std::function<void()> onPickStart;
  std::function<void()> onPickEnd;
  std::function<void()> onRemove;
  ui::Widget build(ui::BuildContext& context) const;
};

struct ClassAddSlotButton {
  ui::Key key;
  std::function<void()> onTap;
  ui::Widget build(ui::BuildContext& context) const;
};

struct ClassFormNote {
  ui::Key key;
  std::string text;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
