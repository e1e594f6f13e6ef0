#pragma once
// BackendServices: the shared objects every group of routes uses. Owned by BackendServer;
// the route groups keep references for the server's whole run.
#include "backend/store/account_store.h"
#include "backend/store/database.h"
#include "backend/http/fault_injector.h"
#include "backend/ical/ical_feed_refresher.h"
#include "backend/accounts/outbox.h"
#include "backend/http/router.h"
#include "backend/store/server_clock.h"
#include "backend/http/server_options.h"

namespace plannora {

struct BackendServices {
  Database& db;
  ServerClock& clock;
  AccountStore& accounts;
  Outbox& outbox;
  FaultInjector& faults;
  const ServerOptions& options;
  IcalFeedRefresher& icalFeeds;
};

// One function per group of routes; each lives in its own *_routes.cpp.
void registerAuthRoutes(Router& router, BackendServices& services);
void registerGuestRoutes(Router& router, BackendServices& services);
void registerProfileRoutes(Router& router, BackendServices& services);
void registerSettingsRoutes(Router& router, BackendServices& services);
void registerAcademicYearRoutes(Router& router, BackendServices& services);
void registerSubjectRoutes(Router& router, BackendServices& services);
void registerScheduleRoutes(Router& router, BackendServices& services);
void registerCalendarRoutes(Router& router, BackendServices& services);
void registerSubtaskRoutes(Router& router, BackendServices& services);
void registerUploadRoutes(Router& router, BackendServices& services, httplib::Server& server);
void registerExportRoutes(Router& router, BackendServices& services);
void registerIcalRoutes(Router& router, BackendServices& services);
void registerZipImportRoutes(Router& router, BackendServices& services);
void registerExtractScheduleRoutes(Router& router, BackendServices& services);
void registerChatRoutes(Router& router, BackendServices& services);
void registerTestHookRoutes(Router& router, BackendServices& services);
class PushRelay;
void registerPushRoutes(Router& router, BackendServices& services, PushRelay& relay);
// Family connect; its pushes go through the relay.
void registerParentConnectRoutes(Router& router, BackendServices& services, PushRelay& relay);
// Sends `request`'s "title", "body" and "data" to the device the user registered; the
// message id. Throws ApiError: no such user (404), no device (409), bad data (400).
std::string sendPushToUser(BackendServices& services, PushRelay& relay, const std::string& email,
                           const boost::json::object& request);

}  // namespace plannora
