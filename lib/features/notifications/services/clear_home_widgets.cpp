#include "lib/features/notifications/services/clear_home_widgets.h"

#include <memory>

#include "lib/features/notifications/services/home_widget_clearing.h"
#include "platform/core/clock.h"
#include "platform/core/service_locator.h"
#include "platform/device/home_widget_bridge.h"

namespace plannora {

namespace {

// Holds the service across the await: the sign-out goes on without waiting for it.
Task<void> endLiveActivity(std::shared_ptr<ClassLiveActivityService> service) { co_await service->end(); }

}  // namespace

void clearHomeWidgetData(AppGroupStore& store) {
  // The bridge lives for this call only: the store is the caller's.
  AppGroupWidgetBridge bridge(std::shared_ptr<AppGroupStore>(std::shared_ptr<AppGroupStore>(), &store));
  clearHomeWidgetKeys(bridge);
  if (sl().isRegistered<ClassLiveActivityService>())
    spawn(clock().executor(), endLiveActivity(sl().get<ClassLiveActivityService>()), "clearing widgets: end the Live Activity");
  reloadAllHomeWidgets(bridge);
}

}  // namespace plannora
