/*
 * Builds the parent's form for adding an event and ties its controls to a CreateEventCubit.
 * Typing, chips and day toggles call the cubit directly, while dates and times go through one
 * coroutine, pick, which opens the picker, checks some of the answers against the rest of the form
 * and then updates the cubit. Each new state makes the builder create the fields again. The cubit
 * is set in initState, and the other methods rely on it being there.
 */
#include "lib/features/parent/create/screens/create_event_screen.h"

#include "lib/design/widgets/pickers/safe_picker_utils.h"
#include "lib/features/parent/create/screens/create_form_page.h"
#include "lib/features/parent/create/screens/create_form_services.h"
#include "lib/features/parent/create/widgets/create_form_widgets.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/flex.h"

namespace plannora {

using namespace ui;

void CreateEventScreenState::initState() {
  cubit_ = widget().cubit;
  // A cubit handed in by the widget is kept, and the registered services are then not consulted.
  // Without one, the page makes its own from them and from the widget's arguments.
  if (cubit_) return;
  const CreateFormServices services = createFormServices();
  cubit_ = CreateEventCubit::create(
      {.addXtra = services.addXtra, .analytics = services.analytics, .scheduleChanged = services.scheduleChanged}, widget().args);
}

// Applies to a cubit handed in by the widget as well as to one made here, so its supplier must
// expect it closed once the page goes.
void CreateEventScreenState::dispose() { cubit_->close(); }

// The tasks below are launched by this state, which cancels them on dispose: `this` and the
// page's context are alive whenever they resume.
Task<void> CreateEventScreenState::changeStudent(BuildContext* page) {
  auto picking = pickOtherStudent(page, CreateEntryType::event, cubit_->state().childId);
  const std::optional<Children> child = co_await std::move(picking);
  // No answer means no change: the form keeps its present student.
  if (child) cubit_->changeChild(*child);
}

// Serves all the date and time tiles, with what telling them apart. In each branch an empty answer
// from the picker leaves the cubit untouched.
Task<void> CreateEventScreenState::pick(BuildContext* page, Pick what) {
  // A copy taken before the wait, used to give the picker its starting value. Checks made after a
  // co_await read the cubit again, because its state may have moved on in the meantime.
  const CreateEventState s = cubit_->state();
  if (what == Pick::startTime || what == Pick::endTime) {
    auto picking = CreateFormHelpers::pickTime(*page, what == Pick::startTime ? s.startTime : s.endTime);
    const std::optional<TimeOfDay> picked = co_await std::move(picking);
    if (!picked) co_return;
    if (what == Pick::startTime) {
      cubit_->updateStartTime(*picked);
    } else if (minutesOf(*picked) <= minutesOf(cubit_->state().startTime)) {
      showCustomToast(*page, "End time must be after start time.");
    } else {
      cubit_->updateEndTime(*picked);
    }
    co_return;
  }
  const DateTime now = DateTime::now();
  if (what == Pick::date) {
    auto picking = CreateFormHelpers::pickDate(*page, s.date);
    if (const std::optional<DateTime> picked = co_await std::move(picking)) cubit_->updateDate(*picked);
    co_return;
  }
  if (what == Pick::repeatStart) {
    auto picking = CreateFormHelpers::pickDate(*page, s.repeatStart.value_or(now));
    const std::optional<DateTime> picked = co_await std::move(picking);
    if (!picked) co_return;
    // The new start must be stored before the comparison below, which reads both dates back from
    // the cubit.
    cubit_->updateRepeatStart(*picked);
    const CreateEventState& after = cubit_->state();
    // Keeps the range in order by dropping the end, not by refusing the start. With an end of 5
    // May, moving the start to 10 May clears the end and tells the parent; an end equal to the
    // start stays. Both dates must be set for the check to apply.
    if (after.repeatEnd && after.repeatStart && *after.repeatEnd < *after.repeatStart) {
      cubit_->clearRepeatEnd();
      showCustomToast(*page, "End date was before the new start date and has been cleared.");
    }
    co_return;
  }
  // Among the tiles on this form, only the end date's gets this far. The start date, or the
  // present moment if none is set, is both the fallback for the picker's opening date and its
  // extra third argument.
  const DateTime earliest = s.repeatStart.value_or(now);
  auto picking = CreateFormHelpers::pickDate(*page, s.repeatEnd.value_or(earliest), earliest);
  if (const std::optional<DateTime> picked = co_await std::move(picking)) cubit_->updateRepeatEnd(*picked);
}

// Lays out the form for one state. The middle part depends on whether the event repeats; the
// category, text fields and times are shown in both cases.
std::vector<Widget> CreateEventScreenState::fields(BuildContext& context, const CreateEventState& s) {
  BuildContext* page = &context;
  auto cubit = cubit_;
  // Makes a labelled picker tile whose tap launches pick for the given value. The callback copies
  // what and the page pointer, so it does not depend on this local lambda after fields returns.
  auto tile = [this, page](const char* label, std::string value, const char* placeholder, int icon, Pick what) -> Widget {
    return createField(label, CreatePickerTile{.label = label,
                                               .value = std::move(value),
                                               .placeholder = placeholder,
                                               .icon = icon,
                                               .onTap = [this, page, what] { launch("event form: pick", pick(page, what)); }});
  };
  auto chips = [](std::vector<Widget> children) { return Row{.spacing = 8, .children = std::move(children)}; };
  // Both "Occurs" chips and the branch below use this flag, so the highlighted chip matches the
  // fields shown.
  const bool repeating = s.occurrence == EventOccurrence::repeating;
  // The text controllers are members and keep their text while this list is thrown away and
  // rebuilt. The trailing true on Details marks an optional field.
  std::vector<Widget> out{
      createField("Category", chips({CreateChoiceChip{.label = "Academic",
                                                      .selected = s.category == EventCategory::academic,
                                                      .onTap = [cubit] { cubit->selectCategory(EventCategory::academic); }},
                                     CreateChoiceChip{.label = "Non-academic",
                                                      .selected = s.category == EventCategory::nonAcademic,
                                                      .onTap = [cubit] { cubit->selectCategory(EventCategory::nonAcademic); }}})),
      createField("Name", CreateTextField{.label = "Name", .controller = &name_, .hint = "e.g. Track practice",
                                          .onChanged = [cubit](const std::string& t) { cubit->updateName(t); }}),
      createField("Details",
                  CreateTextField{.label = "Details", .controller = &details_, .hint = "Location, what to bring\u2026",
                                  .onChanged = [cubit](const std::string& t) { cubit->updateDetails(t); }},
                  true),
      createField("Occurs", chips({CreateChoiceChip{.label = "Once",
                                                    .selected = !repeating,
                                                    .onTap = [cubit] { cubit->selectOccurrence(EventOccurrence::once); }},
                                   CreateChoiceChip{.label = "Repeating",
                                                    .selected = repeating,
                                                    .onTap = [cubit] { cubit->selectOccurrence(EventOccurrence::repeating); }}}))};
  if (!repeating) {
    // A one-time event has a date in every state, so the tile needs no placeholder. The repeat
    // dates further down are optional and do.
    out.push_back(tile("Date", CreateFormHelpers::formatDate(s.date), "", kCalendarIcon, Pick::date));
  } else {
    std::vector<bool> on;
    // One flag per entry of kRepeatDays, in that order. The toggle callback indexes the same array
    // with the chip's position, so chip 2 must show the flag for kRepeatDays[2].
    for (RepeatDay d : kRepeatDays) on.push_back(std::find(s.selectedDays.begin(), s.selectedDays.end(), d) != s.selectedDays.end());
    out.push_back(createField("Days", RepeatDayChips{.selected = std::move(on), .onToggle = [cubit](int i) {
                                                       cubit->toggleDay(kRepeatDays[i]);
                                                     }}));
    out.push_back(Row{.spacing = 12,
                      .children = {Expanded{.child = tile("Start date", s.repeatStart ? CreateFormHelpers::formatDate(*s.repeatStart) : "",
                                                          "Select date", kCalendarIcon, Pick::repeatStart)},
                                   Expanded{.child = tile("End date", s.repeatEnd ? CreateFormHelpers::formatDate(*s.repeatEnd) : "",
                                                          "Select date", kCalendarIcon, Pick::repeatEnd)}}});
  }
  // Outside the branch, because one pair of times serves both a single event and a repeating one.
  out.push_back(Row{.spacing = 12,
                    .children = {Expanded{.child = tile("Start time", CreateFormHelpers::formatTime(s.startTime), "", kClockIcon,
                                                        Pick::startTime)},
                                 Expanded{.child = tile("End time", CreateFormHelpers::formatTime(s.endTime), "", kClockIcon,
                                                        Pick::endTime)}}});
  out.push_back(createField("Location",
                            CreateTextField{.label = "Location", .controller = &location_, .hint = "e.g. Field B",
                                            .onChanged = [cubit](const std::string& t) { cubit->updateLocation(t); }},
                            true));
  return out;
}

Widget CreateEventScreenState::build(BuildContext&) {
  // Only a builder is needed: this page's own messages are raised in pick, not in response to a
  // state change.
  return BlocBuilder<CreateEventCubit>{
      .bloc = cubit_,
      .builder = [this](BuildContext& ctx, const CreateEventState& s) -> Widget {
        BuildContext* page = &ctx;
        // Keeps the opening arguments for the switch callback, which takes the parent's details
        // and preferred date from them.
        const CreateFormArgs opened = widget().args;
        return createFormFrame(
            ctx, {.type = CreateEntryType::event,
                  .studentName = s.studentName,
                  .grade = s.grade,
                  .onSwitchType = [page, opened, s](CreateEntryType to) {
                    // The student is taken from the state, so a student changed on this page
                    // carries over to the next form. The event's name, dates and other entries are
                    // not passed along.
                    switchCreateForm(*page, CreateEntryType::event, to,
                                     {s.childId, s.studentName, s.grade, opened.parentName, opened.parentEmail, opened.preferredDate});
                  },
                  .onChangeStudent = [this, page] { launch("event form: change student", changeStudent(page)); },
                  .fields = fields(ctx, s),
                  .onSave = [this, page] { launch("event form: save", runCreateSave(page, cubit_, "Event", "\u2019s calendar")); },
                  .isSaving = s.isSaving});
      }};
}

}  // namespace plannora
