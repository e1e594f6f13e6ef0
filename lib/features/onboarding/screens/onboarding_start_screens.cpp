/*
 * Builds the four start pages and ties the start flow to the app's services. The first two pages
 * create their flow in initState, before build hands its pointer to the option cards; a tap calls
 * the flow, which acts on the app only through the hooks made here. The grades and method pages
 * have no flow: they log and navigate directly from their own context. The first page also shares
 * the deep link notifier with the rest of the app, and empties it whenever it takes a link, so
 * that no link is acted on twice.
 */
#include "lib/features/onboarding/screens/onboarding_start_screens.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/features/onboarding/onboarding_support.h"
#include "lib/features/onboarding/services/onboarding_session_tracker.h"
#include "lib/features/onboarding/widgets/onboarding_widgets.h"
#include "lib/features/onboarding/widgets/scan_tutorial_animation.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/shell/app_cubit.h"
#include "lib/shell/deep_link_handler.h"
#include "lib/shell/guest_session_manager.h"
#include "lib/ui_common/custom_toast.h"
#include "platform/core/service_locator.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {

// The common way out for the pages that can be skipped. The event is logged first, while the
// page's context is still current, and from_step records which page was left. It uses go, where
// the forward steps use push.
void openSkippedGate(BuildContext& context, const char* fromStep) {
  logOnboarding(context, "onboarding_skipped", {{"from_step", fromStep}});
  GoRouter::of(context).go("/onboarding-save-gate-empty-screen");
}

}  // namespace

// The hooks hold the page only weakly, so a flow call that finishes late can't keep a closed page
// alive or touch it. The hooks that need the page do nothing once it is gone, while setUserType,
// userType and ensureGuestSession work without it.
OnboardingStartHooks onboardingStartHooks(StateBase& state) {
  auto weak = state.weakHandle(&state);
  // Turns a function that takes a context first into a hook without one: open(route) ends up as
  // fn(self->context(), route). The context is fetched at call time, not stored, and the locked
  // handle keeps the state alive until fn returns. Both checks are needed, because a state can
  // still exist after its page has been unmounted.
  auto withContext = [weak](auto fn) {
    return [weak, fn](auto... args) {
      if (auto self = weak.lock(); self && self->mounted()) fn(self->context(), args...);
    };
  };
  return OnboardingStartHooks{
      .setUserType = [](UserTypes type) {
        // With no AppCubit registered the choice is dropped silently and the flow carries on.
        if (sl().isRegistered<AppCubit>()) sl().get<AppCubit>()->onSetUserType(type);
      },
      .userType = currentUserType,
      .ensureGuestSession = [](std::string role) -> Task<Result<void>> {
        // Must come before the lookup on the next line, which expects the manager to be
        // registered.
        ensureOnboardingServices();
        auto manager = sl().get<IGuestSessionManager>();  // kept alive across the request
        // The role arrives by value and the lambda captures nothing, so the coroutine frame owns
        // all that is needed while the request is suspended.
        co_return co_await manager->ensureGuestSession(std::move(role));
      },
      .open = withContext([](BuildContext& c, std::string route) {
        auto page = GoRouter::of(c).push(route);  // not waited for
      }),
      .toast = withContext([](BuildContext& c, std::string message) { showCustomToast(c, message); }),
      .log = withContext([](BuildContext& c, std::string event, boost::json::object parameters) {
        logOnboarding(c, event, parameters);
      }),
      .busyChanged = [weak] {
        // No state is changed here; setState only asks for a rebuild, in which build reads
        // flow->busy() again.
        if (auto self = weak.lock(); self && self->mounted()) self->setState();
      }};
}

// --- Role fork ---

void OnboardingInitialScreenState::initState() {
  // Made before the early return below, because build needs the flow even when the app has no link
  // notifier.
  flow_ = std::make_unique<OnboardingStartFlow>(onboardingStartHooks(*this));
  // Without a notifier links_ stays null, and dispose and takeMailedLink both check for that.
  if (!sl().isRegistered<DeepLinkNotifierModel>()) return;
  links_ = sl().get<DeepLinkNotifierModel>();
  // The callback holds a bare this, so the returned id has to be kept and the listener removed in
  // dispose.
  linkListener_ = links_->addListener([this] { takeMailedLink(); });
  // One that opened the app onto this page is handled once the page stands. A signed-out app
  // can open onto this page without passing the get-started screen, which otherwise starts
  // listening for links: without this no link opened later would reach the notifier.
  afterFirstFrame<OnboardingInitialScreenState>(this, [](OnboardingInitialScreenState& self) {
    // A link already waiting is taken before listening starts; one that arrives later comes in
    // through the listener added above.
    self.takeMailedLink();
    if (sl().isRegistered<AppCubit>()) sl().get<AppCubit>()->initDeepLinkListener();
  });
  // Read now rather than in the frame callback, so that the sign-up link is out of the notifier
  // before anything else can look at it. The other link types stay there for takeMailedLink.
  if (links_->value().type != DeepLinkTypes::signUpParent) return;
  links_->setValue(DeepLinkData::empty);
  afterFirstFrame<OnboardingInitialScreenState>(this, [](OnboardingInitialScreenState& self) {
    // The user type is set before navigating, so the landing page already opens for a parent.
    if (sl().isRegistered<AppCubit>()) sl().get<AppCubit>()->onSetUserType(UserTypes::parent);
    GoRouter::of(self.context()).go("/parent-portal-landing-screen");
  });
}

void OnboardingInitialScreenState::dispose() {
  // The notifier is shared and can outlive this page; a listener left behind would call into a
  // destroyed state. Either member may be unset when no notifier was registered at the start.
  if (links_ && linkListener_) links_->removeListener(*linkListener_);
  State::dispose();
}

// Reached in two ways: from the listener whenever the notifier changes, and once after the first
// frame for a link that was already there. The mounted check covers a change that comes while the
// page has no usable context.
void OnboardingInitialScreenState::takeMailedLink() {
  if (!links_ || !mounted()) return;
  // A copy, not a reference, because the notifier is emptied below before the link is handed on.
  const DeepLinkData link = links_->value();
  // Any other type is left in the notifier untouched. This also ends the call quickly when the
  // change was merely the link being cleared.
  if (link.type != DeepLinkTypes::verifyEmail && link.type != DeepLinkTypes::passwordReset) return;
  // A sign-up waiting for its code, a forgotten password: the link opens its page over this
  // one, as the sign-in screens would.
  links_->setValue(DeepLinkData::empty);
  // The link has been consumed by this point, so without a registered handler it is dropped, not
  // kept for a later page.
  if (!sl().isRegistered<DeepLinkHandler>()) return;
  auto handler = sl().get<DeepLinkHandler>();
  launch("onboarding: mailed link", handler->handle(link, context(), false));
}

Widget OnboardingInitialScreenState::build(BuildContext& context) {
  // The cards capture this bare pointer. That holds because the state owns the flow and never
  // replaces it after initState.
  OnboardingStartFlow* flow = flow_.get();
  return OnboardingV2Scaffold{
      .body = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                     .spacing = 16,
                     .children = {SizedBox{.height = 24},
                                  onboardingTitle(context, "Who's this for?", "So we can set things up the right way."),
                                  SizedBox{.height = 8},
                                  OnboardingOptionCard{.onTap = [flow] { flow->chooseStudent(); },
                                                       .mark = "🎓",
                                                       .title = "I’m a student",
                                                       .subtitle = "Your classes, deadlines and exams — organized in one place",
                                                       .highlighted = true},
                                  OnboardingOptionCard{.onTap = [flow] { flow->chooseParent(); },
                                                       .mark = "👨‍👩‍👧",
                                                       .title = "I'm a parent or guardian",
                                                       .subtitle = "Help your child stay on track, and see how they're doing"}}}};
}

// --- New or returning ---

void OnboardingNewOrReturningScreenState::initState() {
  // This page makes a flow of its own, so its busy state isn't shared with the role page's flow.
  flow_ = std::make_unique<OnboardingStartFlow>(onboardingStartHooks(*this));
}

// The two cards reach the flow differently. "Set me up" goes through the state, whose setMeUp
// launches the guest session as a task of this page; "Bring my stuff back" calls the flow
// directly. The first card's busy mark is read from the flow on each build, and the busyChanged
// hook triggers the rebuild that refreshes it.
Widget OnboardingNewOrReturningScreenState::build(BuildContext& context) {
  const auto& colors = newDesignSystemColor(context);
  OnboardingStartFlow* flow = flow_.get();
  auto self = weakHandle(this);
  return OnboardingV2Scaffold{
      .roleEmoji = "🎓",
      .roleLabel = "Student",
      .body = Column{
          .crossAxisAlignment = CrossAxisAlignment::stretch,
          .spacing = 16,
          .children = {SizedBox{.height = 8},
                       onboardingTitle(context, "Have you used Plannora before?",
                                       "Just so we know whether to set you up fresh or bring your schedule back."),
                       Text{.data = "★★★★★  4.5 · Loved in 187+ countries",
                            .style = poppinsMedium13(context).merge({.color = colors.secondaryTextColor})},
                       OnboardingOptionCard{.onTap = [self] {
                                              // The handle is weak, so a tap delivered after the
                                              // page has closed starts no guest session.
                                              if (auto s = self.lock(); s && s->mounted())
                                                s->setMeUp();
                                            },
                                            .mark = "✦",
                                            .eyebrow = "NO, I'M NEW",
                                            .title = "Set me up",
                                            .subtitle = "Straight into building your week — takes about 2 minutes",
                                            .busy = flow->busy(),
                                            .highlighted = true},
                       OnboardingOptionCard{.onTap = [flow] { flow->chooseReturning(); },
                                            .mark = "↺",
                                            .eyebrow = "YES, I'VE BEEN HERE",
                                            .title = "Bring my stuff back",
                                            .subtitle = "Your schedule and tasks are right where you left them"},
                       SizedBox{.height = 8},
                       Text{.data = "By continuing you agree to our Terms & Privacy Policy.",
                            .style = poppinsRegular12(context).merge({.color = colors.secondaryTextColor}),
                            .textAlign = TextAlign::center}}}};
}

// --- Grades intro ---

void OnboardingGradesIntroScreenState::initState() {
  // Logged from initState and not from build, so that a rebuild doesn't count as another view. It
  // waits for the first frame because logging uses the page's context.
  afterFirstFrame<OnboardingGradesIntroScreenState>(this, [](OnboardingGradesIntroScreenState& self) {
    OnboardingSessionTracker::instance().markStep();
    logOnboarding(self.context(), "value_prop_viewed", {{"screen", "grades_intro"}});
  });
}

Widget OnboardingGradesIntroScreenState::build(BuildContext& context) {
  const auto& colors = newDesignSystemColor(context);
  // The button callbacks keep this pointer beyond build, so it relies on the context staying at
  // the same address for as long as the page can be tapped.
  BuildContext* screen = &context;
  const char* steps[] = {"Add your classes — snap a photo or type them in", "Plannora builds your whole week for you",
                         "We remind you before every class, deadline & exam"};
  std::vector<Widget> rows;
  // The bound must match the number of entries in steps. The badge shows i + 1, so the rows read
  // 1, 2 and 3.
  for (int i = 0; i < 3; ++i)
    rows.push_back(Container{
        .padding = EdgeInsets::all(14),
        .decoration = BoxDecoration{.color = colors.cardColor, .borderRadius = BorderRadius::circular(16)},
        .child = Row{.spacing = 12,
                     .children = {Container{.alignment = Alignment::center(),
                                            .decoration = BoxDecoration{.color = kOnboardingAccent, .shape = BoxShape::circle},
                                            .width = 30,
                                            .height = 30,
                                            .child = Text{.data = std::to_string(i + 1),
                                                          .style = poppinsBold14(context).merge({.color = Colors::white})}},
                                  Expanded{.child = Text{.data = steps[i], .style = poppinsMedium14(context)}}}}});
  std::vector<Widget> children{SizedBox{.height = 8},
                               Text{.data = "📅", .style = poppinsMedium40(context)},
                               onboardingTitle(context, "The first step to better grades? Getting your schedule in.",
                                               "Here's how it works — takes about 2 minutes:")};
  // The order of insertion is the order on the page: heading, step rows, a gap, then the button.
  for (auto& r : rows) children.push_back(r);
  children.push_back(SizedBox{.height = 8});
  children.push_back(OnboardingPrimaryButton{
      .onPressed = [screen] { auto page = GoRouter::of(*screen).push("/onboarding-method-screen"); },
      .text = "Add my schedule"});
  // The step name equals the screen value logged in initState, so a skip can be matched with its
  // view.
  return OnboardingV2Scaffold{.onSkip = [screen] { openSkippedGate(*screen, "grades_intro"); },
                              .body = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                             .spacing = 14,
                                             .children = children}};
}

// --- Method choice ---

void OnboardingMethodScreenState::initState() {
  // As on the grades page, the step is marked and the view logged once per opening, after the
  // first frame.
  afterFirstFrame<OnboardingMethodScreenState>(this, [](OnboardingMethodScreenState& self) {
    OnboardingSessionTracker::instance().markStep();
    logOnboarding(self.context(), "method_screen_viewed");
  });
}

Widget OnboardingMethodScreenState::build(BuildContext& context) {
  const auto& colors = newDesignSystemColor(context);
  BuildContext* screen = &context;
  // Shared by the header's skip and the link at the bottom. One tap gives two events,
  // "method_selected" with method "skip" and then "onboarding_skipped" from "method", so a refusal
  // is counted both as a choice and as an exit.
  auto decline = [screen] {
    logOnboarding(*screen, "method_selected", {{"method", "skip"}});
    openSkippedGate(*screen, "method");
  };
  // Used by the whole card and by the button inside it, so either tap logs the same choice and
  // opens the same camera route. The choice is logged before the push, while this page is still on
  // top.
  auto scan = [screen] {
    logOnboarding(*screen, "method_selected", {{"method", "ai_scan"}});
    auto page = GoRouter::of(*screen).push("/onboarding-camera-screen?onboarding=true");
  };
  Widget card = CustomInkWell{
      .onTap = scan,
      .padding = EdgeInsets::all(16),
      .color = colors.cardColor,
      .borderColor = kOnboardingAccent,
      .borderWidth = 2,
      .borderRadius = BorderRadius::circular(20),
      .child = Column{
          .crossAxisAlignment = CrossAxisAlignment::stretch,
          .spacing = 10,
          .children = {Row{.spacing = 8,
                           .children = {Expanded{.child = Text{.data = "Scan my schedule with AI",
                                                               .style = poppinsSemiBold17(context)}},
                                        Container{.padding = EdgeInsets::symmetric(8, 3),
                                                  .decoration = BoxDecoration{.color = kOnboardingAccent,
                                                                              .borderRadius = BorderRadius::circular(8)},
                                                  .child = Text{.data = "FASTEST",
                                                                .style = poppinsBold10(context).merge({.color = Colors::white})}}}},
                       Text{.data = "Take a photo or upload your timetable — the AI reads it and builds your week in seconds",
                            .style = poppinsRegular13(context).merge({.color = colors.secondaryTextColor})},
                       ScanTutorialAnimation{},
                       OnboardingPrimaryButton{.onPressed = scan, .text = "Take a photo"}}}};
  // Both ways to refuse get the same callback; a change to one path should go through decline so
  // that their events stay alike.
  return OnboardingV2Scaffold{
      .body = Column{
          .crossAxisAlignment = CrossAxisAlignment::stretch,
          .spacing = 16,
          .children = {OnboardingStepHeader{.step = 1, .total = 4, .onSkip = decline},
                       onboardingTitle(context, "Let's get your schedule in",
                                       "Point your camera at your timetable and the AI builds your whole week — or add "
                                       "your classes yourself later."),
                       card,
                       CustomInkWell{.onTap = decline,
                                     .padding = EdgeInsets::all(8),
                                     .alignment = Alignment::center(),
                                     .child = Text{.data = "No thanks — I'll add my classes later",
                                                   .style = poppinsMedium14(context).merge(
                                                       {.color = colors.secondaryTextColor,
                                                        .decoration = TextDecoration::underline})}}}}};
}

}  // namespace plannora
