#pragma once
// Router: registers the API's routes on the HTTP server and runs every request through one
// path: fault injection (test hooks), authentication by bearer token, the guest check,
// header reading, the handler, and the envelope. Handlers refuse with ApiError; anything
// else thrown is answered 500 "Internal error" and logged.
#include "backend/request_context.h"

#include <httplib.h>

#include <functional>
#include <string>

namespace plannora {

class AccountStore;
class Database;
class FaultInjector;
class ServerClock;

enum class Access {
  Public,   // no token needed
  User,     // any signed-in caller, guests included
  Account,  // signed-in callers with an account; guests get 403
};

using Handler = std::function<Reply(const httplib::Request&, RequestContext&)>;

class Router {
 public:
  Router(httplib::Server& server, AccountStore& accounts, Database& db, const ServerClock& clock,
         FaultInjector* faults);

  void get(const std::string& pattern, Access access, Handler handler);
  void post(const std::string& pattern, Access access, Handler handler);
  void patch(const std::string& pattern, Access access, Handler handler);
  void put(const std::string& pattern, Access access, Handler handler);
  void del(const std::string& pattern, Access access, Handler handler);

 private:
  httplib::Server::Handler wrap(Access access, Handler handler);
  void resolveZone(const httplib::Request& req, RequestContext& ctx) const;

  httplib::Server& server_;
  AccountStore& accounts_;
  Database& db_;
  const ServerClock& clock_;
  FaultInjector* faults_;  // null unless the test hooks are on
};

}  // namespace plannora
