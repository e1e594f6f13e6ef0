#pragma once
// SplashScreenCubit: decides where a launch goes: the student dashboard, the parent's today
// screen, onboarding, or sign-in. On InitSplashScreen (init()) it starts analytics, waits for the
// consent flow, hands over the attribution, then asks whether a user is signed in:
//
//   keychain unreadable      log "kept", wait for unlock, ask again; still unreadable: log
//                            "cleared" and go to sign-in
//   not signed in            onboarding
//   a guest id is stored     onboarding (the guest is still inside onboarding)
//   signed in                by the stored user's role: parent or student; the user's
//                            settings are loaded first, so the first signed-in screen reads
//                            them (no sign-in ran that would have loaded them)
//
// A stored user that cannot be read is asked of the server (the profile) and stored again; when
// that fails too the launch goes to sign-in: without a role the app cannot know which home is
// the user's, and a parent must never land on the student dashboard.
//
// Lifetime: registered by SplashScreenDependencies for the splash page. Threading: UI loop only.
//
// Example:
//   cubit->init();
//   cubit->stream().listen([](SplashScreenState s) { navigate(s.kind); });
#include <functional>
#include <memory>

#include "lib/managers/analytics_service.h"
#include "lib/managers/consent_manager.h"
#include "lib/model/core/use_case.h"
#include "lib/model/records/user_model.h"
#include "lib/services/shared_preference_service.h"
#include "platform/core/cubit.h"
#include "platform/sdk/attribution_channel.h"
#include "platform/ui/build_context.h"

namespace plannora {

struct SplashScreenState {
  enum class Kind { initial, loggedIn, parentLoggedIn, onboarding, login };
  Kind kind = Kind::initial;
  bool operator==(const SplashScreenState&) const = default;
};

class SplashScreenCubit final : public Cubit<SplashScreenState> {
 public:
  struct Deps {
    std::shared_ptr<IUseCase<bool, NoParams>> userLoggedIn;
    std::shared_ptr<IUseCase<UserModel, NoParams>> getLocalUserInfo;
    std::shared_ptr<IUseCase<ProfileResponseModel, NoParams>> profileInfo;
    std::shared_ptr<IUseCase<bool, UserModel>> setUserInfo;
    std::shared_ptr<IAnalyticsService> analytics;
    std::shared_ptr<IConsentManager> consent;
    std::shared_ptr<ISharedPreferenceService> preferences;
    std::shared_ptr<AttributionChannel> metaAdsActivate;
    // The root navigator's context while it is mounted (the consent flow shows on it).
    std::function<ui::BuildContext*()> rootContext;
    // Loads the user's settings for a restored session before the signed-in landing (bounded by
    // the loader); none: the landing does not wait for them.
    std::function<Task<void>()> loadUserSettings;
  };

  explicit SplashScreenCubit(Deps deps) : Cubit(SplashScreenState{}), deps_(std::move(deps)) {}

  // InitSplashScreen.
  void init();

 private:
  Task<void> decide();
  Task<SplashScreenState::Kind> roleOfStoredUser();

  Deps deps_;
};

}  // namespace plannora
