#pragma once
// Router: registers the API's routes on the HTTP server and runs every request through one
// path: authentication by bearer token, the body (read only after the caller is known and
// the declared length fits the route and the shared body budget), fault injection (test
// hooks), the guest check, header reading, the handler, and the envelope. Handlers refuse
// with ApiError; anything else thrown is answered 500 "Internal error" and logged.
//
// A request refused before its body was read (401, too large, server busy) is answered and
// its connection closed, so the unread body is never taken for the next request.
#include "backend/http/body_budget.h"
#include "backend/http/request_context.h"

#include <httplib.h>

#include <functional>
#include <string>

namespace plannora {

class AccountStore;
class Database;
class FaultInjector;
class ServerClock;
struct AuthUser;

enum class Access {
  Public,   // no token needed
  User,     // any signed-in caller, guests included
  Account,  // signed-in callers with an account; guests get 403
};

// How large a route's body may be.
enum class BodySize {
  Json,    // a JSON document (kMaxJsonBody)
  Upload,  // a file in a multipart form (kMaxUploadBody)
};

inline constexpr std::size_t kMaxUploadBody = 11 * 1024 * 1024;  // a 10 MiB file plus the form
// All request bodies held in memory at once, over all requests.
inline constexpr std::size_t kBodyBudget = 48 * 1024 * 1024;

using Handler = std::function<Reply(const httplib::Request&, RequestContext&)>;

class Router {
 public:
  Router(httplib::Server& server, AccountStore& accounts, Database& db, const ServerClock& clock,
         FaultInjector* faults);

  void get(const std::string& pattern, Access access, Handler handler);
  void post(const std::string& pattern, Access access, Handler handler, BodySize size = BodySize::Json);
  void patch(const std::string& pattern, Access access, Handler handler);
  void put(const std::string& pattern, Access access, Handler handler);
  void del(const std::string& pattern, Access access, Handler handler);
  // Answers 404 to every request with a body that no route took, without reading the body.
  // Call after every route is registered (routes match in the order they were added).
  void refuseUnrouted();

 private:
  httplib::Server::Handler wrap(Access access, Handler handler);
  httplib::Server::HandlerWithContentReader wrapWithBody(Access access, BodySize size, Handler handler);
  void respond(Access access, const AuthUser* user, const httplib::Request& req, httplib::Response& res,
               const Handler& handler);
  void resolveZone(const httplib::Request& req, RequestContext& ctx) const;

  httplib::Server& server_;
  AccountStore& accounts_;
  Database& db_;
  const ServerClock& clock_;
  FaultInjector* faults_;  // null unless the test hooks are on
  BodyBudget bodies_{kBodyBudget};
};

}  // namespace plannora
