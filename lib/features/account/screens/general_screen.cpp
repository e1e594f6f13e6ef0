/*
 * Edits the schedule settings held by GeneralScreenCubit. The screen keeps no copy of its own:
 * each control shows a value from the cubit's globalSettingsData and hands a change back to the
 * cubit, whose next state redraws the list. The rotation type decides which extra choices are
 * present. onInit is called from initState, before the first build, and pull to refresh calls the
 * cubit again.
 */
#include "lib/features/account/screens/general_screen.h"

#include "lib/design/fields/custom_pop_up_selection_view.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/choice_chips/choice_chip_view.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/design/widgets/pickers/custom_time_picker_view.h"
#include "lib/features/account/general_screen_cubit.h"
#include "lib/features/account/widgets/account_screen_frame.h"
#include "lib/ui_common/custom_toast.h"
#include "platform/core/service_locator.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/media_query.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {

std::shared_ptr<GeneralScreenCubit> generalScreenCubit() { return sl().get<GeneralScreenCubit>(); }

// Turns the stored duration into an option the pop-up can show as selected. Zero or negative
// minutes give a default option, meaning nothing has been chosen. For 45 minutes the result is "45
// minutes", 45, "45 minutes", the same text serving both text fields.
DurationOption durationOption(const CustomDurationModel& d) {
  if (d.minutes <= 0) return {};
  const std::string text = std::to_string(d.minutes) + " minutes";
  return {text, d.minutes, text};
}

}  // namespace

void GeneralScreenViewState::initState() { generalScreenCubit()->onInit(); }

Widget GeneralScreenViewState::build(BuildContext&) {
  auto c = generalScreenCubit();
  return BlocConsumer<GeneralScreenCubit>{
      .bloc = c,
      .listenWhen = [](const GeneralScreenState& a, const GeneralScreenState& b) { return a.stateEnum != b.stateEnum; },
      .listener = [](BuildContext& ctx, const GeneralScreenState& s) {
        // Because of listenWhen, this runs only when stateEnum changes. Going from loading to
        // failed shows the message once; editing a setting while the state remains failed does not
        // show it again.
        if (s.stateEnum == GeneralSettingsScreenStateEnum::failed) showCustomToast(ctx, s.errorMessage);
      },
      .builder = [c](BuildContext& ctx, const GeneralScreenState& s) -> Widget {
        const auto& colors = newDesignSystemColor(ctx);
        // A reference into the state passed to this builder run, so it must not be kept longer.
        // The callbacks below capture the cubit instead and receive the new value as their
        // argument.
        const GlobalSettingsData& g = s.globalSettingsData;
        BuildContext* screen = &ctx;
        std::vector<Widget> children;
        children.push_back(Row{.children = {
            Expanded{.child = Text{.data = "Academic Year", .style = poppinsSemiBold16(ctx)}},
            CustomInkWell{.onTap = [screen] { auto page = GoRouter::of(*screen).push("/manage_academic_year"); },
                          .child = Text{.data = "Manage Academic Years",
                                        .style = poppinsMedium14(ctx).merge({.color = ui::Color{0xFF2196F3}})}}}});
        // The choice made here controls the two conditional blocks that follow: a tap goes to the
        // cubit, and the rebuilt list then gains or loses the matching chips.
        children.push_back(ChoiceChipViewV2<RotationScheduleModel>{
            .options = rotationScheduleList(),
            .selectedOption = g.rotationSchedule,
            .onChanged = [c](const RotationScheduleModel& r) { c->onRotationChangeListener(r); },
            .title = "Schedule type",
            .subtitle = "Classes rotate according to the schedule day."});
        // This test and the lettered one below look at the same value, so at most one group
        // appears, and any other type shows neither. Changing the type only hides the chips; this
        // code does not reset their values.
        if (g.rotationSchedule.value == RotationScheduleTypeEnum::weekly) {
          // Uses the same option list as "Number of days" below but is bound to noOfWeeks, so the
          // week count and the day count are separate settings.
          children.push_back(ChoiceChipViewV2<NumberOfDaysModel>{
              .options = numberOfDaysList(), .selectedOption = g.noOfWeeks,
              .onChanged = [c](const NumberOfDaysModel& n) { c->onNumberWeeksChange(n); },
              .title = "Number of weeks", .subtitle = "How many weeks are in your schedule?"});
          children.push_back(ChoiceChipViewV2<LetteredDayAlphabetsModel>{
              .options = rotationWeekShortList(), .selectedOption = g.startWeek,
              .onChanged = [c](const LetteredDayAlphabetsModel& w) { c->onStartWeeksChange(w); },
              .title = "Start Week", .subtitle = "What is the first week of your schedule?"});
        }
        if (g.rotationSchedule.value == RotationScheduleTypeEnum::lettered) {
          children.push_back(ChoiceChipViewV2<NumberOfDaysModel>{
              .options = numberOfDaysList(), .selectedOption = g.numberOfDays,
              .onChanged = [c](const NumberOfDaysModel& n) { c->onNumberDayChangeListener(n); },
              .title = "Number of days"});
          children.push_back(ChoiceChipViewV2<LetteredDayAlphabetsModel>{
              .options = rotationDayList(), .selectedOption = g.startDay,
              .onChanged = [c](const LetteredDayAlphabetsModel& d) { c->onStartDayChangeListener(d); },
              .title = "Start Day"});
          // The selection is a set of days, but onChanged passes a single DayOfWeekModel.
          // Combining it with the days already chosen is therefore the cubit's task, not this
          // screen's.
          children.push_back(ChoiceChipViewV2<DayOfWeekModel>{
              .options = firstDayOfWeekList(), .selectedOptions = g.days, .isMultiSelect = true,
              .onChanged = [c](const DayOfWeekModel& d) { c->onMultiDayChangeListener(d); },
              .title = "Days"});
        }
        // From here on the controls do not depend on the rotation type and are added for every
        // schedule.
        children.push_back(ChoiceChipViewV2<DayOfWeekModel>{
            .options = firstDayOfWeekList(), .selectedOption = g.firstDay,
            .onChanged = [c](const DayOfWeekModel& d) { c->onDayChangeListener(d); },
            .title = "First Day", .subtitle = "What is the first day of your school week?"});
        children.push_back(CustomTimePickerView{
            .color = colors.fieldBackgroundColor,
            .placeholder = "09:00 AM",
            .value = g.defaultTime,
            .onChanged = [c](const DateTime& t) { c->onStartTimeChangeListener(t); },
            .extraTitle = "Default Start Time",
            .subtitle = "What time does your school day start?"});
        // The width is the screen width less 40, so a screen 390 wide gives a field of 350.
        children.push_back(CustomPopUpSelectionView{
            .selected = durationOption(g.duration),
            .items = customDurations(),
            .hintText = "20 minutes",
            .onChanged = [c, screen](const DurationOption& d) {
              // The option is turned back into a duration model from its minutes alone; its texts
              // are for display. The cubit is told first, and the pop that follows closes the
              // topmost route, so calling it a second time would leave this screen as well.
              c->onDurationChangeListener(durationFromMinutes(d.minutes));
              GoRouter::of(*screen).pop();  // the sheet
            },
            .title = "Duration*",
            .subtitle = "How long are your classes?",
            .width = MediaQuery::of(ctx).size.width - 40});
        children.push_back(AccountMenuCard{.rows = {AccountMenuRow{
            .title = "Bump rotation on holidays",
            .switchValue = g.bumpHoliday,
            .onSwitchChanged = [c](bool bump) { c->onBumpRotationChangeListener(bump); }}}});
        children.push_back(Text{
            .data = "If a holiday falls on a rotation day, the rotation shifts forward so no days are skipped.",
            .style = poppinsRegular12(ctx).merge({.color = colors.secondaryTextColor})});
        return AccountScreenFrame{.title = "Schedule Setup",
                                  .onRefresh = [c] {
                                    // The cubit is passed as a parameter, not captured, because a
                                    // coroutine copies its parameters into its own frame, while
                                    // captures stay in the lambda object, a temporary that is gone
                                    // after this statement. The task ends once onRefresh returns
                                    // and does not wait for work that call may have started.
                                    return [](auto c) -> Task<void> {
                                      c->onRefresh();
                                      co_return;
                                    }(c);
                                  },
                                  .children = children};
      }};
}

}  // namespace plannora
