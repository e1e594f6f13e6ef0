/*
 * Wires the account and settings screens to the service locator. Entering a page makes its scope
 * register lazy factories, in which the state holder pulls in its use case and, where the screen
 * has its own chain, that leads through a repository and data source to the network wrapper.
 * Leaving the page closes the state holder first and then removes the chain. Many app-wide
 * services are looked up as optional, so a page can also be built without them. The sign-out steps
 * are gathered from the same locator and handed to the screens that end a session.
 */
#include "lib/features/account/account_dependencies.h"

#include "lib/features/account/change_email_screen_cubit.h"
#include "lib/features/account/change_icon_picker_cubit.h"
#include "lib/features/account/change_password_screen_cubit.h"
#include "lib/features/account/clear_account_data_cubit.h"
#include "lib/features/account/delete_account_screen_cubit.h"
#include "lib/features/account/general_screen_cubit.h"
#include "lib/features/account/global_settings_cubit.h"
#include "lib/features/account/personalize_screen_cubit.h"
#include "lib/features/account/profile_edit_screen_cubit.h"
#include "lib/features/account/profile_screen_cubit.h"
#include "lib/features/notifications/services/clear_home_widgets.h"
#include "lib/managers/analytics_service.h"
#include "lib/managers/gleap_sdk_manager.h"
#include "lib/managers/gleap_survey_eligibility_manager.h"
#include "lib/managers/rating/rating_manager.h"
#include "lib/model/rules/utils.h"
#include "lib/network/dio_wrapper.h"
#include "lib/services/shared_preference_service.h"
#include "lib/shell/app_cubit.h"
#include "platform/core/clock.h"
#include "platform/core/service_locator.h"
#include "platform/device/app_group_store.h"
#include "platform/device/background_task_scheduler.h"
#include "platform/device/local_notifications.h"
#include "platform/sdk/package_info.h"

namespace plannora {

namespace {

// Gives null for a missing registration, so callers must test the pointer or pass it to something
// that accepts null. Use sl().get directly where the service is required.
template <class T>
std::shared_ptr<T> maybe(std::string_view name = {}) {
  return sl().isRegistered<T>(name) ? sl().get<T>(name) : nullptr;
}

// The first registration under a type and name wins, and a later one is dropped without an error.
// T must be spelled out at the call, because a lambda cannot be matched to std::function while T
// is still to be deduced.
template <class T>
void lazyUnlessRegistered(std::function<std::shared_ptr<T>()> make, std::string name = {}) {
  // The name is read by the check before it is moved into the registration; afterwards it must not
  // be used.
  if (!sl().isRegistered<T>(name)) sl().registerLazySingleton<T>(std::move(make), std::move(name));
}

template <class T>
void removeIfRegistered(std::string_view name = {}) {
  if (sl().isRegistered<T>(name)) sl().unregister<T>(name);
}

// Closes the state holder (stopping its work) before it leaves the locator.
template <class C>
void closeAndRemove(std::string_view name = {}) {
  if (!sl().isRegistered<C>(name)) return;
  // Removal alone would not stop the work, since a page may still hold its own shared pointer to
  // the state holder. For a lazy registration that was never used, this get builds the object
  // first, so whatever its factory looks up must still be registered.
  sl().get<C>(name)->close();
  sl().unregister<C>(name);
}

// The arguments are taken and dropped: an operation that cannot run has no use for them.
#define PLANNORA_UNAVAILABLE_OPERATION(result, name, parameters, arguments, failure) \
  Task<Result<result>> name parameters override {                                  \
    [](auto&&...) {} arguments;                                                     \
    co_return std::unexpected(Failure(ServerFailure(kSomethingWentWrong)));       \
  }

// Stands in when a screen is shown without the app's registrations (a preview of one page):
// every operation fails with the generic message instead of the page failing to build.
class UnavailableGlobalRepository final : public IGlobalRepository {
 public:
  // The lists apply the macro to each of their operations, which gives each one an override here.
  // The failure argument goes unused, so they all answer with kSomethingWentWrong.
  PLANNORA_GLOBAL_REMOTE_OPERATIONS(PLANNORA_UNAVAILABLE_OPERATION)
  PLANNORA_GLOBAL_LOCAL_OPERATIONS(PLANNORA_UNAVAILABLE_OPERATION)
};

#undef PLANNORA_UNAVAILABLE_OPERATION

std::shared_ptr<IGlobalRepository> globalRepository() {
  if (auto registered = maybe<IGlobalRepository>()) return registered;
  return std::make_shared<UnavailableGlobalRepository>();
}

template <class UseCase>
std::shared_ptr<UseCase> globalUseCase() {
  if (auto registered = maybe<UseCase>()) return registered;
  return std::make_shared<UseCase>(globalRepository());
}

// The app-wide notifier, or a private one when the page is shown on its own.
template <class N>
std::shared_ptr<N> notifier() {
  if (auto registered = maybe<N>()) return registered;
  // Changes sent through a private notifier reach just those who were given this same object; a
  // second call makes another one.
  return std::make_shared<N>();
}

// A missing tag leaves the bare prefix: "PersonalizeScreenCubit" with tag "7" gives
// "PersonalizeScreenCubit7", and without a tag stays as it is.
std::string withTag(const char* prefix, const std::optional<std::string>& tag) { return prefix + tag.value_or(""); }

// "Support" opens the feedback tool's support chat; without the tool it writes to the support
// team in the phone's mail app. Both are app-wide services, so the call runs detached.
void openSupportMail() {
  if (auto chat = maybe<GleapChatWithSupportUseCase>()) {
    // The local pointer is gone once this function returns, so the use case's app-wide
    // registration has to outlive the spawned work.
    spawn(clock().executor(), chat->call(), "support chat");
    return;
  }
  spawn(clock().executor(), Utils::openMailApp(kSupportEmailAddress), "support mail");
}

}  // namespace

// Each step looks up its service when it runs, not when the list is made, so it sees what is
// registered at that moment. The lambdas capture nothing, which matters for the coroutines:
// captures would live in the lambda object and could be gone when the coroutine resumes.
AccountTeardownSteps makeAccountTeardownSteps() {
  AccountTeardownSteps steps;
  steps.backendSignOut = []() -> Task<void> {
    // The use case, its argument and the request are named locals, so they stay in the coroutine
    // frame while it is suspended. A temporary argument would be destroyed before the await if the
    // task were started in one statement and awaited in another.
    auto logout = globalUseCase<LogoutUseCase>();
    const NoParams none;
    auto request = logout->call(none);
    const auto answer = co_await std::move(request);
    (void)answer;  // a failed backend sign-out never blocks the local one
  };
  steps.clearLocalStore = []() -> Task<void> {
    auto clear = globalUseCase<ClearUserAccessTokensUseCase>();
    const NoParams none;
    auto request = clear->call(none);
    const auto cleared = co_await std::move(request);
    // Unlike the backend sign-out, a failure to clear the stored tokens is raised, so the code
    // that runs the steps can tell that they may still be on the device.
    if (!cleared) throw std::runtime_error(cleared.error().message());
  };
  steps.resetTheme = [] {
    if (auto app = maybe<AppCubit>()) app->initInitialThemeState();
  };
  steps.clearFeedbackIdentity = []() -> Task<void> {
    // The pointer declared in the condition lives until the await has finished, which keeps the
    // service alive even if it leaves the locator meanwhile.
    if (auto feedback = maybe<IGleapSdkManager>()) co_await feedback->clearUserIdentity();
  };
  steps.resetAnalytics = []() -> Task<void> {
    if (auto analytics = maybe<IAnalyticsService>()) co_await analytics->reset();
  };
  steps.resetSurveyState = []() -> Task<void> {
    if (auto survey = maybe<GleapSurveyEligibilityManager>()) co_await survey->onLogout();
  };
  steps.resetRatingState = []() -> Task<void> {
    if (auto rating = maybe<RatingUseCase>()) co_await rating->resetRatingState();
  };
  steps.cancelBackgroundRefresh = [] {
    if (auto scheduler = maybe<BackgroundTaskScheduler>()) {
      // The name must match the one the refresh was scheduled under, letter for letter.
      auto cancelled = scheduler->cancelByUniqueName("com.plannora.app.BackgroundAppRefresh");
      if (!cancelled) throw std::runtime_error("the background refresh could not be cancelled");
    }
  };
  steps.cancelLocalNotifications = []() -> Task<void> {
    // Class and task reminders of the account that leaves must not fire for the next one.
    if (auto notifications = maybe<LocalNotifications>()) {
      if (!notifications->cancelAll()) throw std::runtime_error("the local notifications could not be cancelled");
    }
    // Nothing above suspends, so this is what makes the lambda a coroutine. Without it the body
    // would run off its end without returning a Task.
    co_return;
  };
  steps.clearHomeWidgets = [] {
    if (auto store = maybe<AppGroupStore>()) clearHomeWidgetData(*store);
  };
  return steps;
}

void ProfileScreenDependencies::dependencies(const std::optional<std::string>&) {
  // Must be read before the registration below, after which the answer would be true for everyone.
  // If the shell has already registered the cubit, owner_ is false and dispose() leaves it
  // running.
  owner_ = !sl().isRegistered<ProfileScreenCubit>();
  lazyUnlessRegistered<ProfileScreenCubit>([] {
    // The support and teardown functions are passed uncalled, so their lookups wait until the
    // student uses them. The optional services are resolved here, when the cubit is built.
    return ProfileScreenCubit::create(
        {.profileInfo = globalUseCase<ProfileInfoUseCase>(),
         .refreshProfile = maybe<RefreshProfileNotifier>(),
         .appIcons = maybe<AppIconChanger>(),
         .appVersion = [] {
           auto package = maybe<PackageInfo>();
           // Version "2.1.0" with build "45" reads "2.1.0 (45)"; without package info the text is
           // empty.
           return package ? package->version + " (" + package->buildNumber + ")" : std::string();
         },
         .chatWithSupport = openSupportMail,
         .teardown = makeAccountTeardownSteps});
  });
}
void ProfileScreenDependencies::dispose(const std::optional<std::string>&) {
  if (owner_) closeAndRemove<ProfileScreenCubit>();
}

void ProfileEditScreenDependencies::dependencies(const std::optional<std::string>&) {
  // There is no ownership flag in this scope: dispose() removes the cubit whichever page
  // registered it, so two of these pages must not share it.
  lazyUnlessRegistered<ProfileEditScreenCubit>([] {
    return std::make_shared<ProfileEditScreenCubit>(ProfileEditScreenCubit::Deps{
        .updateProfile = globalUseCase<ProfileInfoUpdateUseCase>(),
        .uploadPicture = globalUseCase<UploadPictureUsecase>(),
        .refreshNotifyModel = maybe<RefreshNotifyModel>(),
        .refreshProfile = maybe<RefreshProfileNotifier>()});
  });
}
void ProfileEditScreenDependencies::dispose(const std::optional<std::string>&) {
  closeAndRemove<ProfileEditScreenCubit>();
}

void ChangePasswordScreenDependencies::dependencies(const std::optional<std::string>&) {
  // The four factories resolve one another by type when first needed. IDioWrapper is fetched
  // without a fallback, so it must be registered before the cubit is first asked for.
  lazyUnlessRegistered<IChangePasswordRemoteDataSource>(
      [] { return std::make_shared<ChangePasswordRemoteDataSourceImpl>(sl().get<IDioWrapper>()); });
  lazyUnlessRegistered<IChangePasswordRepository>(
      [] { return std::make_shared<ChangePasswordRepositoryImpl>(sl().get<IChangePasswordRemoteDataSource>()); });
  lazyUnlessRegistered<ChangePasswordUseCase>(
      [] { return std::make_shared<ChangePasswordUseCase>(sl().get<IChangePasswordRepository>()); });
  lazyUnlessRegistered<ChangePasswordScreenCubit>(
      [] { return std::make_shared<ChangePasswordScreenCubit>(sl().get<ChangePasswordUseCase>()); });
}
void ChangePasswordScreenDependencies::dispose(const std::optional<std::string>&) {
  // The cubit goes first, while the use case its factory needs is still registered; the rest
  // follow from the top of the chain down.
  closeAndRemove<ChangePasswordScreenCubit>();
  removeIfRegistered<ChangePasswordUseCase>();
  removeIfRegistered<IChangePasswordRepository>();
  removeIfRegistered<IChangePasswordRemoteDataSource>();
}

void ChangeEmailScreenDependencies::dependencies(const std::optional<std::string>&) {
  owner_ = !sl().isRegistered<ChangeEmailScreenCubit>();
  // A page that found the cubit registers nothing, so it leaves nothing behind that its own
  // dispose() would skip.
  if (!owner_) return;
  lazyUnlessRegistered<IChangeEmailRemoteDataSource>(
      [] { return std::make_shared<ChangeEmailRemoteDataSourceImpl>(sl().get<IDioWrapper>()); });
  lazyUnlessRegistered<IChangeEmailRepository>(
      [] { return std::make_shared<ChangeEmailRepositoryImpl>(sl().get<IChangeEmailRemoteDataSource>()); });
  lazyUnlessRegistered<ChangeEmailUseCase>(
      [] { return std::make_shared<ChangeEmailUseCase>(sl().get<IChangeEmailRepository>()); });
  lazyUnlessRegistered<ChangeEmailScreenCubit>([] {
    return std::make_shared<ChangeEmailScreenCubit>(
        ChangeEmailScreenCubit::Deps{.changeEmail = sl().get<ChangeEmailUseCase>(),
                                     .verifyOtp = globalUseCase<ChangeEmailVerifyOtpUseCase>(),
                                     .refreshProfile = maybe<RefreshProfileNotifier>()});
  });
}
void ChangeEmailScreenDependencies::dispose(const std::optional<std::string>&) {
  // The code screen is stacked on the change-e-mail screen and uses its registrations.
  if (!owner_) return;
  closeAndRemove<ChangeEmailScreenCubit>();
  removeIfRegistered<ChangeEmailUseCase>();
  removeIfRegistered<IChangeEmailRepository>();
  removeIfRegistered<IChangeEmailRemoteDataSource>();
}

void DeleteAccountScreenDependencies::dependencies(const std::optional<std::string>&) {
  lazyUnlessRegistered<IDeleteAccountRemoteDataSource>(
      [] { return std::make_shared<DeleteAccountRemoteDataSourceImpl>(sl().get<IDioWrapper>()); });
  lazyUnlessRegistered<IDeleteAccountRepository>(
      [] { return std::make_shared<DeleteAccountRepositoryImpl>(sl().get<IDeleteAccountRemoteDataSource>()); });
  lazyUnlessRegistered<DeleteAccountUseCase>(
      [] { return std::make_shared<DeleteAccountUseCase>(sl().get<IDeleteAccountRepository>()); });
  lazyUnlessRegistered<DeleteAccountScreenCubit>([] {
    // Uses the same teardown list as the profile screen, so a step added there runs after a
    // deletion as well as a sign-out.
    return std::make_shared<DeleteAccountScreenCubit>(DeleteAccountScreenCubit::Deps{
        .deleteAccount = sl().get<DeleteAccountUseCase>(), .teardown = makeAccountTeardownSteps});
  });
}
void DeleteAccountScreenDependencies::dispose(const std::optional<std::string>&) {
  closeAndRemove<DeleteAccountScreenCubit>();
  removeIfRegistered<DeleteAccountUseCase>();
  removeIfRegistered<IDeleteAccountRepository>();
  removeIfRegistered<IDeleteAccountRemoteDataSource>();
}

void ClearAccountDataDependencies::dependencies(const std::optional<std::string>&) {
  lazyUnlessRegistered<ClearAccountDataCubit>([] {
    return std::make_shared<ClearAccountDataCubit>(
        ClearAccountDataCubit::Deps{.clearAccountData = globalUseCase<ClearAccountDataUsecase>(),
                                    .refreshNotifyModel = maybe<RefreshNotifyModel>(),
                                    .calendarRefresh = maybe<CalendarRefreshNotifyModel>()});
  });
}
void ClearAccountDataDependencies::dispose(const std::optional<std::string>&) {
  closeAndRemove<ClearAccountDataCubit>();
}

void GlobalSettingsScreenDependencies::dependencies(const std::optional<std::string>&) {
  lazyUnlessRegistered<GlobalSettingsCubit>([] {
    return GlobalSettingsCubit::create(
        {.updateTheme = globalUseCase<UpdateThemeUsecase>(),
         .settings = notifier<SettingsDataNotifier>(),
         .chatWithSupport = openSupportMail,
         .applyTheme = [](bool dark) {
           // The running app changes first and the choice is stored after it. Each half is skipped
           // on its own when its service is absent.
           if (auto app = maybe<AppCubit>()) app->onThemeChanged(dark ? PlannoraThemeEnum::dark : PlannoraThemeEnum::light);
           if (auto preferences = maybe<ISharedPreferenceService>()) preferences->setTheme(dark ? "dark" : "light");
         }});
  });
}
void GlobalSettingsScreenDependencies::dispose(const std::optional<std::string>&) {
  closeAndRemove<GlobalSettingsCubit>();
}

void GeneralScreenDependencies::dependencies(const std::optional<std::string>&) {
  lazyUnlessRegistered<IGeneralScreenRemoteDataSource>(
      [] { return std::make_shared<GeneralScreenRemoteDataSourceImpl>(sl().get<IDioWrapper>()); });
  lazyUnlessRegistered<IGeneralScreenRepository>(
      [] { return std::make_shared<GeneralScreenRepositoryImpl>(sl().get<IGeneralScreenRemoteDataSource>()); });
  lazyUnlessRegistered<SetGeneralDataUseCase>(
      [] { return std::make_shared<SetGeneralDataUseCase>(sl().get<IGeneralScreenRepository>()); });
  // The settings notifier falls back to a private one, whereas the other optional services may
  // arrive as null.
  lazyUnlessRegistered<GeneralScreenCubit>([] {
    return std::make_shared<GeneralScreenCubit>(
        GeneralScreenCubit::Deps{.setGeneralData = sl().get<SetGeneralDataUseCase>(),
                                 .settings = notifier<SettingsDataNotifier>(),
                                 .refreshNotifyModel = maybe<RefreshNotifyModel>(),
                                 .timeZone = maybe<ITimeZoneService>(),
                                 .outbox = maybe<SaveOutbox>()});
  });
}
void GeneralScreenDependencies::dispose(const std::optional<std::string>&) {
  closeAndRemove<GeneralScreenCubit>();
  removeIfRegistered<SetGeneralDataUseCase>();
  removeIfRegistered<IGeneralScreenRepository>();
  removeIfRegistered<IGeneralScreenRemoteDataSource>();
}

std::string personalizeCubitName(const std::optional<std::string>& tag) { return withTag("PersonalizeScreenCubit", tag); }

void PersonalizeScreenDependencies::dependencies(const std::optional<std::string>& tag) {
  // The general screen registers the same data source and repository types without a name.
  // Separate names keep the two screens apart; otherwise leaving one would remove what the other
  // still uses.
  const std::string source = withTag("PersonalizeScreenDataSource", tag);
  const std::string repository = withTag("PersonalizeScreenRepository", tag);
  const std::string useCase = withTag("SetDataPersonalizeScreenUseCase", tag);
  lazyUnlessRegistered<IGeneralScreenRemoteDataSource>(
      [] { return std::make_shared<GeneralScreenRemoteDataSourceImpl>(sl().get<IDioWrapper>()); }, source);
  // The name is captured by copy because the factory runs after this function has returned and its
  // locals are gone.
  lazyUnlessRegistered<IGeneralScreenRepository>(
      [source] { return std::make_shared<GeneralScreenRepositoryImpl>(sl().get<IGeneralScreenRemoteDataSource>(source)); },
      repository);
  lazyUnlessRegistered<SetPersonalizeDataUseCase>(
      [repository] { return std::make_shared<SetPersonalizeDataUseCase>(sl().get<IGeneralScreenRepository>(repository)); },
      useCase);
  lazyUnlessRegistered<PersonalizeScreenCubit>(
      [useCase] {
        return std::make_shared<PersonalizeScreenCubit>(PersonalizeScreenCubit::Deps{
            .setPersonalizeData = sl().get<SetPersonalizeDataUseCase>(useCase),
            .settings = notifier<SettingsDataNotifier>(),
            .refreshNotifyModel = maybe<RefreshNotifyModel>(),
            .calendarRefresh = maybe<CalendarRefreshNotifyModel>(),
            .scheduleUpdate = maybe<ScheduleUpdateNotifier>(),
            .setUserPreferDate = globalUseCase<SetUserPreferDateUseCase>(),
            .setUserPreferTime = globalUseCase<SetUserPreferTimeUseCase>(),
            .outbox = maybe<SaveOutbox>()});
      },
      personalizeCubitName(tag));
}
void PersonalizeScreenDependencies::dispose(const std::optional<std::string>& tag) {
  // The names are built anew from the tag, so it must be the one given to dependencies(), and the
  // prefixes must match those used there. A different tag finds nothing and leaves the old
  // registrations in place.
  closeAndRemove<PersonalizeScreenCubit>(personalizeCubitName(tag));
  removeIfRegistered<SetPersonalizeDataUseCase>(withTag("SetDataPersonalizeScreenUseCase", tag));
  removeIfRegistered<IGeneralScreenRepository>(withTag("PersonalizeScreenRepository", tag));
  removeIfRegistered<IGeneralScreenRemoteDataSource>(withTag("PersonalizeScreenDataSource", tag));
}

void ChangeIconPickerDependencies::dependencies(const std::optional<std::string>&) {
  // The icon changer is required here, while the profile screen accepts null for it.
  lazyUnlessRegistered<ChangeIconPickerCubit>([] { return ChangeIconPickerCubit::create(sl().get<AppIconChanger>()); });
}
void ChangeIconPickerDependencies::dispose(const std::optional<std::string>&) {
  closeAndRemove<ChangeIconPickerCubit>();
}

}  // namespace plannora
