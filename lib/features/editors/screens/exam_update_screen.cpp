/*
 * Draws the form for editing a stored exam and turns the outcome of a save or delete into toasts
 * and navigation. The values live in a cubit taken from the service locator: initState hands it
 * the route's exam, each field reports a change back to it, and the builder draws the fields again
 * from the new state. Saving and deleting only start work in the cubit; the listener reacts later,
 * when stateEnum changes, and leaves the screen on success. The State itself keeps just the form
 * key, which ties the fields' validators to the submit.
 */
#include "lib/features/editors/screens/exam_update_screen.h"

#include "lib/design/buttons/save_and_cancel_row_buttons.h"
#include "lib/design/buttons/schedule_delete_dialog.h"
#include "lib/design/fields/custom_text_field_view_v3.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/choice_chips/choice_chip_view.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/design/widgets/other/simple_app_bar_view.h"
#include "lib/design/widgets/pickers/custom_time_picker_view.h"
#include "lib/features/editors/exams_screen_cubit.h"
#include "lib/features/editors/widgets/quantity_stepper.h"
#include "lib/features/editors/widgets/subject_picker_sheet.h"
#include "lib/model/rules/validation_utils.h"
#include "lib/ui_common/custom_toast.h"
#include "platform/core/service_locator.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "lib/design/theme_constants.h"

namespace plannora {

using namespace ui;

namespace {


// initState and build each look the cubit up here, so the locator must return the same instance
// both times; otherwise build would show a form that was never given the exam.
std::shared_ptr<ExamUpdateScreenCubit> examUpdateScreenCubit() { return sl().get<ExamUpdateScreenCubit>(); }

// Stacks a small heading above the body widgets, with a gap of 8 between neighbours. The column
// takes its minimum height because the sections sit in a scroll view, where there is no fixed
// height to fill.
Widget examUpdateSection(BuildContext& context, const std::string& title, std::vector<Widget> body) {
  std::vector<Widget> children{
      Text{.data = title, .style = poppinsSemiBold12(context).merge({.color = newDesignSystemColor(context).secondaryTextColor})}};
  // body is a by-value parameter, so its widgets can be moved out; callers that pass a named list,
  // as the WHERE section does, give it up with std::move.
  for (auto& w : body) children.push_back(std::move(w));
  return Column{.mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::stretch,
                .spacing = 8,
                .children = children};
}

// With a return path the router goes to that location, whatever lies beneath this screen; with an
// empty one it pops back to the previous page. Both a finished update and a finished delete leave
// this way.
void leaveExamUpdate(BuildContext& context, const std::string& returnPath) {
  GoRouter& router = GoRouter::of(context);
  if (!returnPath.empty())
    router.go(returnPath);
  else
    router.pop();
}

}  // namespace

// Loading belongs here and not in build: build can run again while the user is typing, and handing
// over the stored exam a second time would put the edits at risk. The exam is handed over last,
// after the cubit's own set-up calls.
void ExamUpdateScreenPageState::initState() {
  auto form = examUpdateScreenCubit();
  form->onInit();
  form->getGeneralSettings();
  form->onSetData(widget().arguments.data, widget().childId);
}

Widget ExamUpdateScreenPageState::build(BuildContext& context) {
  auto form = examUpdateScreenCubit();
  // The dialog callbacks below run long after build has returned and keep this raw pointer, so
  // they may run only while the screen is still mounted. They need the screen's context because a
  // dialog brings its own.
  BuildContext* screen = &context;
  // Copied into a string of its own, so the listener can keep it by value and does not have to
  // reach back into the widget when the answer arrives.
  const std::string returnPath = widget().arguments.text;
  return BlocConsumer<ExamUpdateScreenCubit>{
      .bloc = form,
      .listenWhen = [](const ExamUpdateScreenState& a, const ExamUpdateScreenState& b) { return a.stateEnum != b.stateEnum; },
      .listener = [returnPath](BuildContext& ctx, const ExamUpdateScreenState& s) {
        // Runs only when stateEnum differs from the previous state, so picking a chip or a date
        // does not repeat a toast. For the same reason a second failure is announced only if the
        // state has left failed in between.
        switch (s.stateEnum) {
          case ExamUpdateScreenStateEnum::success:
            // The toast comes before the navigation, while ctx still belongs to the screen on
            // display. The deleted case keeps the same order.
            showCustomToast(ctx, "Successfully updated");
            leaveExamUpdate(ctx, returnPath);
            break;
          case ExamUpdateScreenStateEnum::failed:
            // A failure without a message stays silent here; the screen remains open with its
            // fields, so the user can try again.
            if (!s.message.empty()) showCustomToast(ctx, s.message);
            break;
          case ExamUpdateScreenStateEnum::deleteFailed: showCustomToast(ctx, "Delete Failed"); break;
          case ExamUpdateScreenStateEnum::deleted:
            showCustomToast(ctx, "Exam removed");
            leaveExamUpdate(ctx, returnPath);
            break;
          // The remaining values need no toast or navigation. inProgress, for one, is shown by the
          // loading flag of the save button.
          default: break;
        }
      },
      .builder = [this, form, screen](BuildContext& ctx, const ExamUpdateScreenState& s) -> Widget {
        const auto& colors = newDesignSystemColor(ctx);
        // Collected ahead of the other sections because its length depends on the mode: the mode
        // chips come first, then two text fields for either an online or an in-person exam.
        std::vector<Widget> where{ChoiceChipViewV2<ModeTypeModel>{
            .options = modeTypeList(),
            .selectedOption = s.selectedModeType,
            .onChanged = [form](const ModeTypeModel& m) { form->onModeTypeChangeListener(m); }}};
        // Switching the mode swaps the widgets but not the text holders: the controllers point
        // into form->fields, which belongs to the cubit. Those pointers are valid only as long as
        // the cubit lives, and the shared pointers held by the callbacks and the consumer keep it
        // alive.
        if (form->isOnlineModeSelect()) {
          where.push_back(CustomTextFieldViewV3{.hintText = "Meeting link",
                                                .controller = &form->fields.meetingLink,
                                                .validator = [](const std::string& link) -> std::string {
                                                  // The link is optional, so an empty one passes; a
                                                  // link that has been typed must be a valid URL.
                                                  if (link.empty() || URLValidationUtil::validate(link)) return "";
                                                  return kPleaseEnterValidUrl;
                                                },
                                                .keyboardType = TextInputType::url});
          where.push_back(CustomTextFieldViewV3{.hintText = "Platform (e.g. Zoom)", .controller = &form->fields.platformName});
        } else {
          where.push_back(CustomTextFieldViewV3{.hintText = "Room", .controller = &form->fields.room});
          where.push_back(CustomTextFieldViewV3{.hintText = "Seat #", .controller = &form->fields.seat});
        }
        // In the usual date pattern letters, 2 June 2025 reads "Mon, 2 Jun 2025".
        const std::string dateStyle = "E, d MMM y";
        std::vector<Widget> children{
            examUpdateSection(ctx, "EXAM NAME",
                    {CustomTextFieldViewV3{.hintText = "Exam Name",
                                           .controller = &form->fields.module,
                                           .validator = [](const std::string& t) {
                                             // An empty string returned by a validator means that
                                             // the value passes, here and in the other validators
                                             // of this form.
                                             return t.empty() ? std::string(kPleaseEnterModuleName) : std::string();
                                           },
                                           .textCapitalization = TextCapitalization::words}}),
            examUpdateSection(ctx, "SUBJECT",
                    {ChoiceChipViewV3<CustomSubjectModel>{
                        .options = s.allSubjects,
                        .selectedOption = s.selectedSubject == CustomSubjectModel::empty
                                              ? std::nullopt
                                              : std::optional<CustomSubjectModel>(s.selectedSubject),
                        .onChanged = [form](const CustomSubjectModel& c) { form->onSubjectChangeListener(c); },
                        .viewType = ChoiceChipViewTypeV3::bottomSheet,
                        .validator = [](const std::optional<CustomSubjectModel>& c) -> std::string {
                          // Refuses the empty placeholder as well as a missing value. The state
                          // marks "no subject" with CustomSubjectModel::empty, which
                          // selectedOption above turns into nullopt, and both forms have to count
                          // as nothing chosen.
                          return c && !(*c == CustomSubjectModel::empty) ? "" : "Please select subject";
                        },
                        .onAddNew =
                            [this, form] {
                              // The sheet is opened as a launched task, so the tap handler returns
                              // at once. nullopt means there is no subject to start from, and the
                              // form is passed along for the sheet to work on.
                              launch("exam edit: add subject", openSubjectSheetInto(this->context(), form, std::nullopt));
                            },
                        .onEdit =
                            [this, form] {
                              // Reads the subject from the cubit at the moment of the tap and not
                              // from the s of this build, so the sheet opens for the current
                              // choice.
                              launch("exam edit: edit subject",
                                     openSubjectSheetInto(this->context(), form, subjectToEdit(form->state().selectedSubject)));
                            },
                        .hint = "Select subject",
                        .optionColour = [](const CustomSubjectModel& c) { return c.color; },
                        .optionKey = [](const CustomSubjectModel& c) { return c.id; }}}),
            examUpdateSection(ctx, "TYPE",
                    {ChoiceChipViewV2<ExamTypeModel>{
                        .options = examTypeList(),
                        .selectedOption = s.selectedExamType,
                        .onChanged = [form](const ExamTypeModel& t) { form->onExamTypeChangeListener(t); }}}),
            examUpdateSection(ctx, "WHEN",
                    {Row{.crossAxisAlignment = CrossAxisAlignment::start,
                         .spacing = 12,
                         .children = {Expanded{.child = CustomTimePickerViewV3{
                                                   .label = "Date",
                                                   .placeholder = "Select date",
                                                   .value = s.selectedDate,
                                                   .onChanged = [form](const DateTime& d) { form->onDateChangeListener(d); },
                                                   .timeFormatStyle = dateStyle,
                                                   .viewType = CustomTimePickerViewTypeV3::date,
                                                   .validator = [](const PickerValue& v) {
                                                     // The picker passes an empty value while nothing is
                                                     // chosen, so testing the value for presence is
                                                     // enough.
                                                     return v ? std::string() : std::string("Please select date");
                                                   }}},
                                      Expanded{.child = CustomTimePickerViewV3{
                                                   .label = "Time",
                                                   .placeholder = "Select time",
                                                   .value = s.endTime,
                                                   .onChanged = [form](const DateTime& t) { form->onEndTimeChangeListener(t); },
                                                   .timeFormat = s.timeFormat,
                                                   .viewType = CustomTimePickerViewTypeV3::time,
                                                   .validator = [](const PickerValue& v) {
                                                     return v ? std::string() : std::string(kPleaseSelectEndTime);
                                                   }}}}}}),
            examUpdateSection(ctx, "DURATION",
                    {QuantityStepper{.value = s.examDuration,
                                     .step = kExamDurationStep,
                                     .lower = kExamDurationMin,
                                     .upper = kExamDurationMax,
                                     .onChanged = [form](int minutes) { form->onExamDurationChange(minutes); }}}),
            examUpdateSection(ctx, "WHERE", std::move(where)),
            examUpdateSection(ctx, "NOTES",
                    {CustomTextFieldViewV3{.hintText = "Add notes...",
                                           .controller = &form->fields.note,
                                           .maxLines = 10,
                                           .minLines = 3,
                                           .keyboardType = TextInputType::multiline,
                                           .textInputAction = TextInputAction::newline}}),
            SaveAndCancelRowButtons{.saveText = "Update Exam",
                                    .isLoading = s.stateEnum == ExamUpdateScreenStateEnum::inProgress,
                                    .onSave = [this, form] { form->onSubmit(formKey_); },
                                    .onCancel = [screen] {
                                      // Cancel asks through the same dialog function as Delete,
                                      // but its callback only navigates and sends nothing. The
                                      // dialog has to be closed first, through its own context;
                                      // the router pop that follows is then meant for the screen
                                      // beneath it.
                                      showScheduleDeleteDialog(*screen, [screen](BuildContext& dialog) {
                                        Navigator::pop(dialog);
                                        GoRouter::of(*screen).pop();
                                      });
                                    }},
            Row{.mainAxisAlignment = MainAxisAlignment::center,
                .children = {Semantics{
                       .label = "Delete",
                       .child = CustomInkWell{
                           .onTap = [form, screen] {
                             // Confirming closes the dialog and starts the deletion, but does not
                             // leave the screen. That waits for the deleted state in the listener,
                             // so after a failed deletion the exam is still open.
                             showScheduleDeleteDialog(*screen, [form](BuildContext& dialog) {
                               Navigator::pop(dialog);
                               form->onDeleteSchedule();
                             });
                           },
                           .padding = EdgeInsets::symmetric(16, 8),
                           .child = Text{.data = "Delete", .style = poppinsSemiBold14(ctx).merge({.color = kDangerColor})}}}}}};
        // The app bar stays in place while the form scrolls: Expanded gives the scroll view the
        // height that is left. formKey_ belongs to the State and so stays the same from build to
        // build, which lets onSubmit reach the fields that are on display.
        return Container{
            .color = colors.backgroundColor,
            .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                            .children = {SimpleAppBarView{.title = "Update Exam"},
                                         Expanded{.child = SingleChildScrollView{
                                                      .padding = EdgeInsets{20, 8, 20, 40},
                                                      .child = Form{.key = formKey_,
                                                                    .child = Column{.mainAxisSize = MainAxisSize::min,
                                                                                    .crossAxisAlignment =
                                                                                        CrossAxisAlignment::stretch,
                                                                                    .spacing = 20,
                                                                                    .children = children}}}}}}};
      }};
}

}  // namespace plannora
