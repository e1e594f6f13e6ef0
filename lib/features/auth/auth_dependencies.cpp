#include "lib/features/auth/auth_dependencies.h"

#include "lib/features/auth/forgot_screen_cubit.h"
#include "lib/features/auth/get_started_screen_cubit.h"
#include "lib/features/auth/login_screen_cubit.h"
#include "lib/features/auth/parent_sign_in_dependencies.h"
#include "lib/features/auth/register_screen_cubit.h"
#include "lib/features/auth/reset_screen_cubit.h"
#include "lib/features/auth/services/auth_screen_remote_data_source.h"
#include "lib/features/auth/services/auth_use_cases.h"
#include "lib/features/auth/services/social_auth_repository.h"
#include "lib/features/auth/verify_email_cubit.h"
#include "lib/managers/gleap_survey_eligibility_manager.h"
#include "lib/managers/meta_ads_service.h"
#include "lib/model/rules/utils.h"
#include "lib/network/dio_wrapper.h"
#include "lib/services/global_use_cases.h"
#include "lib/services/shared_preference_service.h"
#include "lib/shell/flavor.h"
#include "lib/shell/guest_session_manager.h"
#include "platform/core/service_locator.h"
#include "platform/sdk/social_sign_in.h"

namespace plannora {

namespace {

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

// Stand in when a page is shown without the app's registrations (a preview of one page): every
// request fails with the generic message instead of the page failing to build.
class UnavailableDioWrapper final : public IDioWrapper {
 public:
  // These bodies use co_return, so the failure is delivered through the awaited Task like any
  // other reply and callers need no special path.
  Task<Result<ApiResponse>> onGet(APIModel, QueryParameters, std::optional<CancelToken>) override { co_return fail(); }
  Task<Result<ApiResponse>> onPost(APIModel, std::optional<boost::json::value>, QueryParameters,
                                   std::optional<CancelToken>) override {
    co_return fail();
  }
  Task<Result<ApiResponse>> onPatch(APIModel, std::optional<boost::json::value>, QueryParameters) override {
    co_return fail();
  }
  Task<Result<ApiResponse>> onDelete(APIModel, std::optional<boost::json::value>) override { co_return fail(); }
  Task<Result<ApiResponse>> onPostImageData(APIModel, UploadPictureParams) override { co_return fail(); }
  Task<Result<ApiResponse>> onPostScheduleImage(APIModel, std::string) override { co_return fail(); }
  Task<Result<std::string>> onDownloadFile(APIModel, QueryParameters) override {
    co_return std::unexpected(Failure(ServerFailure(kSomethingWentWrong)));
  }
  Task<Result<ApiResponse>> onMockResponse(std::string) override { co_return fail(); }

 private:
  static Result<ApiResponse> fail() { return std::unexpected(Failure(ServerFailure(kSomethingWentWrong))); }
};

// Applied to the entries of the operation lists below, this makes an override that ignores its
// inputs. `arguments` and `failure` do not appear in the body but must stay, since the lists pass
// five values per entry.
#define PLANNORA_UNAVAILABLE_OPERATION(result, name, parameters, arguments, failure) \
  Task<Result<result>> name parameters override {                                  \
    co_return std::unexpected(Failure(ServerFailure(kSomethingWentWrong)));       \
  }
class UnavailableGlobalRepository final : public IGlobalRepository {
 public:
  PLANNORA_GLOBAL_REMOTE_OPERATIONS(PLANNORA_UNAVAILABLE_OPERATION)
  PLANNORA_GLOBAL_LOCAL_OPERATIONS(PLANNORA_UNAVAILABLE_OPERATION)
};
#undef PLANNORA_UNAVAILABLE_OPERATION

std::shared_ptr<IDioWrapper> dioWrapper() {
  if (auto registered = sl().getIfRegistered<IDioWrapper>()) return registered;
  return std::make_shared<UnavailableDioWrapper>();
}

std::shared_ptr<IGlobalRepository> globalRepository() {
  if (auto registered = sl().getIfRegistered<IGlobalRepository>()) return registered;
  return std::make_shared<UnavailableGlobalRepository>();
}

// Prefers the app's registered instance, and otherwise builds a new use case over
// globalRepository() on each call without registering it. `UseCase` must therefore be
// constructible from a shared IGlobalRepository pointer.
template <class UseCase>
std::shared_ptr<UseCase> globalUseCase() {
  if (auto registered = sl().getIfRegistered<UseCase>()) return registered;
  return std::make_shared<UseCase>(globalRepository());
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
          .guestSessions = sl().getIfRegistered<IGuestSessionManager>(),
          .analytics = sl().getIfRegistered<IAnalyticsService>(),
          .survey = sl().getIfRegistered<GleapSurveyEligibilityManager>()};
}

// The registration, to the attribution bridge (which asks for consent first and sends the
// role's name, never its wire value).
std::function<Task<void>(std::string, std::string)> attribution() {
  auto ads = sl().getIfRegistered<MetaAdsService>();
  // An empty function stands for no attribution; a caller has to test it first, as invoking an
  // empty std::function throws.
  if (!ads) return {};
  return [ads](std::string method, std::string userType) {
    // `ads` goes in as an argument so the coroutine frame holds its own reference; the enclosing
    // closure may be destroyed before the logging finishes.
    return [](std::shared_ptr<MetaAdsService> ads, std::string method, std::string userType) -> Task<void> {
      // Just the two spellings "PARENT" and "parent" select the parent role; "Parent", an empty
      // string or anything else becomes student.
      const UserTypes role = userType == "PARENT" || userType == "parent" ? UserTypes::parent : UserTypes::student;
      MetaAdsRegistrationParams params{.method = std::move(method), .userType = role};
      co_await ads->logCompleteRegistration(std::move(params));
    }(ads, std::move(method), std::move(userType));
  };
}

// The flavour's Google client ids; empty where the environment has none.
GoogleClientIds googleClientIds() {
  GoogleClientIds ids;
  // A throw from the first lookup skips both assignments, while a throw from the second keeps the
  // client id already read.
  try {
    ids.clientId = F::clientID();
    ids.webClientId = F::webClientID();
  } catch (const std::exception&) {
  }
  return ids;
}

}  // namespace

namespace {

// Registers T unless it is registered, and adds the step that removes it again.
template <class T>
void own(SharedRegistrations::Undo& undo, std::function<std::shared_ptr<T>()> make) {
  // Returning before the push is what protects registrations made elsewhere: with no undo step,
  // the last release leaves the type in place.
  if (sl().isRegistered<T>()) return;
  sl().registerLazySingleton<T>(std::move(make));
  undo.push_back([] {
    // Decided at compile time: types with a callable close(), such as GetStartedScreenCubit, are
    // closed before removal, and the rest are only removed.
    if constexpr (requires(T& t) { t.close(); }) {
      closeAndRemove<T>();
    } else {
      removeIfRegistered<T>();
    }
  });
}

// One set for the whole process, built on the first call, so all AuthDependencies objects count
// towards the same users.
SharedRegistrations& authRegistrations() {
  static SharedRegistrations registrations;
  return registrations;
}

// Registers lower layers first: data source, repositories, use cases, then the two cubits. The
// undo steps run in reverse, so the cubits are closed while the objects they use are still
// registered.
void registerAuth(SharedRegistrations::Undo& undo) {
  own<IAuthScreenRemoteDataSource>(
      undo, [] { return std::make_shared<AuthScreenRemoteDataSourceImpl>(dioWrapper()); });
  own<IAuthScreenRepository>(
      undo, [] { return std::make_shared<AuthScreenRepositoryImpl>(sl().get<IAuthScreenRemoteDataSource>()); });
  own<ISocialAuth>(undo, [] {
    auto sdk = sl().getIfRegistered<SocialSignIn>();
    if (!sdk) sdk = std::make_shared<HeadlessSocialSignIn>();
    return std::make_shared<SocialAuthServiceImpl>(sdk, googleClientIds());
  });
  own<ISocialAuthRepository>(undo,
                             [] { return std::make_shared<SocialAuthRepositoryImpl>(sl().get<ISocialAuth>()); });
  own<LoginUseCase>(undo, authUseCase<LoginUseCase>);
  own<RegisterUseCase>(undo, authUseCase<RegisterUseCase>);
  own<SignInWithAppleUseCase>(
      undo, [] { return std::make_shared<SignInWithAppleUseCase>(sl().get<ISocialAuthRepository>()); });
  own<SignInWithGoogleUseCase>(
      undo, [] { return std::make_shared<SignInWithGoogleUseCase>(sl().get<ISocialAuthRepository>()); });
  own<SocialLoginUseCase>(undo, authUseCase<SocialLoginUseCase>);
  own<AuthGuestSessionUseCase>(undo, authUseCase<AuthGuestSessionUseCase>);
  own<GuestSignupUseCase>(undo, authUseCase<GuestSignupUseCase>);
  // Without the app's stores (a preview of one page) there is no guest session to carry over.
  if (sl().isRegistered<GuestSessionUseCase>() && sl().isRegistered<ISharedPreferenceService>()) {
    own<IGuestSessionManager>(undo, [] {
      return std::make_shared<GuestSessionManagerImpl>(sl().get<GuestSessionUseCase>(),
                                                       globalUseCase<SetTimezoneUseCase>(),
                                                       sl().get<ISharedPreferenceService>());
    });
  }
  own<ExtractScheduleV2UseCase>(undo,
                                [] { return std::make_shared<ExtractScheduleV2UseCase>(globalRepository()); });
  own<BuildMyWeekUseCase>(undo, [] { return std::make_shared<BuildMyWeekUseCase>(globalRepository()); });
  own<ProfileInfoUpdateUseCase>(undo,
                                [] { return std::make_shared<ProfileInfoUpdateUseCase>(globalRepository()); });
  own<GetStartedScreenCubit>(undo, [] {
    return std::make_shared<GetStartedScreenCubit>(GetStartedScreenCubit::Deps{
        .signInWithGoogle = sl().get<SignInWithGoogleUseCase>(),
        .signInWithApple = sl().get<SignInWithAppleUseCase>(),
        .socialLogin = sl().get<SocialLoginUseCase>(),
        .updateProfile = sl().get<ProfileInfoUpdateUseCase>(),
        .session = sessionServices(),
        .logCompleteRegistration = attribution(),
        .appVersion = [] { return Utils::getAppVersion(); }});
  });
  own<LoginScreenCubit>(undo, [] {
    return std::make_shared<LoginScreenCubit>(
        LoginScreenCubit::Deps{.login = sl().get<LoginUseCase>(), .session = sessionServices()});
  });
}

}  // namespace

void SharedRegistrations::acquire(const std::function<void(Undo&)>& registerAll, const std::function<void()>& reuse) {
  // The post-increment compares the old count: the first caller sees 0 and registers, a second
  // sees 1 and at most runs `reuse`. `reuse` may be empty, hence the test.
  if (users_++ > 0) {
    if (reuse) reuse();
    return;
  }
  registerAll(undo_);
}

void SharedRegistrations::release() {
  // A release without a hold is ignored, so the count cannot drop below zero. With two holds, the
  // first release goes from 2 to 1 and returns; the second reaches 0 and runs the undo steps.
  if (users_ == 0 || --users_ > 0) return;
  // The steps are moved out and the member cleared before any of them runs, so an acquire made
  // from within a step would start on an empty list and not disturb this loop.
  Undo undo = std::move(undo_);
  undo_.clear();
  for (auto it = undo.rbegin(); it != undo.rend(); ++it) (*it)();
}

void AuthDependencies::dependencies(const std::optional<std::string>&) {
  // `holding_` limits each scope object to one hold however often this is called, which keeps the
  // shared count matched with dispose(). The tag plays no part.
  if (holding_) return;
  holding_ = true;
  authRegistrations().acquire(registerAuth);
}

void AuthDependencies::dispose(const std::optional<std::string>&) {
  if (!holding_) return;
  holding_ = false;
  authRegistrations().release();
}

void AuthPageDependencies::dependencies(const std::optional<std::string>& tag) {
  // The sign-in scope comes first because the page's factories draw on its types, RegisterUseCase
  // for one. Repeated calls add no second hold, as auth_ keeps its own flag.
  auth_.dependencies(tag);
  if (holding_) return;
  holding_ = true;
  shared().acquire([this](SharedRegistrations::Undo& undo) { registerOwn(undo); }, [this] { reuseOwn(); });
}

void AuthPageDependencies::dispose(const std::optional<std::string>& tag) {
  // Reverse order of dependencies(): if this was the last page of its kind, its cubit is closed
  // and removed before the sign-in scope it rests on can go.
  if (holding_) {
    holding_ = false;
    shared().release();
  }
  auth_.dispose(tag);
}

// Each page class gets a static set of its own, so holds are counted per kind: two open reset
// pages share one ResetScreenCubit, and a forgot page does not affect that count.
#define PLANNORA_SHARED(Name)                   \
  SharedRegistrations& Name::shared() {         \
    static SharedRegistrations registrations;   \
    return registrations;                       \
  }
PLANNORA_SHARED(RegisterScreenDependencies)
PLANNORA_SHARED(VerifyEmailScreenDependencies)
PLANNORA_SHARED(ForgotScreenDependencies)
PLANNORA_SHARED(ResetScreenDependencies)
#undef PLANNORA_SHARED

void RegisterScreenDependencies::registerOwn(SharedRegistrations::Undo& undo) {
  own<RegisterScreenCubit>(undo, [] {
    return std::make_shared<RegisterScreenCubit>(
        RegisterScreenCubit::Deps{.registerUser = sl().get<RegisterUseCase>(), .logCompleteRegistration = attribution()});
  });
}
// A sign-up page opened again over one already shown starts from an empty form.
void RegisterScreenDependencies::reuseOwn() {
  if (auto found = sl().getIfRegistered<RegisterScreenCubit>()) found->reset();
}

void VerifyEmailScreenDependencies::registerOwn(SharedRegistrations::Undo& undo) {
  own<VerifyEmailCubit>(undo, [] {
    return std::make_shared<VerifyEmailCubit>(
        VerifyEmailCubit::Deps{.verifyEmailToken = globalUseCase<VerifyEmailTokenUsecase>(),
                               .resendVerificationEmail = globalUseCase<ResendVerificationEmailUseCase>(),
                               .session = sessionServices(),
                               .refreshProfile = sl().getIfRegistered<RefreshProfileNotifier>()});
  });
}
void VerifyEmailScreenDependencies::reuseOwn() {}

void ForgotScreenDependencies::registerOwn(SharedRegistrations::Undo& undo) {
  own<ForgotSendResetLinkUseCase>(undo, authUseCase<ForgotSendResetLinkUseCase>);
  own<ForgotScreenCubit>(undo, [] { return std::make_shared<ForgotScreenCubit>(authUseCase<ForgotSendResetLinkUseCase>()); });
}
void ForgotScreenDependencies::reuseOwn() {}

void ResetScreenDependencies::registerOwn(SharedRegistrations::Undo& undo) {
  own<ResetPasswordUseCase>(undo, authUseCase<ResetPasswordUseCase>);
  own<VerifyOtpUseCase>(undo, authUseCase<VerifyOtpUseCase>);
  own<ResetScreenCubit>(undo, [] {
    // sendResetLink is built here because the registered ForgotSendResetLinkUseCase belongs to the
    // forgot page's scope, which need not be active.
    return std::make_shared<ResetScreenCubit>(ResetScreenCubit::Deps{.resetPassword = sl().get<ResetPasswordUseCase>(),
                                                                      .verifyOtp = sl().get<VerifyOtpUseCase>(),
                                                                      .sendResetLink = authUseCase<ForgotSendResetLinkUseCase>()});
  });
}
void ResetScreenDependencies::reuseOwn() {}

// IAuthScreenRepository must be registered at the time of the call, since authUseCase fetches it
// at once. The result never enters the locator, so no undo step will close it.
std::shared_ptr<LoginScreenCubit> makeLoginScreenCubit() {
  return std::make_shared<LoginScreenCubit>(
      LoginScreenCubit::Deps{.login = authUseCase<LoginUseCase>(), .session = sessionServices()});
}

}  // namespace plannora

namespace plannora {

// Tag "7" gives the prefix followed by "-7" here and "-register-7" below. These equal the names
// registered by ParentSignInDependencies only when its cubitPrefix_ is the same text as
// kParentSignInCubitPrefix.
std::string parentSignInCubitName(const std::string& tag) { return std::string(kParentSignInCubitPrefix) + "-" + tag; }
std::string parentRegisterCubitName(const std::string& tag) {
  return std::string(kParentSignInCubitPrefix) + "-register-" + tag;
}

// Gives each tag a separate chain of named registrations, which can exist beside the unnamed ones
// of the sign-in scope. A factory must ask for its collaborator by the very name that one was
// added under.
void ParentSignInDependencies::dependencies(const std::optional<std::string>& tag) {
  const std::string t = tag.value_or("");
  const std::string repo = repositoryPrefix_;
  // With repositoryPrefix_ "p" and tag "7", name("-login-usecase-") is "p-login-usecase-7" and
  // name("-") is "p-7". This lambda refers to locals and is used only within this call; the
  // factories copy the finished strings because they may run later.
  auto name = [&](const char* infix) { return repo + infix + t; };
  const std::string source = name("-datasource-"), repository = name("-"), social = name("-social-auth-"),
                    socialRepo = name("-social-auth-repo-"), login = name("-login-usecase-"),
                    signUp = name("-register-usecase-"), apple = name("-apple-signin-"), google = name("-google-signin-"),
                    socialLogin = name("-social-login-"), profile = name("-profile-update-");
  registered_.add<IAuthScreenRemoteDataSource>(
      [] { return std::make_shared<AuthScreenRemoteDataSourceImpl>(dioWrapper()); }, source);
  registered_.add<IAuthScreenRepository>(
      [source] { return std::make_shared<AuthScreenRepositoryImpl>(sl().get<IAuthScreenRemoteDataSource>(source)); },
      repository);
  registered_.add<ISocialAuth>(
      [] {
        auto sdk = sl().getIfRegistered<SocialSignIn>();
        if (!sdk) sdk = std::make_shared<HeadlessSocialSignIn>();
        return std::make_shared<SocialAuthServiceImpl>(sdk, googleClientIds());
      },
      social);
  registered_.add<ISocialAuthRepository>(
      [social] { return std::make_shared<SocialAuthRepositoryImpl>(sl().get<ISocialAuth>(social)); }, socialRepo);
  registered_.add<LoginUseCase>(
      [repository] { return std::make_shared<LoginUseCase>(sl().get<IAuthScreenRepository>(repository)); }, login);
  registered_.add<RegisterUseCase>(
      [repository] { return std::make_shared<RegisterUseCase>(sl().get<IAuthScreenRepository>(repository)); }, signUp);
  registered_.add<SignInWithAppleUseCase>(
      [socialRepo] { return std::make_shared<SignInWithAppleUseCase>(sl().get<ISocialAuthRepository>(socialRepo)); },
      apple);
  registered_.add<SignInWithGoogleUseCase>(
      [socialRepo] { return std::make_shared<SignInWithGoogleUseCase>(sl().get<ISocialAuthRepository>(socialRepo)); },
      google);
  registered_.add<SocialLoginUseCase>(
      [repository] { return std::make_shared<SocialLoginUseCase>(sl().get<IAuthScreenRepository>(repository)); },
      socialLogin);
  registered_.add<ProfileInfoUpdateUseCase>([] { return std::make_shared<ProfileInfoUpdateUseCase>(globalRepository()); },
                                            profile);
  // Of all the entries, only the two cubits pass a closing callback. cubitPrefix_ is read outside
  // the factory, so the factory holds copies of the names and not `this`.
  registered_.add<GetStartedScreenCubit>(
      [=] {
        return std::make_shared<GetStartedScreenCubit>(GetStartedScreenCubit::Deps{
            .signInWithGoogle = sl().get<SignInWithGoogleUseCase>(google),
            .signInWithApple = sl().get<SignInWithAppleUseCase>(apple),
            .socialLogin = sl().get<SocialLoginUseCase>(socialLogin),
            .updateProfile = sl().get<ProfileInfoUpdateUseCase>(profile),
            .session = sessionServices(),
            .logCompleteRegistration = attribution(),
            .appVersion = [] { return Utils::getAppVersion(); }});
      },
      cubitPrefix_ + "-" + t, [](GetStartedScreenCubit& cubit) { cubit.close(); });
  registered_.add<RegisterScreenCubit>(
      [signUp] {
        return std::make_shared<RegisterScreenCubit>(RegisterScreenCubit::Deps{
            .registerUser = sl().get<RegisterUseCase>(signUp), .logCompleteRegistration = attribution()});
      },
      cubitPrefix_ + "-register-" + t, [](RegisterScreenCubit& cubit) { cubit.close(); });
}

void ParentSignInDependencies::dispose(const std::optional<std::string>&) { registered_.undoAll(); }

}  // namespace plannora
