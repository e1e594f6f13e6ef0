/*
 * Draws the three-step welcome wizard and moves the student through it. The step number, the
 * chosen student kind and the name text live in the shared WelcomeOnboardingCubit, while this
 * state keeps the failed-attempt flag and the timestamps used for logging. build() listens to the
 * cubit and picks the step's body; onContinue() checks the current answer before asking the cubit
 * to advance, which leads to the next rebuild. The last step has no Continue button and is left
 * through its own choices, each opening another route. The cubit has to be registered before this
 * screen is built.
 */
#include "lib/features/onboarding/welcome/welcome_onboarding_screen.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/features/account/general_screen_cubit.h"
#include "lib/features/onboarding/onboarding_support.h"
#include "lib/features/onboarding/welcome/welcome_onboarding_cubit.h"
#include "lib/features/onboarding/welcome/welcome_widgets.h"
#include "lib/features/onboarding/widgets/onboarding_widgets.h"
#include "lib/shell/app_tutorial_cubit.h"
#include "lib/ui_common/custom_toast.h"
#include "platform/core/service_locator.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/input_decoration.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/text.h"
#include "platform/ui/text_field.h"

namespace plannora {

using namespace ui;

namespace {

// Looks the cubit up on each call and, unlike the optional lookups elsewhere in this code, has no
// check for a missing registration. The returned shared pointer lets handlers keep the cubit alive
// for as long as they hold it.
std::shared_ptr<WelcomeOnboardingCubit> wizard() { return sl().get<WelcomeOnboardingCubit>(); }

// Strips spaces, tabs and newlines from both ends; inner ones stay. For "  Ana " first is 2 and
// the last kept index is 4, so the length is 4 - 2 + 1 = 3 and the result is "Ana". Empty or blank
// text has no first character to keep and must return early, because substr() throws when its
// start is npos.
std::string trimmedAnswer(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\n");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
}

// Whole seconds since the given moment, fraction dropped: a difference of 61,900,000 microseconds
// gives 61.
long secondsSinceShown(const DateTime& then) {
  return static_cast<long>(DateTime::now().difference(then).count() / 1'000'000);
}

}  // namespace

// Shared by this wizard's exits and by the walkthrough dialog's "Continue Tutorial". The tutorial
// state is updated before the route changes, so it is already in place when the home screen is
// built. Without a registered tutorial cubit it simply goes home.
void startHomeTourAndGoHome(BuildContext& context) {
  if (sl().isRegistered<AppTutorialCubit>())
    sl().get<AppTutorialCubit>()->onUpdateTutorialState(AppTutorialLastActionEnum::initialOnboarding,
                                                        AppTutorialLastActionEnum::homeTutorial,
                                                        AppTutorialSectionEnum::homeFirstTutorial);
  GoRouter::of(context).go("/home-screen");
}

void WelcomeOnboardingScreenState::initState() {
  // The settings cubit is initialised as soon as the wizard opens, but it is optional: when it
  // isn't registered the wizard carries on without it.
  if (sl().isRegistered<GeneralScreenCubit>()) sl().get<GeneralScreenCubit>()->onInit();
  // Both clocks start together. openedAt_ serves the first logged event, while stepShownAt_ is
  // moved forward by onContinue() each time it passes a step.
  openedAt_ = stepShownAt_ = DateTime::now();
  // Logged from a callback that is handed the state, which keeps context() out of initState()
  // itself.
  afterFirstFrame<WelcomeOnboardingScreenState>(this, [](WelcomeOnboardingScreenState& s) {
    logWelcomeScreenView(s.context(), "onboarding_name", 3,
                         {{"user_type", ""}, {"previous_screen", ""},
                          {"time_on_previous_screen_seconds", secondsSinceShown(s.openedAt_)}});
  });
}

// Used by the header's "Skip" and by its back button on the first step. Leaving this way starts
// the home tour, whereas "Skip" in the walkthrough dialog finishes it.
void WelcomeOnboardingScreenState::goHome() { startHomeTourAndGoHome(context()); }

// Handles the Continue button for the step the cubit is on. A failed check returns before
// onNextStep(), so the student stays on the step with what was entered, and neither the log nor
// the step clock is touched.
void WelcomeOnboardingScreenState::onContinue() {
  auto cubit = wizard();
  const auto& s = cubit->state();
  BuildContext& page = context();
  switch (s.currentStepCount) {
    case 1: {
      // Set before the check so that a blank attempt rebuilds the page and nameStep() can show its
      // error. It is not cleared here, so the error returns if the name is blanked again.
      setState([&] { nameTried_ = true; });
      // Uses the same trimming as nameStep(), so a name made of spaces is refused here and
      // reported there by one rule.
      if (trimmedAnswer(cubit->nameController().text()).empty()) return;
      // The save is started and the wizard moves on without looking at its result, so step 2 can
      // appear before the name has been stored.
      launch("welcome: save the first name", cubit->saveUserName());
      cubit->onNextStep();
      logWelcomeScreenView(page, "onboarding_study", 4,
                           {{"user_name_entered", "false"}, {"previous_screen", "onboarding_name"},
                            {"time_on_previous_screen_seconds", secondsSinceShown(stepShownAt_)}});
      // Restarted only after the event above has read it; the other way round, the time spent on
      // the name step would be logged as 0.
      stepShownAt_ = DateTime::now();
      return;
    }
    case 2:
      // StudentKind::none means no card has been tapped yet. The toast is the only feedback, since
      // this step has no field that could carry an error text.
      if (s.selectedStudentKind == StudentKind::none) {
        showCustomToast(page, "Please select an option");
        return;
      }
      cubit->onNextStep();
      logWelcomeScreenView(page, "onboarding_goals", 5,
                           {{"student_type", studentKindLabel(s.selectedStudentKind)},
                            {"previous_screen", "onboarding_study"},
                            {"time_on_previous_screen_seconds", secondsSinceShown(stepShownAt_)}});
      // As in step 1, the clock is reset after logging, so the next interval starts from here.
      stepShownAt_ = DateTime::now();
      return;
    // Other step numbers advance without a check or a logged event. The button isn't shown from
    // step 3 onwards, so in the normal flow only cases 1 and 2 are reached.
    default:
      cubit->onNextStep();
  }
}

// The text field is bound to the cubit's controller and not to one owned by this state, so the
// typed name is still there when the student goes back from step 2.
Widget WelcomeOnboardingScreenState::nameStep(BuildContext& context) {
  const auto& colors = newDesignSystemColor(context);
  auto cubit = wizard();
  std::optional<std::string> error;
  // The error needs both a failed or earlier attempt and a name that is blank now. A freshly
  // opened page therefore shows none, and typing a letter after a refusal removes it on the next
  // rebuild.
  if (nameTried_ && trimmedAnswer(cubit->nameController().text()).empty()) error = "Please enter your name";
  return Column{
      .mainAxisSize = MainAxisSize::min,
      .crossAxisAlignment = CrossAxisAlignment::stretch,
      .spacing = 16,
      .children = {
          Container{.padding = EdgeInsets::symmetric(16, 12),
                    .decoration = BoxDecoration{.color = kOnboardingAccent.withOpacity(0.10),
                                                .borderRadius = BorderRadius::circular(16)},
                    .child = Row{.spacing = 12,
                                 .children = {Text{.data = "⭐", .style = poppinsMedium24(context)},
                                              Text{.data = "100,000+ \n5-Star Reviews",
                                                   .style = poppinsBold15(context).merge({.color = kOnboardingAccent})}}}},
          Text{.data = "Trusted by students in 180+ countries\nto stay organized, stress less,\nand boost their grades.",
               .style = poppinsRegular14(context).merge({.color = colors.secondaryTextColor})},
          SizedBox{.height = 8},
          Text{.data = "What’s your name? 👋", .style = poppinsBold24(context)},
          TextField{.controller = &cubit->nameController(),
                    .decoration = InputDecoration{.hintText = "First name",
                                                  .errorText = error,
                                                  .filled = true,
                                                  .fillColor = colors.fieldBackgroundColor},
                    .keyboardType = TextInputType::name,
                    .textCapitalization = TextCapitalization::words,
                    .style = poppinsMedium15(context),
                    .onChanged = [this](const std::string&) {
                      // Before the first attempt there is no error to update, so typing causes no
                      // rebuild from here. Afterwards each change rebuilds the step, which makes
                      // the message vanish or return with the text.
                      if (nameTried_) setState();
                    }}}};
}

Widget WelcomeOnboardingScreenState::studyStep(BuildContext& context) {
  const auto& colors = newDesignSystemColor(context);
  auto cubit = wizard();
  // Read once for this build and compared with each card's kind, so at most one card is marked. A
  // tap doesn't change it directly: it goes to the cubit, whose new state rebuilds the step.
  const StudentKind selected = cubit->state().selectedStudentKind;
  // The lambda itself captures by reference because it runs only during this build, but onTap runs
  // later and so takes its own copies of cubit and kind.
  auto card = [&](StudentKind kind, const char* emoji, const char* title, const char* subtitle) -> Widget {
    return WelcomeChoiceCard{.emoji = emoji,
                             .title = title,
                             .subtitle = subtitle,
                             .selected = selected == kind,
                             .onTap = [cubit, kind] { cubit->onStudentKindSelected(kind); }};
  };
  return Column{.mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::stretch,
                .spacing = 14,
                .children = {Text{.data = "What are you\nstudying?", .style = poppinsBold28(context)},
                             Text{.data = "We’ll personalise your planner for you",
                                  .style = poppinsRegular14(context).merge({.color = colors.secondaryTextColor})},
                             SizedBox{.height = 4},
                             card(StudentKind::middleSchool, "📚", "Middle School", "Grades 6–8"),
                             card(StudentKind::highSchool, "🎒", "High School", "Grades 9–12"),
                             card(StudentKind::university, "🎓", "University / College", "Undergraduate & postgrad")}};
}

Widget WelcomeOnboardingScreenState::scheduleStep(BuildContext& context) {
  const auto& colors = newDesignSystemColor(context);
  BuildContext* page = &context;
  // Chat and manual entry open the same set-up page first; the value passed along tells it which
  // of the two was chosen. It captures the page pointer by value, so the cards' tap handlers can
  // copy the lambda and call it after this function returns.
  auto setup = [page](OnboardingScheduleSetupNext next) {
    auto pushed = GoRouter::of(*page).push("/onboarding-schedule-setup", next);
  };
  const TextStyle secondary = poppinsRegular13(context).merge({.color = colors.secondaryTextColor});
  return Column{
      .mainAxisSize = MainAxisSize::min,
      .crossAxisAlignment = CrossAxisAlignment::stretch,
      .spacing = 14,
      .children = {
          Text{.data = "Get your\nschedule in", .style = poppinsBold28(context)},
          Text{.data = "Your planner is ready — just add your schedule",
               .style = poppinsRegular14(context).merge({.color = colors.secondaryTextColor})},
          Container{
              .padding = EdgeInsets::all(18),
              .decoration = BoxDecoration{.color = kOnboardingAccent.withOpacity(0.10),
                                          .border = Border::all(kOnboardingAccent, 2),
                                          .borderRadius = BorderRadius::circular(18)},
              .child = Column{
                  .mainAxisSize = MainAxisSize::min,
                  .crossAxisAlignment = CrossAxisAlignment::stretch,
                  .spacing = 8,
                  .children = {Text{.data = "FASTEST", .style = poppinsBold11(context).merge({.color = kOnboardingAccent})},
                               Text{.data = "Scan with AI", .style = poppinsBold20(context)},
                               Text{.data = "Snap a photo of your timetable —\nAI reads it in seconds", .style = secondary},
                               OnboardingPrimaryButton{.onPressed = [page] {
                                                         // Scanning skips the set-up page and marks the route
                                                         // with onboarding=true instead of passing an
                                                         // argument.
                                                         auto pushed =
                                                             GoRouter::of(*page).push("/scan-schedule?onboarding=true");
                                                       },
                                                       .text = "Scan my schedule"}}}},
          Text{.data = "or choose another way", .style = secondary, .textAlign = TextAlign::center},
          WelcomeChoiceCard{.emoji = "💬",
                            .title = "Chat with AI",
                            .subtitle = "Tell me your classes",
                            .onTap = [setup] { setup(OnboardingScheduleSetupNext::chat); }},
          WelcomeChoiceCard{.emoji = "⌨️",
                            .title = "Type it in",
                            .subtitle = "Add classes manually",
                            .onTap = [setup] { setup(OnboardingScheduleSetupNext::manual); }},
          Text{.data = "9 out of 10 students use AI Scan — it takes under 30 seconds",
               .style = poppinsRegular12(context).merge({.color = colors.secondaryTextColor}),
               .textAlign = TextAlign::center},
          CustomInkWell{.onTap = [page] { (void)GoRouter::of(*page).pushReplacement("/welcome-onboarding-loading-screen"); },
                        .padding = EdgeInsets::all(8),
                        .child = Text{.data = "I’ll set up later →",
                                      .style = poppinsSemiBold14(context).merge({.color = kOnboardingAccent}),
                                      .textAlign = TextAlign::center}}}};
}

// The outer context goes unused: everything is built with the context BlocBuilder passes in, and
// the builder's state argument supplies the step number.
Widget WelcomeOnboardingScreenState::build(BuildContext&) {
  return BlocBuilder<WelcomeOnboardingCubit>{
      .bloc = wizard(),
      .builder = [this](BuildContext& ctx, const WelcomeOnboardingState& s) -> Widget {
        const auto& colors = newDesignSystemColor(ctx);
        // Caps the number so that a count beyond the last step, such as 4, still shows step 3 and
        // its labels.
        const int step = std::min(s.currentStepCount, 3);
        const char* labels[] = {"Your profile", "Your goals", "Your schedule"};
        std::vector<Widget> progress;
        // i counts from 0 and step from 1, hence the two different tests. On step 2 the bars for i
        // = 0 and 1 are filled, since both are below 2, but only label 1, "Your goals", is
        // highlighted because i + 1 equals 2.
        for (int i = 0; i < 3; ++i)
          progress.push_back(Expanded{.child = Column{
              .mainAxisSize = MainAxisSize::min,
              .crossAxisAlignment = CrossAxisAlignment::stretch,
              .spacing = 6,
              .children = {Container{.decoration = BoxDecoration{.color = i < step ? kOnboardingAccent
                                                                                   : colors.outlineColor.withOpacity(0.3),
                                                                 .borderRadius = BorderRadius::circular(3)},
                                     .height = 5},
                           Text{.data = labels[i],
                                .style = (i + 1 == step ? poppinsSemiBold12(ctx).merge({.color = kOnboardingAccent})
                                                        : poppinsRegular12(ctx).merge({.color = colors.secondaryTextColor})),
                                .textAlign = TextAlign::center}}}});
        Widget header = Column{
            .mainAxisSize = MainAxisSize::min,
            .crossAxisAlignment = CrossAxisAlignment::stretch,
            .spacing = 10,
            .children = {
                Row{.spacing = 10,
                    .children = {CustomInkWell{.onTap = [this] {
                                                 // Asks the cubit at the moment of the tap and
                                                 // doesn't capture the builder's s, which is a
                                                 // reference given for one build. On step 1 there is
                                                 // no earlier step, so back leaves the wizard for
                                                 // home.
                                                 if (wizard()->state().currentStepCount > 1)
                                                   wizard()->onPreviousStep();
                                                 else
                                                   goHome();
                                               },
                                               .width = 36,
                                               .height = 36,
                                               .alignment = Alignment::center(),
                                               .color = colors.cardColor,
                                               .shape = BoxShape::circle,
                                               .child = Text{.data = "‹", .style = poppinsSemiBold18(ctx),
                                                             .semanticsLabel = "Back"}},
                                 Expanded{.child = Text{.data = "Plannora", .style = poppinsBold18(ctx),
                                                        .textAlign = TextAlign::center}},
                                 CustomInkWell{.onTap = [this] { goHome(); },
                                               .padding = EdgeInsets::symmetric(12, 6),
                                               .child = Text{.data = "Skip", .style = poppinsMedium14(ctx).merge(
                                                                                    {.color = colors.secondaryTextColor})}}}},
                Text{.data = "Let’s Get Started", .style = poppinsSemiBold13(ctx).merge({.color = colors.secondaryTextColor}),
                     .textAlign = TextAlign::center},
                Row{.spacing = 8, .children = progress}}};
        // The step methods read the cubit themselves, so they only need the context. Anything
        // other than 1 or 2 falls through to the schedule step.
        Widget body = step == 1 ? nameStep(ctx) : step == 2 ? studyStep(ctx) : scheduleStep(ctx);
        // The header keeps its place at the top and only the step's body scrolls, taking the
        // height left over by the header and, where present, the Continue button.
        std::vector<Widget> column{Padding{.padding = EdgeInsets{16, 10, 16, 6}, .child = header},
                                   Expanded{.child = SingleChildScrollView{.padding = EdgeInsets{20, 16, 20, 24},
                                                                          .child = body}}};
        // The button is added after the scroll view so it stays at the bottom of the page. Step 3
        // goes without it because each of its choices navigates by itself.
        if (step < 3)
          column.push_back(Padding{.padding = EdgeInsets{20, 8, 20, 20},
                                   .child = OnboardingPrimaryButton{.onPressed = [this] { onContinue(); },
                                                                    .text = "Continue"}});
        return Container{.color = colors.backgroundColor,
                         .child = SafeArea{.child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                           .children = column}}};
      }};
}

}  // namespace plannora
