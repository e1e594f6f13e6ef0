/*
 * Collects the school year's dates and schedule type, creates the year, then opens the chat or the
 * class form. Nothing but the busy flag is held here: the dates live in the shared wizard cubit
 * and the rotation details in the general settings cubit. Edits go to those cubits, and two nested
 * builders redraw the page from their states. Continue checks the dates, creates the year from the
 * current settings and moves on only if that succeeds; when the wizard already has a year id, it
 * goes on at once.
 */
#include "lib/features/onboarding/welcome/onboarding_schedule_setup_screen.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/choice_chips/choice_chip_view.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/features/account/general_screen_cubit.h"
#include "lib/features/onboarding/welcome/welcome_onboarding_cubit.h"
#include "lib/features/onboarding/welcome/welcome_widgets.h"
#include "lib/features/onboarding/widgets/onboarding_widgets.h"
#include "lib/ui_common/custom_toast.h"
#include "platform/core/date_format.h"
#include "platform/core/service_locator.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/container.h"
#include "platform/ui/date_picker_dialog.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

// Checks for missing dates first, since the comparison needs both. The start must be strictly
// earlier, so two equal dates give the second message.
std::optional<std::string> schoolYearDatesProblem(const std::optional<DateTime>& start,
                                                  const std::optional<DateTime>& end) {
  if (!start || !end) return "Pick your school year start and end dates";
  if (!start->isBefore(*end)) return "End date must be after the start date";
  return std::nullopt;
}

std::string schoolYearFailureText(const std::string& error) {
  std::string text = error;
  // 11 is the length of "Exception: " with its trailing space. The prefix is matched before
  // trimming, so it is removed only when it stands at the very start of the error.
  if (text.starts_with("Exception: ")) text.erase(0, 11);
  const auto first = text.find_first_not_of(" \t\r\n");
  // For "Exception:  no network " the text left is " no network ", where the first non-blank is at
  // 1 and the last at 10, so 10 characters are kept. An all-blank text has no first position and
  // must become empty here, because substr would throw on npos.
  text = first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
  return text.empty() ? "Couldn’t set up your schedule. Try again." : text;
}

namespace {

// Both helpers ask the locator on each call, so the page keeps no cubit of its own. The dates and
// settings therefore outlive this screen's state.
std::shared_ptr<WelcomeOnboardingCubit> scheduleSetupWizard() { return sl().get<WelcomeOnboardingCubit>(); }
std::shared_ptr<GeneralScreenCubit> settings() { return sl().get<GeneralScreenCubit>(); }

}  // namespace

// Called here rather than in build(), so that rebuilds do not repeat it.
void OnboardingScheduleSetupScreenState::initState() { settings()->onInit(); }

void OnboardingScheduleSetupScreenState::submit() {
  // Ignores further presses while the year is being created.
  if (busy_) return;
  // A year created earlier, for instance before the user came back to this page, is reused.
  // Without this branch a second Continue would create another one. The dates are not checked
  // again in this case.
  if (scheduleSetupWizard()->state().academicYearId) {
    continueToClasses();
    return;
  }
  const auto& s = scheduleSetupWizard()->state();
  // The check runs before busy_ is set, so a refused press leaves the button ready.
  if (auto problem = schoolYearDatesProblem(s.startDate, s.endDate)) {
    showCustomToast(context(), *problem);
    return;
  }
  // Set before the launch, so a second press cannot get past the guard above.
  setState([&] { busy_ = true; });
  launch("welcome: create the school year", createYearThenContinue());
}

// Runs in this state's task scope: cancelled before dispose(), so `this` is alive on resume.
Task<void> OnboardingScheduleSetupScreenState::createYearThenContinue() {
  auto cubit = scheduleSetupWizard();
  // The rotation type and its details go in as they stand at the moment of the press.
  auto create = cubit->createAcademicYear(settings()->state().globalSettingsData);
  auto outcome = co_await std::move(create);
  // Reset on both outcomes, before any toast or navigation, so a failed attempt can be repeated.
  setState([&] { busy_ = false; });
  if (!outcome) {
    showCustomToast(context(), schoolYearFailureText(outcome.error()));
    co_return;
  }
  continueToClasses();
}

// The common exit of submit() and createYearThenContinue(). The class form gets an explicit empty
// list, which makes it open with "Add your first class".
void OnboardingScheduleSetupScreenState::continueToClasses() {
  if (widget().next == OnboardingScheduleSetupNext::chat)
    (void)GoRouter::of(context()).pushReplacement("/onboarding-chat-assistant");
  else
    (void)GoRouter::of(context()).pushReplacement("/onboarding-manual-entry", std::vector<OnboardingReviewClassItem>{});
}

Task<void> OnboardingScheduleSetupScreenState::pickDate(bool start) {
  // The time of day is dropped so the bounds computed below fall on whole days.
  const DateTime today = DateTime::now().toLocal().dateOnly();
  // This reference into the cubit's state is used only before the wait. After it, the code goes
  // through the cubit again, as the state may have been replaced meanwhile.
  const auto& s = scheduleSetupWizard()->state();
  DateTime initial = (start ? s.startDate : s.endDate).value_or(today);
  const DateTime first = today.addDays(-365), last = today.addDays(730);
  // Keeps the starting date inside the bounds handed to the dialog. A stored date 400 days back
  // lies before the limit of 365, so the dialog opens on today instead.
  if (initial.isBefore(first) || initial.isAfter(last)) initial = today;
  auto dialog = showDatePicker(context(), {.initialDate = initial, .firstDate = first, .lastDate = last});
  auto picked = co_await std::move(dialog);
  // Closing the dialog without a choice keeps the stored date.
  if (!picked) co_return;
  if (start)
    scheduleSetupWizard()->onStartDateChanged(*picked);
  else
    scheduleSetupWizard()->onEndDateChanged(*picked);
}

Widget OnboardingScheduleSetupScreenState::build(BuildContext&) {
  // The outer builder follows the dates and the inner one the settings, so a change in either
  // redraws the page.
  return BlocBuilder<WelcomeOnboardingCubit>{
      .bloc = scheduleSetupWizard(),
      .builder = [this](BuildContext&, const WelcomeOnboardingState& year) -> Widget {
        return BlocBuilder<GeneralScreenCubit>{
            .bloc = settings(),
            .builder = [this, year](BuildContext& ctx, const GeneralScreenState& s) -> Widget {
              const auto& colors = newDesignSystemColor(ctx);
              const GlobalSettingsData& g = s.globalSettingsData;
              // The callbacks capture this shared pointer by value, which keeps the settings cubit
              // alive for as long as they exist.
              auto c = settings();
              const DateFormat format("EEE, MMM d, y");
              // The helper may capture by reference because it is called only within this builder.
              // Its tap callback runs later, so that one captures by value.
              auto dateRow = [&](const char* label, const std::optional<DateTime>& value, bool start) -> Widget {
                return CustomInkWell{
                    .onTap = [this, start] { launch("welcome: pick a date", pickDate(start)); },
                    .padding = EdgeInsets::symmetric(14, 14),
                    .color = colors.fieldBackgroundColor,
                    .borderRadius = BorderRadius::circular(14),
                    .child = Row{.children = {Expanded{.child = Text{.data = label, .style = poppinsMedium14(ctx)}},
                                              Text{.data = value ? format.format(*value) : "Select",
                                                   .style = poppinsSemiBold14(ctx).merge(
                                                       {.color = value ? kOnboardingAccent : colors.secondaryTextColor})}}}};
              };
              // Turns the wire name into a settings option. The card is selected by comparing that
              // option with the current settings, so a tap shows up only once the cubit's state
              // has changed.
              auto typeCard = [&](const char* title, const char* subtitle, std::string_view wire) -> Widget {
                const RotationScheduleModel option = rotationScheduleFromWire(wire);
                return WelcomeChoiceCard{.title = title,
                                         .subtitle = subtitle,
                                         .selected = g.rotationSchedule.value == option.value,
                                         .onTap = [c, option] { c->onRotationChangeListener(option); }};
              };
              std::vector<Widget> children{
                  Text{.data = "Set up your\nschedule", .style = poppinsBold28(ctx)},
                  Text{.data = "A couple of details before we add classes",
                       .style = poppinsRegular14(ctx).merge({.color = colors.secondaryTextColor})},
                  SizedBox{.height = 4},
                  welcomeSectionLabel(ctx, "School year"),
                  dateRow("Start date", year.startDate, true),
                  dateRow("End date", year.endDate, false),
                  SizedBox{.height = 4},
                  welcomeSectionLabel(ctx, "Schedule type"),
                  typeCard("Fixed weekly", "Same classes every week", "FIXED"),
                  typeCard("Weekly rotation", "Pattern repeats every N weeks (A/B weeks)", "WEEK_ROTATION"),
                  typeCard("Daily rotation", "A/B/C days that repeat over N days", "DAY_ROTATION")};
              // Extra choices depend on the chosen type: week count and starting week here, the
              // day choices in the next block. For any other type neither block adds anything.
              if (g.rotationSchedule.value == RotationScheduleTypeEnum::weekly) {
                children.push_back(ChoiceChipViewV2<NumberOfDaysModel>{
                    .options = numberOfDaysList(), .selectedOption = g.noOfWeeks,
                    .onChanged = [c](const NumberOfDaysModel& n) { c->onNumberWeeksChange(n); },
                    .title = "Number of weeks", .subtitle = "How many weeks are in your schedule?"});
                children.push_back(ChoiceChipViewV2<LetteredDayAlphabetsModel>{
                    .options = rotationWeekShortList(), .selectedOption = g.startWeek,
                    .onChanged = [c](const LetteredDayAlphabetsModel& w) { c->onStartWeeksChange(w); },
                    .title = "Starting week", .subtitle = "Which week is this week?"});
              }
              if (g.rotationSchedule.value == RotationScheduleTypeEnum::lettered) {
                children.push_back(ChoiceChipViewV2<NumberOfDaysModel>{
                    .options = numberOfDaysList(), .selectedOption = g.numberOfDays,
                    .onChanged = [c](const NumberOfDaysModel& n) { c->onNumberDayChangeListener(n); },
                    .title = "Number of days"});
                children.push_back(ChoiceChipViewV2<LetteredDayAlphabetsModel>{
                    .options = rotationDayList(), .selectedOption = g.startDay,
                    .onChanged = [c](const LetteredDayAlphabetsModel& d) { c->onStartDayChangeListener(d); },
                    .title = "Starting day"});
                // Several days can be selected, but the callback passes on just the day that was
                // tapped; the cubit works out the resulting set.
                children.push_back(ChoiceChipViewV2<DayOfWeekModel>{
                    .options = firstDayOfWeekList(), .selectedOptions = g.days, .isMultiSelect = true,
                    .onChanged = [c](const DayOfWeekModel& d) { c->onMultiDayChangeListener(d); },
                    .title = "Days"});
              }
              // The button reads busy_, so the setState calls around the creation switch its text
              // and loading look.
              return WelcomePageFrame{
                  .title = "Set up your schedule",
                  .body = Column{.mainAxisSize = MainAxisSize::min,
                                 .crossAxisAlignment = CrossAxisAlignment::stretch,
                                 .spacing = 12,
                                 .children = children},
                  .bottom = OnboardingPrimaryButton{.onPressed = [this] { submit(); },
                                                    .text = busy_ ? "Setting up…" : "Continue",
                                                    .isLoading = busy_}};
            }};
      }};
}

}  // namespace plannora
