#pragma once
// WeekRotationSection: the class form's week-rotation choice: one card per rotation week with a
// switch; a week switched on lists its time ranges (days, start, end) with "Add time slot".
// After every change it hands the form the slots to send: for each week switched on, in week
// order, one slot per range that has a day.
//
// A week the form has no slot for starts switched off with one range at the form's times; a
// week with slots starts switched on with one range per slot. When the form's times change
// (the student's settings arrived), the untouched ranges of weeks still off take them (weeks
// that are off send nothing, so the form's slots stay as they are).
//
// The page keys it by its weeks, so it starts afresh when the weeks change.
// Lifetime: its picker tasks belong to its state. Threading: UI loop only.
#include <functional>
#include <set>
#include <vector>

#include "lib/features/parent/create/create_form_args.h"
#include "lib/model/records/rotation_schedule_model.h"
#include "lib/model/records/rotational_date.h"
#include "platform/ui/state.h"

namespace plannora {

class WeekRotationSectionState;
struct WeekRotationSection {
  ui::Key key;
  std::vector<LetteredDayAlphabetsModel> weeks;  // "Week A" / "WEEKA" ...
  std::vector<RotationalDate> slots;              // the form's slots when the section starts
  TimeOfDay startTime{11, 0};
  TimeOfDay endTime{12, 5};
  std::function<void(std::vector<RotationalDate>)> onChanged;
  using State = WeekRotationSectionState;
};

class WeekRotationSectionState : public ui::State<WeekRotationSection> {
 public:
  void initState() override;
  void didUpdateWidget(const WeekRotationSection& old) override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  struct Range {
    int id = 1;
    std::set<RepeatDay> days;
    TimeOfDay start;
    TimeOfDay end;
  };
  struct Week {
    bool on = false;
    std::vector<Range> ranges;
  };
  void changed();
  Task<void> pickTime(ui::BuildContext* context, std::size_t week, int range, bool start);
  ui::Widget weekCard(ui::BuildContext& context, std::size_t index);

  std::vector<Week> weeks_;
};

}  // namespace plannora
