/*
 * Gives the calendar-feed route its state holder and its page. When the route's scope starts, it
 * registers an IcalCubit unless one is there already, and when the scope ends it closes and
 * unregisters only a cubit it registered itself. The screen finds the cubit through the service
 * locator, so the scope has to run before the screen can show anything.
 */
#include "lib/features/ical/ical_routes.h"

#include <memory>

#include "lib/features/ical/ical_cubit.h"
#include "lib/features/ical/screens/ical_screen.h"
#include "lib/services/global_use_cases.h"
#include "lib/shell/go_route_wrapper.h"
#include "platform/core/service_locator.h"

namespace plannora {

void ICalScreenDependencies::dependencies(const std::optional<std::string>&) {
  owner_ = !sl().isRegistered<IcalCubit>();
  if (!owner_) return;
  auto global = sl().isRegistered<IGlobalRepository>() ? sl().get<IGlobalRepository>() : nullptr;
  IcalCubit::Deps deps;
  // Without a repository the use cases stay null, and the cubit's methods check for that before
  // sending.
  if (global)
    deps = {.getUrls = std::make_shared<GetIcalUrlsUsecase>(global),
            .add = std::make_shared<SetIcalUrlUseCase>(global),
            .update = std::make_shared<UpdateIcalUseCase>(global),
            .remove = std::make_shared<DeleteIcalUseCase>(global)};
  sl().registerLazySingleton<IcalCubit>([deps] { return std::make_shared<IcalCubit>(deps); });
}

void ICalScreenDependencies::dispose(const std::optional<std::string>&) {
  if (!owner_ || !sl().isRegistered<IcalCubit>()) return;
  // Closed before it is unregistered, while the locator can still hand it out.
  sl().get<IcalCubit>()->close();
  sl().unregister<IcalCubit>();
}

ui::GoRouterWidgetBuilder icalScreenPage() {
  return [](ui::BuildContext&, const ui::GoRouterState& state) -> ui::Widget {
    // Each build of the route gets its own scope object, and with it its own owner_ flag.
    return GoRouteWrapper{.routeName = "/i-cal-screen",
                          .dependencies = std::make_shared<ICalScreenDependencies>(),
                          .tag = state.pageKey,
                          .child = IcalScreen{}};
  };
}

}  // namespace plannora
