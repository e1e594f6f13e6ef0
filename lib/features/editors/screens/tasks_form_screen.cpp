/*
 * Shows a form for a new task and, for tasks that repeat, a panel with its own cubit. The task
 * cubit comes from the service locator and may be shared by two pages; the panel cubit belongs to
 * this state object and is replaced after each save. Changes in the panel flow through a listener
 * into the task cubit, so one submit covers both. A second listener compares states to catch new
 * errors and the moment of a successful save, which leads to afterSave. The state object also runs
 * a guided tour that points at four of the form's sections.
 */
#include "lib/features/editors/screens/tasks_form_screen.h"

#include "lib/design/buttons/primary_button_view.h"
#include "lib/design/fields/custom_text_field_view_v3.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/screen_units.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/choice_chips/choice_chip_view.h"
#include "lib/design/widgets/pickers/custom_time_picker_view.h"
#include "lib/features/editors/widgets/keyboard_done_bar.h"
#include "lib/features/editors/widgets/occurs_selector.h"
#include "lib/features/editors/widgets/repeat_setting_content.h"
#include "lib/features/editors/widgets/subject_picker_sheet.h"
#include "lib/managers/analytics_events.h"
#include "lib/managers/rating/rating_manager.h"
#include "lib/model/records/route_arguments.h"
#include "lib/shell/navigator_key.h"
#include "lib/ui_common/custom_toast.h"
#include "lib/ui_common/go_router_context_extension.h"
#include "platform/core/clock.h"
#include "platform/core/service_locator.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {

constexpr const char* kTasksScreen = "/activities-screen/tasks-screen";
constexpr const char* kTaskDetails = "/activities-screen/tasks-screen/task-details-screen";
constexpr const char* kTaskDateStyle = "E, d MMM y";
// The first-run tour's texts, in the order of its steps.
constexpr const char* kTitleTourText = "What\u2019s this task called? This is the name you\u2019ll see in your calendar. Keep it short and clear \u2014 or add your own \u2728creative touch\u2728. Once you\u2019re ready, hit Save to lock it in.";
constexpr const char* kSubjectTourText = "What\u2019s this task for? When adding a task, you can pick the subject it belongs to, then give your task a name you\u2019ll easily spot in your planner.";
constexpr const char* kDueTourText = "When\u2019s this due? You can set the due date and time so we can remind you before it creeps up. Once you\u2019re done, just tap \u2018Save Task\u2019 to lock it in.";
constexpr const char* kOccursTourText = "Will this task happen just once, or does it repeat? If it\u2019s a one-off - like an essay deadline or meeting - you can choose \u2018Once\u2019. If it\u2019s something that will happen regularly - like weekly homework - use \u2018Repeating\u2019.";

// Form pages alive at once: while the hub's pages slide, two can share the scope's one cubit.
int& liveTaskForms() {
  // Counts the pages of this form that are between initState and dispose, across all instances.
  static int count = 0;
  return count;
}

Widget taskSectionTitle(BuildContext& context, const std::string& text) {
  return Text{.data = text, .style = poppinsSemiBold12(context).merge({.color = newDesignSystemColor(context).secondaryTextColor})};
}

// Title above a single body widget, stretched to the full width. The body is moved in, so the
// caller gives it up.
Widget taskSection(BuildContext& context, const std::string& title, Widget body) {
  return Column{.mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::stretch,
                .spacing = 8,
                .children = {taskSectionTitle(context, title), std::move(body)}};
}

}  // namespace

// The order matters: reset, settings and subjects, then the panel, then onInit. The panel copies a
// part of the cubit's state, so it has to come after the reset, and build needs it to exist.
void TasksFormScreenState::initState() {
  cubit_ = sl().get<TasksScreenCubit>();
  // Only the page that finds the count at 0 resets the cubit. A page that mounts while another is
  // still alive finds 1 and keeps the shared input.
  if (liveTaskForms()++ == 0) cubit_->reset();
  cubit_->setSettingsData(widget().settings);
  cubit_->setSubjectsList(widget().subjects);
  newPanel();
  cubit_->onInit();
  auto self = weakHandle(this);
  tour_ = std::make_unique<FormTour>(FormTour::Options{
      .isDue = [](const AppTutorialCubit& t) { return t.isCreateTaskShow(); },
      .markSeen =
          [self](AppTutorialCubit& t, FormTour::End how) {
            // Runs for each way the tour can end, so a skipped tour is marked as seen just like a
            // finished one.
            t.onUpdateTutorialState(AppTutorialLastActionEnum::tasksScreen, AppTutorialLastActionEnum::endTutorial,
                                    AppTutorialSectionEnum::endTutorial);
            // Only a finished tour goes on to the home screen; otherwise the user stays on the
            // form. This is also why the last button can read "Next".
            if (how != FormTour::End::finished) return;
            // The tour's callbacks hold a weak handle. The page must still be mounted before its
            // context is used to find the router.
            auto s = self.lock();
            if (!s || !s->mounted()) return;
            if (GoRouter* router = GoRouter::maybeOf(s->context())) router->go("/home-screen");
          },
      .labels = {.skip = "Skip", .previous = "Previous", .next = "Next", .finish = "Next"}});
  // Starting is left to the callback, which first checks that the page is still in the tree,
  // because startTour needs its context.
  tour_->follow([self] {
    if (auto s = self.lock(); s && s->mounted()) s->startTour();
  });
}

void TasksFormScreenState::startTour() {
  // Pairs each text with a key that form() puts on the box around a section. The key for the due
  // date is in the tree only while the task is set to occur once, so a change to that condition
  // affects this step too.
  tour_->start(context(), {{.target = titleTourKey_, .description = kTitleTourText},
                           {.target = subjectTourKey_, .description = kSubjectTourText},
                           {.target = dueTourKey_, .description = kDueTourText},
                           {.target = occursTourKey_, .description = kOccursTourText}});
}

// Only real differences reach the cubit; a parent rebuild with equal settings and subjects changes
// nothing.
void TasksFormScreenState::didUpdateWidget(const TasksFormScreen& old) {
  if (!(old.settings == widget().settings)) cubit_->setSettingsData(widget().settings);
  if (old.subjects != widget().subjects) cubit_->setSubjectsList(widget().subjects);
}

void TasksFormScreenState::dispose() {
  // The tour and the panel belong to this page and go with it in any case. The task cubit may
  // still serve another page, so it is reset only when the count reaches 0 and it has not been
  // closed.
  tour_.reset();
  if (panel_) panel_->close();
  if (--liveTaskForms() == 0 && !cubit_->isClosed()) cubit_->reset();
}

// The pickers keep their own value once picked: each save gives the form new ones (keyed by
// the generation). The panel starts from the state the form last took from a panel: none after a reset or a
// save, so each new task starts from the panel's initial choices.
void TasksFormScreenState::newPanel() {
  // There is no panel on the first call, from initState. On later calls the old one is closed
  // before its replacement is made.
  if (panel_) panel_->close();
  panel_ = std::make_shared<RepeatSettingBottomSheetCubit>(cubit_->state().lastRepeatSheetState);
  // The number is in the keys of the panel, of the listener on it and of both due pickers. When
  // "task-due-date-1" becomes "task-due-date-2", the framework builds a new picker instead of
  // updating the old one.
  ++panelGeneration_;
}

// Acts on changes between two states and not on the state alone, because the listener also runs
// when just one of the watched fields has changed.
void TasksFormScreenState::onState(BuildContext& context, const TasksScreenState& previous, const TasksScreenState& state) {
  // An error is shown when it first appears or when its text changes. The same message with
  // hasError true in both states stays quiet; if hasError was false in between, it is shown again.
  if (state.hasError && !state.errorMessage.empty() && !(previous.hasError && previous.errorMessage == state.errorMessage))
    showCustomToast(context, state.errorMessage);
  // Only the step from false to true counts as a save. Without the second test, an error that
  // changes while isFormSubmitted is still true would run afterSave again.
  if (state.isFormSubmitted && !previous.isFormSubmitted) afterSave(context, state.savedItem);
}

// Reports the new task, empties the form and then moves the router on. Without a saved item it
// reports no task and ends on the task list.
void TasksFormScreenState::afterSave(BuildContext& context, const std::optional<ScheduleItem>& saved) {
  if (saved) {
    // The answer may leave out what was sent: the task is named as it was typed.
    const std::string title = saved->metaData.title.empty() ? cubit_->titleController.text() : saved->metaData.title;
    // The subject falls back to the label chosen in the form, as the title falls back to the typed
    // text. Both read the cubit, so this block has to stay above clear().
    const std::string subject = saved->subject.name.empty() ? cubit_->state().selectedSubject.label : saved->subject.name;
    const AnalyticsModel added = AnalyticsEvents::firstTaskAdded(title, subject, saved->dueDate.value_or(""));
    onAnalytics(context, added.name, added.properties);
  }
  // A task exists now: the rating prompt may come (app-wide, so the mark runs detached).
  if (sl().isRegistered<RatingUseCase>()) spawn(clock().executor(), sl().get<RatingUseCase>()->markFirstTaskAdded());
  showCustomToast(context, "Saved");
  // Clear first, then hand in settings and subjects again, so that the empty form still has them
  // for the next task.
  cubit_->clear();
  cubit_->setSettingsData(widget().settings);
  cubit_->setSubjectsList(widget().subjects);
  // Has to follow clear(), because newPanel copies lastRepeatSheetState and would otherwise carry
  // the saved task's repeat choices over. setState makes build pick up the new panel and the new
  // keys.
  setState([&] { newPanel(); });
  std::optional<std::string> origin;
  // The notifier is optional. Its value is taken and then set to nullopt, so the next save does
  // not return to the same page unless a new origin has been set.
  if (sl().isRegistered<CreateFlowOriginNotifier>()) {
    auto notifier = sl().get<CreateFlowOriginNotifier>();
    origin = notifier->value();
    notifier->setValue(std::nullopt);
  }
  GoRouter* router = GoRouter::maybeOf(context);
  if (router) {
    // With an origin the stack is built in three steps: origin, task list, details. Going back
    // from the details then leads through the list. An empty origin is treated like a missing one.
    if (origin && !origin->empty()) {
      router->go(*origin);
      auto list = router->push(kTasksScreen);
      if (saved) auto details = router->push(kTaskDetails, RouteArguments<ScheduleItem>{.data = *saved});
    } else if (saved) {
      router->go(kTaskDetails, RouteArguments<ScheduleItem>{.data = *saved});
    } else {
      router->go(kTasksScreen);
    }
  }
  // Comes after the routing, which may have removed this page, so mounted is checked before the
  // root navigator is popped.
  if (widget().closeOnSave && mounted()) {
    if (BuildContext* root = navigatorKey().currentContext()) Navigator::pop(*root);
  }
}

Widget TasksFormScreenState::build(BuildContext&) {
  auto self = weakHandle(this);
  auto panel = panel_;
  auto form = cubit_;
  // Wraps the form in a listener on the panel: each new panel state goes straight into the task
  // cubit, so the repeat settings need no confirming step of their own. The key changes with the
  // panel, which ties the listener to the new cubit after a save.
  return BlocListener<RepeatSettingBottomSheetCubit>{
      .key = ValueKey(panelGeneration_),
      .bloc = panel,
      .listener = [form](BuildContext&, const RepeatSettingBottomSheetState& p) {
        // The panel may still report after the task cubit was closed, and a closed cubit cannot
        // take new states.
        if (!form->isClosed()) form->onRepeatingSettingsSaved(p);
      },
      .child = BlocConsumer<TasksScreenCubit>{
          .bloc = form,
          .listenWhen = [](const TasksScreenState& a, const TasksScreenState& b) {
            // These are the three fields that onState compares. Edits to other fields rebuild the
            // form without running the listener.
            return a.isFormSubmitted != b.isFormSubmitted || a.hasError != b.hasError || a.errorMessage != b.errorMessage;
          },
          .listener = [self, last = std::make_shared<TasksScreenState>(form->state())](BuildContext& ctx,
                                                                                       const TasksScreenState& s) {
            // The listener receives only the new state, so the one before it is kept in last and
            // copied out before it is overwritten. States that listenWhen skips do not differ in
            // the three watched fields, so the comparison in onState still holds when some were
            // skipped.
            const TasksScreenState previous = *last;
            *last = s;
            if (auto state = self.lock(); state && state->mounted()) state->onState(ctx, previous, s);
          },
          .builder = [self](BuildContext& ctx, const TasksScreenState& s) -> Widget {
            auto state = self.lock();
            return state ? state->form(ctx, s) : Widget{};
          }}};
}

// Builds the page from one cubit state and the current panel. Text goes through the cubit's
// controllers, other choices through callbacks that lock a weak pointer and do nothing once the
// cubit is gone.
Widget TasksFormScreenState::form(BuildContext& context, const TasksScreenState& s) {
  const ScreenUnits units = ScreenUnits::of(context);
  std::shared_ptr<TasksScreenCubit> form = cubit_;
  std::weak_ptr<TasksScreenCubit> weak = form;
  auto self = weakHandle(this);
  // Both can be false at once, as when nothing is chosen yet. Then neither the due date nor the
  // repeat panel is shown.
  const bool once = s.selectedOccurs.value == GeneralOccurrenceListEnum::once;
  const bool repeating = s.selectedOccurs.value == GeneralOccurrenceListEnum::repeating;

  std::vector<Widget> children;
  // The outer box has no size of its own; it gives the tour a key to point at, while the field
  // inside keeps a key of its own.
  children.push_back(SizedBox{.key = titleTourKey_, .child = CustomTextFieldViewV3{.key = ValueKey<std::string>("task-title"),
                                           .hintText = "Task Title",
                                           .controller = &form->titleController,
                                           .focusNode = &titleFocus_,
                                           .validator = [](const std::string& t) {
                                             return t.empty() ? std::string(kPleaseEnterTaskTitle) : std::string();
                                           },
                                           .maxLength = 40,
                                           .textCapitalization = TextCapitalization::words,
                                           .textInputAction = TextInputAction::next}});
  children.push_back(SizedBox{.key = subjectTourKey_, .child = ChoiceChipViewV3<CustomSubjectModel>{
      .key = ValueKey<std::string>("task-subject"),
      .options = s.allSubjects,
      .selectedOption = s.selectedSubject == CustomSubjectModel::empty ? std::nullopt : std::optional(s.selectedSubject),
      .onChanged = [weak](const CustomSubjectModel& c) {
        if (auto f = weak.lock()) f->onSubjectChangeListener(c);
      },
      .title = "SUBJECT",
      .viewType = ChoiceChipViewTypeV3::bottomSheet,
      .validator = [](const std::optional<CustomSubjectModel>& c) -> std::string {
        // Refuses a missing value and also CustomSubjectModel::empty, which the state uses for
        // "nothing chosen" and which is passed to the chip view as nullopt.
        return c && !(*c == CustomSubjectModel::empty) ? "" : kPleaseSelectSubject;
      },
      .onAddNew = [this] { launch("task form: add subject", openSubjectSheetInto(this->context(), cubit_, std::nullopt)); },
      .hint = "Select subject",
      .optionColour = [](const CustomSubjectModel& c) { return c.color; }}});
  // The type is the optional choice here: it has no validator, and noneTasksType() is shown as no
  // selection.
  children.push_back(ChoiceChipViewV3<TasksTypeModel>{
      .key = ValueKey<std::string>("task-type"),
      .options = tasksTypeList(),
      .selectedOption = s.selectTaskType == noneTasksType() ? std::nullopt : std::optional(s.selectTaskType),
      .onChanged = [weak](const TasksTypeModel& t) {
        if (auto f = weak.lock()) f->onTaskTypeChangeListener(t);
      },
      .title = "TYPE (OPTIONAL)",
      .viewType = ChoiceChipViewTypeV3::dropdown,
      .hint = "Task type"});
  // The due pickers exist only for a task that occurs once, so their required date cannot block
  // the saving of a repeating task.
  if (once) {
    children.push_back(SizedBox{.key = dueTourKey_, .child = taskSection(
        context, "DUE DATE",
        Row{.crossAxisAlignment = CrossAxisAlignment::start,
            .spacing = 12,
            .children = {Expanded{.child = CustomTimePickerViewV3{
                                      .key = ValueKey<std::string>("task-due-date-" + std::to_string(panelGeneration_)),
                                      .placeholder = "Select date",
                                      .value = s.selectedDueDate,
                                      .onChanged = [weak](const DateTime& d) {
                                        if (auto f = weak.lock()) f->onDateChangeListener(d);
                                      },
                                      .timeFormatStyle = kTaskDateStyle,
                                      .viewType = CustomTimePickerViewTypeV3::date,
                                      .validator = [](const PickerValue& v) {
                                        return v ? std::string() : std::string("Please select date");
                                      }}},
                         Expanded{.child = CustomTimePickerViewV3{
                                      .key = ValueKey<std::string>("task-due-time-" + std::to_string(panelGeneration_)),
                                      .placeholder = "Add time",
                                      .value = s.selectedDueTime,
                                      .onChanged = [weak](const DateTime& t) {
                                        // The due time reaches the cubit through its end time
                                        // listener. It has no validator, unlike the date beside
                                        // it, so the form validates with a date alone.
                                        if (auto f = weak.lock()) f->onEndTimeChangeListener(t);
                                      },
                                      .timeFormat = s.timeFormat,
                                      .viewType = CustomTimePickerViewTypeV3::time}}}})});
  }
  children.push_back(SizedBox{.key = occursTourKey_, .child = OccursAndTimesViewV3{
      .selectedOption = s.selectedOccurs,
      .onChanged = [weak](const GeneralOccurrenceModel& o) {
        if (auto f = weak.lock()) f->onOccurChangeListener(o);
      },
      .validator = [weak](const std::optional<GeneralOccurrenceModel>&) -> std::string {
        // Ignores the value it is given and asks the cubit whether a choice was made. If the cubit
        // is gone there is nothing left to check, and no message is returned.
        auto f = weak.lock();
        return f && f->isOccurNotSelected() ? kPleaseSelectOccurs : "";
      }}});
  if (repeating) {
    // Works on the same panel cubit that build listens to: an edit here changes the panel's state,
    // and the listener copies it into the task cubit. The time format and the first day of the
    // week come from the task state, so they follow the user's settings.
    children.push_back(RepeatSettingContent{.key = ValueKey(panelGeneration_),
                                            .cubit = panel_,
                                            .timeFormat = s.timeFormat,
                                            .firstDayOfWeek = s.settingsData.firstDay.value});
  }
  // The sections above come and go with the occurrence, which shifts this field's position in the
  // column. The fixed key lets the framework match it to its old element all the same.
  children.push_back(CustomTextFieldViewV3{.key = ValueKey<std::string>("task-details"),
                                           .label = "DETAILS",
                                           .hintText = "Add notes...",
                                           .controller = &form->descriptionController,
                                           .focusNode = &detailsFocus_,
                                           .maxLength = 200,
                                           .maxLines = 10,
                                           .minLines = 5,
                                           .keyboardType = TextInputType::multiline,
                                           .textInputAction = TextInputAction::done});
  children.push_back(PrimaryButtonView{.onPressed = [self, weak] {
                                         // Submitting needs both the page, which owns the form
                                         // key, and the cubit. If either is gone, the press does
                                         // nothing.
                                         auto state = self.lock();
                                         auto f = weak.lock();
                                         if (state && f) f->onSubmit(state->formKey_);
                                       },
                                       .text = "Save task",
                                       .isLoading = s.isButtonPressed});
  // On the new-entry page the room for the floating tab bar comes from the tab host.
  children.push_back(SizedBox{.height = units.h(30)});

  // The bar gets the focus nodes of the title and details fields, the two text fields of this
  // form. Automatic checks start only after the first attempt to submit, so a fresh form does not
  // open with errors.
  return KeyboardDoneBar{.nodes = {&titleFocus_, &detailsFocus_}, .child = SingleChildScrollView{
      .key = ValueKey<std::string>("task-form-scroll"),
      .padding = EdgeInsets::symmetric(units.w(16), units.h(10)),
      .child = Form{.key = formKey_,
                    .autovalidateMode = s.hasAttemptedSubmit ? AutovalidateMode::onUserInteraction : AutovalidateMode::disabled,
                    .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                    .spacing = units.h(18),
                                    .children = std::move(children)}}}};
}

}  // namespace plannora
