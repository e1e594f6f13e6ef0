#pragma once
// The pieces of the parent's three create forms, drawn in the portal's colours:
//   CreateTypeSelector    three pills "Task", "Event", "Class"; the form's own type highlighted
//   CreateFormHeader      the form's title
//   ChildCalendarBanner   the student's initials, "Adds to <first name>’s calendar · <grade>" and
//                         a "Change" pill
//   CreateFormFooter      "Cancel" and "Save" (busy while saving; the child selector's "Continue")
//   SubjectsLoadingGate   the form at half opacity, untouchable, under a spinner while loading
//   CreateFieldLabel      a field's label in capitals (" · optional" for optional fields)
//   CreateChoiceChip      one choice of a row of chips
//   RepeatDayChips        "Mon" .. "Sun" chips, the chosen ones highlighted
//   CreatePickerTile      a tappable box showing a picked date or time (or its placeholder)
//   CreateTextField       a single-line input with a hint
//
// Threading: UI loop only.
#include <functional>
#include <string>
#include <vector>

#include "lib/features/parent/create/create_form_args.h"
#include "platform/ui/text_editing_controller.h"
#include "platform/ui/widget.h"
#include "platform/ui/material_icons.h"

namespace plannora {

struct CreateTypeSelector {
  ui::Key key;
  CreateEntryType current = CreateEntryType::task;
  std::function<void(CreateEntryType)> onSelect;
  ui::Widget build(ui::BuildContext& context) const;
};

struct CreateFormHeader {
  ui::Key key;
  std::string title;
  std::function<void()> onClose;
  ui::Widget build(ui::BuildContext& context) const;
};

struct ChildCalendarBanner {
  ui::Key key;
  std::string studentName;
  std::string grade;
  std::function<void()> onChange;
  ui::Widget build(ui::BuildContext& context) const;
};

struct CreateFormFooter {
  ui::Key key;
  std::function<void()> onCancel;
  std::function<void()> onSave;  // none disables "Save"
  bool isSaving = false;
  std::string saveLabel = "Save";
  ui::Widget build(ui::BuildContext& context) const;
};

struct SubjectsLoadingGate {
  ui::Key key;
  bool isLoading = false;
  ui::Widget child;
  ui::Widget build(ui::BuildContext& context) const;
};

struct CreateFieldLabel {
  ui::Key key;
  std::string text;
  bool optional = false;
  ui::Widget build(ui::BuildContext& context) const;
};

struct CreateChoiceChip {
  ui::Key key;
  std::string label;
  bool selected = false;
  std::function<void()> onTap;
  ui::Widget build(ui::BuildContext& context) const;
};

struct RepeatDayChips {
  ui::Key key;
  std::vector<std::string> labels = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  std::vector<bool> selected;  // one per label
  std::function<void(int index)> onToggle;
  ui::Widget build(ui::BuildContext& context) const;
};

struct CreatePickerTile {
  ui::Key key;
  std::string label;   // names the tile for screen readers
  std::string value;   // empty: the placeholder is shown
  std::string placeholder;
  int icon = 0;        // a Material icon code point
  std::function<void()> onTap;
  ui::Widget build(ui::BuildContext& context) const;
};

struct CreateTextField {
  ui::Key key;
  std::string label;  // names the input for screen readers
  ui::TextEditingController* controller = nullptr;
  std::string hint;
  std::function<void(const std::string&)> onChanged;
  ui::Widget build(ui::BuildContext& context) const;
};

// A labelled field: the label above its control.
ui::Widget createField(const std::string& label, ui::Widget control, bool optional = false);
// Initials of a name: the first letters of its first and last words, upper-cased ("?" when blank).
std::string studentInitials(const std::string& name);

inline constexpr int kCalendarIcon = ui::material_icons::kCalendarToday;  // calendar_today
inline constexpr int kClockIcon = ui::material_icons::kSchedule;     // schedule

}  // namespace plannora
