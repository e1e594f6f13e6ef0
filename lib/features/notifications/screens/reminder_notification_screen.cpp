/*
 * Draws the reminders screen from the cubit's state and passes each tap and choice back to the
 * cubit, which holds the settings. A change of state makes the BlocBuilder build the body again,
 * so no switch keeps a value of its own. The handlers in the widgets hold weak references and do
 * nothing once their target is gone. Loading starts after the first frame, and the two dialogs run
 * as tasks launched by the screen's state. The cubit asks for the settings dialog through a
 * callback that is set in initState and cleared in dispose.
 */
#include "lib/features/notifications/screens/reminder_notification_screen.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/other/simple_app_bar_view.h"
#include "lib/design/widgets/pickers/safe_picker_utils.h"
#include "lib/features/notifications/reminder_notification_screen_cubit.h"
#include "lib/model/rules/date_formatter_util.h"
#include "lib/ui_common/dialog_utils.h"
#include "platform/core/service_locator.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/container.h"
#include "platform/ui/dropdown_button.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "platform/ui/toggles.h"

namespace plannora {

using namespace ui;

namespace {

using Weak = std::weak_ptr<ReminderNotificationScreenCubit>;
using OnSwitch = void (ReminderNotificationScreenCubit::*)(bool);
using OnLeadTime = void (ReminderNotificationScreenCubit::*)(const RemindMeBeforeModel&);

// `onChanged` is a pointer to a cubit method, which lets one function serve all seven switches.
// `on` is the value to show, which can differ from the value in the state while the permission is
// missing.
Widget switchRow(BuildContext& context, const std::string& title, bool on, Weak cubit, OnSwitch onChanged) {
  const auto& colors = newDesignSystemColor(context);
  return Row{.crossAxisAlignment = CrossAxisAlignment::center,
             .children = {Expanded{.child = Text{.data = title,
                                                 .style = poppinsMedium14(context).merge({.color = colors.textColor})}},
                          Semantics{.label = title,
                                    .child = Switch{.value = on, .onChanged = [cubit, onChanged](bool v) {
                                                      // The new value goes straight to the cubit and
                                                      // nothing is changed here. If the cubit refuses the
                                                      // change, as it does without the permission, the
                                                      // switch keeps showing `on`.
                                                      if (auto c = cubit.lock()) ((*c).*onChanged)(v);
                                                    }}}}};
}

Widget description(BuildContext& context, const std::string& text) {
  const auto& colors = newDesignSystemColor(context);
  return Padding{.padding = EdgeInsets{.top = 8, .bottom = 8},
                 .child = Text{.data = text, .style = poppinsRegular12(context).merge({.color = colors.secondaryTextColor})}};
}

// Shared by the class, exam and activity cards; `onSelect` decides which of the three lead times
// is set. `semantics` tells the three choosers apart, as their visible title is the same.
Widget leadTimeChooser(BuildContext& context, const RemindMeBeforeModel& selected, Weak cubit, OnLeadTime onSelect,
                       const std::string& semantics) {
  const auto& colors = newDesignSystemColor(context);
  std::vector<DropdownMenuItem<std::string>> items;
  // The label serves both as the text and as the value of an item, so the labels in
  // remindMeBeforeList() have to be distinct.
  for (const auto& option : remindMeBeforeList())
    items.push_back({.value = option.label,
                     .child = Text{.data = option.label,
                                   .style = poppinsRegular14(context).merge({.color = colors.textColor})}});
  // `none` is passed to the dropdown as no value, which brings up the hint "Select". This is also
  // the case for a loaded number of minutes that is not in the list, such as 7.
  const bool chosen = selected.value != RemindMeBeforeEnum::none;
  return Column{
      .mainAxisSize = MainAxisSize::min,
      .crossAxisAlignment = CrossAxisAlignment::stretch,
      .children = {Text{.data = "Remind Me Before", .style = poppinsMedium14(context).merge({.color = colors.textColor})},
                   SizedBox{.height = 8},
                   Semantics{.label = semantics,
                             .child = Container{
                                 .padding = EdgeInsets::symmetric(12, 6),
                                 .decoration = BoxDecoration{.color = colors.fieldBackgroundColor,
                                                             .borderRadius = BorderRadius::circular(10)},
                                 .child = DropdownButton<std::string>{
                                     .value = chosen ? std::optional<std::string>(selected.label) : std::nullopt,
                                     .items = std::move(items),
                                     .onChanged = [cubit, onSelect](const std::string& label) {
                                       // The menu can outlast the cubit, so the reference is
                                       // locked when a choice is made, not when the widget is
                                       // built.
                                       auto c = cubit.lock();
                                       if (!c) return;
                                       // The dropdown returns just the label, so the option is
                                       // looked up again to give the cubit the full model. For "30
                                       // Minutes" that is the model whose label has this text.
                                       for (const auto& o : remindMeBeforeList())
                                         if (o.label == label) ((*c).*onSelect)(o);
                                     },
                                     .hint = Text{.data = "Select",
                                                  .style = poppinsRegular14(context).merge({.color = colors.secondaryTextColor})},
                                     .look = {.dropdownColor = colors.cardColor, .menuMaxHeight = 320}}}}}};
}

// Stretches its children to the width of the card and takes just the height they need, so a card
// grows when its chooser appears.
Widget reminderCard(BuildContext& context, std::vector<Widget> children) {
  const auto& colors = newDesignSystemColor(context);
  return Container{.padding = EdgeInsets::all(16),
                   .decoration = BoxDecoration{.color = colors.cardColor, .borderRadius = BorderRadius::circular(16)},
                   .child = Column{.mainAxisSize = MainAxisSize::min,
                                   .crossAxisAlignment = CrossAxisAlignment::stretch,
                                   .children = std::move(children)}};
}

}  // namespace

// The cubit has to be fetched first, as the callbacks set up below and build() all use it.
void ReminderNotificationScreenViewState::initState() {
  cubit_ = sl().get<ReminderNotificationScreenCubit>();
  // The observer is registered with `this`, so dispose() must remove it before the state goes
  // away.
  WidgetsBinding::instance().addObserver(this);
  // The prompt runs in this state's task scope: it ends with the screen.
  cubit_->setSettingsPrompt([self = weakHandle(this)] {
    // The cubit can call this at a time when the screen is gone or no longer mounted, and the
    // dialog needs a live context; hence both checks.
    auto state = self.lock();
    if (state && state->mounted()) state->launch("reminders: settings prompt", state->offerSettings());
  });
  WidgetsBinding::instance().addPostFrameCallback([self = weakHandle(this)] {
    auto state = self.lock();
    // The screen may have been closed before the frame ended, in which case neither the load nor
    // the permission read is started.
    if (!state || !state->mounted()) return;
    // The load and the permission read are both started here without waiting for either, so the
    // first frame is drawn from the cubit's initial state.
    state->cubit_->onInit();
    state->cubit_->onPermissionAsk();
  });
}

void ReminderNotificationScreenViewState::dispose() {
  // maybeInstance() covers the case that the binding is already gone at shutdown, when there is
  // nothing left to unregister from.
  if (auto* binding = WidgetsBinding::maybeInstance()) binding->removeObserver(this);
  // The cubit is shared and can outlive this state, so it must not keep a callback that belongs to
  // a closed screen.
  cubit_->setSettingsPrompt({});
}

void ReminderNotificationScreenViewState::didChangeAppLifecycleState(AppLifecycleState state) {
  // Every return is passed on while the screen is mounted. The cubit itself decides that the first
  // one alone reads the permission again.
  if (state == AppLifecycleState::resumed && mounted()) cubit_->onAppResumed();
}

// Launched by this state: cancelled when it is disposed, so `this` is alive on resume.
Task<void> ReminderNotificationScreenViewState::offerSettings() {
  auto asking = DialogUtils::showConfirmationDialog(context(), "Enable reminders",
                                                    "You can do so in Settings -> Notifications", "Open Settings");
  const std::optional<bool> answer = co_await std::move(asking);
  // Closing the dialog without a choice gives no value and counts as a no. The cubit has to be
  // told in that case too, because it ignores further taps until the prompt is answered.
  cubit_->onSettingsPromptAnswered(answer.value_or(false));
}

Task<void> ReminderNotificationScreenViewState::pickTaskTime() {
  // A reference of its own keeps the cubit alive while the picker is open, whatever happens to the
  // screen in the meantime.
  auto cubit = cubit_;
  // The picker starts from the chosen time, which may be empty; the "6:00 PM" shown on the card is
  // not passed along.
  auto picking = SafePickerUtils::showSafeTime12hPicker(context(), cubit->state().selectedTaskReminderTime);
  const std::optional<DateTime> picked = co_await std::move(picking);
  // No value means that the picker was left without a choice, and the old time stays. The cubit
  // may also have been closed while the picker was open, so that is checked before the call.
  if (picked && !cubit->isClosed()) cubit->onTaskReminderTimeListener(*picked);
}

Widget ReminderNotificationScreenViewState::build(BuildContext&) {
  // The builder is given weak handles, so the widget tree keeps neither the cubit nor this state
  // alive through its handlers.
  Weak weak = cubit_;
  auto self = weakHandle(this);
  return Scaffold{
      .appBar = SimpleAppBarView{.title = "Reminders"},
      .body = BlocBuilder<ReminderNotificationScreenCubit>{
          .bloc = cubit_,
          .builder = [weak, self](BuildContext& context, const ReminderNotificationScreenState& s) -> Widget {
            const auto& colors = newDesignSystemColor(context);
            const bool granted = s.permissionStatus == PermissionStatus::granted;
            // What a switch shows is the stored choice combined with the permission. With
            // isSoundEnable true and the permission denied it shows off, while the state keeps
            // true, so the choice is visible again after a grant.
            auto shown = [granted](bool value) { return value && granted; };
            // The four cards follow one pattern: the switch is there from the start, and the
            // details are added while it shows on.
            std::vector<Widget> classCard{switchRow(context, "Class Reminders", shown(s.isClassReminderEnable), weak,
                                                    &ReminderNotificationScreenCubit::onClassReminderChangeListener)};
            // This uses the shown value, not the stored one, so the chooser also disappears when
            // the permission is missing. The selected lead time stays in the state and is there
            // again when the switch returns.
            if (shown(s.isClassReminderEnable)) {
              classCard.push_back(description(
                  context, "How many minutes before your class would you like to receive a reminder."));
              classCard.push_back(leadTimeChooser(context, s.selectedRemindMeBefore, weak,
                                                  &ReminderNotificationScreenCubit::onRemindMeBeforeSelectListener, "Class Remind Me Before"));
            }
            std::vector<Widget> examCard{switchRow(context, "Exams Reminders", shown(s.isExamReminderEnable), weak,
                                                   &ReminderNotificationScreenCubit::onExamReminderChangeListener)};
            if (shown(s.isExamReminderEnable)) {
              examCard.push_back(
                  description(context, "How many minutes before your exam would you like to receive a reminder."));
              // Exams have their own selected value and their own listener, so a choice here
              // leaves the lead times of classes and activities alone.
              examCard.push_back(leadTimeChooser(context, s.selectedRemindMeBeforeForExam, weak,
                                                 &ReminderNotificationScreenCubit::onExamRemindMeBeforeSelectListener, "Exam Remind Me Before"));
            }
            std::vector<Widget> xtraCard{switchRow(context, "Activity Reminders", shown(s.isXtraReminderEnable), weak,
                                                   &ReminderNotificationScreenCubit::onXtraReminderChangeListener)};
            if (shown(s.isXtraReminderEnable)) {
              xtraCard.push_back(
                  description(context, "How many minutes before your activity would you like to receive a reminder."));
              xtraCard.push_back(leadTimeChooser(context, s.selectedRemindMeBeforeForXtra, weak,
                                                 &ReminderNotificationScreenCubit::onXtraRemindMeBeforeSelectListener,
                                                 "Activity Remind Me Before"));
            }
            std::vector<Widget> taskCard{switchRow(context, "Task Reminders", shown(s.isTaskReminderEnable), weak,
                                                   &ReminderNotificationScreenCubit::onTaskReminderChangeListener)};
            // The task card offers a time of day instead of a lead time, as this reminder comes
            // once a day and not before an event.
            if (shown(s.isTaskReminderEnable)) {
              taskCard.push_back(
                  description(context, "What time would you like to receive your daily task reminder?"));
              // "6:00 PM" is just a text to show while no time is chosen. It is not written to the
              // cubit, so a save made in the meantime still carries an empty time.
              const std::string time = s.selectedTaskReminderTime
                                           ? DateFormatterUtil::timeFormatAMPM(s.selectedTaskReminderTime)
                                           : std::string("6:00 PM");
              taskCard.push_back(Semantics{
                  .label = "Task reminder time",
                  .child = GestureDetector{
                      .onTap = [self] {
                        auto state = self.lock();
                        // launch() ties the picker to this state, so the task ends with the
                        // screen. The name is the label given to that task.
                        if (state && state->mounted()) state->launch("reminders: task time", state->pickTaskTime());
                      },
                      .child = Container{
                          .padding = EdgeInsets::symmetric(12, 12),
                          .decoration = BoxDecoration{.color = colors.fieldBackgroundColor,
                                                      .borderRadius = BorderRadius::circular(10)},
                          .child = Text{.data = time,
                                        .style = poppinsRegular14(context).merge({.color = colors.textColor})}}}});
            }
            // The cards can be taller than the window when all the choosers are open, so the whole
            // column scrolls.
            return SingleChildScrollView{
                .padding = EdgeInsets{20, 20, 20, 20},  // the tab host adds the room for its bar
                .child = Column{
                    .mainAxisSize = MainAxisSize::min,
                    .crossAxisAlignment = CrossAxisAlignment::stretch,
                    .children = {
                        reminderCard(context, {switchRow(context, "Reminders", shown(s.isReminderEnable), weak,
                                                 &ReminderNotificationScreenCubit::onReminderChangeListener),
                                       SizedBox{.height = 12},
                                       switchRow(context, "Sound", shown(s.isSoundEnable), weak,
                                                 &ReminderNotificationScreenCubit::onSoundChangeListener),
                                       SizedBox{.height = 12},
                                       switchRow(context, "Vibrate", shown(s.isVibrateEnable), weak,
                                                 &ReminderNotificationScreenCubit::onVibrateChangeListener)}),
                        SizedBox{.height = 16},
                        reminderCard(context, std::move(classCard)),
                        SizedBox{.height = 16},
                        reminderCard(context, std::move(examCard)),
                        SizedBox{.height = 16},
                        reminderCard(context, std::move(xtraCard)),
                        SizedBox{.height = 16},
                        reminderCard(context, std::move(taskCard))}}};
          }}};
}

}  // namespace plannora
