/*
 * Shows the edit form of one stored class and turns what the user does into calls on an
 * UpdateClassCubit. The route's arguments go to the cubit once, at the start; after that each edit
 * goes to the cubit and comes back as a new state, from which the form is drawn again. A change of
 * stateEnum also goes to onState, which shows a toast and, after a save or delete, closes the
 * page. The text controllers belong to the cubit, while the screen keeps its page key, its form
 * key and whether a save was tried. Callbacks hold the cubit by shared pointer but the screen by
 * weak handle, so a late one finds out that the screen has gone.
 */
#include "lib/features/schedule/class_update/update_class_screen.h"

#include "lib/design/buttons/save_and_cancel_row_buttons.h"
#include "lib/design/buttons/schedule_delete_dialog.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/screen_units.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/choice_chips/choice_chip_view.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/design/widgets/other/simple_app_bar_view.h"
#include "lib/features/schedule/class_update/update_class_screen_dependencies.h"
#include "lib/features/schedule/new_time/new_time_sheet.h"
#include "lib/features/schedule/widgets/class_form_fields.h"
#include "lib/features/schedule/widgets/class_range_section.h"
#include "lib/features/schedule/widgets/slot_widgets.h"
#include "lib/features/schedule/widgets/weekly_slot_cards.h"
#include "lib/shell/app_tutorial_cubit.h"
#include "lib/shell/go_route_wrapper.h"
#include "lib/shell/route_page.h"
#include "lib/ui_common/custom_toast.h"
#include "platform/core/service_locator.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/paint_effects.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "lib/design/theme_constants.h"

namespace plannora {

using namespace ui;

namespace {


// A form check as a field validator: the message, or "" when it passes.
std::string classUpdateText(const std::optional<std::string>& message) { return message.value_or(std::string()); }

// The date-range choices the edit offers: a bound year or term stays bound, a manual range
// stays manual, and an entry without a range may take any.
std::vector<DatesSelectionModel> rangeChoices(const UpdateClassState& s) {
  // academicYearModel holds either a year or a term, so it is compared through chosenYear and not
  // directly.
  const bool yearSet = !(chosenYear(s.academicYearModel) == AcademicYearModel::empty);
  std::vector<DatesSelectionModel> all = datesSelectionModelListV3();
  // Cuts the local list down to one kind and returns it. It changes the list in place, so a second
  // call with another kind would leave nothing; each path below calls it at most once.
  auto only = [&](DatesSelectionEnum kind) {
    std::erase_if(all, [&](const DatesSelectionModel& o) { return o.value != kind; });
    return all;
  };
  // The year is tested before the dates, so a class with both a year and a full range is offered
  // the academic year alone.
  if (yearSet) return only(DatesSelectionEnum::academicYear);
  // Both ends are needed to count as a manual range; with just a start, the full list is still
  // offered.
  if (s.reocurranceStart && s.reocurranceEnd) return only(DatesSelectionEnum::manual);
  return all;
}

// Cards for a weekly class whose slots each have their own days and times. Every callback passes
// on the slot's index, which fits the list the cards were drawn from; each change brings a new
// state and so new cards.
Widget weeklySlots(BuildContext& context, std::shared_ptr<UpdateClassCubit> cubit, const UpdateClassState& s) {
  return weeklySlotCards(
      context, {.slots = s.newTimes,
                .title = "TIME SLOT ",
                .weekdays = slotWeekdayChips(s.settingsScreenData),
                .timeFormat = s.timeFormat,
                .onRemove = [cubit](std::size_t i) { cubit->removeWeeklyTimeSlot(i); },
                .onDayToggled = [cubit](std::size_t i, const DayOfWeekModel& d) { cubit->updateWeeklySlotDay(i, d); },
                .onStartChanged = [cubit](std::size_t i, const DateTime& t) { cubit->updateWeeklySlotStartTime(i, t); },
                .onEndChanged = [cubit](std::size_t i, const DateTime& t) { cubit->updateWeeklySlotEndTime(i, t); },
                .onAdd = [cubit] { cubit->addWeeklyTimeSlot(); }});
}

}  // namespace

// The order counts: the arguments name the entry and its scope, and the later calls work on what
// they set. The cubit comes from the service locator, so it has to be registered before this state
// starts.
void UpdateClassScreenState::initState() {
  cubit_ = sl().get<UpdateClassCubit>();
  cubit_->setArguments(widget().arguments);
  cubit_->onInit();
  cubit_->getSettingsScreenData();
}

// The cubit came from the locator, so it is reset here and not closed. One that is already closed
// is left alone.
void UpdateClassScreenState::dispose() {
  if (!cubit_->isClosed()) cubit_->reset();
}

// Leaves the editor after a save or delete. With a return path the router goes there and nothing
// is popped. Otherwise the editor is popped, and the details page under it too, since that page
// would still show the entry as it was before the change: from home, details, editor the user
// lands on home.
void UpdateClassScreenState::close(BuildContext& context) {
  GoRouter& router = GoRouter::of(context);
  // A copy, so the path stays valid whatever the navigation does to the widget that holds it.
  const std::string returnPath = widget().arguments.returnPath;
  if (!returnPath.empty()) {
    router.go(returnPath);
    return;
  }
  // Only the editor's own route, and the entry's detail page right under it, are closed.
  const GoRouterState* top = router.currentState();
  // The answer may come when another page is already on top; popping then would close that page,
  // so nothing is done unless the top route has this screen's key.
  if (top == nullptr || top->pageKey != pageKey_) return;
  // With nothing underneath, for example when the editor was opened directly, a pop has no page to
  // show, so the router goes to the home screen instead.
  if (!router.canPop()) {
    router.go("/home-screen");
    return;
  }
  // The pop changes what is on top, so the state is read again before the next test; the earlier
  // pointer described the editor. The details page is known by "details-screen" in its location,
  // and it stays if it is the last page left.
  router.pop();
  top = router.currentState();
  if (top != nullptr && top->matchedLocation.find("details-screen") != std::string::npos && router.canPop()) router.pop();
}

// Called when stateEnum changes, not for every edit. The outcomes that end the edit, success and
// deleted, also close the page; the failures show their toast and leave the form as it is for
// another try.
void UpdateClassScreenState::onState(BuildContext& context, const UpdateClassState& s) {
  switch (s.stateEnum) {
    case UpdateClassStateEnum::success:
      // The toast comes before close, while this context still belongs to a page on display.
      showCustomToast(context, "Successfully updated");
      close(context);
      return;
    case UpdateClassStateEnum::failure:
      // An answer may fail without a message, and an empty toast would tell the user nothing.
      showCustomToast(context, s.errorMessage.empty() ? std::string("Failed") : s.errorMessage);
      return;
    case UpdateClassStateEnum::deleteFailed:
      showCustomToast(context, "Delete Failed");
      return;
    case UpdateClassStateEnum::deleted:
      showCustomToast(context, "Schedule removed");
      close(context);
      return;
    case UpdateClassStateEnum::wrongDayTypeSelectionError:
      // Used both for a clash of day kinds and for a rotational class without slots; the text
      // comes from the cubit in either case.
      showCustomToast(context, s.errorMessage);
      return;
    // Loading and progress states need no toast; the form draws the save progress itself.
    default:
      return;
  }
}

void UpdateClassScreenState::openTermSheet(BuildContext& context) {
  // The callback below runs when the sheet answers, so it holds its own pointer to the cubit and
  // does not reach for it through the screen.
  std::shared_ptr<UpdateClassCubit> cubit = cubit_;
  // The state's task scope cancels the wait when the screen goes.
  launch("class edit: term sheet", chooseClassTerm(context, cubit->state().academicYearModel, [cubit](const AcademicYearOrTerm& item) {
           // The cubit may have been closed while the sheet was open, so this is checked at the
           // moment of the answer, not when the sheet is launched.
           if (!cubit->isClosed()) cubit->onAcademicYearSelection(item);
         }));
}

Widget UpdateClassScreenState::build(BuildContext& context) {
  // Taken at the first build that finds a route and then kept, because close() needs the key of
  // the page the editor was opened on, whatever route is on top by then.
  if (pageKey_.empty())
    if (const GoRouterState* route = GoRouterState::maybeOf(context)) pageKey_ = route->pageKey;
  // The closures below are kept by the widget tree; a strong handle in them would keep this state
  // alive after its page has gone.
  auto self = weakHandle(this);
  // Every state may redraw the form, but the listener runs only when stateEnum differs from the
  // one before. Typing or moving a time therefore repeats no toast, and the same outcome twice in
  // a row is shown twice only if another stateEnum came in between.
  return BlocConsumer<UpdateClassCubit>{
      .bloc = cubit_,
      .listenWhen = [](const UpdateClassState& a, const UpdateClassState& b) { return a.stateEnum != b.stateEnum; },
      .listener = [self](BuildContext& ctx, const UpdateClassState& s) {
        // Both tests are needed: the object may be gone, or it may still exist but have left the
        // tree, where showing a toast or navigating has no place.
        if (auto st = self.lock(); st && st->mounted()) st->onState(ctx, s);
      },
      .builder = [self](BuildContext& ctx, const UpdateClassState& s) -> Widget {
        auto st = self.lock();
        return st ? st->form(ctx, s) : Widget{};
      }};
}

// Builds the whole page from one state: name, subject, teacher, when, range, where, note, then
// save and delete. It runs again on each new state, so what has to survive a redraw lives in the
// cubit or in this object's members.
Widget UpdateClassScreenState::form(BuildContext& context, const UpdateClassState& s) {
  const ScreenUnits units = ScreenUnits::of(context);
  const auto& colors = newDesignSystemColor(context);
  std::shared_ptr<UpdateClassCubit> cubit = cubit_;
  // The user's word for a class, used in the title and on the save button. Until the state has
  // one, the word given with the route is shown, so the title is not left bare.
  const std::string word = s.taughtSessionName.empty() ? widget().arguments.text : s.taughtSessionName;
  // The subject belongs to the series, so it is locked while one occurrence of a repeating or
  // rotational class is edited. A class that takes place once has no series, and its subject stays
  // open.
  const bool subjectLocked = s.onlyThisOccurrence && s.scheduleItem.occurrenceModel.value != GeneralOccurrenceListEnum::once;
  auto self = weakHandle(this);
  BuildContext* screen = &context;

  std::vector<Widget> fields;
  fields.push_back(classNameField(cubit->moduleController, word));
  // Without the user's subjects (still loading) the class's own subject is the one chip.
  Widget subject = classSubjectChips(
      {.options = s.allSubjects.empty() && !cubit->isSubjectNotSelected() ? std::vector{s.selectedSubject} : s.allSubjects,
       .selected = s.selectedSubject,
       .onChanged = [cubit](const CustomSubjectModel& c) { cubit->onSubjectChangeListener(c); }});
  // IgnorePointer stops the taps and the half opacity shows it. The cubit refuses a subject change
  // for one occurrence as well, so this wrapper is not the sole guard.
  fields.push_back(subjectLocked ? Widget(IgnorePointer{.child = Opacity{.opacity = 0.5, .child = subject}}) : subject);
  fields.push_back(classTeacherField(cubit->teacherController));
  fields.push_back(whenSection(context, s));
  // The range belongs to a series: it is left out for one occurrence and for a class that takes
  // place once, which has a date picker in the section above.
  if (!s.onlyThisOccurrence && s.selectedOccurs.value != GeneralOccurrenceListEnum::once) fields.push_back(rangeSection(context, s));
  // The controllers are passed by address and owned by the cubit, so the fields depend on it
  // living as long as they do; cubit_ holds it for this state.
  fields.push_back(classWhereSection({.mode = s.selectedModeType,
                                      .onModeChanged = [cubit](const ModeTypeModel& m) { cubit->onModeTypeChangeListener(m); },
                                      .link = &cubit->onlineController,
                                      .room = &cubit->roomController,
                                      .building = &cubit->buildingController,
                                      .teacherEmail = &cubit->teacherEmailController}));
  fields.push_back(classNoteField(cubit->noteController));
  fields.push_back(SaveAndCancelRowButtons{.saveText = "Update " + word,
                                           .isLoading = s.stateEnum == UpdateClassStateEnum::inProgress,
                                           .onSave = [self, cubit] {
                                             auto st = self.lock();
                                             if (!st) return;
                                             // Set before validating and not cleared here: from
                                             // the next build on, the form checks itself on each
                                             // change, while before the first try no field is
                                             // marked as wrong.
                                             st->attempted_ = true;
                                             FormState* f = st->formKey_.currentState();
                                             // The cubit is called even when the form fails or has
                                             // no state yet; it then gets false and sends nothing.
                                             cubit->onSubmit(f && f->validate());
                                           }});
  fields.push_back(Row{.mainAxisAlignment = MainAxisAlignment::center,
                       .children = {Semantics{
                           .label = "Delete",
                           .child = CustomInkWell{
                               .key = ValueKey<std::string>("class-delete"),
                               .onTap = [cubit, screen] {
                                 // The dialog is popped before the delete starts, so it no longer
                                 // lies over the editor when the answer arrives and close() looks
                                 // at the top page.
                                 showScheduleDeleteDialog(*screen, [cubit](BuildContext& dialog) {
                                   Navigator::pop(dialog);
                                   cubit->onDeleteSchedule();
                                 });
                               },
                               .padding = EdgeInsets::symmetric(16, 8),
                               .child = Text{.data = "Delete", .style = poppinsSemiBold14(context).merge({.color = kDangerColor})}}}}});
  fields.push_back(SizedBox{.height = units.h(30)});

  return Container{
      .color = colors.backgroundColor,
      .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                      .children = {SimpleAppBarView{.title = "Update " + word},
                                   Expanded{.child = SingleChildScrollView{
                                                .key = ValueKey<std::string>("class-edit-scroll"),
                                                .padding = EdgeInsets::symmetric(units.w(16), units.h(10)),
                                                .child = Form{.key = formKey_,
                                                              .autovalidateMode = attempted_ ? AutovalidateMode::always
                                                                                             : AutovalidateMode::disabled,
                                                              .child = Column{.mainAxisSize = MainAxisSize::min, .crossAxisAlignment = CrossAxisAlignment::stretch,
                                                                              .spacing = units.h(18),
                                                                              .children = std::move(fields)}}}}}}};
}

// Picks the time editor from three things: the occurrence kind, the scope and, for a repeating
// class, the wire type. The single-occurrence branches stand before the series ones of the same
// kind, so one occurrence gets a plain pair of times and no day or slot choices; moving them down
// would show series editors for it.
Widget UpdateClassScreenState::whenSection(BuildContext& context, const UpdateClassState& s) {
  std::shared_ptr<UpdateClassCubit> cubit = cubit_;
  const auto kind = s.selectedOccurs.value;
  const bool single = s.onlyThisOccurrence;
  auto onStart = [cubit](const DateTime& t) { cubit->onStartTimeChangeListener(t); };
  auto onEnd = [cubit](const DateTime& t) { cubit->onEndTimeChangeListener(t); };
  // The current kind is the one option and its callback does nothing, so the chip tells how the
  // class recurs but cannot change it.
  std::vector<Widget> children{ChoiceChipViewV3<GeneralOccurrenceModel>{
      .key = ValueKey<std::string>("class-occurs"),
      .options = {s.selectedOccurs},
      .selectedOption = s.selectedOccurs,
      .onChanged = [](const GeneralOccurrenceModel&) {},
      .title = "WHEN"}};
  if (kind == GeneralOccurrenceListEnum::rotational && single) {
    children.push_back(slotTimePair(context, s.startTime, s.endTime, s.timeFormat, onStart, onEnd, "class-times"));
  } else if (kind == GeneralOccurrenceListEnum::once) {
    // A class that takes place once is edited the same way in both scopes: its date can move, and
    // the date and the times go to the cubit separately.
    children.push_back(classDayPicker("class-date", "DATE", s.selectedDate, [cubit](const DateTime& d) { cubit->onDateChangedListener(d); }));
    children.push_back(slotTimePair(context, s.startTime, s.endTime, s.timeFormat, onStart, onEnd, "class-times"));
  } else if (kind == GeneralOccurrenceListEnum::repeating && single) {
    // One occurrence has one pair of times even if its series has several slots, so the card's
    // number is fixed at 1.
    children.push_back(slotCard(context, {slotHeader(context, "TIME SLOT 1"),
                                          slotTimePair(context, s.startTime, s.endTime, s.timeFormat, onStart, onEnd, "class-times")}));
  } else if (kind == GeneralOccurrenceListEnum::repeating && s.scheduleItem.type == "WEEKLY") {
    // The "WEEKLY" type has one pair of times shared by all its days. Other repeating types, such
    // as "WEEKLY_V2", fall through to the slot cards, where each slot has its own days and times.
    const std::vector<DayOfWeekModel> chips = slotWeekdayChips(s.settingsScreenData);
    // Chips and selection are matched by wire string, the form in which a slot's days are stored
    // too, so slotTickedChips serves this list and the week slots alike.
    std::vector<std::string> days;
    for (const auto& d : s.selectedDays) days.emplace_back(wireString(d.value));
    // A multiple choice: the validator ignores its argument and uses the number of days at the
    // time of the build. Toggling a day brings a new state and so a new count; with Monday as the
    // one day, tapping it makes n 0 and the form refuses to save.
    children.push_back(ChoiceChipViewV3<DayOfWeekModel>{
        .key = ValueKey<std::string>("class-days"),
        .options = chips,
        .selectedOptions = slotTickedChips(chips, days),
        .isMultiSelect = true,
        .onChanged = [cubit](const DayOfWeekModel& d) { cubit->onDaySelectedListener(dayOfWeekFromWire(wireString(d.value))); },
        .title = "REPEAT ON",
        .validator = [n = s.selectedDays.size()](const std::optional<DayOfWeekModel>&) {
          return n == 0 ? std::string("Please select day") : std::string();
        }});
    children.push_back(slotTimePair(context, s.startTime, s.endTime, s.timeFormat, onStart, onEnd, "class-times"));
  } else if (kind == GeneralOccurrenceListEnum::repeating) {
    children.push_back(weeklySlots(context, cubit, s));
  } else if (kind == GeneralOccurrenceListEnum::rotational) {
    // The rotation comes from the cubit and not from the user's settings directly, since a chosen
    // year or term brings its own. Choosing a year can therefore switch between the two editors
    // below.
    if (cubit->getSettingsData().rotationSchedule.value == RotationScheduleTypeEnum::weekly) {
      children.push_back(weekRotationSlots(context, s));
    } else {
      // The tutorial may not be registered, so that is asked first; without it the tour counts as
      // not shown.
      const bool tour = sl().isRegistered<AppTutorialCubit>() && sl().get<AppTutorialCubit>()->isCreateTutorialShow();
      children.push_back(RotationalScheduleWidget{
          .key = ValueKey<std::string>("class-new-times"),
          .slots = s.newTimes,
          .settings = cubit->getSettingsData(),
          .timeFormat = s.timeFormat,
          .isCreateTutorialShow = tour,
          .onSave = [cubit](const RotationalNewTimeSelectedModelWithType& r) { cubit->onRotationalNewTimeSaved(r); },
          .onUpdate = [cubit](const RotationalDate& old, const RotationalNewTimeSelectedModelWithType& r) {
            // The slot being edited is named by its old value, not by an index, so the cubit can
            // leave it out when it checks the new one against the rest.
            cubit->onNewTimeUpdated(old, r);
          },
          .onRemove = [cubit](const RotationalDate& slot) { cubit->removeRotationalNewTime(slot); }});
    }
  }
  return Column{.mainAxisSize = MainAxisSize::min, .crossAxisAlignment = CrossAxisAlignment::stretch, .spacing = 12, .children = std::move(children)};
}

// A week rotation's slots: one card per slot with its week, its weekdays and its times.
Widget UpdateClassScreenState::weekRotationSlots(BuildContext& context, const UpdateClassState& s) {
  std::shared_ptr<UpdateClassCubit> cubit = cubit_;
  const std::vector<DayOfWeekModel> chips = slotWeekdayChips(s.settingsScreenData);
  const std::vector<LetteredDayAlphabetsModel> weeks = cubit->getWeekLetters();
  // The common path of every edit on a card. It copies the cubit's current slots and not those of
  // the build, so two quick edits do not undo each other: a week set just before a time change is
  // still there. The whole list then goes back in one call.
  auto change = [cubit](std::size_t i, const std::function<void(RotationalDate&)>& edit) {
    std::vector<RotationalDate> slots = cubit->state().newTimes;
    // A card may outlive its slot for a moment after a removal; its index is then past the end and
    // the edit is dropped.
    if (i >= slots.size()) return;
    edit(slots[i]);
    cubit->onRotationalSlotsChanged(std::move(slots));
  };
  std::vector<Widget> cards{weekRotationNote(context)};
  for (std::size_t i = 0; i < s.newTimes.size(); ++i) {
    // A copy, because the remove callback below keeps the slot by value after this build has
    // ended.
    const RotationalDate slot = s.newTimes[i];
    const std::string n = std::to_string(i + 1);
    // Stays empty when the slot's type is none of the weeks on offer, as for a newly added slot.
    // No chip is then ticked and the validator asks for a rotation week.
    std::optional<LetteredDayAlphabetsModel> week;
    for (const auto& w : weeks)
      if (w.value == slot.type) week = w;
    std::function<void()> remove;
    // With one slot left the callback stays empty, so these cards give no way to remove the last
    // slot.
    if (s.newTimes.size() > 1) remove = [cubit, slot] { cubit->removeRotationalNewTime(slot); };
    // Widget keys and titles count from 1, while the edits use i, which counts from 0. The inner
    // lambdas may capture by reference because change runs them before it returns.
    cards.push_back(slotCard(
        context,
        {slotTitleRow(context, "Time slot " + n, std::move(remove)),
         ChoiceChipViewV3<LetteredDayAlphabetsModel>{
             .key = ValueKey<std::string>("week-slot-week-" + n),
             .options = weeks,
             .selectedOption = week,
             .onChanged = [change, i](const LetteredDayAlphabetsModel& w) { change(i, [&](RotationalDate& d) { d.type = w.value; }); },
             .title = "ROTATION WEEK",
             .validator = [week](const auto&) { return week ? std::string() : std::string("Rotation Week is required"); }},
         ChoiceChipViewV3<DayOfWeekModel>{
             .key = ValueKey<std::string>("week-slot-days-" + n),
             .options = chips,
             .selectedOptions = slotTickedChips(chips, slot.days),
             .isMultiSelect = true,
             .onChanged = [change, i](const DayOfWeekModel& d) {
               change(i, [&](RotationalDate& r) {
                 const std::string wire(wireString(d.value));
                 // Toggles one day by its wire string: with {MON}, tapping Tuesday gives {MON,
                 // TUE}, and tapping Monday then leaves {TUE}. A new day goes to the end, so the
                 // days stand in the order of the taps, not of the week.
                 auto it = std::find(r.days.begin(), r.days.end(), wire);
                 if (it == r.days.end()) r.days.push_back(wire);
                 else r.days.erase(it);
               });
             },
             .title = "SELECT DAY",
             .validator = [k = slot.days.size()](const auto&) { return classUpdateText(class_form_check::days(k)); }},
         slotTimePair(context, slot.startTime, slot.endTime, s.timeFormat,
                      [change, i](const DateTime& t) { change(i, [&](RotationalDate& d) { d.startTime = t; }); },
                      [change, i](const DateTime& t) { change(i, [&](RotationalDate& d) { d.endTime = t; }); }, "week-slot-" + n)}));
  }
  cards.push_back(slotLinkButton(
      context, "+ Add time slot",
      [cubit, s] {
        // Read at the moment of the tap, so slots changed since this build are not lost.
        std::vector<RotationalDate> slots = cubit->state().newTimes;
        // The new slot starts with the class's own times from this build but with no week and no
        // days, so its card fails validation until both are chosen.
        slots.push_back(RotationalDate{.startTime = s.startTime, .endTime = s.endTime});
        cubit->onRotationalSlotsChanged(std::move(slots));
      },
      ValueKey<std::string>("week-slot-add")));
  return Column{.mainAxisSize = MainAxisSize::min, .crossAxisAlignment = CrossAxisAlignment::stretch, .spacing = 12, .children = std::move(cards)};
}

// Binds the range fields to the state: the kind of range, the year or term, and the two dates.
// Which kinds can be picked depends on what the class already has, as worked out by rangeChoices.
Widget UpdateClassScreenState::rangeSection(BuildContext& context, const UpdateClassState& s) {
  std::shared_ptr<UpdateClassCubit> cubit = cubit_;
  BuildContext* screen = &context;
  auto self = weakHandle(this);
  return classRangeSection(
      context, {.options = rangeChoices(s),
                .selected = s.datesSelectionModel.value,
                .onChanged = [cubit](const DatesSelectionModel& o) { cubit->onDateSelectionChangeListener(o); },
                .chosenYear = chosenYear(s.academicYearModel),
                .onTermTap = [self, screen] {
                  // The tap may come from a widget of an earlier build, so the screen must still
                  // exist and be in the tree before a sheet is opened over it.
                  if (auto st = self.lock(); st && st->mounted()) st->openTermSheet(*screen);
                },
                .from = s.reocurranceStart,
                .until = s.reocurranceEnd,
                .onFromChanged = [cubit](const DateTime& d) { cubit->onReocurranceStartChanged(d); },
                .onUntilChanged = [cubit](const DateTime& d) { cubit->onReocurranceEndChanged(d); }});
}

// Gives the router the builder for this page. It wraps the screen together with its dependencies,
// among which the screen expects to find its cubit when it starts.
GoRouterWidgetBuilder updateClassScreenPage() {
  return [](BuildContext&, const GoRouterState& state) -> Widget {
    // A route opened without the expected extra gets the empty arguments, so the page still
    // builds; close() then finds no return path and goes by the page stack.
    const auto args = extraOr(state.extra, UpdateScheduleScreenRouteArguments::empty);
    // The tag is the page key, the same kind of value that close() later compares, so it belongs
    // to this one opening of the route and not to the route's name.
    return GoRouteWrapper{.routeName = "/update-class-screen-route",
                          .dependencies = std::make_shared<UpdateClassScreenDependencies>(),
                          .tag = state.pageKey,
                          .child = UpdateClassScreen{.arguments = args}};
  };
}

}  // namespace plannora
