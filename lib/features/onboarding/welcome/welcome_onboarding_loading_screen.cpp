/*
 * Shows a timed progress display, then a summary, then a dialog that leads home. initState()
 * copies the class count and starts a timer; each tick() raises progress_, and build() picks the
 * body from that number alone. The progress counts timer ticks and isn't tied to any work being
 * done. When it reaches 100 the timer stops and the summary's button becomes the way on, through
 * the walkthrough dialog. The ticker holds a raw pointer to the state, so it has to be cancelled
 * before the state goes away.
 */
#include "lib/features/onboarding/welcome/welcome_onboarding_loading_screen.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/design/widgets/common/custom_loader.h"
#include "lib/features/onboarding/onboarding_support.h"
#include "lib/features/onboarding/welcome/welcome_onboarding_cubit.h"
#include "lib/features/onboarding/welcome/welcome_onboarding_screen.h"
#include "lib/features/onboarding/welcome/welcome_widgets.h"
#include "lib/features/onboarding/widgets/onboarding_widgets.h"
#include "lib/shell/app_tutorial_cubit.h"
#include "platform/core/service_locator.h"
#include "platform/ui/container.h"
#include "platform/ui/dialog.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {

// The tutorial cubit is optional here: without one there is nothing to mark as finished, but the
// navigation still happens. The cubit is told first, so the tour is already finished when the
// route changes.
void finishTourAndGoHome(BuildContext& context) {
  if (sl().isRegistered<AppTutorialCubit>()) sl().get<AppTutorialCubit>()->onFinished();
  GoRouter::of(context).go("/home-screen");
}

// Gives whole seconds by dividing the microsecond count by 1,000,000 and dropping the fraction: a
// count of 2,500,000 returns 2.
long secondsSinceLoading(const DateTime& then) {
  return static_cast<long>(DateTime::now().difference(then).count() / 1'000'000);
}

}  // namespace

// onSkip is copied because build() is const and may run again; only the copy is moved into the ink
// well, so the member keeps its action for the next build. The fallback holds a pointer to the
// context, which must therefore still exist when the button is tapped.
Widget TutorialSkipButton::build(BuildContext& context) const {
  BuildContext* page = &context;
  std::function<void()> skip = onSkip;
  if (!skip) skip = [page] { finishTourAndGoHome(*page); };
  return CustomInkWell{.onTap = std::move(skip),
                       .padding = EdgeInsets::symmetric(12, 6),
                       .child = Text{.data = "Skip", .style = poppinsMedium14(context)}};
}

// Two contexts are in play: the dialog's own, used for theming and for closing it, and the
// caller's, used for navigation afterwards. The caller's is kept as a pointer, so the page that
// opened the dialog has to stay alive while it is open.
void showTutorialSkipDialogView(BuildContext& context) {
  BuildContext* page = &context;
  auto opened = openDialog(
      context, {.builder = [page](BuildContext& dialog) -> Widget {
        const auto& colors = newDesignSystemColor(dialog);
        BuildContext* d = &dialog;
        return Dialog{
            .backgroundColor = colors.cardColor,
            .child = Padding{
                .padding = EdgeInsets::all(22),
                .child = Column{
                    .mainAxisSize = MainAxisSize::min,
                    .crossAxisAlignment = CrossAxisAlignment::stretch,
                    .spacing = 12,
                    .children = {
                        Text{.data = "Want a Quick Walkthrough?", .style = poppinsBold20(dialog),
                             .textAlign = TextAlign::center},
                        Text{.data = "You’re all set. If you want, we can show you a few extra features that help "
                                     "you stay on top of your work and deadlines.\n\nTakes about a minute.",
                             .style = poppinsRegular14(dialog).merge({.color = colors.secondaryTextColor}),
                             .textAlign = TextAlign::center},
                        OnboardingPrimaryButton{.onPressed = [d, page] {
                                                  // The dialog is popped before the route changes, and
                                                  // the navigation goes through the page's context
                                                  // because the dialog's belongs to something that is
                                                  // being closed.
                                                  Navigator::pop(*d);
                                                  startHomeTourAndGoHome(*page);
                                                },
                                                .text = "Continue Tutorial"},
                        OnboardingPrimaryButton{.onPressed = [d, page] {
                                                  // Same order as above, but this branch marks the
                                                  // tour as finished instead of starting it.
                                                  Navigator::pop(*d);
                                                  finishTourAndGoHome(*page);
                                                },
                                                .text = "Skip",
                                                .outlined = true}}}}};
      }});
}

void WelcomeOnboardingLoadingAndSuccessScreenState::initState() {
  // Starting point for the elapsed seconds that tick() reports once the progress is complete.
  openedAt_ = DateTime::now();
  // Read once, so the summary tile and both logged events show the same number even if the cubit
  // changes later. Without a registered cubit it stays 0.
  if (sl().isRegistered<WelcomeOnboardingCubit>()) classes_ = sl().get<WelcomeOnboardingCubit>()->savedClassCount();
  // Ten ticks of 10 take the bar from 0 to 100, which is about two seconds at 200 ms each. The
  // callback captures this, so dispose() must cancel the timer.
  ticker_ = Timer::periodic(std::chrono::milliseconds(200), [this] { tick(); });
  // The first event is logged from a callback that receives the state, so context() is not used
  // while initState() is still running.
  afterFirstFrame<WelcomeOnboardingLoadingAndSuccessScreenState>(
      this, [](WelcomeOnboardingLoadingAndSuccessScreenState& s) {
        logWelcomeScreenView(s.context(), "onboarding_processing", 9,
                             {{"schedule_type", ""}, {"classes_configured", s.classes_},
                              {"previous_screen", "onboarding_schedule_fixed_weekly"},
                              {"time_on_previous_screen_seconds", 0}});
      });
}

// Needed when the page is left before 100, since a later tick would otherwise run on a destroyed
// state. After a full run tick() has already cancelled the timer, so this is then a second cancel.
void WelcomeOnboardingLoadingAndSuccessScreenState::dispose() { ticker_.cancel(); }

// One step of the progress. The mounted() check comes first because both setState() and context()
// need a state that is still in the tree.
void WelcomeOnboardingLoadingAndSuccessScreenState::tick() {
  if (!mounted()) return;
  // The cap keeps the value at exactly 100 even if the step no longer divides it evenly: with a
  // step of 30, 90 would become 120 and be cut to 100. The setState() that reaches 100 is also
  // what makes build() switch to the summary.
  setState([&] { progress_ = std::min(progress_ + 10, 100); });
  if (progress_ < 100) return;
  // Stopping here makes the success event a single one; with the timer still running, each later
  // tick would pass the check above and log it again.
  ticker_.cancel();
  logWelcomeScreenView(context(), "onboarding_success", 10,
                       {{"schedule_type", ""}, {"total_classes_added", classes_},
                        {"total_onboarding_time_seconds", secondsSinceLoading(openedAt_)},
                        {"completed_all_steps", "true"}, {"previous_screen", "onboarding_processing"}});
}

Widget WelcomeOnboardingLoadingAndSuccessScreenState::loading(BuildContext& context) {
  const auto& colors = newDesignSystemColor(context);
  // The bar is a row of two boxes whose flex values share the width: at 30 they are 30 and 70.
  // Both are held at 1 or more, so at 0 the filled part has flex 1 against 100 and shows as a
  // sliver instead of having a flex of zero.
  return Column{
      .mainAxisAlignment = MainAxisAlignment::center,
      .crossAxisAlignment = CrossAxisAlignment::stretch,
      .spacing = 16,
      .children = {
          Text{.data = "Hang tight - it won’t take long!",
               .style = poppinsMedium14(context).merge({.color = colors.secondaryTextColor}),
               .textAlign = TextAlign::center},
          Text{.data = "Smart schedule \nin progress...", .style = poppinsBold28(context), .textAlign = TextAlign::center},
          Text{.data = "We’re putting together your personalized planner - just for you.",
               .style = poppinsRegular14(context).merge({.color = colors.secondaryTextColor}),
               .textAlign = TextAlign::center},
          Center{.child = SizedBox{.width = 96, .height = 96,
                                   .child = GradientCircularProgressIndicator{
                                       .gradientColors = {kOnboardingAccent, kOnboardingAccent.withOpacity(0.1)},
                                       .strokeWidth = 6}}},
          Row{.children = {Expanded{.flex = std::max(progress_, 1),
                                    .child = Container{.decoration = BoxDecoration{.color = kOnboardingAccent,
                                                                                   .borderRadius = BorderRadius::circular(4)},
                                                       .height = 8}},
                           Expanded{.flex = std::max(100 - progress_, 1),
                                    .child = Container{.decoration = BoxDecoration{.color = colors.outlineColor.withOpacity(0.3),
                                                                                   .borderRadius = BorderRadius::circular(4)},
                                                       .height = 8}}}},
          Text{.data = std::to_string(progress_) + "%", .style = poppinsSemiBold14(context),
               .textAlign = TextAlign::center}}};
}

Widget WelcomeOnboardingLoadingAndSuccessScreenState::success(BuildContext& context) {
  const auto& colors = newDesignSystemColor(context);
  // Captures by reference, which works because the tiles are built during this call and the lambda
  // isn't stored. Expanded gives the three tiles in the row equal widths, whatever their text.
  auto tile = [&](const std::string& value, const char* label) -> Widget {
    return Expanded{.child = Container{
                        .padding = EdgeInsets::symmetric(8, 14),
                        .decoration = BoxDecoration{.color = colors.cardColor,
                                                    .border = Border::all(colors.outlineColor.withOpacity(0.4), 1),
                                                    .borderRadius = BorderRadius::circular(14)},
                        .child = Column{.mainAxisSize = MainAxisSize::min,
                                        .spacing = 4,
                                        .children = {Text{.data = value, .style = poppinsBold22(context),
                                                          .textAlign = TextAlign::center},
                                                     Text{.data = label, .style = poppinsSemiBold11(context).merge(
                                                                             {.color = colors.secondaryTextColor}),
                                                          .textAlign = TextAlign::center}}}}};
  };
  // The text sits in Expanded so that a long line wraps within the row's remaining width beside
  // the emoji.
  auto bullet = [&](const char* emoji, const char* text) -> Widget {
    return Row{.spacing = 10, .children = {Text{.data = emoji, .style = poppinsMedium16(context)},
                                           Expanded{.child = Text{.data = text, .style = poppinsRegular14(context)}}}};
  };
  // The button's handler runs after this function has returned, so it takes a copied pointer
  // rather than a reference to a local.
  BuildContext* page = &context;
  // Only the upper part scrolls. The button lies outside the scroll view, so it stays visible at
  // the bottom on short screens, while Expanded gives the scroll view the height that is left.
  return Column{
      .crossAxisAlignment = CrossAxisAlignment::stretch,
      .spacing = 14,
      .children = {
          Expanded{.child = SingleChildScrollView{.child = Column{
                       .mainAxisSize = MainAxisSize::min,
                       .crossAxisAlignment = CrossAxisAlignment::stretch,
                       .spacing = 14,
                       .children = {
                           Text{.data = "🎉", .style = poppinsMedium40(context), .textAlign = TextAlign::center},
                           Text{.data = "You’re all set! ✨", .style = poppinsBold28(context), .textAlign = TextAlign::center},
                           Text{.data = "You’re on your way to better grades 🎓\nYour planner is ready and waiting.",
                                .style = poppinsRegular14(context).merge({.color = colors.secondaryTextColor}),
                                .textAlign = TextAlign::center},
                           Row{.spacing = 10,
                               .children = {tile(std::to_string(classes_), "CLASSES"), tile("🔔", "REMINDERS"),
                                            tile("✨", "AI READY")}},
                           bullet("🔔", "We’ll remind you before every class"),
                           bullet("📋", "Add tasks and exams to stay on track"),
                           bullet("✨", "Ask AI anything about your schedule"),
                           Text{.data = "You’ve got this 💪", .style = poppinsSemiBold15(context),
                                .textAlign = TextAlign::center}}}}},
          OnboardingPrimaryButton{.onPressed = [page] { showTutorialSkipDialogView(*page); },
                                  .text = "Let’s get started 🚀"}}};
}

Widget WelcomeOnboardingLoadingAndSuccessScreenState::build(BuildContext& context) {
  const auto& colors = newDesignSystemColor(context);
  // progress_ is the only switch between the two bodies; they share the background, safe area and
  // padding, so only the content changes at 100.
  return Container{.color = colors.backgroundColor,
                   .child = SafeArea{.child = Padding{.padding = EdgeInsets{24, 24, 24, 24},
                                                      .child = progress_ < 100 ? loading(context) : success(context)}}};
}

}  // namespace plannora
