#pragma once
// BackendServer: the stand-in REST backend. Owns the database, the stores and the HTTP
// server (cpp-httplib with its own thread pool), and registers every route group.
// Lifetime: construct, bind(), run() blocks until stop() from another thread; a stop() that
// comes before run() makes run() return at once. Destruction closes the database.
#include "backend/account_store.h"
#include "backend/backend_services.h"
#include "backend/database.h"
#include "backend/fault_injector.h"
#include "backend/outbox.h"
#include "backend/server_clock.h"
#include "backend/server_options.h"

#include <httplib.h>

#include <atomic>
#include <memory>

namespace plannora {

class BackendServer {
 public:
  explicit BackendServer(ServerOptions options);
  ~BackendServer();

  int bind();  // returns the bound port, or -1
  void run();  // blocks
  void stop();
  BackendServices& services() { return *services_; }

 private:
  ServerOptions options_;
  Database db_;
  ServerClock clock_;
  AccountStore accounts_;
  Outbox outbox_;
  FaultInjector faults_;
  std::unique_ptr<BackendServices> services_;
  httplib::Server http_;
  std::unique_ptr<Router> router_;
  std::atomic<bool> stopRequested_{false}, runEntered_{false}, runDone_{false};
};

}  // namespace plannora
