/*
 * Edits or deletes one task, showing different fields for a one-off task, a single occurrence and
 * a whole repeating series. initState feeds the route's arguments to the form cubit from the
 * locator and then builds the repeat panel's own cubit from the result. Changes in that panel flow
 * through the outer listener into the form cubit, so a save goes through the form cubit alone. The
 * builder redraws from the form cubit's state, and the inner listener turns a changed status into
 * a toast and, after an update or a deletion, into leaving the page.
 */
#include "lib/features/editors/screens/update_task_screen.h"

#include "lib/design/buttons/save_and_cancel_row_buttons.h"
#include "lib/design/buttons/schedule_delete_dialog.h"
#include "lib/design/fields/custom_text_field_view_v3.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/choice_chips/choice_chip_view.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/design/widgets/other/simple_app_bar_view.h"
#include "lib/design/widgets/pickers/custom_time_picker_view.h"
#include "lib/features/editors/update_tasks_screen_cubit.h"
#include "lib/features/editors/widgets/occurs_selector.h"
#include "lib/features/editors/widgets/subject_picker_sheet.h"
#include "lib/features/editors/widgets/repeat_setting_content.h"
#include "lib/ui_common/custom_toast.h"
#include "platform/core/service_locator.h"
#include "platform/ui/binding.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "lib/design/theme_constants.h"

namespace plannora {

using namespace ui;

namespace {

// Short weekday, day, short month and year: 14 April 2025 reads "Mon, 14 Apr 2025".
constexpr const char* kTaskUpdateDateStyle = "E, d MMM y";

// Needs the cubit to be registered; the callback after the first frame checks this before calling,
// as the page may have gone by then.
std::shared_ptr<UpdateTasksScreenCubit> updateTasksScreenCubit() { return sl().get<UpdateTasksScreenCubit>(); }

Widget taskUpdateSection(BuildContext& context, const std::string& title, Widget body) {
  return Column{.mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::stretch,
                .spacing = 8,
                .children = {Text{.data = title,
                                  .style = poppinsSemiBold12(context).merge({.color = newDesignSystemColor(context).secondaryTextColor})},
                             std::move(body)}};
}

// Leaves the page after an update or a deletion. A return path takes precedence and is opened with
// go, which replaces the current location instead of uncovering the page below. Without a path one
// page is popped, and if there is no router or nothing to pop, the user stays where they are.
void leaveTaskUpdate(BuildContext& context, const std::string& returnPath) {
  GoRouter* router = GoRouter::maybeOf(context);
  if (!router) return;
  if (!returnPath.empty())
    router->go(returnPath);
  else if (router->canPop())
    router->pop();
}

}  // namespace

// The order matters: the cubit gets its arguments, then initialises from them, and only then is it
// asked for the panel's starting state.
void UpdateTaskScreenState::initState() {
  auto form = updateTasksScreenCubit();
  form->setArguments(widget().arguments);
  form->onInit();
  // Created once here and not in build, so repeat settings the user has changed survive a redraw.
  panel_ = std::make_shared<RepeatSettingBottomSheetCubit>(form->initialRepeatPanelState());
  // The settings are read after the first frame: the shell may still be loading them.
  auto self = weakHandle(this);
  // The callback can run after the page has closed, so it holds a weak handle and checks that the
  // state is alive, still mounted and that the cubit is still registered.
  WidgetsBinding::instance().addPostFrameCallback([self] {
    auto state = self.lock();
    if (state && state->mounted() && sl().isRegistered<UpdateTasksScreenCubit>()) updateTasksScreenCubit()->getSettingsScreenData();
  });
}

// Closes the panel's cubit because this page created it. The form cubit belongs to the locator and
// is neither closed nor reset here.
void UpdateTaskScreenState::dispose() {
  if (panel_) panel_->close();
}

Widget UpdateTaskScreenState::build(BuildContext& context) {
  auto form = updateTasksScreenCubit();
  // Callbacks hold the cubit weakly, so one that fires late finds nothing and does nothing. The
  // builder also keeps a strong reference, because the text fields receive plain addresses of the
  // cubit's controllers.
  std::weak_ptr<UpdateTasksScreenCubit> weak = form;
  BuildContext* screen = &context;
  auto self = weakHandle(this);
  // Copied so that the listener has the path without reaching back to the widget.
  const std::string returnPath = widget().arguments.returnPath;
  return BlocListener<RepeatSettingBottomSheetCubit>{
      .bloc = panel_,
      .listener = [weak](BuildContext&, const RepeatSettingBottomSheetState& p) {
        // Each new panel state is passed on at once, so there is no separate step for confirming
        // the repeat settings before "Update Task". The closed check is needed because a closed
        // cubit accepts no further states.
        if (auto f = weak.lock(); f && !f->isClosed()) f->onRepeatingSettingsSaved(p);
      },
      .child = BlocConsumer<UpdateTasksScreenCubit>{
          .bloc = form,
          .listenWhen = [](const UpdateTasksScreenState& a, const UpdateTasksScreenState& b) { return a.stateEnum != b.stateEnum; },
          .listener = [returnPath](BuildContext& ctx, const UpdateTasksScreenState& s) {
            // Called only when the status changes, so edits to the fields do not bring a toast
            // back. Failures leave the page open with the input in place.
            switch (s.stateEnum) {
              case UpdateTaskStateEnum::success:
                // Shown before leaving, while this context still belongs to a live page.
                showCustomToast(ctx, "Successfully updated");
                leaveTaskUpdate(ctx, returnPath);
                break;
              case UpdateTaskStateEnum::failure: showCustomToast(ctx, "Failed"); break;
              case UpdateTaskStateEnum::deleteFailed: showCustomToast(ctx, "Delete Failed"); break;
              case UpdateTaskStateEnum::deleted:
                showCustomToast(ctx, "Schedule removed");
                leaveTaskUpdate(ctx, returnPath);
                break;
              // Statuses for work in progress bring no toast; the builder shows them on the
              // buttons instead.
              default: break;
            }
          },
          .builder = [self, form, weak, screen](BuildContext& ctx, const UpdateTasksScreenState& s) -> Widget {
            // The form key and the repeat panel belong to the page's state, so without it there is
            // nothing to build and an empty widget is returned.
            auto state = self.lock();
            if (!state) return Widget{};
            const auto& colors = newDesignSystemColor(ctx);
            // Chooses the date and time fields. A one-off task gets the due date section;
            // otherwise the lower part shows either one time or the repeat panel. A weekly task
            // opened for one occurrence therefore has no due date and no panel, just "TIME".
            const bool once = s.selectedOccurs.value == GeneralOccurrenceListEnum::once;
            std::vector<Widget> children;
            // The named keys in this list tie a field's state to the field itself and not to its
            // position, which shifts with the sections shown.
            children.push_back(CustomTextFieldViewV3{.key = ValueKey<std::string>("task-title"),
                                                     .hintText = "Task Title",
                                                     .controller = &form->titleController,
                                                     .validator = [](const std::string& t) {
                                                       // An empty result means the title is accepted.
                                                       return t.empty() ? std::string(kPleaseEnterTaskTitle) : std::string();
                                                     },
                                                     .maxLength = 40,
                                                     .textCapitalization = TextCapitalization::words,
                                                     .textInputAction = TextInputAction::next});
            // The cubit marks "no subject" with a special empty value. It is turned into no
            // selection here, so the hint "Select subject" appears instead of a blank choice.
            children.push_back(ChoiceChipViewV3<CustomSubjectModel>{
                .key = ValueKey<std::string>("task-subject"),
                .options = s.allSubjects,
                .selectedOption = s.selectedSubject == CustomSubjectModel::empty ? std::nullopt
                                                                                 : std::optional(s.selectedSubject),
                .onChanged = [weak](const CustomSubjectModel& c) {
                  if (auto f = weak.lock()) f->onSubjectChangeListener(c);
                },
                .title = "SUBJECT",
                .viewType = ChoiceChipViewTypeV3::bottomSheet,
                .validator = [](const std::optional<CustomSubjectModel>& c) -> std::string {
                  // Rejects both forms of "nothing chosen": no value at all and the special empty
                  // subject.
                  return c && !(*c == CustomSubjectModel::empty) ? "" : kPleaseSelectSubject;
                },
                .onAddNew =
                    [self, form] {
                      // The sheet opens from the page's context, so the page has to be alive and
                      // mounted. The sheet is given the form cubit itself and not the weak copy,
                      // so the cubit stays alive for it.
                      if (auto page = self.lock(); page && page->mounted())
                        page->launch("task edit: add subject", openSubjectSheetInto(page->context(), form, std::nullopt));
                    },
                .hint = "Select subject",
                .optionColour = [](const CustomSubjectModel& c) { return c.color; }});
            if (once) {
              // Only the date has a validator. A one-off task can be saved with a date and no
              // time, but not with a time and no date.
              children.push_back(taskUpdateSection(
                  ctx, "DUE DATE",
                  Row{.crossAxisAlignment = CrossAxisAlignment::start,
                      .spacing = 12,
                      .children = {Expanded{.child = CustomTimePickerViewV3{
                                                .key = ValueKey<std::string>("task-due-date"),
                                                .placeholder = "Select date",
                                                .value = s.selectedDueDate,
                                                .onChanged = [weak](const DateTime& d) {
                                                  // The picker does not keep the choice for the form:
                                                  // it goes to the cubit, and the next state brings it
                                                  // back as the shown value.
                                                  if (auto f = weak.lock()) f->onDateChangeListener(d);
                                                },
                                                .timeFormatStyle = kTaskUpdateDateStyle,
                                                .viewType = CustomTimePickerViewTypeV3::date,
                                                .validator = [](const PickerValue& v) {
                                                  return v ? std::string() : std::string("Please select date");
                                                }}},
                                   Expanded{.child = CustomTimePickerViewV3{
                                                .key = ValueKey<std::string>("task-due-time"),
                                                .placeholder = "Add time",
                                                .value = s.selectedDueTime,
                                                .onChanged = [weak](const DateTime& t) {
                                                  // The due time of a one-off task is stored through
                                                  // the end time listener, unlike the time of a single
                                                  // occurrence below, which goes to the repeating
                                                  // start time.
                                                  if (auto f = weak.lock()) f->onEndTimeChangeListener(t);
                                                },
                                                .timeFormat = s.timeFormat,
                                                .viewType = CustomTimePickerViewTypeV3::time}}}}));
            }
            // "No type" is also a special value turned into no selection. There is no validator
            // here, so the type may stay unset, in contrast to the subject.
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
            // A task cannot turn from one-off into repeating or back: the selector only shows.
            children.push_back(OccursAndTimesViewV3{.selectedOption = s.selectedOccurs});
            // Has no validator, so the notes may stay empty; the text lives in the cubit's
            // controller, not in this page.
            children.push_back(CustomTextFieldViewV3{.key = ValueKey<std::string>("task-details"),
                                                     .label = "DETAILS",
                                                     .hintText = "Add notes...",
                                                     .controller = &form->descriptionController,
                                                     .maxLength = 200,
                                                     .maxLines = 10,
                                                     .minLines = 5,
                                                     .keyboardType = TextInputType::multiline,
                                                     .textInputAction = TextInputAction::done});
            if (!once) {
              // When one occurrence of a series is edited, only its time can be changed. The rule
              // of the whole series stays out of sight, so it cannot be altered from here by
              // mistake.
              if (s.onlyThisOccurrence) {
                children.push_back(taskUpdateSection(ctx, "TIME",
                                           CustomTimePickerViewV3{.key = ValueKey<std::string>("task-occurrence-time"),
                                                                  .placeholder = "Add time",
                                                                  .value = s.repeatingStartTime,
                                                                  .onChanged = [weak](const DateTime& t) {
                                                                    // This value goes straight to the form cubit, while
                                                                    // the panel in the other branch reaches it through
                                                                    // the outer listener.
                                                                    if (auto f = weak.lock())
                                                                      f->onRepeatingStartTimeChangeListener(t);
                                                                  },
                                                                  .timeFormat = s.timeFormat,
                                                                  .viewType = CustomTimePickerViewTypeV3::time}));
              } else {
                // Works on the panel's own cubit, which is why no change callback is given here.
                // The time format and first weekday come from the form cubit's state, so they
                // follow once the settings have been read after the first frame.
                children.push_back(RepeatSettingContent{.cubit = state->panel_,
                                                        .timeFormat = s.timeFormat,
                                                        .firstDayOfWeek = s.settingsData.firstDay.value});
              }
            }
            // The loading look covers saving only; a running deletion is shown by the label of the
            // Delete button.
            children.push_back(SaveAndCancelRowButtons{
                .saveText = "Update Task",
                .isLoading = s.stateEnum == UpdateTaskStateEnum::inProgress,
                .onSave = [self, weak] {
                  // A save needs both the page, which owns the form key, and the cubit. If either
                  // has gone, the tap does nothing.
                  auto st = self.lock();
                  auto f = weak.lock();
                  if (st && f) f->onSubmit(st->formKey_);
                }});
            children.push_back(Row{
                .mainAxisAlignment = MainAxisAlignment::center,
                .children = {Semantics{
                    .label = "Delete",
                    .child = CustomInkWell{
                        .onTap = [weak, screen] {
                          // Passes its own question and note, because deleting a task takes its
                          // subtasks with it and the user should know that before agreeing.
                          showScheduleDeleteDialog(
                              *screen,
                              [weak](BuildContext& dialog) {
                                // The dialog is closed through its own context before the deletion
                                // starts, so that leaving the page on success does not meet an
                                // open dialog.
                                Navigator::pop(dialog);
                                if (auto f = weak.lock()) f->onDeleteSchedule();
                              },
                              "Are you sure you want to delete this item?",
                              "Note: Deleting task will delete associated subtasks as well.");
                        },
                        .padding = EdgeInsets::symmetric(16, 8),
                        .child = Text{.data = s.stateEnum == UpdateTaskStateEnum::deleteInProgress ? "Deleting..." : "Delete",
                                      .style = poppinsSemiBold14(ctx).merge({.color = kDangerColor})}}}}});
            // The list of fields is moved into the column, so nothing may be added to it or read
            // from it after this point. The Form holds the key that the save button passes to
            // onSubmit, and the app bar stays outside the scroll view so that it keeps its place.
            return Container{
                .color = colors.backgroundColor,
                .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                .children = {SimpleAppBarView{.title = "Update Task"},
                                             Expanded{.child = SingleChildScrollView{
                                                          .key = ValueKey<std::string>("task-edit-scroll"),
                                                          .padding = EdgeInsets{20, 8, 20, 40},
                                                          .child = Form{.key = state->formKey_,
                                                                        .child = Column{.mainAxisSize = MainAxisSize::min,
                                                                                        .crossAxisAlignment =
                                                                                            CrossAxisAlignment::stretch,
                                                                                        .spacing = 20,
                                                                                        .children = std::move(children)}}}}}}};
          }}};
}

}  // namespace plannora
