// Test hooks, registered only with --test-hooks: the outbox, armed faults, an empty
// database and the server's clock.
#include "backend/http/api_error.h"
#include "backend/backend_services.h"
#include "backend/http/json_body.h"
#include "backend/schedule/local_date_time.h"
#include "backend/store/schema.h"

namespace plannora {

// The handlers capture `s` by reference, so the services must outlive the router's use of them.
void registerTestHookRoutes(Router& r, BackendServices& s) {
  r.get("/__test/outbox", Access::Public, [&s](const httplib::Request& req, RequestContext&) {
    return Reply{200, s.outbox.mailsTo(req.get_param_value("email")), "Success"};
  });

  r.post("/__test/faults", Access::Public, [&s](const httplib::Request& req, RequestContext&) {
    auto body = parseJsonObject(req.body);
    Fault f;
    f.pathPrefix = requireString(body, "path_prefix", 500);
    f.method = optString(body, "method", 16).value_or("");
    f.count = static_cast<int>(optInt(body, "count").value_or(1));
    f.status = static_cast<int>(optInt(body, "status").value_or(0));
    f.delayMs = static_cast<int>(optInt(body, "delay_ms").value_or(0));
    f.malformed = optBool(body, "malformed").value_or(false);
    f.drop = optBool(body, "drop").value_or(false);
    // A status of 0 stands for none given and skips the range test, so 0 and 503 pass while 99 is
    // refused. A delay of 60000 ms passes and 60001 does not. The check comes before arm(), so a
    // refused request arms nothing.
    if (f.count < 1 || f.delayMs < 0 || f.delayMs > 60'000 || (f.status && (f.status < 100 || f.status > 599)))
      throw badRequest("Fault values out of range");
    s.faults.arm(f);
    return Reply{200, boost::json::object{}, "Fault armed"};
  });

  r.post("/__test/reset", Access::Public, [&s](const httplib::Request&, RequestContext&) {
    // The clock is not touched here, so a time pinned earlier stays in force.
    clearAllData(s.db);
    s.faults.clear();
    return Reply{200, boost::json::object{}, "Database emptied"};
  });

  r.post("/__test/clock", Access::Public, [&s](const httplib::Request& req, RequestContext&) {
    auto body = parseJsonObject(req.body);
    auto now = optString(body, "now", 64);
    if (!now) {
      s.clock.pin(std::nullopt);
    } else {
      auto instant = parseInstant(*now);
      // Text that does not parse throws before pin(), so the clock keeps its setting and the
      // refresher is not woken.
      if (!instant) throw badRequest("\"now\" must be an ISO-8601 date-time");
      s.clock.pin(instant);
    }
    // This must follow pin(): the refresher works out which copies are stale from the clock at the
    // start of its pass. wake() only sets a flag and notifies, so the reply does not wait for
    // fetches.
    s.icalFeeds.wake();  // feeds due by the new time are fetched again
    return Reply{200, boost::json::object{{"now", utcIso(s.clock.nowMicros())}}, "Clock set"};
  });
}

}  // namespace plannora
