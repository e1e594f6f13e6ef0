/*
 * Draws the splash page and turns the cubit's decision into a router call timed against the intro
 * animation. The route wrapper registers the cubit through SplashScreenDependencies, SplashScreen
 * provides it to the view, and the view state subscribes to it before starting it. A decision goes
 * from onDecision() to navigate(), which parks it until the intro ends or puts it on a short
 * timer, and then to go(), which picks the route. The same animation controller drives that timing
 * and the fade of the page's content.
 */
#include "lib/app/splash_screen.h"

#include "lib/managers/app_remote_config.h"
#include "lib/services/global_use_cases.h"
#include "lib/shell/app_cubit.h"
#include "lib/shell/go_route_wrapper.h"
#include "lib/shell/navigator_key.h"
#include "platform/core/service_locator.h"
#include "platform/ui/binding.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/box_decoration.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/listenable_builder.h"
#include "platform/ui/paint_effects.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"
#include "platform/ui/material_icons.h"

namespace plannora {

// How long a restored session's landing waits for the user's settings; it normally overlaps the
// intro animation, and only a slow network makes it longer.
constexpr std::chrono::seconds kSettingsWait{4};

// A repeated call keeps the cubit that is already registered. Registration is lazy: the services
// below are looked up when the cubit is first asked for, so they must be registered by then, not
// when this runs.
void SplashScreenDependencies::dependencies(const std::optional<std::string>&) {
  if (sl().isRegistered<SplashScreenCubit>()) return;
  sl().registerLazySingleton<SplashScreenCubit>([] {
    return std::make_shared<SplashScreenCubit>(SplashScreenCubit::Deps{
        .userLoggedIn = sl().get<UserLoggedInUseCase>(),
        .getLocalUserInfo = sl().get<GetLocalUserInfoUseCase>(),
        .profileInfo = sl().get<ProfileInfoUseCase>(),
        .setUserInfo = sl().get<SetUserInfoUseCase>(),
        .analytics = sl().get<IAnalyticsService>(),
        .consent = sl().get<IConsentManager>(),
        .preferences = sl().get<ISharedPreferenceService>(),
        .metaAdsActivate = sl().get<AttributionChannel>(),
        .rootContext = [] { return navigatorKey().currentContext(); },
        .loadUserSettings = sl().isRegistered<AppCubit>() ? std::function<Task<void>()>([] {
          // The AppCubit is looked up again when the load runs, so the splash cubit keeps no
          // pointer to it. If none is registered when the splash cubit is built, the function
          // stays empty and decide() skips the wait.
          return sl().get<AppCubit>()->loadSettingsBeforeLanding(kSettingsWait);
        })
                                                          : std::function<Task<void>()>()});
  });
}

// The check makes this a no-op when nothing was registered. The tag is ignored here as in
// dependencies(), so there is one registration for the app, not one for each page key.
void SplashScreenDependencies::dispose(const std::optional<std::string>&) {
  if (sl().isRegistered<SplashScreenCubit>()) sl().unregister<SplashScreenCubit>();
}

// Each build makes a new SplashScreenDependencies. That works because the object has no state of
// its own: what it registers lives in the service locator.
ui::GoRouterWidgetBuilder splashScreenPage() {
  return [](ui::BuildContext&, const ui::GoRouterState& state) -> ui::Widget {
    return GoRouteWrapper{.routeName = "/splash-screen-view",
                          .dependencies = std::make_shared<SplashScreenDependencies>(),
                          .tag = state.pageKey,
                          .child = SplashScreen{}};
  };
}

ui::Widget SplashScreen::build(ui::BuildContext&) const {
  return ui::BlocProvider<SplashScreenCubit>{
      .create = [](ui::BuildContext&) { return sl().get<SplashScreenCubit>(); },
      .child = SplashScreenView{}};
}

// The order matters: the callbacks below use cubit_, and the first build reads intro_ through
// reveal(), so both are set first.
void SplashScreenViewState::initState() {
  cubit_ = ui::BlocProvider<SplashScreenCubit>::shared(context());
  intro_ = std::make_shared<ui::AnimationController>(kIntro);
  // Both callbacks are dropped in dispose(): the intro's when it is stopped, the decisions' with
  // the subscription.
  intro_->forward([this] {
    // With no decision yet there is nothing to run. One that comes later finds the intro completed
    // and navigate() puts it on the timer itself.
    if (!parked_) return;
    auto action = std::exchange(parked_, {});
    // The earliest landing is therefore 1500 + 300 = 1800 ms after the intro starts, however early
    // the decision came.
    pending_ = Timer::once(kAfterIntro, [this, action] {
      if (mounted()) action();
    });
  });
  // Listening starts before init() is even scheduled, so the subscription is in place when the
  // decision is emitted.
  decisions_ = cubit_->stream().listen([this](const SplashScreenState& s) { onDecision(s.kind); });
  // dispose() has no handle to cancel this callback, so it holds the state weakly and does nothing
  // once the page is gone. Waiting for the frame also means the page has been built before
  // decide() asks for the root navigator's context.
  ui::WidgetsBinding::instance().addPostFrameCallback([weak = weakHandle(this)] {
    if (auto self = weak.lock(); self && self->mounted()) self->cubit_->init();
  });
}

// The subscription and the timer go first because their callbacks capture this state by raw
// pointer.
void SplashScreenViewState::dispose() {
  decisions_.cancel();
  pending_.cancel();
  // Stopped here (no frame callback, no completion callback left); freed with the last reveal
  // builder, after their listeners are gone.
  intro_->stop();
  // This drops only the state's own reference; reveal builders that still exist hold copies of the
  // pointer.
  intro_.reset();
}

// The initial state is not a decision. Dropping it here keeps it from replacing a real one that is
// parked or waiting on the timer.
void SplashScreenViewState::onDecision(SplashScreenState::Kind kind) {
  if (kind == SplashScreenState::Kind::initial) return;
  navigate([this, kind] { go(kind); });
}

// Chooses between parking and a short timer. A decision 900 ms into the intro is parked and runs
// at 1800 ms; one that arrives at 2000 ms, say after a slow consent flow, runs at 2100 ms.
void SplashScreenViewState::navigate(std::function<void()> action) {
  if (intro_->isCompleted()) {
    pending_ = Timer::once(kSettled, [this, action] {
      if (mounted()) action();
    });
  } else {
    parked_ = std::move(action);  // only the latest decision runs
  }
}

// Called from the timer callbacks after their mounted() check, which is what makes context()
// usable here.
void SplashScreenViewState::go(SplashScreenState::Kind kind) {
  ui::GoRouter& router = ui::GoRouter::of(context());
  switch (kind) {
    case SplashScreenState::Kind::loggedIn:
      router.go("/home-screen");
      // The AppCubit is optional, as in dependencies(): without it the user still lands, and just
      // the role is not passed on.
      if (sl().isRegistered<AppCubit>()) sl().get<AppCubit>()->onSetUserType(UserTypes::student);
      break;
    case SplashScreenState::Kind::parentLoggedIn:
      router.go("/parent-portal-today-screen");
      if (sl().isRegistered<AppCubit>()) sl().get<AppCubit>()->onSetUserType(UserTypes::parent);
      break;
    case SplashScreenState::Kind::login:
      router.go("/onboarding-sign-in-screen");
      break;
    case SplashScreenState::Kind::onboarding:
      // The flag is read when the navigation happens, not when the decision was made, so the value
      // in force after the intro counts.
      router.go(sl().get<IAppRemoteConfig>()->blockParentPortal() ? "/onboarding-sign-in-screen"
                                                                   : "/onboarding-screen-view");
      break;
    // onDecision() filters this kind out. The case is listed and there is no default, so a
    // compiler can warn when a new Kind is not handled.
    case SplashScreenState::Kind::initial:
      break;
  }
}

namespace {

// Used both as the gradient's lower end and as the scaffold's background, so the two meet without
// a visible edge.
constexpr ui::Color kSplashColor{0xFF0F116C};
const ui::IconData kLogoIcon{.codePoint = ui::material_icons::kSchool};   // "school"
const ui::IconData kStarIcon{.codePoint = ui::material_icons::kStar};   // "star"

}  // namespace

ui::Widget SplashScreenViewState::content() {
  using namespace ui;
  std::vector<Widget> stars;
  // Five 16-wide stars and the 6-wide gap take 86 units of the row before the text starts.
  for (int i = 0; i < 5; ++i) stars.push_back(Icon{.icon = kStarIcon, .size = 16, .color = Color{0xFFFFC107}});
  stars.push_back(SizedBox{.width = 6});
  // Flexible limits the text to the width left beside the stars, so it wraps on a narrow screen
  // instead of overflowing the row.
  stars.push_back(Flexible{.child = Text{.data = "Trusted by 10M+ students · 1M+ new every year · 4.5 on the App Store",
                                         .style = {.fontSize = 13, .fontWeight = FontWeight::w500,
                                                   .color = Color{0xCCFFFFFF}}}});
  // The logo row at the top, the emblem above the middle, the promise at the bottom.
  return Stack{.fit = StackFit::expand, .children = {
                   Positioned{.left = 24, .top = 16, .right = 24,
                              .child = reveal(Row{.children = {Icon{.icon = kLogoIcon, .size = 28, .color = Colors::white},
                                                        SizedBox{.width = 8},
                                                        Text{.data = "Plannora",
                                                             .style = {.fontSize = 16, .fontWeight = FontWeight::w500,
                                                                       .color = Colors::white}}}})},
                   Positioned{.left = 0, .top = 150, .right = 0,
                              .child = reveal(Center{.child = Icon{.icon = kLogoIcon, .size = 180,
                                                                   .color = Color{0x33FFFFFF}}})},
                   Positioned{
                       .left = 24, .right = 24, .bottom = 24,
                       .child = reveal(Column{
                           .mainAxisSize = MainAxisSize::min,
                           .crossAxisAlignment = CrossAxisAlignment::stretch,
                           .children = {
                               Text{.data = "Your whole school life, finally in order.",
                                    .style = {.fontSize = 28, .fontWeight = kFontBold, .color = Colors::white},
                                    .textAlign = TextAlign::center},
                               SizedBox{.height = 12},
                               Text{.data = "Classes, deadlines and exams — organised in one place, in about 2 minutes.",
                                    .style = {.fontSize = 14, .fontWeight = kFontNormal, .color = Color{0xE6FFFFFF}},
                                    .textAlign = TextAlign::center},
                               SizedBox{.height = 24},
                               Row{.mainAxisAlignment = MainAxisAlignment::center, .children = std::move(stars)},
                           }})},
               }};
}

ui::Widget SplashScreenViewState::reveal(ui::Widget child) {
  using namespace ui;
  // Fades in and slides up into place over 0.2..1.0 of the intro.
  return ListenableBuilder{.listenable = intro_.get(),
                           .builder = [intro = intro_](BuildContext&, const Widget& c) -> Widget {
                             // A value of 0.1 would give -0.125 and is clamped to 0; 0.6 gives
                             // 0.5, and 1.0 gives 1. Without the clamp the opacity would be
                             // negative at the start.
                             const double t = std::clamp((intro->value() - 0.2) / 0.8, 0.0, 1.0);
                             // The child starts 60 units low and invisible; at t = 0.5 it is 30
                             // units low and half opaque. It is passed in as c, so a tick rebuilds
                             // these two wrappers and not the content.
                             return Opacity{.opacity = t, .child = Transform::translate(Offset{0, 60 * (1 - t)}, c)};
                           },
                           .child = std::move(child)};
}

ui::Widget SplashScreenViewState::build(ui::BuildContext&) {
  using namespace ui;
  // The gradient comes first in the stack and so lies under the content. It fills the whole
  // screen, while SafeArea insets just the content from notches and system bars.
  return Scaffold{
      .body = Stack{.children = {Positioned::fill(Container{.decoration = BoxDecoration{
                                                                .gradient = LinearGradient{
                                                                    .begin = Alignment::topCenter(),
                                                                    .end = Alignment::bottomCenter(),
                                                                    .colors = {Color{0xFF1B1E8C}, kSplashColor}}}}),
                                 Positioned::fill(SafeArea{.child = content()})}},
      .backgroundColor = kSplashColor};
}

}  // namespace plannora
