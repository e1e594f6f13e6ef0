/*
 * Draws the two onboarding steps and the timed loading page after them. The step comes from
 * ParentOnboardingCubit's state, and a bloc builder turns it into the top row, the body and the
 * bottom button. Continue checks the form, hands the name to the cubit and moves on; the second
 * step's button and Skip both push the loading page. There a periodic timer raises a progress
 * number until 100, when the page swaps its loading view for a welcome whose button enters the
 * portal. The cubit must be registered before the steps are built.
 */
#include "lib/features/parent/profile/screens/parent_onboarding_screens.h"

#include <algorithm>

#include "lib/design/font_utils_ex.h"
#include "lib/design/parent_portal_colors.h"
#include "lib/features/parent/profile/parent_onboarding_cubit.h"
#include "platform/core/service_locator.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/box_decoration.h"
#include "platform/ui/celebration_views.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/form.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/go_router.h"
#include "platform/ui/icon.h"
#include "platform/ui/input_decoration.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "platform/ui/text_field.h"
#include "platform/ui/material_icons.h"

namespace plannora {

using namespace ui;

namespace {

// Shared by Skip and the second step's button, so both ways out of the steps end at the same
// place.
constexpr const char* kLoadingRoute = "/parent-portal-onboarding-loading-screen";

// Gives a tappable child one spoken label with the button role. The child's own semantics are
// dropped, so an icon gets a name and a text is not read twice; the opaque hit test lets empty
// parts of the child take taps too.
Widget onboardingTappable(const std::string& label, std::function<void()> onTap, Widget child) {
  return Semantics{.label = label,
                   .role = SemanticsRole::button,
                   .excludeSemantics = true,
                   .child = GestureDetector{.behavior = HitTestBehavior::opaque, .onTap = std::move(onTap),
                                            .child = std::move(child)}};
}

// The visible text doubles as the spoken label, emoji and arrows included. No width is set: the
// button fills its row because the columns it is placed in stretch their children.
Widget mainButton(BuildContext& context, const std::string& text, std::function<void()> onTap) {
  const ParentPortalColors& colors = parentPortalColors(context);
  return onboardingTappable(text, std::move(onTap),
                  Container{.decoration = BoxDecoration{.color = colors.ink, .borderRadius = BorderRadius::circular(14)},
                            .height = 52,
                            .child = Center{.child = Text{.data = text,
                                                          .style = poppinsSemiBold16(context).merge({.color = colors.onAccent})}}});
}

// The text column is Expanded so that it takes the width left beside the emoji and long lines wrap
// inside the card instead of running past its edge. Aligning to the start keeps the emoji level
// with the title when the text below wraps.
Widget featureCard(BuildContext& context, const char* emoji, const char* title, const char* line) {
  const ParentPortalColors& colors = parentPortalColors(context);
  return Container{
      .padding = EdgeInsets::all(14),
      .decoration = BoxDecoration{.color = colors.surface,
                                  .border = Border::all(colors.cardBorder, 1),
                                  .borderRadius = BorderRadius::circular(16)},
      .child = Row{.crossAxisAlignment = CrossAxisAlignment::start,
                   .spacing = 12,
                   .children = {Text{.data = emoji, .style = poppinsRegular20(context).merge({.fontSize = 22})},
                                Expanded{.child = Column{
                                             .crossAxisAlignment = CrossAxisAlignment::start,
                                             .spacing = 4,
                                             .children = {Text{.data = title,
                                                               .style = poppinsSemiBold15(context).merge({.color = colors.ink})},
                                                          Text{.data = line,
                                                               .style = poppinsRegular13(context).merge(
                                                                   {.color = colors.inkSecondary})}}}}}}};
}

// Draws one bar per step, the current one longer and in the accent colour. For step 1 of 2 the
// bars are 28 and 10 wide with a gap of 6, 44 in all.
Widget stepMarks(BuildContext& context, int current, int total) {
  const ParentPortalColors& colors = parentPortalColors(context);
  std::vector<Widget> marks;
  // Counts from 1 to match the cubit's step numbers; starting at 0 would mark the wrong bar.
  for (int i = 1; i <= total; ++i)
    marks.push_back(Container{.decoration = BoxDecoration{.color = i == current ? colors.accent : colors.track,
                                                          .borderRadius = BorderRadius::circular(3)},
                              .width = i == current ? 28.0 : 10.0,
                              .height = 6});
  // The bars carry no text, so the label is what tells a screen reader the position, for example
  // "Step 1 of 2". The row takes its minimum width so that the Center around it can place it.
  return Semantics{.label = "Step " + std::to_string(current) + " of " + std::to_string(total),
                   .child = Row{.mainAxisSize = MainAxisSize::min, .spacing = 6, .children = std::move(marks)}};
}

// The header role lets a screen reader jump to the title; the tight line height suits titles
// broken over two lines with "\n".
Widget title(BuildContext& context, const std::string& text) {
  return Semantics{.role = SemanticsRole::header,
                   .child = Text{.data = text,
                                 .style = poppinsBold28(context).merge({.color = parentPortalColors(context).ink, .height = 1.2})}};
}

Widget line(BuildContext& context, const std::string& text) {
  return Text{.data = text,
              .style = poppinsRegular15(context).merge({.color = parentPortalColors(context).inkSecondary, .height = 1.4})};
}

}  // namespace

// Ten steps lead from 0 to 100. The clamp holds the ends: 95 gives 100 rather than 105, and -20
// gives 0.
int nextLoadingProgress(int value) { return std::clamp(value + 10, 0, 100); }

Widget ParentOnboardingScreen::build(BuildContext& context) const {
  // The first lookup makes the lazily registered cubit, which also fills the name field and logs
  // the start. Later builds get the same instance, so the step and the typed name survive a
  // rebuild.
  auto cubit = sl().get<ParentOnboardingCubit>();
  BuildContext* screen = &context;
  // Skip uses this directly, so leaving that way neither checks the name nor saves it.
  auto toLoading = [screen] { auto page = GoRouter::of(*screen).push(kLoadingRoute); };
  return BlocBuilder<ParentOnboardingCubit>{
      .bloc = cubit,
      .builder = [cubit, toLoading](BuildContext& ctx, const ParentOnboardingState& s) -> Widget {
        const ParentPortalColors& colors = parentPortalColors(ctx);
        std::vector<Widget> top;
        // The first step has nothing before it, so Back is left out there; the marks then centre
        // in the wider space to the left of Skip.
        if (s.currentStep > 1)
          top.push_back(onboardingTappable("Back", [cubit] { cubit->onPreviousStep(); },
                                 Icon{.icon = IconData{ui::material_icons::kArrowBack}, .size = 22, .color = colors.ink}));
        // Expanded takes the space between the two controls and so pushes Skip to the right edge.
        top.push_back(Expanded{.child = Center{.child = stepMarks(ctx, s.currentStep, s.totalSteps)}});
        top.push_back(onboardingTappable("Skip", toLoading,
                               Text{.data = "Skip", .style = poppinsSemiBold14(ctx).merge({.color = colors.accent})}));
        Widget body;
        // The field exists on the first step alone, but its controller belongs to the cubit: the
        // typed name is still there after going on and coming back.
        if (s.currentStep == 1) {
          // One outline for the field's four looks; they differ in colour alone, so gaining focus
          // or showing an error does not shift the layout.
          const auto border = [&](Color c) {
            return InputBorder::outline(BorderSide{.color = c, .width = 1.2}, BorderRadius::circular(12));
          };
          body = Form{.key = cubit->formKey,
                      .child = Column{
                          .crossAxisAlignment = CrossAxisAlignment::stretch,
                          .spacing = 14,
                          .children = {Text{.data = "👋", .style = poppinsRegular20(ctx).merge({.fontSize = 40})}, title(ctx, "Welcome to\nPNR for Parents"),
                                       line(ctx, "Stay connected to your child's academic life — all in one place."),
                                       SizedBox{.height = 8},
                                       Text{.data = "What's your name?",
                                            .style = poppinsSemiBold16(ctx).merge({.color = colors.ink})},
                                       Semantics{.label = "First name",
                                                 .child = TextFormField{
                                                     .field = TextField{.controller = &cubit->firstNameController,
                                                                        .decoration = InputDecoration{
                                                                            .hintText = "First name",
                                                                            .filled = true,
                                                                            .fillColor = colors.surface,
                                                                            .contentPadding = EdgeInsets::symmetric(14, 14),
                                                                            .border = border(colors.cardBorder),
                                                                            .enabledBorder = border(colors.cardBorder),
                                                                            .focusedBorder = border(colors.accent),
                                                                            .errorBorder = border(colors.danger)},
                                                                        .textCapitalization = TextCapitalization::words},
                                                     .validator = [](const std::string& v) {
                                                       // An empty or blank name gets the message, while an
                                                       // empty result means the field is valid. " Ann "
                                                       // passes here with its spaces, which saveName()
                                                       // trims off later.
                                                       return v.find_first_not_of(" \t") == std::string::npos
                                                                  ? std::string("Please enter your first name")
                                                                  : std::string();
                                                     }}}}}};
        } else {
          // Any step other than the first lands here, which with two steps is the second. It has
          // no form, so its button has nothing to check.
          body = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                        .spacing = 14,
                        .children = {title(ctx, "Here's what\nyou can do"),
                                     line(ctx, "PNR for Parents gives you a clear view of your child's school life."),
                                     featureCard(ctx, "📅", "Monitor their schedule",
                                                 "See classes, exams, and tasks as they happen — day by day."),
                                     featureCard(ctx, "🔔", "Get alerts & reminders",
                                                 "Stay informed with custom alerts for upcoming deadlines."),
                                     featureCard(ctx, "✅", "Add tasks & events",
                                                 "Create entries directly on your child's planner to keep them on track.")}};
        }
        // Taken as a plain value for the tap handler, which runs after this builder has returned
        // and should not refer back to the state it was given.
        const bool first = s.currentStep == 1;
        auto next = [cubit, first, toLoading] {
          if (!first) {
            toLoading();
            return;
          }
          // The key finds the form while it is mounted; with no form state the name goes unchecked
          // and the flow continues. A failed check stops here, leaving the step and the profile as
          // they are.
          FormState* form = cubit->formKey.currentState();
          if (form && !form->validate()) return;
          // The save takes the field's text now and runs on its own. The step moves without
          // waiting for an answer, so a slow connection does not hold the parent up.
          cubit->saveName();
          cubit->onNextStep();
        };
        // The top row and the main button keep their places while the body alone scrolls between
        // them. The fixed height of 40 stops the top row from changing size when Back appears on
        // the second step.
        return Container{
            .color = colors.background,
            .child = SafeArea{.child = Column{
                                  .crossAxisAlignment = CrossAxisAlignment::stretch,
                                  .children = {Padding{.padding = EdgeInsets{16, 8, 16, 8},
                                                       .child = SizedBox{.height = 40, .child = Row{.spacing = 8, .children = top}}},
                                               Expanded{.child = SingleChildScrollView{.padding = EdgeInsets{20, 12, 20, 24},
                                                                                       .child = body}},
                                               Padding{.padding = EdgeInsets{20, 8, 20, 16},
                                                       .child = mainButton(ctx, first ? "Continue" : "Let's go →", next)}}}}};
      }};
}

void ParentOnboardingLoadingScreenState::initState() {
  // The timer is a member: dispose() cancels it, so `this` is alive in each tick.
  timer_ = Timer::periodic(kStep, [this] { tick(); });
}

// Stopping the timer here matters when the page is left before 100, as its ticks call into this
// State.
void ParentOnboardingLoadingScreenState::dispose() { timer_.cancel(); }

void ParentOnboardingLoadingScreenState::tick() {
  // Catches a tick that comes when the page is unmounted or the count is complete; calling
  // setState then would be wrong or pointless.
  if (!mounted() || progress_ >= 100) {
    timer_.cancel();
    return;
  }
  // The change is made inside setState so that the page rebuilds with the new number.
  setState([&] { progress_ = nextLoadingProgress(progress_); });
  // The tick that goes from 90 to 100 also ends the timer, without waiting for an eleventh tick to
  // notice.
  if (progress_ >= 100) timer_.cancel();
}

Widget ParentOnboardingLoadingScreenState::build(BuildContext& context) {
  const ParentPortalColors& colors = parentPortalColors(context);
  BuildContext* screen = &context;
  std::vector<Widget> children;
  // The number comes from the timer and is tied to no real load, so 100 means the wait is over,
  // not that any data has arrived. The bar splits its width by flex: at 30 the accent part gets 30
  // shares and the empty part 70. In this branch the empty part stays above zero.
  if (progress_ < 100) {
    children = {SizedBox{.width = 180, .height = 180,
                         .child = LottiePlayer{.asset = "assets/animations/Animation.json", .loop = true}},
                Text{.data = "Just a moment — getting things ready!",
                     .style = poppinsMedium14(context).merge({.color = colors.accent}), .textAlign = TextAlign::center},
                Text{.data = "Setting up your\nparent dashboard...",
                     .style = poppinsBold26(context).merge({.color = colors.ink}), .textAlign = TextAlign::center},
                Text{.data = "We're preparing everything so you can stay connected to your child's school life.",
                     .style = poppinsRegular14(context).merge({.color = colors.inkSecondary}), .textAlign = TextAlign::center},
                Semantics{.label = "Loading", .value = std::to_string(progress_) + "%",
                          .child = Container{.decoration = BoxDecoration{.color = colors.track,
                                                                         .borderRadius = BorderRadius::circular(4)},
                                             .height = 8,
                                             .clipBehavior = Clip::antiAlias,
                                             .child = Row{.children = {Expanded{.flex = std::max(progress_, 0),
                                                                                .child = Container{.color = colors.accent}},
                                                                       Expanded{.flex = 100 - progress_, .child = SizedBox{}}}}}}};
  } else {
    // Expanded gives the text the width beside the emoji, so a long line wraps there. The lambda
    // borrows the context and colours by reference and is used only during this build.
    auto bullet = [&](const char* emoji, const char* text) -> Widget {
      return Row{.spacing = 10,
                 .children = {Text{.data = emoji, .style = poppinsRegular16(context)},
                              Expanded{.child = Text{.data = text,
                                                     .style = poppinsRegular14(context).merge({.color = colors.ink})}}}};
    };
    // Returns an Expanded, so it has to be a direct child of a Row or Column; the three in the row
    // below share its width equally.
    auto stat = [&](const char* emoji, const char* label) -> Widget {
      return Expanded{.child = Container{
                          .padding = EdgeInsets::symmetric(8, 12),
                          .decoration = BoxDecoration{.color = colors.surface,
                                                      .border = Border::all(colors.cardBorder, 1),
                                                      .borderRadius = BorderRadius::circular(12)},
                          .child = Column{.spacing = 4,
                                          .children = {Text{.data = emoji, .style = poppinsRegular20(context)},
                                                       Text{.data = label, .style = poppinsSemiBold12(context).merge(
                                                                                   {.color = colors.inkSecondary})}}}}};
    };
    // Replaces the loading children in the same page, with no route change. The button uses go
    // rather than push, making the portal the current location instead of stacking it on the
    // onboarding pages.
    children = {Text{.data = "🎉", .style = poppinsRegular20(context).merge({.fontSize = 40}), .textAlign = TextAlign::center},
                Text{.data = "You're all set! 👋", .style = poppinsBold26(context).merge({.color = colors.ink}),
                     .textAlign = TextAlign::center},
                Text{.data = "Your parent dashboard is ready.\nStay connected and in the know.",
                     .style = poppinsRegular15(context).merge({.color = colors.inkSecondary}), .textAlign = TextAlign::center},
                bullet("📅", "See what connected students have on their schedule"),
                bullet("🔔", "Get alerts before important deadlines"),
                bullet("✅", "Add tasks and events directly to their planner"),
                Row{.spacing = 10, .children = {stat("📅", "SCHEDULE"), stat("🔔", "ALERTS"), stat("✨", "AI READY")}},
                mainButton(context, "Let's get started 🚀",
                           [screen] { GoRouter::of(*screen).go("/parent-portal-today-screen"); }),
                Text{.data = "Your child's success starts here 💪",
                     .style = poppinsRegular13(context).merge({.color = colors.inkMuted}), .textAlign = TextAlign::center}};
  }
  // Both views share this frame: Center places short content in the middle of the screen, and the
  // scroll view takes over when the content is taller than the space.
  return Container{.color = colors.background,
                   .child = SafeArea{.child = Center{.child = SingleChildScrollView{
                                                         .padding = EdgeInsets::symmetric(24, 24),
                                                         .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                                         .spacing = 16,
                                                                         .children = std::move(children)}}}}};
}

}  // namespace plannora
