// iCal feed subscriptions (GET/POST /ical, PATCH/DELETE /ical/<id>) and the events of the
// subscribed feeds in a range (GET /ical/calender). Which feeds this server reads is in
// ical_feed_source.h; they are fetched off the request path (ical_feed_refresher.h).
#include "backend/http/api_error.h"
#include "backend/backend_services.h"
#include "backend/ical/ical_feed.h"
#include "backend/http/json_body.h"
#include "backend/parent/parent_access.h"
#include "backend/accounts/secrets.h"

#include <algorithm>
#include <cctype>

namespace plannora {

namespace {

// The refusal message in the POST route spells out 20 as text, so the two have to change together.
constexpr int kMaxFeeds = 20;

// Columns are read by position, so each SELECT that feeds this must list id, user_id, title, url,
// created_at, updated_at in that order.
boost::json::object feedJson(const SqlRow& r) {
  return {{"id", r.text(0)},    {"user_id", r.text(1)},           {"title", r.text(2)},
          {"url", r.text(3)},   {"createdAt", utcIso(r.integer(4))}, {"updatedAt", utcIso(r.integer(5))}};
}

// The user id is part of the lookup, so another user's feed gives the same 404 as an id that does
// not exist.
boost::json::object loadFeed(Database& db, const std::string& userId, const std::string& id) {
  auto row = db.queryOne("SELECT id, user_id, title, url, created_at, updated_at FROM ical_feeds WHERE id = ? AND user_id = ?",
                         {id, userId});
  if (!row) throw notFound("Calendar feed not found");
  return feedJson(*row);
}

struct FeedBody {
  std::string title, url;
};

// POST and PATCH both read their body here, so a PATCH carries title and url together. The url
// kept is the one checkIcalFeedUrl returns.
FeedBody readFeed(const std::string& text, const ServerOptions& options) {
  auto body = parseJsonObject(text);
  const IcalFeedAccess access{.folder = options.icalFolder, .loopback = options.icalLoopback};
  return {requireString(body, "title", 200), checkIcalFeedUrl(requireString(body, "url", 2000), access)};
}

// An input with an offset becomes wall time of the zone: 2025-03-10T09:00:00Z is 05:00 in New
// York. A missing parameter reads as empty text, which does not parse, and so ends in the 400.
LocalDateTime dateParam(const httplib::Request& req, const char* key, const std::string& zone) {
  auto t = parseLocalDateTime(req.get_param_value(key), zone);
  if (!t) throw badRequest(std::string("\"") + key + "\" must be an ISO-8601 date-time");
  return *t;
}

}  // namespace

// The handlers hold the services by reference, so these must outlive the router.
void registerIcalRoutes(Router& r, BackendServices& s) {
  r.get("/ical", Access::User, [&s](const httplib::Request&, RequestContext& ctx) {
    boost::json::array list;
    for (auto& row : s.db.query("SELECT id, user_id, title, url, created_at, updated_at FROM ical_feeds "
                                "WHERE user_id = ? ORDER BY created_at, id",
                                {ctx.userId}))
      list.push_back(feedJson(row));
    return Reply{200, list, "Success"};
  });

  r.post("/ical", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    const FeedBody body = readFeed(req.body, s.options);
    const std::string id = newId();
    // Counting and inserting share one transaction, so the limit is checked against the state the
    // new row joins. With 20 rows present the throw comes before the INSERT.
    s.db.transaction([&] {
      auto count = s.db.queryOne("SELECT COUNT(*) FROM ical_feeds WHERE user_id = ?", {ctx.userId});
      if (count && count->integer(0) >= kMaxFeeds) throw badRequest("At most 20 calendar feeds can be added");
      s.db.exec("INSERT INTO ical_feeds(id, user_id, title, url, created_at, updated_at) VALUES (?,?,?,?,?,?)",
                {id, ctx.userId, body.title, body.url, ctx.nowMicros, ctx.nowMicros});
    });
    s.icalFeeds.wake();  // fetched off this request, at once
    return Reply{201, loadFeed(s.db, ctx.userId, id), "Calendar feed added"};
  });

  // Events of the caller's feeds, or of linked students' feeds for a parent ("child_id").
  r.get("/ical/calender", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    const LocalDateTime from = dateParam(req, "start_date", ctx.timeZone);
    const LocalDateTime to = dateParam(req, "end_date", ctx.timeZone);
    // Equal bounds pass this check.
    if (to < from) throw badRequest("\"end_date\" must not be before \"start_date\"");
    // Only the dates count, not the clock times: from 2025-01-01, an end on 2026-02-05 is 400 days
    // away and passes, while 2026-02-06 is refused.
    if ((to.date - from.date).count() > 400) throw badRequest("The range is longer than 400 days");
    boost::json::array events;
    // readableUsers runs once, before the first feed is read, so one student who is not linked
    // refuses the whole request. Entries stay grouped by user and are not sorted across them.
    for (const std::string& user : readableUsers(s.db, ctx, req))
      for (auto& event : icalFeedEvents(s.db, user, from, to, ctx.timeZone)) events.push_back(std::move(event));
    return Reply{200, events, "Success"};
  });

  r.patch(R"(/ical/([^/]+))", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    const std::string id = req.matches[1];
    const FeedBody body = readFeed(req.body, s.options);
    // The body has been checked by now, so a bad one gives 400 even for an unknown id. Zero
    // changed rows means that the caller has no such feed.
    if (s.db.exec("UPDATE ical_feeds SET title = ?, url = ?, updated_at = ? WHERE id = ? AND user_id = ?",
                  {body.title, body.url, ctx.nowMicros, id, ctx.userId}) == 0)
      throw notFound("Calendar feed not found");
    s.icalFeeds.wake();  // a new address has no copy yet
    return Reply{200, loadFeed(s.db, ctx.userId, id), "Calendar feed updated"};
  });

  r.del(R"(/ical/([^/]+))", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    const std::string id = req.matches[1];
    // Loaded before the DELETE because the reply carries the removed feed; it also throws the 404
    // when the caller has no feed with this id.
    auto data = loadFeed(s.db, ctx.userId, id);
    s.db.exec("DELETE FROM ical_feeds WHERE id = ? AND user_id = ?", {id, ctx.userId});
    return Reply{200, data, "Calendar feed deleted"};
  });
}

}  // namespace plannora
