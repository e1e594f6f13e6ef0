/*
 * Wraps each handler in a closure that the HTTP server calls, so that requests are checked and
 * answered in one way. A GET goes straight to respond; the other methods first pass wrapWithBody,
 * which identifies the caller, reserves memory and reads the body, then hands over a completed
 * copy of the request. respond fills the context, runs the handler and turns its Reply or
 * exception into the answer. The closures capture this, so the Router must outlive the server's
 * use of its routes, and all requests draw on one body budget.
 */
#include "backend/http/router.h"

#include "backend/store/account_store.h"
#include "backend/http/api_error.h"
#include "backend/store/database.h"
#include "backend/http/envelope.h"
#include "backend/http/fault_injector.h"
#include "backend/http/guarded_http_server.h"
#include "backend/http/json_body.h"
#include "backend/store/server_clock.h"

#include "platform/core/log.h"

#include <chrono>
#include <thread>

namespace plannora {

namespace {

constexpr std::size_t kMaxFormParts = 16;

// Gives the text after "Bearer ", or "" when the header is missing, has another scheme or carries
// nothing after the prefix. The match is case-sensitive: "Bearer abc" gives "abc", "bearer abc"
// gives "".
std::string bearerToken(const httplib::Request& req) {
  const std::string header = req.get_header_value("Authorization");
  constexpr std::string_view prefix = "Bearer ";
  if (header.size() <= prefix.size() || !header.starts_with(prefix)) return {};
  return header.substr(prefix.size());
}

// Applies an armed fault; true when the request is answered by it.
bool applyFault(FaultInjector* faults, const httplib::Request& req, httplib::Response& res) {
  // Paths under /__test/ are exempt, so an armed fault cannot block the calls that steer the
  // hooks.
  if (!faults || req.path.starts_with("/__test/")) return false;
  auto fault = faults->take(req.method, req.path);
  if (!fault) return false;
  // The sleep holds the request's own thread and, on routes with a body, its share of the body
  // budget.
  if (fault->delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(fault->delayMs));
  // The order ranks the faults: drop wins over malformed, and malformed over a plain status. A
  // delay combines with any of them.
  if (fault->drop) {
    // Promise a body and deliver none: the client sees the connection end mid-response.
    res.set_content_provider(
        1024, "application/json",
        [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
    return true;
  }
  if (fault->malformed) {
    // A fault status of 0 means none was set, so the broken JSON then goes out as a 200.
    res.status = fault->status ? fault->status : 200;
    res.set_content("{\"success\": tru", "application/json");
    return true;
  }
  if (fault->status) {
    sendErrorEnvelope(res, req.path, fault->status, "Injected fault");
    return true;
  }
  return false;  // a pure delay: carry on
}

}  // namespace

Router::Router(httplib::Server& server, AccountStore& accounts, Database& db, const ServerClock& clock,
               FaultInjector* faults)
    : server_(server), accounts_(accounts), db_(db), clock_(clock), faults_(faults) {
  server_.set_error_handler([](const httplib::Request& req, httplib::Response& res) {
    // httplib also calls this handler for error answers that routes produced themselves; those
    // already have a body and must stay as they are.
    if (!res.body.empty()) return;
    // The server's own 413 becomes the same 400 and message that wrapWithBody gives, so a client
    // sees one answer for an oversized body whichever limit it hit.
    if (res.status == 413) {
      sendErrorEnvelope(res, req.path, 400, "Request body too large");
    } else if (res.status == 404) {
      sendErrorEnvelope(res, req.path, 404, "Not found");
    } else {
      sendErrorEnvelope(res, req.path, res.status, res.status >= 500 ? "Internal error" : "Bad request");
    }
  });
}

// Picks the first known zone from the header and the stored setting, and otherwise leaves the
// context's default of UTC. An unknown header is passed over, not refused.
void Router::resolveZone(const httplib::Request& req, RequestContext& ctx) const {
  const std::string header = req.get_header_value("Time-Zone");
  if (isKnownTimeZone(header)) {
    ctx.timeZone = header;
    return;
  }
  if (ctx.userId.empty()) return;
  auto row = db_.queryOne("SELECT json_extract(json, '$.tz') FROM settings WHERE user_id = ?", {ctx.userId});
  // json_extract gives NULL when the settings hold no tz, hence the null check. The stored name is
  // checked like the header, since localNow later depends on it.
  if (row && !row->isNull(0) && isKnownTimeZone(row->text(0))) ctx.timeZone = row->text(0);
}

// The null user tells respond to authenticate the caller itself.
httplib::Server::Handler Router::wrap(Access access, Handler handler) {
  return [this, access, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
    respond(access, nullptr, req, res, handler);
  };
}

// The order matters: caller, declared size, limit per address, shared budget, and only then the
// read. Moving the read up would let unknown callers fill memory.
httplib::Server::HandlerWithContentReader Router::wrapWithBody(Access access, BodySize size, Handler handler) {
  const std::size_t maxBody = size == BodySize::Upload ? kMaxUploadBody : kMaxJsonBody;
  return [this, access, maxBody, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res,
                                                                const httplib::ContentReader& read) {
    // The server checked that a declared length is a plain number within its own limit.
    const std::size_t length =
        req.has_header("Content-Length") ? std::stoull(req.get_header_value("Content-Length")) : 0;
    // Closing is needed only when a body was declared; without one nothing is left unread and the
    // connection can be kept.
    auto refuse = [&](int status, const std::string& message) {
      sendErrorEnvelope(res, req.path, status, message);
      if (length > 0) GuardedHttpServer::closeAfterAnswer(res);
    };
    // Who is calling and whether the body may be held, before a byte of it is read.
    std::optional<AuthUser> user;
    if (access != Access::Public) {
      user = accounts_.authenticate(bearerToken(req));
      if (!user) return refuse(401, "Un-Authorized Request");
    }
    if (length > maxBody) return refuse(400, "Request body too large");
    if (length > 0 && !GuardedHttpServer::admitBody(res, req.remote_addr))
      return sendErrorEnvelope(res, req.path, 503, "Too many requests from this address at once. Try again in 1 s.");
    // The reservation is a local of this closure, so it stays in place while the handler runs. At
    // 48 MiB the budget has room for four uploads at the 11 MiB limit (44 MiB), but not for a
    // fifth (55 MiB).
    BodyBudget::Reservation held = bodies_.reserve(length);
    if (!held) {
      res.set_header("Retry-After", "1");
      return refuse(503, "The server is busy. Try again in 1 s.");
    }
    // The incoming request is const and its body arrives through the reader, so a copy is filled
    // for the handler to use.
    httplib::Request full = req;
    if (length > 0) {
      bool ok;
      if (req.is_multipart_form_data()) {
        httplib::MultipartFormData* part = nullptr;
        ok = read(
            [&](const httplib::MultipartFormData& header) {
              // Returning false stops the read, so a form with a 17th part ends in the 400 below.
              if (full.files.size() >= kMaxFormParts) return false;
              // The files are kept in a multimap: parts of the same name are all kept, and part
              // stays valid while later ones are added. The data callback appends to the part
              // begun last.
              part = &full.files.emplace(header.name, header)->second;
              return true;
            },
            [&](const char* data, std::size_t n) {
              if (!part) return false;
              part->content.append(data, n);
              return true;
            });
      } else {
        full.body.reserve(length);
        ok = read([&](const char* data, std::size_t n) {
          full.body.append(data, n);
          // Stops as soon as more bytes arrive than were declared, since only that many were
          // reserved.
          return full.body.size() <= length;
        });
      }
      if (!ok) return refuse(400, "The request body could not be read");
    }
    // Passing the user found above spares respond a second authentication.
    respond(access, user ? &*user : nullptr, full, res, handler);
  };
}

void Router::respond(Access access, const AuthUser* user, const httplib::Request& req, httplib::Response& res,
                     const Handler& handler) {
  // Faults are applied once the body has been read: answering before that would leave the
  // unread body on a kept-alive connection, to be parsed as the client's next request.
  if (applyFault(faults_, req, res)) return;
  RequestContext ctx;
  // Read once, so everything a handler derives from nowMicros refers to the same instant.
  ctx.nowMicros = clock_.nowMicros();
  ctx.platform = req.get_header_value("X-Platform");
  ctx.clientAddress = req.remote_addr;
  const std::string lang = req.get_header_value("Accept-Language");
  // Keeps the first language without its region: "en-GB,en;q=0.9" is cut at the hyphen to "en". An
  // empty or overlong header leaves the default.
  if (!lang.empty() && lang.size() <= 35) ctx.language = lang.substr(0, lang.find_first_of(",;-_"));
  try {
    // Declared outside the if because user points into it until the handler has returned.
    std::optional<AuthUser> checked;
    // On a public route no token is looked at, so userId stays empty there.
    if (access != Access::Public && !user) {
      checked = accounts_.authenticate(bearerToken(req));
      if (!checked) throw unauthorized();
      user = &*checked;
    }
    if (user) {
      ctx.userId = user->id;
      ctx.isGuest = user->isGuest;
      ctx.sessionId = user->sessionId;
      // Both kinds of route reach the guest check here, which for a route with a body means after
      // the body was read.
      if (access == Access::Account && user->isGuest) throw forbidden("This feature requires an account");
    }
    // Must follow the block above: the lookup of the stored zone needs userId.
    resolveZone(req, ctx);
    Reply reply = handler(req, ctx);
    for (auto& [name, value] : reply.headers) res.set_header(name, value);
    if (reply.raw) {
      res.status = reply.status;
      res.set_content(reply.raw->second, reply.raw->first.c_str());
    } else {
      sendEnvelope(res, req.path, reply.status, reply.message, std::move(reply.data));
    }
  } catch (const ApiError& e) {
    if (e.retryAfterSeconds > 0) res.set_header("Retry-After", std::to_string(e.retryAfterSeconds));
    // An error with its own code is answered in a different shape from the usual envelope.
    if (!e.errorCode.empty()) {
      sendParentConnectError(res, e.status, e.errorCode, e.what(), e.retryAfterSeconds);
    } else {
      sendErrorEnvelope(res, req.path, e.status, e.what());
    }
  } catch (const std::exception& e) {
    // The exception's text goes to the log only; the client gets a fixed message.
    log::error("[backend] {} {} failed: {}", req.method, req.path, e.what());
    sendErrorEnvelope(res, req.path, 500, "Internal error");
  }
}

// Each pattern matches any path, so it would hide routes added later. GET is left out because the
// error handler already answers an unmatched one with 404.
void Router::refuseUnrouted() {
  auto notFound = [](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader&) {
    sendErrorEnvelope(res, req.path, 404, "Not found");
    // An absent header reads as "", which also differs from "0", so has_header must confirm that a
    // body was declared.
    if (req.get_header_value("Content-Length") != "0" && req.has_header("Content-Length"))
      GuardedHttpServer::closeAfterAnswer(res);
  };
  server_.Post(".*", notFound);
  server_.Put(".*", notFound);
  server_.Patch(".*", notFound);
  server_.Delete(".*", notFound);
}

void Router::get(const std::string& p, Access a, Handler h) { server_.Get(p, wrap(a, std::move(h))); }
void Router::post(const std::string& p, Access a, Handler h, BodySize size) {
  server_.Post(p, wrapWithBody(a, size, std::move(h)));
}
void Router::patch(const std::string& p, Access a, Handler h) { server_.Patch(p, wrapWithBody(a, BodySize::Json, std::move(h))); }
void Router::put(const std::string& p, Access a, Handler h) { server_.Put(p, wrapWithBody(a, BodySize::Json, std::move(h))); }
void Router::del(const std::string& p, Access a, Handler h) { server_.Delete(p, wrapWithBody(a, BodySize::Json, std::move(h))); }

}  // namespace plannora
