#include "lib/features/schedule/class_form/custom_class_form_screen.h"

#include "lib/design/buttons/save_and_cancel_row_buttons.h"
#include "lib/design/fields/custom_text_field_view_v3.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/screen_units.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/choice_chips/choice_chip_view.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/design/widgets/pickers/custom_time_picker_view.h"
#include "lib/features/schedule/academic_year_picker/term_selection_bottom_sheet.h"
#include "lib/managers/analytics_events.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/model/records/route_arguments.h"
#include "lib/shell/navigator_key.h"
#include "lib/ui_common/custom_toast.h"
#include "lib/ui_common/go_router_context_extension.h"
#include "platform/core/service_locator.h"
#include "platform/ui/binding.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/container.h"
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
constexpr const char* kDetailsSegment = "/subject-details-screen";
constexpr const char* kClassSubjectTourText =
    "First, you choose the subject for your class. You can pick from our list or add your own.";
constexpr const char* kClassNameTourText =
    "What’s your class called? This is the name you’ll see in your calendar. Keep it simple - or make it "
    "✨aesthetic✨. Once you’re done, you will just need to hit ‘Save’ to lock it in.";

// A form check as a field validator: the message, or "" when it passes.
std::string text(const std::optional<std::string>& message) { return message.value_or(std::string()); }

Widget header(BuildContext& context, const std::string& title) {
  return Text{.data = title, .style = poppinsSemiBold11(context).merge({.color = newDesignSystemColor(context).textColor})};
}

Widget card(BuildContext& context, std::vector<Widget> children) {
  const ScreenUnits units = ScreenUnits::of(context);
  const auto& colors = newDesignSystemColor(context);
  return Container{.padding = EdgeInsets::all(units.w(12)),
                   .decoration = BoxDecoration{.color = colors.cardColor, .borderRadius = BorderRadius::circular(units.r(12))},
                   .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .spacing = 10, .children = std::move(children)}};
}

Widget linkButton(BuildContext& context, const std::string& label, std::function<void()> onTap, Key key = {}) {
  return CustomInkWell{.key = std::move(key),
                       .onTap = std::move(onTap),
                       .child = Text{.data = label, .style = poppinsMedium14(context).merge({.color = Color{0xFF0093F4}})}};
}

std::vector<DayOfWeekModel> weekdayChips(const GlobalSettingsData& settings) {
  return orderedDayOfWeekListV3(settings.firstDay.value == DayOfWeekEnum::none ? DayOfWeekEnum::mon : settings.firstDay.value);
}

// The chips of a slot's ticked days: each wire day matched against the single-letter options.
std::vector<DayOfWeekModel> tickedChips(const std::vector<DayOfWeekModel>& chips, const std::vector<std::string>& days) {
  std::vector<DayOfWeekModel> out;
  for (const auto& chip : chips)
    if (std::find(days.begin(), days.end(), std::string(wireString(chip.value))) != days.end()) out.push_back(chip);
  return out;
}

Widget timePair(BuildContext& context, const CustomClassScreenState& state, std::optional<DateTime> start,
                std::optional<DateTime> end, std::function<void(const DateTime&)> onStart,
                std::function<void(const DateTime&)> onEnd, const std::string& keyPrefix) {
  const ScreenUnits units = ScreenUnits::of(context);
  return Row{.spacing = units.w(12),
             .children = {Expanded{.child = CustomTimePickerViewV3{
                                       .key = ValueKey<std::string>(keyPrefix + "-starts"),
                                       .label = "STARTS",
                                       .placeholder = "Add time",
                                       .value = start,
                                       .onChanged = std::move(onStart),
                                       .timeFormat = state.timeFormat,
                                       .validator = [](const PickerValue& v) { return text(class_form_check::startTime(v)); }}},
                          Expanded{.child = CustomTimePickerViewV3{
                                       .key = ValueKey<std::string>(keyPrefix + "-ends"),
                                       .label = "ENDS",
                                       .placeholder = "Add time",
                                       .value = end,
                                       .onChanged = std::move(onEnd),
                                       .timeFormat = state.timeFormat,
                                       .validator = [start](const PickerValue& v) {
                                         return text(class_form_check::endTime(start, v));
                                       }}}}};
}

}  // namespace

// Form screens alive at once: while the hub's pages slide, the page leaving and the page coming
// back can both exist, and they share the one state holder of the scope.
static int& liveForms() {
  static int count = 0;
  return count;
}

void CustomClassFormScreenState::initState() {
  cubit_ = sl().get<CustomClassScreenCubit>();
  if (liveForms()++ == 0) cubit_->reset();
  cubit_->setSettingsData(widget().settings);
  cubit_->setSubjectsList(widget().subjects);
  cubit_->onInit();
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
  tour_->follow([self] {
    if (auto s = self.lock(); s && s->mounted()) s->startTour();
  });
}

void CustomClassFormScreenState::startTour() {
  tour_->start(context(),
               {{.target = subjectTourKey_, .description = kClassSubjectTourText},
                {.target = nameTourKey_, .description = kClassNameTourText}});
}

void CustomClassFormScreenState::onTourStep(const TourStep& step) {
  if (step.target == subjectTourKey_) {
    cubit_->onTutorialSectionChange(ClassTutorialSection::classSubject);
    return;
  }
  // The name may sit above the fold after a scroll: bring it into view (the cut-out follows).
  if (BuildContext* name = nameTourKey_.currentContext())
    Scrollable::ensureVisible(*name, 0.1, std::chrono::milliseconds(400));
  cubit_->onTutorialSectionChange(ClassTutorialSection::className);
}

void CustomClassFormScreenState::didUpdateWidget(const CustomClassFormScreen& old) {
  if (!(old.settings == widget().settings)) cubit_->setSettingsData(widget().settings);
  if (old.subjects != widget().subjects) cubit_->setSubjectsList(widget().subjects);
}

void CustomClassFormScreenState::dispose() {
  tour_.reset();
  if (--liveForms() == 0 && !cubit_->isClosed()) cubit_->reset();
}

Widget CustomClassFormScreenState::build(BuildContext&) {
  auto self = weakHandle(this);
  return BlocConsumer<CustomClassScreenCubit>{
      .bloc = cubit_,
      .listenWhen = [](const CustomClassScreenState& a, const CustomClassScreenState& b) { return a.stateEnum != b.stateEnum; },
      .listener = [self](BuildContext& context, const CustomClassScreenState& state) {
        if (auto s = self.lock(); s && s->mounted()) s->onState(context, state);
      },
      .builder = [self](BuildContext& context, const CustomClassScreenState& state) -> Widget {
        auto s = self.lock();
        return s ? s->form(context, state) : Widget{};
      }};
}

void CustomClassFormScreenState::onState(BuildContext& context, const CustomClassScreenState& state) {
  switch (state.stateEnum) {
    case CreateClassStateEnum::success:
      if (!savePressed_) return;
      savePressed_ = false;
      afterSave(context, state.savedItem.value_or(ScheduleItem::empty));
      return;
    case CreateClassStateEnum::failure:
      savePressed_ = false;
      if (!state.errorMessage.empty()) showCustomToast(context, "Failed");
      return;
    case CreateClassStateEnum::wrongDayTypeSelectionError:
      showCustomToast(context, state.errorMessage);
      return;
    default:
      return;
  }
}

void CustomClassFormScreenState::afterSave(BuildContext& context, const ScheduleItem& saved) {
  const AnalyticsModel added = AnalyticsEvents::firstClassAdded(saved.metaData.name, saved.subject.name, saved.type);
  onAnalytics(context, added.name, added.properties);
  const AnalyticsModel manual = AnalyticsEvents::manualClassAdded();
  onAnalytics(context, manual.name, manual.properties);
  showCustomToast(context, "Success");
  cubit_->onClearState();
  std::optional<std::string> origin;
  if (sl().isRegistered<CreateFlowOriginNotifier>()) {
    auto notifier = sl().get<CreateFlowOriginNotifier>();
    origin = notifier->value();
    notifier->setValue(std::nullopt);
  }
  GoRouter& router = GoRouter::of(context);
  if (widget().closeOnSave) {
    if (BuildContext* root = navigatorKey().currentContext()) Navigator::pop(*root);
  }
  const RouteArguments<ScheduleItem> args{.data = saved};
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
  fields.push_back(SizedBox{.key = nameTourKey_,
                            .child = CustomTextFieldViewV3{.key = ValueKey<std::string>("class-name"),
                                                           .label = word + " Name",
                                                           .hintText = word + " Name",
                                                           .controller = &cubit->moduleController,
                                                           .maxLength = 40,
                                                           .textCapitalization = TextCapitalization::words}});
  fields.push_back(SizedBox{.key = subjectTourKey_, .child = ChoiceChipViewV3<CustomSubjectModel>{
      .key = ValueKey<std::string>("class-subject"),
      .options = state.allSubjects,
      .selectedOption = state.selectedSubject == CustomSubjectModel::empty ? std::nullopt : std::optional(state.selectedSubject),
      .onChanged = [cubit](const CustomSubjectModel& s) { cubit->onSubjectChangeListener(s); },
      .title = "SUBJECT",
      .validator = [state](const std::optional<CustomSubjectModel>&) { return text(class_form_check::subject(state)); },
      .hint = "Select subject",
      .optionColour = [](const CustomSubjectModel& s) { return s.color; }}});
  fields.push_back(CustomTextFieldViewV3{.key = ValueKey<std::string>("class-teacher"),
                                         .label = "Teacher Name",
                                         .hintText = "Teacher",
                                         .controller = &cubit->teacherController,
                                         .textCapitalization = TextCapitalization::words});
  fields.push_back(whenSection(context, state));
  if (state.selectedOccurs.value != GeneralOccurrenceListEnum::once) fields.push_back(rangeSection(context, state));
  fields.push_back(whereSection(context, state));
  fields.push_back(CustomTextFieldViewV3{.key = ValueKey<std::string>("class-note"),
                                         .label = "NOTES",
                                         .hintText = "Add a reminder...",
                                         .controller = &cubit->noteController,
                                         .maxLength = 200,
                                         .maxLines = 3});
  fields.push_back(SaveAndCancelRowButtons{
      .saveText = "Save " + word,
      .isLoading = state.stateEnum == CreateClassStateEnum::inProgress,
      .onSave = [self, cubit] {
        auto s = self.lock();
        if (!s) return;
        FormState* f = s->formKey_.currentState();
        const bool valid = f && f->validate();
        s->savePressed_ = cubit->validateForm(valid);
        cubit->onSubmit(valid);
      },
      .onCancel = widget().closeOnSave ? std::function<void()>{} : std::function<void()>{[self] {
        auto s = self.lock();
        if (s && s->mounted()) GoRouter::of(s->context()).go("/home-screen");
      }}});
  // On the new-entry page the room for the floating tab bar comes from the tab host.
  fields.push_back(SizedBox{.height = units.h(30)});

  return SingleChildScrollView{
      .key = ValueKey<std::string>("class-form-scroll"),
      .padding = EdgeInsets::symmetric(units.w(16), units.h(10)),
      .child = Form{.key = formKey_,
                    .autovalidateMode = state.hasAttemptedSubmit ? AutovalidateMode::always : AutovalidateMode::disabled,
                    .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                    .spacing = units.h(18),
                                    .children = std::move(fields)}}};
}

Widget CustomClassFormScreenState::whenSection(BuildContext& context, const CustomClassScreenState& state) {
  std::shared_ptr<CustomClassScreenCubit> cubit = cubit_;
  std::vector<Widget> children{ChoiceChipViewV3<GeneralOccurrenceModel>{
      .key = ValueKey<std::string>("class-occurs"),
      .options = cubit->getOccursList(),
      .selectedOption = state.selectedOccurs.value == GeneralOccurrenceListEnum::none ? std::nullopt
                                                                                      : std::optional(state.selectedOccurs),
      .onChanged = [cubit](const GeneralOccurrenceModel& o) { cubit->onOccurChangeListener(o); },
      .title = "WHEN",
      .validator = [state](const std::optional<GeneralOccurrenceModel>&) { return text(class_form_check::occurs(state)); },
      .hint = "Select"}};
  switch (state.selectedOccurs.value) {
    case GeneralOccurrenceListEnum::once:
      children.push_back(CustomTimePickerViewV3{
          .key = ValueKey<std::string>("class-date"),
          .label = "DATE",
          .placeholder = "Select date",
          .value = state.selectedDate,
          .onChanged = [cubit](const DateTime& d) { cubit->onDateChangedListener(d); },
          .timeFormatStyle = "E, d MMM y",
          .viewType = CustomTimePickerViewTypeV3::date,
          .validator = [](const PickerValue& v) { return text(class_form_check::date(v)); }});
      children.push_back(timePair(
          context, state, state.startTime, state.endTime, [cubit](const DateTime& t) { cubit->onStartTimeChangeListener(t); },
          [cubit](const DateTime& t) { cubit->onEndTimeChangeListener(t); }, "class-once"));
      break;
    case GeneralOccurrenceListEnum::repeating:
      children.push_back(weeklySlots(context, state));
      break;
    case GeneralOccurrenceListEnum::rotational:
      children.push_back(rotationSlots(context, state));
      break;
    case GeneralOccurrenceListEnum::none:
      break;
  }
  return Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .spacing = 12, .children = std::move(children)};
}

Widget CustomClassFormScreenState::weeklySlots(BuildContext& context, const CustomClassScreenState& state) {
  std::shared_ptr<CustomClassScreenCubit> cubit = cubit_;
  const std::vector<DayOfWeekModel> chips = weekdayChips(state.settingsData);
  std::vector<Widget> cards;
  for (std::size_t i = 0; i < state.timeSlots.size(); ++i) {
    const ClassTimeSlot slot = state.timeSlots[i];
    const int id = slot.id;
    std::vector<Widget> title{Expanded{.child = header(context, "Time slot " + std::to_string(i + 1))}};
    if (state.timeSlots.size() > 1)
      title.push_back(linkButton(context, "Remove", [cubit, id] { cubit->removeTimeSlot(id); },
                                 ValueKey<std::string>("slot-remove-" + std::to_string(i + 1))));
    std::vector<std::string> days;
    for (const auto& d : slot.selectedDays) days.emplace_back(wireString(d.value));
    cards.push_back(card(
        context,
        {Row{.children = std::move(title)},
         ChoiceChipViewV3<DayOfWeekModel>{
             .key = ValueKey<std::string>("slot-days-" + std::to_string(i + 1)),
             .options = chips,
             .selectedOptions = tickedChips(chips, days),
             .isMultiSelect = true,
             .onChanged = [cubit, id](const DayOfWeekModel& d) { cubit->onSlotDayToggled(id, dayOfWeekFromWire(wireString(d.value))); },
             .title = "REPEAT ON",
             .validator = [n = slot.selectedDays.size()](const std::optional<DayOfWeekModel>&) { return text(class_form_check::days(n)); }},
         timePair(context, state, slot.startTime, slot.endTime, [cubit, id](const DateTime& t) { cubit->onSlotStartTimeChanged(id, t); },
                  [cubit, id](const DateTime& t) { cubit->onSlotEndTimeChanged(id, t); }, "slot-" + std::to_string(i + 1))}));
  }
  cards.push_back(linkButton(context, "+ Add time slot", [cubit] { cubit->addTimeSlot(); }, ValueKey<std::string>("slot-add")));
  return Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .spacing = 12, .children = std::move(cards)};
}

Widget CustomClassFormScreenState::rotationSlots(BuildContext& context, const CustomClassScreenState& state) {
  std::shared_ptr<CustomClassScreenCubit> cubit = cubit_;
  const bool byWeek = cubit->getRotationalScheduleTypeEnum() == RotationScheduleTypeEnum::weekly;
  const bool byLetter = !byWeek && state.selectedRotDayType.value == NewTimeDayTypeEnum::rotational;
  const auto& colors = newDesignSystemColor(context);
  std::vector<Widget> children;
  children.push_back(Text{.data = byWeek ? " Set which days this class meets in each rotation week. Weeks cycle automatically. "
                                         : " Days cycle through a set rotation. Rotation length & start day set in Settings →",
                          .style = poppinsRegular12(context).merge({.color = colors.textColor.withOpacity(0.7)})});
  if (!byWeek)
    children.push_back(ChoiceChipViewV3<NewTimeDayTypeModel>{
        .options = newTimeDayTypeList(),
        .selectedOption = state.selectedRotDayType,
        .onChanged = [cubit](const NewTimeDayTypeModel& k) { cubit->onRotDayTypeChanged(k); },
        .title = "DAY TYPE",
        .validator = [state](const std::optional<NewTimeDayTypeModel>&) { return text(class_form_check::rotationTimes(state)); }});
  const std::vector<DayOfWeekModel> weekdays = weekdayChips(state.settingsData);
  const std::vector<LetteredDayAlphabetsModel> letters = byWeek ? cubit->getWeekLetters() : cubit->getLetteredDays();
  for (std::size_t i = 0; i < state.newTimes.size(); ++i) {
    const RotationalDate slot = state.newTimes[i];
    std::vector<Widget> title{Expanded{.child = header(context, "Time slot " + std::to_string(i + 1))}};
    if (state.newTimes.size() > 1)
      title.push_back(linkButton(context, "Remove", [cubit, i] { cubit->removeRotationalNewTime(i); }));
    std::vector<Widget> body{Row{.children = std::move(title)}};
    if (byWeek) {
      std::optional<LetteredDayAlphabetsModel> week;
      for (const auto& l : letters)
        if (l.value == slot.type) week = l;
      body.push_back(ChoiceChipViewV3<LetteredDayAlphabetsModel>{
          .options = letters,
          .selectedOption = week,
          .onChanged = [cubit, i, slot](const LetteredDayAlphabetsModel& l) {
            std::vector<RotationalDate> slots = cubit->state().newTimes;
            if (i < slots.size()) slots[i].type = l.value;
            cubit->onRotationalSlotsChanged(std::move(slots));
          },
          .title = "ROTATION WEEK"});
    }
    if (byLetter) {
      std::vector<LetteredDayAlphabetsModel> ticked;
      for (const auto& l : letters)
        if (std::find(slot.days.begin(), slot.days.end(), l.value) != slot.days.end()) ticked.push_back(l);
      body.push_back(ChoiceChipViewV3<LetteredDayAlphabetsModel>{
          .options = letters,
          .selectedOptions = ticked,
          .isMultiSelect = true,
          .onChanged = [cubit, i](const LetteredDayAlphabetsModel& l) { cubit->updateRotationalSlotDay(i, l.value); },
          .title = "ROTATION DAY",
          .validator = [n = slot.days.size()](const std::optional<LetteredDayAlphabetsModel>&) { return text(class_form_check::days(n)); }});
    } else {
      body.push_back(ChoiceChipViewV3<DayOfWeekModel>{
          .options = weekdays,
          .selectedOptions = tickedChips(weekdays, slot.days),
          .isMultiSelect = true,
          .onChanged = [cubit, i](const DayOfWeekModel& d) { cubit->updateRotationalSlotDay(i, std::string(wireString(d.value))); },
          .title = "REPEAT ON",
          .validator = [n = slot.days.size()](const std::optional<DayOfWeekModel>&) { return text(class_form_check::days(n)); }});
    }
    body.push_back(timePair(context, state, slot.startTime, slot.endTime,
                            [cubit, i](const DateTime& t) { cubit->updateRotationalSlotStartTime(i, t); },
                            [cubit, i](const DateTime& t) { cubit->updateRotationalSlotEndTime(i, t); },
                            "rotation-" + std::to_string(i + 1)));
    children.push_back(card(context, std::move(body)));
  }
  children.push_back(linkButton(context, "+ Add time slot", [cubit] { cubit->addEmptyRotationalSlot(); }));
  return Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .spacing = 12, .children = std::move(children)};
}

void CustomClassFormScreenState::openTermSheet(BuildContext& context) {
  std::shared_ptr<CustomClassScreenCubit> cubit = cubit_;
  BuildContext* screen = &context;
  auto chosen = openTermSelectionBottomSheet(context, cubit->state().academicYearModel, [screen] {
    if (BuildContext* root = navigatorKey().currentContext()) Navigator::pop(*root);
    auto opened = GoRouter::of(*screen).push("/manage_academic_year");
  });
  // The state's task scope cancels the wait when the form goes; `this` is alive on resume.
  launch("class form: term sheet", [](std::shared_ptr<CustomClassScreenCubit> cubit,
                                      Task<std::optional<AcademicYearOrTerm>> closed) -> Task<void> {
    const std::optional<AcademicYearOrTerm> item = co_await std::move(closed);
    if (item && !cubit->isClosed()) cubit->onAcademicYearSelection(*item);
  }(cubit, std::move(chosen)));
}

Widget CustomClassFormScreenState::rangeSection(BuildContext& context, const CustomClassScreenState& state) {
  std::shared_ptr<CustomClassScreenCubit> cubit = cubit_;
  std::vector<DatesSelectionModel> options = datesSelectionModelListV3();
  std::optional<DatesSelectionModel> selected;
  for (const auto& o : options)
    if (o.value == state.datesSelectionModel.value) selected = o;
  std::vector<Widget> children{ChoiceChipViewV3<DatesSelectionModel>{
      .key = ValueKey<std::string>("class-range"),
      .options = options,
      .selectedOption = selected,
      .onChanged = [cubit](const DatesSelectionModel& o) {
        cubit->onDateSelectionChangeListener(o.value == DatesSelectionEnum::academicYear ? DatesSelectionModel::academicYear()
                                             : o.value == DatesSelectionEnum::manual     ? DatesSelectionModel::manual()
                                                                                         : DatesSelectionModel::initial());
      },
      .title = "DATE RANGE"}};
  if (state.datesSelectionModel.value == DatesSelectionEnum::academicYear) {
    BuildContext* screen = &context;
    auto self = weakHandle(this);
    children.push_back(CustomInkWell{
        .key = ValueKey<std::string>("class-term-box"),
        .onTap = [self, screen] {
          if (auto s = self.lock(); s && s->mounted()) s->openTermSheet(*screen);
        },
        .child = card(context, {Text{.data = state.hasYearOrTerm() ? state.chosenYearOrTerm().displayValue() : "Select a term",
                                     .style = poppinsMedium14(context).merge({.color = newDesignSystemColor(context).textColor})}})});
    children.push_back(linkButton(context, "Manage academic years & terms \u2192",
                                  [screen] { auto opened = GoRouter::of(*screen).push("/manage_academic_year"); },
                                  ValueKey<std::string>("class-manage-years")));
  }
  if (state.datesSelectionModel.value == DatesSelectionEnum::manual) {
    const ScreenUnits units = ScreenUnits::of(context);
    children.push_back(Row{
        .spacing = units.w(12),
        .children = {Expanded{.child = CustomTimePickerViewV3{
                                  .key = ValueKey<std::string>("class-range-from"),
                                  .label = "FROM",
                                  .placeholder = "Select date",
                                  .value = state.reocurranceStart,
                                  .onChanged = [cubit](const DateTime& d) { cubit->onReocurranceStartChanged(d); },
                                  .timeFormatStyle = "E, d MMM y",
                                  .viewType = CustomTimePickerViewTypeV3::date,
                                  .validator = [](const PickerValue& v) { return text(class_form_check::date(v)); }}},
                     Expanded{.child = CustomTimePickerViewV3{
                                  .key = ValueKey<std::string>("class-range-until"),
                                  .label = "UNTIL",
                                  .placeholder = "Select date",
                                  .value = state.reocurranceEnd,
                                  .onChanged = [cubit](const DateTime& d) { cubit->onReocurranceEndChanged(d); },
                                  .timeFormatStyle = "E, d MMM y",
                                  .viewType = CustomTimePickerViewTypeV3::date,
                                  .validator = [](const PickerValue& v) { return text(class_form_check::date(v)); }}}}});
  }
  return Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .spacing = 12, .children = std::move(children)};
}

Widget CustomClassFormScreenState::whereSection(BuildContext&, const CustomClassScreenState& state) {
  std::shared_ptr<CustomClassScreenCubit> cubit = cubit_;
  const std::vector<ModeTypeModel> modes{inPersonMode(), {"Online", ModesListEnum::online}};
  std::vector<Widget> children{ChoiceChipViewV3<ModeTypeModel>{
      .key = ValueKey<std::string>("class-mode"),
      .options = modes,
      .selectedOption = state.selectedModeType,
      .onChanged = [cubit](const ModeTypeModel& m) { cubit->onModeTypeChangeListener(m); },
      .title = "WHERE"}};
  if (cubit->isOnlineModeSelect()) {
    children.push_back(CustomTextFieldViewV3{
        .key = ValueKey<std::string>("class-link"),
        .label = "Meeting link",
        .hintText = "https://meet.google.com/abc-defg-hij",
        .controller = &cubit->onlineController,
        .validator = [cubit](const std::string&) { return text(class_form_check::link(cubit->input(), cubit->state())); },
        .maxLength = 150,
        .keyboardType = TextInputType::url});
  } else {
    children.push_back(CustomTextFieldViewV3{.key = ValueKey<std::string>("class-room"),
                                             .label = "Room",
                                             .hintText = "Room 204, Building A",
                                             .controller = &cubit->roomController});
    children.push_back(CustomTextFieldViewV3{.key = ValueKey<std::string>("class-building"),
                                             .label = "Building",
                                             .hintText = "Building",
                                             .controller = &cubit->buildingController});
  }
  return Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .spacing = 12, .children = std::move(children)};
}

}  // namespace plannora
