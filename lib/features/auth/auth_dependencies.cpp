#include "lib/features/auth/auth_dependencies.h"

#include "lib/app/flavor.h"
#include "lib/app/guest_session_manager.h"
#include "lib/features/auth/forgot_screen_cubit.h"
#include "lib/features/auth/get_started_screen_cubit.h"
#include "lib/features/auth/login_screen_cubit.h"
#include "lib/features/auth/register_screen_cubit.h"
#include "lib/features/auth/reset_screen_cubit.h"
#include "lib/features/auth/services/auth_screen_remote_data_source.h"
#include "lib/features/auth/services/auth_use_cases.h"
#include "lib/features/auth/services/social_auth_repository.h"
#include "lib/features/auth/verify_email_cubit.h"
#include "lib/model/rules/utils.h"
#include "lib/network/dio_wrapper.h"
#include "lib/services/global_use_cases.h"
#include "lib/services/shared_preference_service.h"
#include "platform/core/service_locator.h"
#include "platform/sdk/attribution_channel.h"
#include "platform/sdk/social_sign_in.h"

namespace plannora {

namespace {

template <class T>
std::shared_ptr<T> maybe() {
  return sl().isRegistered<T>() ? sl().get<T>() : nullptr;
}

template <class T>
void lazyUnlessRegistered(std::function<std::shared_ptr<T>()> make) {
  if (!sl().isRegistered<T>()) sl().registerLazySingleton<T>(std::move(make));
}

template <class T>
void removeIfRegistered() {
  if (sl().isRegistered<T>()) sl().unregister<T>();
}

// Closes the state holder (stopping its work) before it leaves the locator.
template <class C>
void closeAndRemove() {
  if (!sl().isRegistered<C>()) return;
  sl().get<C>()->close();
  sl().unregister<C>();
}

template <class UseCase>
std::shared_ptr<UseCase> globalUseCase() {
  if (auto registered = maybe<UseCase>()) return registered;
  return std::make_shared<UseCase>(sl().get<IGlobalRepository>());
}

template <class UseCase>
std::shared_ptr<UseCase> authUseCase() {
  return std::make_shared<UseCase>(sl().get<IAuthScreenRepository>());
}

SessionServices sessionServices() {
  return {.setUserInfo = globalUseCase<SetUserInfoUseCase>(),
          .saveAccessToken = globalUseCase<SaveAccessToken>(),
          .saveRefreshToken = globalUseCase<SaveRefreshToken>(),
          .setTimezone = globalUseCase<SetTimezoneUseCase>(),
          .guestSessions = maybe<IGuestSessionManager>(),
          .analytics = maybe<IAnalyticsService>()};
}

std::function<Task<void>(std::string, std::string)> attribution() {
  auto channel = maybe<AttributionChannel>();
  if (!channel) return {};
  return [channel](std::string method, std::string userType) -> Task<void> {
    co_await channel->logCompleteRegistration(std::move(method), std::move(userType));
  };
}

// The flavour's Google client ids; empty where the environment has none.
GoogleClientIds googleClientIds() {
  GoogleClientIds ids;
  try {
    ids.clientId = F::clientID();
    ids.webClientId = F::webClientID();
  } catch (const std::exception&) {
  }
  return ids;
}

}  // namespace

// Registers T unless it is registered, and remembers to remove it again.
template <class T>
void AuthDependencies::own(std::function<std::shared_ptr<T>()> make) {
  if (sl().isRegistered<T>()) return;
  sl().registerLazySingleton<T>(std::move(make));
  undo_.push_back([] {
    if constexpr (requires(T& t) { t.close(); }) {
      closeAndRemove<T>();
    } else {
      removeIfRegistered<T>();
    }
  });
}

void AuthDependencies::dependencies(const std::optional<std::string>&) {
  if (sl().isRegistered<IAuthScreenRemoteDataSource>()) return;
  own<IAuthScreenRemoteDataSource>([] { return std::make_shared<AuthScreenRemoteDataSourceImpl>(sl().get<IDioWrapper>()); });
  own<IAuthScreenRepository>(
      [] { return std::make_shared<AuthScreenRepositoryImpl>(sl().get<IAuthScreenRemoteDataSource>()); });
  own<ISocialAuth>([] {
    auto sdk = maybe<SocialSignIn>();
    if (!sdk) sdk = std::make_shared<HeadlessSocialSignIn>();
    return std::make_shared<SocialAuthServiceImpl>(sdk, googleClientIds());
  });
  own<ISocialAuthRepository>([] { return std::make_shared<SocialAuthRepositoryImpl>(sl().get<ISocialAuth>()); });
  own<LoginUseCase>(authUseCase<LoginUseCase>);
  own<RegisterUseCase>(authUseCase<RegisterUseCase>);
  own<SignInWithAppleUseCase>(
      [] { return std::make_shared<SignInWithAppleUseCase>(sl().get<ISocialAuthRepository>()); });
  own<SignInWithGoogleUseCase>(
      [] { return std::make_shared<SignInWithGoogleUseCase>(sl().get<ISocialAuthRepository>()); });
  own<SocialLoginUseCase>(authUseCase<SocialLoginUseCase>);
  own<AuthGuestSessionUseCase>(authUseCase<AuthGuestSessionUseCase>);
  own<GuestSignupUseCase>(authUseCase<GuestSignupUseCase>);
  own<IGuestSessionManager>([] {
    return std::make_shared<GuestSessionManagerImpl>(sl().get<GuestSessionUseCase>(), globalUseCase<SetTimezoneUseCase>(),
                                                     sl().get<ISharedPreferenceService>());
  });
  own<ExtractScheduleV2UseCase>([] { return std::make_shared<ExtractScheduleV2UseCase>(sl().get<IGlobalRepository>()); });
  own<BuildMyWeekUseCase>([] { return std::make_shared<BuildMyWeekUseCase>(sl().get<IGlobalRepository>()); });
  own<ProfileInfoUpdateUseCase>([] { return std::make_shared<ProfileInfoUpdateUseCase>(sl().get<IGlobalRepository>()); });
  own<GetStartedScreenCubit>([] {
    return std::make_shared<GetStartedScreenCubit>(GetStartedScreenCubit::Deps{
        .signInWithGoogle = sl().get<SignInWithGoogleUseCase>(),
        .signInWithApple = sl().get<SignInWithAppleUseCase>(),
        .socialLogin = sl().get<SocialLoginUseCase>(),
        .updateProfile = sl().get<ProfileInfoUpdateUseCase>(),
        .session = sessionServices(),
        .logCompleteRegistration = attribution(),
        .appVersion = [] { return Utils::getAppVersion(); }});
  });
  own<LoginScreenCubit>([] {
    return std::make_shared<LoginScreenCubit>(
        LoginScreenCubit::Deps{.login = sl().get<LoginUseCase>(), .session = sessionServices()});
  });
}

// In the reverse order of registration: the state holders first.
void AuthDependencies::dispose(const std::optional<std::string>&) {
  for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) (*it)();
  undo_.clear();
}

void AuthPageDependencies::dependencies(const std::optional<std::string>& tag) {
  auth_.dependencies(tag);
  owner_ = registerOwn();
}

void AuthPageDependencies::dispose(const std::optional<std::string>& tag) {
  if (owner_) removeOwn();
  auth_.dispose(tag);
}

bool RegisterScreenDependencies::registerOwn() {
  if (auto found = maybe<RegisterScreenCubit>()) {
    found->reset();
    return false;
  }
  sl().registerLazySingleton<RegisterScreenCubit>([] {
    return std::make_shared<RegisterScreenCubit>(
        RegisterScreenCubit::Deps{.registerUser = sl().get<RegisterUseCase>(), .logCompleteRegistration = attribution()});
  });
  return true;
}
void RegisterScreenDependencies::removeOwn() { closeAndRemove<RegisterScreenCubit>(); }

bool VerifyEmailScreenDependencies::registerOwn() {
  if (sl().isRegistered<VerifyEmailCubit>()) return false;
  sl().registerLazySingleton<VerifyEmailCubit>([] {
    return std::make_shared<VerifyEmailCubit>(
        VerifyEmailCubit::Deps{.verifyEmailToken = globalUseCase<VerifyEmailTokenUsecase>(),
                               .resendVerificationEmail = globalUseCase<ResendVerificationEmailUseCase>(),
                               .session = sessionServices(),
                               .refreshProfile = maybe<RefreshProfileNotifier>()});
  });
  return true;
}
void VerifyEmailScreenDependencies::removeOwn() { closeAndRemove<VerifyEmailCubit>(); }

bool ForgotScreenDependencies::registerOwn() {
  if (sl().isRegistered<ForgotScreenCubit>()) return false;
  lazyUnlessRegistered<ForgotSendResetLinkUseCase>(authUseCase<ForgotSendResetLinkUseCase>);
  sl().registerLazySingleton<ForgotScreenCubit>(
      [] { return std::make_shared<ForgotScreenCubit>(sl().get<ForgotSendResetLinkUseCase>()); });
  return true;
}
// The state holders keep their use cases: removing the registration stops no one.
void ForgotScreenDependencies::removeOwn() {
  closeAndRemove<ForgotScreenCubit>();
  removeIfRegistered<ForgotSendResetLinkUseCase>();
}

bool ResetScreenDependencies::registerOwn() {
  if (sl().isRegistered<ResetScreenCubit>()) return false;
  lazyUnlessRegistered<ForgotSendResetLinkUseCase>(authUseCase<ForgotSendResetLinkUseCase>);
  lazyUnlessRegistered<ResetPasswordUseCase>(authUseCase<ResetPasswordUseCase>);
  lazyUnlessRegistered<VerifyOtpUseCase>(authUseCase<VerifyOtpUseCase>);
  sl().registerLazySingleton<ResetScreenCubit>([] {
    return std::make_shared<ResetScreenCubit>(ResetScreenCubit::Deps{.resetPassword = sl().get<ResetPasswordUseCase>(),
                                                                      .verifyOtp = sl().get<VerifyOtpUseCase>(),
                                                                      .sendResetLink = sl().get<ForgotSendResetLinkUseCase>()});
  });
  return true;
}
void ResetScreenDependencies::removeOwn() {
  closeAndRemove<ResetScreenCubit>();
  removeIfRegistered<VerifyOtpUseCase>();
  removeIfRegistered<ResetPasswordUseCase>();
  removeIfRegistered<ForgotSendResetLinkUseCase>();
}

}  // namespace plannora
