#pragma once
// BackendServer: the stand-in REST backend. Owns the database, the stores and the HTTP
// server (cpp-httplib with its own thread pool), and registers every route group.
// Connections are served within the limits of the options (GuardedHttpServer).
// Lifetime: construct, bind(), run() blocks until stop() from another thread; a stop() that
// comes before run() makes run() return at once. Destruction closes the database.
#include "backend/store/account_store.h"
#include "backend/backend_services.h"
#include "backend/store/database.h"
#include "backend/store/database_lock.h"
#include "backend/http/fault_injector.h"
#include "backend/http/guarded_http_server.h"
#include "backend/ical/ical_feed_refresher.h"
#include "backend/accounts/outbox.h"
#include "backend/push/push_relay.h"
#include "backend/store/server_clock.h"
#include "backend/http/server_options.h"

#include <httplib.h>

#include <atomic>
#include <memory>

namespace plannora {

class BackendServer {
 public:
  explicit BackendServer(ServerOptions options);
  ~BackendServer();

  // Returns the bound port, or -1 with errno saying why (EADDRINUSE: another server has it).
  int bind();
  void run();  // blocks
  void stop();
  BackendServices& services() { return *services_; }
  PushRelay& pushRelay() { return pushRelay_; }

 private:
  ServerOptions options_;
  DatabaseLock lock_;  // before the database: a second server never touches the file
  Database db_;
  ServerClock clock_;
  AccountStore accounts_;
  Outbox outbox_;
  FaultInjector faults_;
  PushRelay pushRelay_;
  std::unique_ptr<IcalFeedRefresher> icalFeeds_;
  std::unique_ptr<BackendServices> services_;
  GuardedHttpServer http_;
  std::unique_ptr<Router> router_;
  std::atomic<bool> stopRequested_{false}, runEntered_{false}, runDone_{false};
};

}  // namespace plannora
