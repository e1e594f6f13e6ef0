/*
 * Supplies what the onboarding pages share: services registered on demand, an analytics shortcut,
 * the current user type and the class store. ensureOnboardingServices() has to run before a page
 * asks the locator for one of those services, unless something else has registered it. The last
 * two helpers check the locator first, so they also work before the app's own state is registered.
 */
#include "lib/features/onboarding/onboarding_support.h"

#include "lib/features/onboarding/services/timetable_photo_reader.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/services/global_use_cases.h"
#include "lib/shell/app_cubit.h"
#include "lib/shell/guest_session_manager.h"
#include "lib/ui_common/go_router_context_extension.h"
#include "platform/core/service_locator.h"
#include "platform/ui/binding.h"

namespace plannora {

namespace {

// The use case reads its parameter by reference when it runs: the path and the use case live in
// this coroutine's own frame until the reading ends.
Task<Result<std::vector<ExtractedScheduleEntry>>> extractWith(std::shared_ptr<ExtractScheduleV2UseCase> useCase,
                                                               std::string path) {
  // Awaited here instead of handing the inner task back: returning it would end this frame, and
  // path with it, before the reading is done.
  co_return co_await useCase->call(path);
}

}  // namespace

// Can be called repeatedly: each service is added only when absent, so an existing registration,
// for example one set by a test, is kept.
void ensureOnboardingServices() {
  auto& locator = sl();
  if (!locator.isRegistered<IGuestSessionManager>()) {
    locator.registerLazySingleton<IGuestSessionManager>([] {
      return std::make_shared<GuestSessionManagerImpl>(sl().get<GuestSessionUseCase>(), sl().get<SetTimezoneUseCase>(),
                                                       sl().get<ISharedPreferenceService>());
    });
  }
  if (!locator.isRegistered<ExtractScheduleV2UseCase>()) {
    locator.registerLazySingleton<ExtractScheduleV2UseCase>(
        [] { return std::make_shared<ExtractScheduleV2UseCase>(sl().get<IGlobalRepository>()); });
  }
  if (!locator.isRegistered<BuildMyWeekUseCase>()) {
    locator.registerLazySingleton<BuildMyWeekUseCase>(
        [] { return std::make_shared<BuildMyWeekUseCase>(sl().get<IGlobalRepository>()); });
  }
  if (!locator.isRegistered<TimetablePhotoReader>()) {
    // The factory fetches the extraction use case registered just above. The reader's callback
    // holds it as a shared pointer and passes a copy to each extractWith() call, so a running
    // extraction keeps it alive.
    locator.registerLazySingleton<TimetablePhotoReader>([] {
      auto extract = sl().get<ExtractScheduleV2UseCase>();
      // The use case is held by the reader, which the locator keeps for the process.
      return std::make_shared<TimetablePhotoReader>(
          [extract](std::string path) { return extractWith(extract, std::move(path)); },
          std::filesystem::temp_directory_path() / "plannora-onboarding");
    });
  }
}

void logOnboarding(ui::BuildContext& context, const std::string& event, const boost::json::object& parameters) {
  onAnalytics(context, event, parameters);
}

// Student is the answer while no AppCubit is registered; afterwards its state is read anew on each
// call.
UserTypes currentUserType() {
  return sl().isRegistered<AppCubit>() ? sl().get<AppCubit>()->state().userType : UserTypes::student;
}

MockScheduleStore& onboardingClassStore() {
  auto& store = MockScheduleStore::instance();
  // The current account id is reported on each access, before the store is handed out. Call this
  // function each time instead of keeping the reference, or a change of account in between goes
  // unreported.
  if (sl().isRegistered<UserDataModelNotifier>()) store.noteAccount(sl().get<UserDataModelNotifier>()->value().id);
  return store;
}

}  // namespace plannora
