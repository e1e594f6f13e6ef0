/*
 * Binds the personalize settings to one cubit that the service locator holds under a name made
 * from the page's tag. Opening the screen starts the cubit, and each later build looks up the same
 * cubit and redraws the controls from its state. A choice goes to the cubit and returns as a new
 * state, so the view keeps no selection of its own. Failures travel apart from the drawing,
 * through a listener that turns them into a toast.
 */
#include "lib/features/account/screens/personalize_screen.h"

#include "lib/design/fields/custom_dropdown_country_picker.h"
#include "lib/design/widgets/choice_chips/choice_chip_view.h"
#include "lib/features/account/account_dependencies.h"
#include "lib/features/account/personalize_screen_cubit.h"
#include "lib/features/account/widgets/account_screen_frame.h"
#include "lib/ui_common/custom_toast.h"
#include "platform/core/service_locator.h"
#include "platform/ui/bloc_provider.h"

namespace plannora {

using namespace ui;

void PersonalizeScreenViewState::initState() {
  // Runs once per State, while build can run many times, so the start belongs here. The name must
  // be built from the same tag as in build, or one cubit would be started and another one shown.
  sl().get<PersonalizeScreenCubit>(personalizeCubitName(widget().tag))->onInit();
}

Widget PersonalizeScreenViewState::build(BuildContext&) {
  // The callbacks below capture this handle by copy, because they run long after build has
  // returned.
  auto c = sl().get<PersonalizeScreenCubit>(personalizeCubitName(widget().tag));
  return BlocConsumer<PersonalizeScreenCubit>{
      .bloc = c,
      .listenWhen = [](const PersonalizeScreenState& a, const PersonalizeScreenState& b) {
        // The listener wakes on a change of stateEnum alone, so a new selection under the same
        // status raises nothing. Going from failed straight to failed also compares equal and
        // shows no second toast.
        return a.stateEnum != b.stateEnum;
      },
      .listener = [](BuildContext& ctx, const PersonalizeScreenState& s) {
        // Leaving the failed status wakes the listener too, hence the check on the new state
        // before showing its message.
        if (s.stateEnum == PersonaliseSettingsScreenStateEnum::failed) showCustomToast(ctx, s.errorMessage);
      },
      .builder = [c](BuildContext&, const PersonalizeScreenState& s) -> Widget {
        return AccountScreenFrame{
            .title = "Personalize",
            .onRefresh = [c] {
              // The cubit is passed as a parameter, which is copied into the coroutine's own
              // frame. A captured c would live in the temporary lambda object and be gone if the
              // coroutine resumed after that object was destroyed.
              return [](auto c) -> Task<void> {
                // Nothing is awaited here: the task given to the frame ends as soon as onRefresh()
                // returns, and reloaded values arrive through the cubit's state.
                c->onRefresh();
                co_return;
              }(c);
            },
            .children = {
                CustomDropdownCountryPicker{
                    .selectedCountry = s.selectedCountry,
                    .onCountrySelected = [c](const CountryModel& country) { c->onCountrySelectListener(country); },
                    .title = "Which country are you from?",
                    .subtitle = "If you want to, let us know where you are from so that we can suggest you the most "
                                "relevant personalization"},
                ChoiceChipViewV2<DateFormatModel>{
                    .options = dateFormatList(), .selectedOption = s.selectedDateFormat,
                    .onChanged = [c](const DateFormatModel& f) { c->onDateFormatSelectListener(f); },
                    .title = "Date format you prefer"},
                ChoiceChipViewV2<TimeFormatModel>{
                    .options = timeFormatList(), .selectedOption = s.selectedTimeFormat,
                    .onChanged = [c](const TimeFormatModel& f) { c->onTimeFormatSelectListener(f); },
                    .title = "Time format you prefer"},
                ChoiceChipViewV2<TaskCompletionConfettiModel>{
                    .options = taskCompletionConfettiList(), .selectedOption = s.selectedTaskCompletionConfetti,
                    .onChanged = [c](const TaskCompletionConfettiModel& m) { c->onTaskConfettiSelectListener(m); },
                    .title = "Task completion confetti"},
                ChoiceChipViewV2<ShowCompletedTasksOnDashboardModel>{
                    .options = showCompletedTasksOnDashboardList(),
                    .selectedOption = s.selectedShowCompletedTasksOnDashboard,
                    .onChanged = [c](const ShowCompletedTasksOnDashboardModel& m) { c->onShowCompletedTasksSelectListener(m); },
                    .title = "Show completed tasks on the dashboard"},
                ChoiceChipViewV2<TaughtSessionsModel>{
                    .options = taughtSessionsList(), .selectedOption = s.selectedTaughtSessions,
                    .onChanged = [c](const TaughtSessionsModel& m) { c->onTaughtSessionsSelectListener(m); },
                    .title = "What do you call your taught sessions?",
                    .subtitle = "What do you call the times when you are being taught by a teacher/lecturer?"},
                ChoiceChipViewV2<DaysOffModel>{
                    .options = daysOffList(), .selectedOption = s.selectedDayOffList,
                    .onChanged = [c](const DaysOffModel& m) { c->onDaysOffSelectListener(m); },
                    .title = "What do you prefer calling your days off?",
                    .subtitle = "What do you call the periods of time when you do not attend school?"},
                ChoiceChipViewV2<NumberOfDaysModel>{
                    .options = numberOfDaysList(), .selectedOption = s.selectedNumberOfDays,
                    .onChanged = [c](const NumberOfDaysModel& n) { c->onDashboardDayChangeListener(n); },
                    .title = "Days to display on the dashboard"}}};
      }};
}

}  // namespace plannora
