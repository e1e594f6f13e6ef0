/*
 * Registers factories for the navigation services and builds none of them; each factory looks up
 * its collaborators when the service is first asked for.
 */
#include "lib/app/navigation_dependencies.h"

#include "lib/app/deep_link_impl.h"
#include "lib/app/navigator_impl.h"
#include "lib/shell/deep_link_handler.h"
#include "platform/core/service_locator.h"

namespace plannora {

// Each guard tests one type, so a repeated call is harmless, but its hooks are dropped for
// services already registered.
void registerNavigationDependencies(NavigationDependencyHooks hooks) {
  ServiceLocator& locator = sl();
  if (!locator.isRegistered<INavigator>())
    locator.registerLazySingleton<INavigator>(
        [] { return std::make_shared<NavigatorImpl>(sl().get<IAnalyticsService>()); });
  if (!locator.isRegistered<DeepLinkNotifierModel>())
    locator.registerLazySingleton<DeepLinkNotifierModel>([] { return std::make_shared<DeepLinkNotifierModel>(); });
  // The hook is copied into the factory, since the parameter is gone by the time the factory runs.
  if (!locator.isRegistered<IDeepLinkManager>())
    locator.registerLazySingleton<IDeepLinkManager>([capture = hooks.captureFromUri] {
      return std::make_shared<DeepLinkImpl>(sl().get<AppLinks>(), sl().get<DeepLinkNotifierModel>(), capture);
    });
  if (!locator.isRegistered<DeepLinkHandler>())
    locator.registerLazySingleton<DeepLinkHandler>([setUserType = hooks.setUserType] {
      // A use case registered after this first resolve is not picked up, as the handler is built
      // once.
      return std::make_shared<DeepLinkHandler>(DeepLinkHandler::Collaborators{
          .getLocalUserInfo =
              sl().isRegistered<GetLocalUserInfoUseCase>() ? sl().get<GetLocalUserInfoUseCase>() : nullptr,
          .preferences = sl().get<ISharedPreferenceService>(),
          .setUserType = setUserType});
    });
}

}  // namespace plannora
