/*
 * Wires the backend together and runs its life cycle. The constructor opens the database, builds
 * the services and registers the routes; bind() takes the port, and run() serves until stop() is
 * called from another thread. Three atomic flags let stop() arrive before, during or after the
 * start of run().
 */
#include "backend/backend_server.h"

#include "backend/ical/ical_feed_source.h"
#include "backend/store/schema.h"
#include "backend/accounts/secrets.h"

#include <cerrno>
#include <thread>

namespace plannora {

namespace {

ConnectionLimits limitsOf(const ServerOptions& o) {
  ConnectionLimits limits;
  limits.workers = static_cast<std::size_t>(o.workers);
  limits.maxPending = static_cast<std::size_t>(o.maxPending);
  limits.headerTimeout = std::chrono::milliseconds(o.headerTimeoutMs);
  limits.requestTimeout = std::chrono::milliseconds(o.requestTimeoutMs);
  limits.maxBody = kMaxUploadBody;
  return limits;
}

}  // namespace

// Members are built in the order the class declares them, so the lock is taken before the database
// opens. The comma expression runs initSecrets() first, ahead of any code that needs libsodium.
BackendServer::BackendServer(ServerOptions options)
    : options_(std::move(options)),
      lock_(options_.dbPath),
      db_((initSecrets(), options_.dbPath)),
      accounts_(db_, clock_, options_.accessTtlSeconds),
      outbox_(db_, options_.testHooks),
      http_(limitsOf(options_)) {
  createSchema(db_);
  const IcalFeedAccess feedAccess{.folder = options_.icalFolder, .loopback = options_.icalLoopback};
  icalFeeds_ = std::make_unique<IcalFeedRefresher>(
      db_, clock_,
      [this, feedAccess](const std::string& url, IcalFeedRefresher::SteadyTime deadline) {
        // Reads icalFeeds_ when a feed is fetched, not when the lambda is made; the pointer is
        // still null until the assignment above completes, so no fetch may run before then.
        return fetchIcalFeed(url, feedAccess, deadline, &icalFeeds_->cancelled());
      },
      IcalFeedRefresher::Timing{});
  services_ = std::make_unique<BackendServices>(
      BackendServices{db_, clock_, accounts_, outbox_, faults_, options_, *icalFeeds_});
  http_.set_keep_alive_max_count(1000);
  // Headers and body go out in separate writes; without this the body waits for the
  // client's delayed acknowledgement (about 40 ms) on every kept-alive request.
  http_.set_tcp_nodelay(true);
  router_ = std::make_unique<Router>(http_, accounts_, db_, clock_, options_.testHooks ? &faults_ : nullptr);
  Router& r = *router_;
  BackendServices& s = *services_;
  registerAuthRoutes(r, s);
  registerGuestRoutes(r, s);
  registerProfileRoutes(r, s);
  registerSettingsRoutes(r, s);
  registerAcademicYearRoutes(r, s);
  registerSubjectRoutes(r, s);
  registerScheduleRoutes(r, s);
  registerCalendarRoutes(r, s);
  registerSubtaskRoutes(r, s);
  registerUploadRoutes(r, s, http_);
  registerExportRoutes(r, s);
  registerIcalRoutes(r, s);
  registerZipImportRoutes(r, s);
  registerParentConnectRoutes(r, s, pushRelay_);
  registerExtractScheduleRoutes(r, s);
  registerChatRoutes(r, s);
  registerPushRoutes(r, s, pushRelay_);
  if (options_.testHooks) registerTestHookRoutes(r, s);
  // Comes last, after all route groups are registered.
  r.refuseUnrouted();
}

BackendServer::~BackendServer() { stop(); }

int BackendServer::bind() {
  // Cleared so that the caller does not report an error left by an earlier call; zero after a
  // failure means no reason is known.
  errno = 0;
  const int port = options_.port == 0 ? http_.bind_to_any_port("127.0.0.1")
                                      : (http_.bind_to_port("127.0.0.1", options_.port) ? options_.port : -1);
  if (port > 0 && options_.publicUrl.empty()) options_.publicUrl = "http://127.0.0.1:" + std::to_string(port);
  return port;
}

void BackendServer::run() {
  // Set before stopRequested_ is read, while stop() writes and reads the two in the opposite
  // order. Whichever way the threads interleave, at least one sees the other's flag, so a stop
  // cannot be missed.
  runEntered_ = true;
  if (!stopRequested_) {
    icalFeeds_->start();
    http_.listen_after_bind();
  }
  icalFeeds_->stop();
  runDone_ = true;
}

void BackendServer::stop() {
  stopRequested_ = true;
  // run() either saw the request and returns, or is about to listen: wait for that to start.
  while (runEntered_ && !runDone_ && !http_.is_running()) std::this_thread::yield();
  // Not running here means that run() was never entered or has already finished.
  if (http_.is_running()) http_.stop();
  icalFeeds_->stop();
}

}  // namespace plannora
