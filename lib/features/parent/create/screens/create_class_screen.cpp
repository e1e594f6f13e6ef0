/*
 * Builds the parent's form for adding a class and connects its controls to a CreateClassCubit. The
 * cubit holds the form's state: a tap or keystroke calls a cubit method, the cubit's new state
 * reaches the builder, and the builder lays the fields out again from it. Choices that need a
 * dialog or picker run as launched coroutines, which wait for the answer and then pass it to the
 * cubit. The schedule part changes with the chosen type and, for rotational classes, with the kind
 * of rotation the cubit reports. initState must run before anything else here, since the other
 * methods use cubit_ without a null check.
 */
#include "lib/features/parent/create/screens/create_class_screen.h"

#include <numeric>

#include "lib/features/parent/create/screens/create_form_page.h"
#include "lib/features/parent/create/screens/create_form_services.h"
#include "lib/features/parent/create/widgets/class_date_range_section.h"
#include "lib/features/parent/create/widgets/class_slot_card.h"
#include "lib/features/parent/create/widgets/create_form_widgets.h"
#include "lib/features/parent/create/widgets/subject_dropdown_field.h"
#include "lib/features/parent/create/widgets/week_rotation_section.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/flex.h"
#include "platform/ui/wrap.h"

namespace plannora {

using namespace ui;

void CreateClassScreenState::initState() {
  cubit_ = widget().cubit;
  // A cubit supplied by the widget is used as it stands, so neither the registered services nor
  // widget().args are read for it here. Otherwise the page builds its own from both.
  if (cubit_) return;
  const CreateFormServices services = createFormServices();
  cubit_ = CreateClassCubit::create({.getSubjects = services.getSubjects,
                                     .getSettings = services.getSettings,
                                     .getAcademicYears = services.getAcademicYears,
                                     .addClass = services.addClass,
                                     .analytics = services.analytics,
                                     .scheduleChanged = services.scheduleChanged},
                                    widget().args);
}

// Closes the cubit whether it was made here or came in through the widget, so whoever supplies one
// must expect it to be closed along with the page.
void CreateClassScreenState::dispose() { cubit_->close(); }

// The tasks below are launched by this state, which cancels them on dispose: `this` and the
// page's context are alive whenever they resume.
Task<void> CreateClassScreenState::changeStudent(BuildContext* page) {
  // The current child's id is read when the picker is requested, before the coroutine waits. An
  // empty answer leaves the form's student as it was.
  auto picking = pickOtherStudent(page, CreateEntryType::classEntry, cubit_->state().childId);
  const std::optional<Children> child = co_await std::move(picking);
  if (child) cubit_->changeChild(*child);
}

Task<void> CreateClassScreenState::subjectsFailed(BuildContext* page) {
  // The dialog's answer has two outcomes: true loads the subjects again and keeps the page, false
  // pops the route, so the parent doesn't stay on a form without subjects.
  auto asking = showSubjectsErrorDialog(*page, cubit_->state().studentName);
  const bool retry = co_await std::move(asking);
  if (retry) cubit_->loadSubjects();
  else GoRouter::of(*page).pop();
}

Task<void> CreateClassScreenState::pickDate(BuildContext* page) {
  // The picker starts from the date already chosen, or from today when there is none. An empty
  // result changes nothing, so a date chosen earlier is kept.
  auto picking = CreateFormHelpers::pickDate(*page, cubit_->state().selectedDate.value_or(DateTime::now()));
  if (const std::optional<DateTime> picked = co_await std::move(picking)) cubit_->updateSelectedDate(*picked);
}

Task<void> CreateClassScreenState::pickTime(BuildContext* page, TimeTarget target, int id, bool start) {
  // This is a reference into the cubit's state, so it is used only before the co_await. The
  // starting time is copied into current, and after the wait the code relies on its own parameters
  // and the picked value, as the state may have changed while the picker was open.
  const CreateClassState& s = cubit_->state();
  TimeOfDay current = start ? s.startTime : s.endTime;
  // Slots are found by id, not by position. If no slot has the id, current keeps the form's own
  // start or end time set above, so the picker still has a time to open on.
  if (target == TimeTarget::timeSlot)
    for (const auto& slot : s.timeSlots)
      if (slot.id == id) current = start ? slot.startTime : slot.endTime;
  if (target == TimeTarget::rotSlot)
    for (const auto& slot : s.rotationalSlots)
      if (slot.id == id) current = start ? slot.startTime : slot.endTime;
  auto picking = CreateFormHelpers::pickTime(*page, current);
  const std::optional<TimeOfDay> picked = co_await std::move(picking);
  if (!picked) co_return;
  // Target and start together select one of six updates. For example, rotSlot with id 4 and start
  // false ends in updateRotSlotEndTime(4, picked). The form case ignores id.
  switch (target) {
    case TimeTarget::form: start ? cubit_->updateStartTime(*picked) : cubit_->updateEndTime(*picked); break;
    case TimeTarget::timeSlot:
      start ? cubit_->updateTimeSlotStartTime(id, *picked) : cubit_->updateTimeSlotEndTime(id, *picked);
      break;
    case TimeTarget::rotSlot: start ? cubit_->updateRotSlotStartTime(id, *picked) : cubit_->updateRotSlotEndTime(id, *picked); break;
  }
}

// Appends the controls for the chosen schedule type to out, in display order. The once and
// repeating cases return from inside the switch; rotational breaks out of it and is handled below,
// where the kind of rotation decides between a note, the weekly section and a list of slots.
void CreateClassScreenState::scheduleFields(BuildContext& context, const CreateClassState& s, std::vector<Widget>& out) {
  BuildContext* page = &context;
  // Callbacks capture this shared_ptr by value, so each holds a share of the cubit and needs
  // neither the state object nor the parameter s when it runs.
  auto cubit = cubit_;
  // Makes a tap handler for one particular time. The inner lambda copies target, id and start, so
  // it stays valid after this function returns, and each tap launches a new pickTime task.
  auto timeOpener = [this, page](TimeTarget target, int id, bool start) {
    return [this, page, target, id, start] { launch("class form: time", pickTime(page, target, id, start)); };
  };
  switch (s.scheduleType) {
    case ParentClassScheduleType::once:
      out.push_back(createField("Date", CreatePickerTile{.label = "Date",
                                                         .value = s.selectedDate ? CreateFormHelpers::formatDate(*s.selectedDate) : "",
                                                         .placeholder = "Select a date",
                                                         .icon = kCalendarIcon,
                                                         .onTap = [this, page] { launch("class form: date", pickDate(page)); }}));
      // Both tiles pass 0 as the id, because the form target has no slot to look up.
      out.push_back(Row{.spacing = 12,
                        .children = {Expanded{.child = createField("Start time", CreatePickerTile{.label = "Start time",
                                                                                                  .value = CreateFormHelpers::formatTime(s.startTime),
                                                                                                  .icon = kClockIcon,
                                                                                                  .onTap = timeOpener(TimeTarget::form, 0, true)})},
                                     Expanded{.child = createField("End time", CreatePickerTile{.label = "End time",
                                                                                                .value = CreateFormHelpers::formatTime(s.endTime),
                                                                                                .icon = kClockIcon,
                                                                                                .onTap = timeOpener(TimeTarget::form, 0, false)})}}});
      out.push_back(ClassFormNote{.text = "This class will appear once on the selected date."});
      return;
    case ParentClassScheduleType::repeating: {
      int number = 0;
      // The number on a card is its position, while callbacks use the slot's id. With ids 3 and 7
      // the cards show 1 and 2; once 3 is removed, slot 7 shows 1, yet its callbacks still reach
      // the same slot.
      for (const ParentTimeSlot& slot : s.timeSlots) {
        // Copied out because slot refers into the state's list, which may be replaced before a
        // callback runs.
        const int id = slot.id;
        std::vector<bool> on;
        // The flags follow the order of kRepeatDays, and onToggle uses the chip's index in that
        // same array. Both must keep one order, or a tap would change a different day from the one
        // shown as selected.
        for (RepeatDay d : kRepeatDays) on.push_back(slot.selectedDays.contains(d));
        out.push_back(ClassSlotCard{.number = ++number,
                                    .dayChips = RepeatDayChips{.selected = std::move(on),
                                                               .onToggle = [cubit, id](int day) { cubit->toggleTimeSlotDay(id, kRepeatDays[day]); }},
                                    .startTime = slot.startTime,
                                    .endTime = slot.endTime,
                                    .onPickStart = timeOpener(TimeTarget::timeSlot, id, true),
                                    .onPickEnd = timeOpener(TimeTarget::timeSlot, id, false),
                                    .onRemove = [cubit, id] { cubit->removeTimeSlot(id); }});
      }
      out.push_back(ClassAddSlotButton{.onTap = [cubit] { cubit->addTimeSlot(); }});
      out.push_back(ClassFormNote{.text = "Recurring periods repeat every week until the term ends. Holidays are skipped automatically."});
      return;
    }
    case ParentClassScheduleType::rotational: break;
  }
  // The rotation kind is asked of the cubit and is not part of s. A fixed schedule has no rotation
  // to choose from, so the parent sees only a note and no slot controls.
  const RotationScheduleTypeEnum kind = cubit_->rotationalScheduleType();
  if (kind == RotationScheduleTypeEnum::fixed) {
    out.push_back(ClassFormNote{.text = "Rotational scheduling is not configured for this student's schedule."});
    return;
  }
  if (kind == RotationScheduleTypeEnum::weekly) {
    const std::vector<LetteredDayAlphabetsModel> weeks = cubit_->weekLetters();
    std::string weekKey;
    // Joins the week values with commas, leaving out the separator before the first: values X and
    // Y give "X,Y". Used as the section's key, it ties the section's identity to its weeks, so a
    // changed list of weeks gives a different key.
    for (const auto& w : weeks) weekKey += (weekKey.empty() ? "" : ",") + w.value;
    // Unlike the slot cards, this section reports its whole list of slots on a change, and the
    // cubit receives that list in one call instead of separate edits by id.
    out.push_back(WeekRotationSection{.key = ValueKey<std::string>(weekKey),
                                      .weeks = weeks,
                                      .slots = s.weeklySlots,
                                      .startTime = s.startTime,
                                      .endTime = s.endTime,
                                      .onChanged = [cubit](std::vector<RotationalDate> slots) { cubit->onWeeklySlotsChanged(std::move(slots)); }});
    return;
  }
  // This one flag picks the highlighted chip, the labels and the card heading, so the three agree
  // within a build.
  const bool letters = s.rotDayType == NewTimeDayTypeEnum::rotational;
  out.push_back(createField("Day Type", Row{.spacing = 8,
                                           .children = {CreateChoiceChip{.label = "Day of Week",
                                                                         .selected = !letters,
                                                                         .onTap = [cubit] { cubit->updateRotDayType(NewTimeDayTypeEnum::dayOfWeek); }},
                                                        CreateChoiceChip{.label = "Rotation Day",
                                                                         .selected = letters,
                                                                         .onTap = [cubit] { cubit->updateRotDayType(NewTimeDayTypeEnum::rotational); }}}}));
  // These strings are more than captions: they are compared with a slot's selectedDays and sent
  // back on a toggle, so their spelling must match what the cubit stores.
  const std::vector<std::string> labels = letters ? cubit_->letteredDays()
                                                  : std::vector<std::string>{"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"};
  int number = 0;
  for (const ParentRotSlot& slot : s.rotationalSlots) {
    const int id = slot.id;
    std::vector<bool> on;
    // Builds one flag per label, in label order. In weekday mode a slot holding "TUE" sets only
    // the second flag. A stored day that is not among the current labels lights no chip.
    for (const std::string& label : labels)
      on.push_back(std::find(slot.selectedDays.begin(), slot.selectedDays.end(), label) != slot.selectedDays.end());
    // The toggle callback takes its own copy of labels, since the local vector is gone by the time
    // of a tap. It turns the chip index back into a string: index 1 in weekday mode sends "TUE".
    out.push_back(ClassSlotCard{.number = ++number,
                                .daysHeading = letters ? "Rotation Day" : "Repeat on",
                                .dayChips = RepeatDayChips{.labels = labels,
                                                           .selected = std::move(on),
                                                           .onToggle = [cubit, id, labels](int day) { cubit->toggleRotSlotDay(id, labels[day]); }},
                                .startTime = slot.startTime,
                                .endTime = slot.endTime,
                                .onPickStart = timeOpener(TimeTarget::rotSlot, id, true),
                                .onPickEnd = timeOpener(TimeTarget::rotSlot, id, false),
                                .onRemove = [cubit, id] { cubit->removeRotationalSlot(id); }});
  }
  out.push_back(ClassAddSlotButton{.onTap = [cubit] { cubit->addRotationalSlot(); }});
  out.push_back(ClassFormNote{.text = "Rotation slots cycle through the school's rotating schedule."});
}

// Assembles the form from top to bottom for one state: the fixed fields, the part that depends on
// the type, then the date range. It runs again on each rebuild, so what must outlast a rebuild
// lives in the cubit or in the text controllers.
std::vector<Widget> CreateClassScreenState::fields(BuildContext& context, const CreateClassState& s) {
  auto cubit = cubit_;
  std::vector<Widget> types;
  // The order of the pairs is the order of the chips. Each callback copies its type, because the
  // loop variable ends with the iteration.
  for (const auto& [type, label] : {std::pair{ParentClassScheduleType::once, "Once"}, std::pair{ParentClassScheduleType::repeating, "Repeating"},
                                    std::pair{ParentClassScheduleType::rotational, "Rotational"}})
    types.push_back(CreateChoiceChip{.label = label, .selected = s.scheduleType == type, .onTap = [cubit, type] {
                                       cubit->updateScheduleType(type);
                                     }});
  // The controllers are members, so typed text survives the rebuilds that typing itself may cause;
  // onChanged sends the same text to the cubit. The trailing true on Teacher and Room marks them
  // as optional.
  std::vector<Widget> out{
      createField("Class name", CreateTextField{.label = "Class name", .controller = &name_, .hint = "e.g. Algebra II",
                                                .onChanged = [cubit](const std::string& t) { cubit->updateName(t); }}),
      createField("Subject", SubjectDropdownField{.choice = s.subjectChoice,
                                                  .studentName = s.studentName,
                                                  .onSelect = [cubit](const SubjectOption& o) { cubit->selectSubject(o); }}),
      createField("Teacher",
                  CreateTextField{.label = "Teacher", .controller = &teacher_, .hint = "e.g. Ms Rivera",
                                  .onChanged = [cubit](const std::string& t) { cubit->updateTeacher(t); }},
                  true),
      createField("Room",
                  CreateTextField{.label = "Room", .controller = &room_, .hint = "e.g. Rm 301",
                                  .onChanged = [cubit](const std::string& t) { cubit->updateRoom(t); }},
                  true),
      createField("Type", Row{.spacing = 8, .children = std::move(types)})};
  scheduleFields(context, s, out);
  // A one-time class already has its single date, so it gets no range. The two other types do,
  // even when scheduleFields returned early with just a note or the weekly section.
  if (s.scheduleType != ParentClassScheduleType::once)
    out.push_back(ClassDateRangeSection{.selection = s.datesSelection,
                                        .chosen = s.selectedAcademicYear,
                                        .years = s.academicYears,
                                        .from = s.reocurranceStart,
                                        .until = s.reocurranceEnd,
                                        .onSelection = [cubit](DatesSelectionEnum choice) { cubit->updateDatesSelection(choice); },
                                        .onYear = [cubit](const AcademicYearOrTerm& year) { cubit->selectAcademicYear(year); },
                                        .onFrom = [cubit](std::optional<DateTime> d) { cubit->updateReocurranceStart(d); },
                                        .onUntil = [cubit](std::optional<DateTime> d) { cubit->updateReocurranceEnd(d); }});
  return out;
}

Widget CreateClassScreenState::build(BuildContext&) {
  return BlocConsumer<CreateClassCubit>{
      .bloc = cubit_,
      .listenWhen = [](const CreateClassState& before, const CreateClassState& now) {
        // Fires only on the step from no error to error. Later states that still carry the error
        // open no further dialog; the flag must drop to false before another failure can be
        // noticed.
        return !before.subjectChoice.hasSubjectsError && now.subjectChoice.hasSubjectsError;
      },
      .listener = [this](BuildContext& ctx, const CreateClassState&) { launch("class form: subjects failed", subjectsFailed(&ctx)); },
      .builder = [this](BuildContext& ctx, const CreateClassState& s) -> Widget {
        BuildContext* page = &ctx;
        // Copied so that the switch callback keeps the parent's details and preferred date the
        // page was opened with.
        const CreateFormArgs opened = widget().args;
        return createFormFrame(
            ctx, {.type = CreateEntryType::classEntry,
                  .studentName = s.studentName,
                  .grade = s.grade,
                  .onSwitchType = [page, opened, s](CreateEntryType to) {
                    // The student comes from the state, since it may have been changed on this
                    // page, while the parent's details come from the opening arguments. Text typed
                    // into the form is not among the values passed on.
                    switchCreateForm(*page, CreateEntryType::classEntry, to,
                                     {s.childId, s.studentName, s.grade, opened.parentName, opened.parentEmail, opened.preferredDate});
                  },
                  .onChangeStudent = [this, page] { launch("class form: change student", changeStudent(page)); },
                  .isSubjectsLoading = s.subjectChoice.isSubjectsLoading,
                  .fields = fields(ctx, s),
                  // The class form's toast has a plain apostrophe, unlike the task's and the event's.
                  .onSave = [this, page] { launch("class form: save", runCreateSave(page, cubit_, "Class", "'s calendar")); },
                  .isSaving = s.isSaving});
      }};
}

}  // namespace plannora
