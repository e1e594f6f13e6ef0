/*
 * Builds the class creation form and connects it to a cubit that it shares with other copies of
 * the same screen. User input goes to the cubit through callbacks, and each new state comes back
 * through the builder, which lays the whole form out again. Save validates the form, notes that
 * this copy asked for it and submits; the listener then reports the outcome and, on success,
 * navigates to the saved class. A count of live copies decides when the shared cubit is reset.
 * Callbacks that may outlive the screen hold it weakly and check that it still exists before using
 * it.
 */
#include "lib/features/schedule/class_form/custom_class_form_screen.h"

#include "lib/design/buttons/save_and_cancel_row_buttons.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/screen_units.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/choice_chips/choice_chip_view.h"
#include "lib/features/schedule/widgets/class_form_fields.h"
#include "lib/features/schedule/widgets/class_range_section.h"
#include "lib/features/schedule/widgets/slot_widgets.h"
#include "lib/features/schedule/widgets/weekly_slot_cards.h"
#include "lib/managers/analytics_events.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/model/records/route_arguments.h"
#include "lib/shell/navigator_key.h"
#include "lib/ui_common/custom_toast.h"
#include "lib/ui_common/go_router_context_extension.h"
#include "platform/core/service_locator.h"
#include "platform/ui/binding.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/scrollable.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {

constexpr const char* kScheduleScreen = "/activities-screen/schedule-screen";
// Appended to kScheduleScreen to form the full route; it is not a route by itself.
constexpr const char* kDetailsSegment = "/subject-details-screen";
constexpr const char* kClassSubjectTourText =
    "First, you choose the subject for your class. You can pick from our list or add your own.";
constexpr const char* kClassNameTourText =
    "What’s your class called? This is the name you’ll see in your calendar. Keep it simple - or make it "
    "✨aesthetic✨. Once you’re done, you will just need to hit ‘Save’ to lock it in.";

// A form check as a field validator: the message, or "" when it passes.
std::string classFormText(const std::optional<std::string>& message) { return message.value_or(std::string()); }

// The weekly slots carry ids of their own; the cards tell them apart by place.
Widget weeklySlots(BuildContext& context, std::shared_ptr<CustomClassScreenCubit> cubit, const CustomClassScreenState& state) {
  // slots and ids are filled side by side, so ids[i] belongs to the card at place i. Skipping a
  // slot in one of them would send the user's edits to the wrong slot.
  std::vector<RotationalDate> slots;
  std::vector<int> ids;
  for (const ClassTimeSlot& slot : state.timeSlots) {
    // The cards take rotation slots, so a weekly slot is rewritten as one without a type, its
    // weekdays turned into wire strings.
    RotationalDate card{.startTime = slot.startTime, .endTime = slot.endTime};
    for (const auto& d : slot.selectedDays) card.days.emplace_back(wireString(d.value));
    slots.push_back(std::move(card));
    ids.push_back(slot.id);
  }
  // The callbacks carry their own copy of ids from this build. A tap is thus turned into the
  // slot's id as the card showed it, even if the cubit's list has changed in the meantime.
  return weeklySlotCards(
      context, {.slots = std::move(slots),
                .title = "Time slot ",
                .weekdays = slotWeekdayChips(state.settingsData),
                .timeFormat = state.timeFormat,
                .onRemove = [cubit, ids](std::size_t i) { cubit->removeTimeSlot(ids[i]); },
                .onDayToggled = [cubit, ids](std::size_t i, const DayOfWeekModel& d) { cubit->onSlotDayToggled(ids[i], d); },
                .onStartChanged = [cubit, ids](std::size_t i, const DateTime& t) { cubit->onSlotStartTimeChanged(ids[i], t); },
                .onEndChanged = [cubit, ids](std::size_t i, const DateTime& t) { cubit->onSlotEndTimeChanged(ids[i], t); },
                .onAdd = [cubit] { cubit->addTimeSlot(); }});
}

}  // namespace

// Form screens alive at once: while the hub's pages slide, the page leaving and the page coming
// back can both exist, and they share the one state holder of the scope.
static int& liveForms() {
  // One count for the whole program, raised in initState and lowered in dispose. The two must stay
  // paired: a missed decrement would keep later forms from ever starting with a reset cubit.
  static int count = 0;
  return count;
}

void CustomClassFormScreenState::initState() {
  cubit_ = sl().get<CustomClassScreenCubit>();
  // Only the first live form resets. If a second opens while one is sliding out, the count goes
  // from 1 to 2 and the shared state is kept; the first one's dispose then brings it to 1 and
  // leaves the state alone too. The reset has to come before the settings and subjects are handed
  // over, or it could undo them.
  if (liveForms()++ == 0) cubit_->reset();
  cubit_->setSettingsData(widget().settings);
  cubit_->setSubjectsList(widget().subjects);
  cubit_->onInit();
  // Weak, because the tour is owned by this object while its callbacks point back at it; they must
  // not keep the form alive.
  auto self = weakHandle(this);
  tour_ = std::make_unique<FormTour>(FormTour::Options{
      .isDue = [](const AppTutorialCubit& t) { return t.isCreateTutorialShow(); },
      .markSeen =
          [](AppTutorialCubit& t, FormTour::End) {
            t.onUpdateTutorialState(AppTutorialLastActionEnum::classesScreen, AppTutorialLastActionEnum::tutorialStateScreen,
                                    AppTutorialSectionEnum::tutorialState);
          },
      .onStep =
          [self](const TourStep& step) {
            if (auto s = self.lock(); s && s->mounted()) s->onTourStep(step);
          }});
  // The tour may become due after the form has gone, hence the check before it starts.
  tour_->follow([self] {
    if (auto s = self.lock(); s && s->mounted()) s->startTour();
  });
}

// The steps point at the same keys that form() puts around the subject and name fields. The
// subject comes first although the name field stands above it, which is why the second step may
// need a scroll.
void CustomClassFormScreenState::startTour() {
  tour_->start(context(),
               {{.target = subjectTourKey_, .description = kClassSubjectTourText},
                {.target = nameTourKey_, .description = kClassNameTourText}});
}

void CustomClassFormScreenState::onTourStep(const TourStep& step) {
  // Steps are told apart by their target key, so a step with another target would be treated as
  // the name step below.
  if (step.target == subjectTourKey_) {
    cubit_->onTutorialSectionChange(ClassTutorialSection::classSubject);
    return;
  }
  // The name may sit above the fold after a scroll: bring it into view (the cut-out follows).
  if (BuildContext* name = nameTourKey_.currentContext())
    Scrollable::ensureVisible(*name, 0.1, std::chrono::milliseconds(400));
  cubit_->onTutorialSectionChange(ClassTutorialSection::className);
}

// Hands over just what differs from the old widget, so a parent's rebuild with equal settings and
// subjects does not touch the cubit's state.
void CustomClassFormScreenState::didUpdateWidget(const CustomClassFormScreen& old) {
  if (!(old.settings == widget().settings)) cubit_->setSettingsData(widget().settings);
  if (old.subjects != widget().subjects) cubit_->setSubjectsList(widget().subjects);
}

void CustomClassFormScreenState::dispose() {
  // The tour goes first, so that it is no longer running when the cubit's state is reset.
  tour_.reset();
  // The decrement stands on the left of && and so happens even when the cubit is closed. The scope
  // can close the cubit before the form is disposed, and a closed one is not reset.
  if (--liveForms() == 0 && !cubit_->isClosed()) cubit_->reset();
}

Widget CustomClassFormScreenState::build(BuildContext&) {
  auto self = weakHandle(this);
  // The listener runs on changes of stateEnum alone, so typing or ticking a day cannot repeat a
  // toast or a navigation. The builder has no such filter.
  return BlocConsumer<CustomClassScreenCubit>{
      .bloc = cubit_,
      .listenWhen = [](const CustomClassScreenState& a, const CustomClassScreenState& b) { return a.stateEnum != b.stateEnum; },
      .listener = [self](BuildContext& context, const CustomClassScreenState& state) {
        if (auto s = self.lock(); s && s->mounted()) s->onState(context, state);
      },
      .builder = [self](BuildContext& context, const CustomClassScreenState& state) -> Widget {
        auto s = self.lock();
        // Once the form is gone there is nothing to draw from, so an empty widget stands in for
        // it.
        return s ? s->form(context, state) : Widget{};
      }};
}

void CustomClassFormScreenState::onState(BuildContext& context, const CustomClassScreenState& state) {
  switch (state.stateEnum) {
    case CreateClassStateEnum::success:
      // Two forms can listen to the same cubit during a page slide. Only the one whose Save was
      // pressed goes on; without this flag both would log the event, show the toast and navigate.
      if (!savePressed_) return;
      savePressed_ = false;
      afterSave(context, state.savedItem.value_or(ScheduleItem::empty));
      return;
    case CreateClassStateEnum::failure:
      // Cleared on failure as well, so a later success needs a new press of Save here before this
      // form reacts to it.
      savePressed_ = false;
      // The state's message only decides whether a toast appears; its text is not shown.
      if (!state.errorMessage.empty()) showCustomToast(context, "Failed");
      return;
    case CreateClassStateEnum::wrongDayTypeSelectionError:
      showCustomToast(context, state.errorMessage);
      return;
    default:
      return;
  }
}

// Runs once per successful save, in a fixed order: report, clear the cubit, read where the user
// came from, close the screen if asked, then navigate.
void CustomClassFormScreenState::afterSave(BuildContext& context, const ScheduleItem& saved) {
  const AnalyticsModel added = AnalyticsEvents::firstClassAdded(saved.metaData.name, saved.subject.name, saved.type);
  onAnalytics(context, added.name, added.properties);
  const AnalyticsModel manual = AnalyticsEvents::manualClassAdded();
  onAnalytics(context, manual.name, manual.properties);
  showCustomToast(context, "Success");
  // saved is a copy made by value_or in onState, so it stays intact for the navigation below
  // although the cubit's state is cleared here.
  cubit_->onClearState();
  std::optional<std::string> origin;
  if (sl().isRegistered<CreateFlowOriginNotifier>()) {
    auto notifier = sl().get<CreateFlowOriginNotifier>();
    origin = notifier->value();
    // The origin serves one save. Left in place, it would send a later save, begun from somewhere
    // else, back to the old page.
    notifier->setValue(std::nullopt);
  }
  // Looked up before the pop below, which can take this form's context out of the tree.
  GoRouter& router = GoRouter::of(context);
  if (widget().closeOnSave) {
    if (BuildContext* root = navigatorKey().currentContext()) Navigator::pop(*root);
  }
  const RouteArguments<ScheduleItem> args{.data = saved};
  // With an origin the stack is built up as origin, schedule, details, so going back from the
  // details passes the schedule and ends where the user began. Without one, the details route is
  // opened directly.
  if (origin && !origin->empty()) {
    router.go(*origin);
    auto schedule = router.push(kScheduleScreen);
    auto details = router.push(std::string(kScheduleScreen) + kDetailsSegment, args);
  } else {
    router.go(std::string(kScheduleScreen) + kDetailsSegment, args);
  }
}

Widget CustomClassFormScreenState::form(BuildContext& context, const CustomClassScreenState& state) {
  const ScreenUnits units = ScreenUnits::of(context);
  std::shared_ptr<CustomClassScreenCubit> cubit = cubit_;
  const std::string word = cubit->getTaughtSessionName();
  auto self = weakHandle(this);

  std::vector<Widget> fields;
  // The box exists to carry the tour's key, which gives the tour a place to point at and to scroll
  // to; the subject field below is wrapped for the same reason.
  fields.push_back(SizedBox{.key = nameTourKey_, .child = classNameField(cubit->moduleController, word)});
  fields.push_back(SizedBox{
      .key = subjectTourKey_,
      .child = classSubjectChips({.options = state.allSubjects,
                                  .selected = state.selectedSubject,
                                  .onChanged = [cubit](const CustomSubjectModel& s) { cubit->onSubjectChangeListener(s); }})});
  fields.push_back(classTeacherField(cubit->teacherController));
  fields.push_back(whenSection(context, state));
  // A one-time class has its own date and needs no range. The test is for once alone, so the range
  // also shows while no kind has been chosen.
  if (state.selectedOccurs.value != GeneralOccurrenceListEnum::once) fields.push_back(rangeSection(context, state));
  fields.push_back(classWhereSection({.mode = state.selectedModeType,
                                      .onModeChanged = [cubit](const ModeTypeModel& m) { cubit->onModeTypeChangeListener(m); },
                                      .link = &cubit->onlineController,
                                      .room = &cubit->roomController,
                                      .building = &cubit->buildingController}));
  fields.push_back(classNoteField(cubit->noteController));
  fields.push_back(SaveAndCancelRowButtons{
      .saveText = "Save " + word,
      .isLoading = state.stateEnum == CreateClassStateEnum::inProgress,
      .onSave = [self, cubit] {
        auto s = self.lock();
        if (!s) return;
        FormState* f = s->formKey_.currentState();
        // A form that is not built has no state and counts as invalid instead of being
        // dereferenced.
        const bool valid = f && f->validate();
        // Has to be set before onSubmit: the success state may arrive while submitting, and
        // onState ignores it unless the flag is already up. The flag takes the cubit's verdict,
        // which can differ from the fields' own.
        s->savePressed_ = cubit->validateForm(valid);
        cubit->onSubmit(valid);
      },
      .onCancel = widget().closeOnSave ? std::function<void()>{} : std::function<void()>{[self] {
        // This handler exists only when closeOnSave is off; otherwise onCancel is passed as an
        // empty function.
        auto s = self.lock();
        if (s && s->mounted()) GoRouter::of(s->context()).go("/home-screen");
      }}});
  // On the new-entry page the room for the floating tab bar comes from the tab host.
  fields.push_back(SizedBox{.height = units.h(30)});

  // Messages stay hidden until the first attempt to save; from then on the fields check themselves
  // as the user corrects them.
  return SingleChildScrollView{
      .key = ValueKey<std::string>("class-form-scroll"),
      .padding = EdgeInsets::symmetric(units.w(16), units.h(10)),
      .child = Form{.key = formKey_,
                    .autovalidateMode = state.hasAttemptedSubmit ? AutovalidateMode::always : AutovalidateMode::disabled,
                    .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                    .spacing = units.h(18),
                                    .children = std::move(fields)}}};
}

// Shows the choice of kind and under it the fields of that kind alone: date and times for once,
// cards for weekly, slots for rotation, nothing while no kind is chosen.
Widget CustomClassFormScreenState::whenSection(BuildContext& context, const CustomClassScreenState& state) {
  std::shared_ptr<CustomClassScreenCubit> cubit = cubit_;
  // The state marks "not chosen" with a kind of its own, while the chips expect no value, so none
  // is turned into nullopt. The validator ignores the chip's argument and checks the copy of the
  // state taken at this build.
  std::vector<Widget> children{ChoiceChipViewV3<GeneralOccurrenceModel>{
      .key = ValueKey<std::string>("class-occurs"),
      .options = cubit->getOccursList(),
      .selectedOption = state.selectedOccurs.value == GeneralOccurrenceListEnum::none ? std::nullopt
                                                                                      : std::optional(state.selectedOccurs),
      .onChanged = [cubit](const GeneralOccurrenceModel& o) { cubit->onOccurChangeListener(o); },
      .title = "WHEN",
      .validator = [state](const std::optional<GeneralOccurrenceModel>&) { return classFormText(class_form_check::occurs(state)); },
      .hint = "Select"}};
  switch (state.selectedOccurs.value) {
    case GeneralOccurrenceListEnum::once:
      children.push_back(classDayPicker("class-date", "DATE", state.selectedDate,
                                        [cubit](const DateTime& d) { cubit->onDateChangedListener(d); }));
      children.push_back(slotTimePair(
          context, state.startTime, state.endTime, state.timeFormat, [cubit](const DateTime& t) { cubit->onStartTimeChangeListener(t); },
          [cubit](const DateTime& t) { cubit->onEndTimeChangeListener(t); }, "class-once"));
      break;
    case GeneralOccurrenceListEnum::repeating:
      children.push_back(weeklySlots(context, cubit, state));
      break;
    case GeneralOccurrenceListEnum::rotational:
      children.push_back(rotationSlots(context, state));
      break;
    case GeneralOccurrenceListEnum::none:
      break;
  }
  return Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .spacing = 12, .children = std::move(children)};
}

Widget CustomClassFormScreenState::rotationSlots(BuildContext& context, const CustomClassScreenState& state) {
  std::shared_ptr<CustomClassScreenCubit> cubit = cubit_;
  // Asked of the cubit rather than read from state.settingsData, since a chosen year or term can
  // bring a rotation of its own.
  const bool byWeek = cubit->getRotationalScheduleTypeEnum() == RotationScheduleTypeEnum::weekly;
  // Week rotation wins over the day type: a selectedRotDayType left on letters has no effect then,
  // and the slots show weekdays. So there are three layouts: week plus weekdays, letters, or
  // weekdays alone.
  const bool byLetter = !byWeek && state.selectedRotDayType.value == NewTimeDayTypeEnum::rotational;
  const auto& colors = newDesignSystemColor(context);
  std::vector<Widget> children;
  if (byWeek) {
    children.push_back(weekRotationNote(context));
  } else {
    children.push_back(Text{.data = " Days cycle through a set rotation. Rotation length & start day set in Settings →",
                            .style = poppinsRegular12(context).merge({.color = colors.textColor.withOpacity(0.7)})});
    children.push_back(ChoiceChipViewV3<NewTimeDayTypeModel>{
        .options = newTimeDayTypeList(),
        .selectedOption = state.selectedRotDayType,
        .onChanged = [cubit](const NewTimeDayTypeModel& k) { cubit->onRotDayTypeChanged(k); },
        .title = "DAY TYPE",
        .validator = [state](const std::optional<NewTimeDayTypeModel>&) { return classFormText(class_form_check::rotationTimes(state)); }});
  }
  const std::vector<DayOfWeekModel> weekdays = slotWeekdayChips(state.settingsData);
  // In a week rotation these are the rotation weeks, otherwise the day letters; the loop below
  // uses the one list for both.
  const std::vector<LetteredDayAlphabetsModel> letters = byWeek ? cubit->getWeekLetters() : cubit->getLetteredDays();
  for (std::size_t i = 0; i < state.newTimes.size(); ++i) {
    // Slots are addressed by place here, unlike the weekly ones, which have ids. The callbacks
    // below therefore carry i, not the slot.
    const RotationalDate slot = state.newTimes[i];
    std::function<void()> remove;
    // With a single slot left, remove stays empty, so the title row gets no action to delete the
    // last one.
    if (state.newTimes.size() > 1) remove = [cubit, i] { cubit->removeRotationalNewTime(i); };
    std::vector<Widget> body{slotTitleRow(context, "Time slot " + std::to_string(i + 1), std::move(remove))};
    if (byWeek) {
      // Stays unset when the slot's type matches none of the offered weeks, for example after the
      // settings changed, and then no chip is selected.
      std::optional<LetteredDayAlphabetsModel> week;
      for (const auto& l : letters)
        if (l.value == slot.type) week = l;
      body.push_back(ChoiceChipViewV3<LetteredDayAlphabetsModel>{
          .options = letters,
          .selectedOption = week,
          .onChanged = [cubit, i](const LetteredDayAlphabetsModel& l) {
            // Starts from the cubit's slots at the time of the tap, not from the ones drawn, so
            // edits made since this build are kept. The index is checked because the list may have
            // become shorter by then.
            std::vector<RotationalDate> slots = cubit->state().newTimes;
            if (i < slots.size()) slots[i].type = l.value;
            cubit->onRotationalSlotsChanged(std::move(slots));
          },
          .title = "ROTATION WEEK"});
    }
    // The validator judges the number of days in the slot as drawn and ignores the chips' own
    // value, so the same function serves letters and weekdays.
    const auto dayCount = [n = slot.days.size()](const auto&) { return classFormText(class_form_check::days(n)); };
    if (byLetter) {
      // Built by walking the offered letters, so the ticks follow their order. A day stored in the
      // slot that is no longer offered gets no chip here but remains in the slot.
      std::vector<LetteredDayAlphabetsModel> ticked;
      for (const auto& l : letters)
        if (std::find(slot.days.begin(), slot.days.end(), l.value) != slot.days.end()) ticked.push_back(l);
      body.push_back(ChoiceChipViewV3<LetteredDayAlphabetsModel>{
          .options = letters,
          .selectedOptions = ticked,
          .isMultiSelect = true,
          .onChanged = [cubit, i](const LetteredDayAlphabetsModel& l) { cubit->updateRotationalSlotDay(i, l.value); },
          .title = "ROTATION DAY",
          .validator = dayCount});
    } else {
      // Weekdays are stored in the slot by their wire string, the same field that holds letters in
      // the other layout.
      body.push_back(ChoiceChipViewV3<DayOfWeekModel>{
          .options = weekdays,
          .selectedOptions = slotTickedChips(weekdays, slot.days),
          .isMultiSelect = true,
          .onChanged = [cubit, i](const DayOfWeekModel& d) { cubit->updateRotationalSlotDay(i, std::string(wireString(d.value))); },
          .title = "REPEAT ON",
          .validator = dayCount});
    }
    // The number in the name starts at 1, matching the "Time slot" title, while the callbacks use
    // the index from 0.
    body.push_back(slotTimePair(context, slot.startTime, slot.endTime, state.timeFormat,
                                [cubit, i](const DateTime& t) { cubit->updateRotationalSlotStartTime(i, t); },
                                [cubit, i](const DateTime& t) { cubit->updateRotationalSlotEndTime(i, t); },
                                "rotation-" + std::to_string(i + 1)));
    children.push_back(slotCard(context, std::move(body)));
  }
  children.push_back(slotLinkButton(context, "+ Add time slot", [cubit] { cubit->addEmptyRotationalSlot(); }));
  return Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .spacing = 12, .children = std::move(children)};
}

void CustomClassFormScreenState::openTermSheet(BuildContext& context) {
  std::shared_ptr<CustomClassScreenCubit> cubit = cubit_;
  // The state's task scope cancels the wait when the form goes.
  launch("class form: term sheet", chooseClassTerm(context, cubit->state().academicYearModel, [cubit](const AcademicYearOrTerm& item) {
           // The captured pointer keeps the cubit object alive during the wait, but the scope may
           // have closed it by the time a term is picked, so the choice is then dropped.
           if (!cubit->isClosed()) cubit->onAcademicYearSelection(item);
         }));
}

// Passes both the chosen year or term and the manual dates, whichever kind of range is selected;
// the section gets the kind alongside them.
Widget CustomClassFormScreenState::rangeSection(BuildContext& context, const CustomClassScreenState& state) {
  std::shared_ptr<CustomClassScreenCubit> cubit = cubit_;
  // A plain pointer, which does not keep the context alive; the tap below uses it only after the
  // mounted check has passed.
  BuildContext* screen = &context;
  auto self = weakHandle(this);
  return classRangeSection(
      context, {.options = datesSelectionModelListV3(),
                .selected = state.datesSelectionModel.value,
                .onChanged = [cubit](const DatesSelectionModel& o) { cubit->onDateSelectionChangeListener(o); },
                .chosenYear = state.chosenYearOrTerm(),
                .onTermTap = [self, screen] {
                  if (auto s = self.lock(); s && s->mounted()) s->openTermSheet(*screen);
                },
                .from = state.reocurranceStart,
                .until = state.reocurranceEnd,
                .onFromChanged = [cubit](const DateTime& d) { cubit->onReocurranceStartChanged(d); },
                .onUntilChanged = [cubit](const DateTime& d) { cubit->onReocurranceEndChanged(d); }});
}

}  // namespace plannora
