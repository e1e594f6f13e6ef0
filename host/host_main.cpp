// plannora-host: runs the App on this thread's loop and shows its screen in a browser, with the
// panel beside the phone (prompts, link field, connectivity switch, route menu); or, with
// --background, runs one of the App's background tasks and exits.
#include <algorithm>
#include <atomic>
#include <optional>

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>

#include "host/background_runs.h"
#include "host/browser_host_bridge.h"
#include "host/home_widgets.h"
#include "host/live_activity_host.h"
#include "host/page_consent.h"
#include "host/loop_ticker.h"
#include "host/host_options.h"
#include "host/page_app_icon.h"
#include "host/page_device_services.h"
#include "host/page_document_viewer.h"
#include "host/page_notifications.h"
#include "host/page_prompts.h"
#include "host/page_social_sign_in.h"
#include "host/page_uploads.h"
#include "host/periodic_task_runner.h"
#include "host/push_connection.h"
#include "host/screen_feed.h"
#include "host/web_server.h"
#include "lib/app/route_catalogue.h"
#include "lib/app/run_app.h"
#include "lib/app/run_background_task.h"
#include "lib/app/session_bearer_token.h"
#include "platform/core/adjustable_clock.h"
#include "platform/core/clock.h"
#include "platform/core/run_clock.h"
#include "platform/identity/identity_assertion.h"
#include "platform/device/background_task_scheduler.h"

namespace fs = std::filesystem;
using namespace plannora;

namespace {

// Each handler's coroutine takes what it uses by value: it runs after the handler returns.
Task<boost::json::value> syncLiveActivity(std::shared_ptr<host::LiveActivityHost> live, boost::json::value args) {
  try {
    live->sync(args);
  } catch (const std::invalid_argument& e) {
    throw ChannelError("bad_args", e.what());
  }
  co_return nullptr;
}

Task<boost::json::value> endLiveActivity(std::shared_ptr<host::LiveActivityHost> live) {
  live->end();
  co_return nullptr;
}

Task<boost::json::value> applyLiveActivitySettings(std::shared_ptr<host::LiveActivityHost> live,
                                                   boost::json::value args) {
  try {
    live->applySettings(args);
  } catch (const std::invalid_argument& e) {
    throw ChannelError("bad_args", e.what());
  }
  co_return nullptr;
}

void registerLiveActivityChannel(host::BrowserHostBridge& bridge, const std::shared_ptr<host::LiveActivityHost>& live) {
  const std::string channel(host::LiveActivityHost::kChannel);
  bridge.setMethodHandler(channel, "sync", [live](boost::json::value args) { return syncLiveActivity(live, std::move(args)); });
  bridge.setMethodHandler(channel, "end", [live](boost::json::value) { return endLiveActivity(live); });
  bridge.setMethodHandler(channel, "applySettings",
                          [live](boost::json::value args) { return applyLiveActivitySettings(live, std::move(args)); });
}

int serve(const host::HostOptions& options, std::optional<IdentityKey> identityKey) {
  // One clock for the whole run, the App's included. With the test hooks it can be moved ahead
  // from the page, so a walk sees a timer's end without waiting for it. The run owns it (the
  // page's handle is weak): it must go before the loop does.
  std::weak_ptr<AdjustableClock> testClock;
  RunLoop run([&](Executor ex) -> std::shared_ptr<Clock> {
    if (!options.testHooks) return nullptr;
    auto adjustable = std::make_shared<AdjustableClock>(std::move(ex));
    testClock = adjustable;
    return adjustable;
  });
  boost::asio::io_context& io = run.io();
  // Work the App's shut-down let go of is freed on the loop: the frames of tasks that were still
  // waiting (for the consent answers, say) and the objects they kept, whose timers cancel on this
  // clock. So the loop runs that work while the clock stands, then the clock goes (its own timers
  // with it) before the loop does.
  const auto freeLeftWork = [&io] {
    io.restart();
    io.poll();
  };
  int code = 0;
  {
    host::ScreenFeed feed;
    host::BrowserHostBridge bridge(io, feed,
                                   HostSettings{.dataDir = options.dataDir,
                                                .backendUrl = options.backendUrl,
                                                .flavour = options.flavour});
    host::PagePrompts prompts(io.get_executor(), [&feed](std::string json) { feed.publishPanel(std::move(json)); });
    host::PageUploads uploads(options.dataDir);
    auto connectivity = std::make_shared<ConnectivityMonitor>();
    auto links = std::make_shared<AppLinkSource>();
    host::registerPageDeviceServices(bridge.services(), prompts, uploads, connectivity, links,
                                     fs::path(options.dataDir) / "permissions.json");
    bridge.services().registerSingleton<AppIconChanger>(host::makePageAppIconChanger(options.dataDir, prompts));
    auto notifications =
        std::make_shared<host::PageNotifications>(prompts, fs::path(options.dataDir) / "local_notifications.json");
    bridge.services().registerSingleton<LocalNotifications>(notifications);
    // Pushes: this device's token lives in the data folder; the connection collects what the
    // backend holds for it and the App shows it while it is open.
    auto push = std::make_shared<HeadlessPushMessaging>(fs::path(options.dataDir) / "push_token");
    bridge.services().registerSingleton<PushMessaging>(push);
    auto pushHttp = std::make_shared<HttpClient>(io.get_executor());
    host::PushConnection pushConnection(pushHttp, options.backendUrl, push);
    bridge.services().registerSingleton<SocialSignIn>(std::make_shared<host::PageSocialSignIn>(prompts, std::move(identityKey)));
    bridge.services().registerSingleton<DocumentViewer>(
        std::make_shared<host::PageDocumentViewer>(io.get_executor(), prompts, options.dataDir));
    // Consent prompts, the support chat and the attribution bridge, with what they received.
    host::PageConsent consent(io.get_executor(), prompts, options.dataDir);
    bridge.services().registerSingleton<ConsentPlatform>(consent.consentPlatform());
    bridge.services().registerSingleton<FeedbackTool>(consent.feedbackTool());
    consent.registerAttributionChannel(bridge);

    // The home screen's widgets: their programs beside this one, on this phone's data folder.
    // The class Live Activity the App starts, updates and ends over its channel.
    auto liveActivity = std::make_shared<host::LiveActivityHost>();
    registerLiveActivityChannel(bridge, liveActivity);
    // They draw at the App's time: when the test hooks move the App's clock ahead, the widgets
    // move with it (the class in progress, the day's end), as the phone's would. The widgets'
    // thread reads how far it was moved, never the clock itself (the loop's object).
    auto clockMovedMicros = std::make_shared<std::atomic<std::int64_t>>(0);
    host::HomeWidgets homeWidgets(PLANNORA_WIDGETS_DIR, options.dataDir,
                                  [clockMovedMicros] {
                                    const auto wall = std::chrono::duration_cast<std::chrono::microseconds>(
                                        std::chrono::system_clock::now().time_since_epoch());
                                    return (wall.count() + clockMovedMicros->load()) / 1000;
                                  },
                                  liveActivity.get());
    // A widget button beside the phone runs its intent in a background process of the App, as
    // the phone's widget bridge does; the person was on the home screen meanwhile, so the App
    // is paused while it runs and resumed after (the dashboard reloads then).
    std::error_code selfError;
    host::BackgroundRuns backgroundRuns({.hostBinary = fs::read_symlink("/proc/self/exe", selfError),
                                         .dataDir = options.dataDir,
                                         .backendUrl = options.backendUrl});
    // The panel's requests arrive on the loop too (the web server runs on it), in the middle of
    // whatever the page asked: what reaches the App goes after it, as its own turn of the loop.
    host::WebRoutes::Panel panel{
        .flavour = options.flavour,
        .routes = appRoutePaths(),
        .answerPrompt = [&prompts](std::uint64_t id, boost::json::object a) { prompts.answer(id, std::move(a)); },
        .storeUpload = [&uploads](std::string_view name, std::string_view bytes) { return uploads.store(name, bytes); },
        // As the phone does with a universal link: the link source hears it, and a web link
        // (one with a host) also becomes the router's new location.
        .openLink = [&io, &bridge, links](std::string uri) {
          bool webLink = uri.starts_with("https://") || uri.starts_with("http://");
          boost::asio::post(io, [links, uri] { links->deliver(uri); });
          if (webLink) bridge.deliver(host_input::OpenRoute{.location = uri});
        },
        .runWidgetIntent = [&io, &bridge, &backgroundRuns, weakNotifications = std::weak_ptr(notifications),
                            dataDir = fs::path(options.dataDir)](std::string uri) {
          // A voice shortcut's request: the reply left for the last one goes first, so the
          // panel shows this request's reply once there is one.
          if (uri.starts_with("pnrsiri://vexa")) clearVoiceShortcutReply(dataDir);
          // The run may have scheduled or cancelled a notification in the shared pending list
          // (a focus session started or paused from the widget): the phone would show it.
          auto resume = [&io, &bridge, weakNotifications](int) {
            boost::asio::post(io, [weakNotifications] {
              if (auto alive = weakNotifications.lock()) alive->reload();
            });
            bridge.deliver(host_input::Lifecycle{.state = host_input::Lifecycle::State::resumed});
          };
          bridge.deliver(host_input::Lifecycle{.state = host_input::Lifecycle::State::paused});
          if (backgroundRuns.start("widget-callback", std::move(uri), resume)) return true;
          resume(-1);
          return false;
        },
        .setOnline = [&io, &prompts, connectivity](bool online) {
          boost::asio::post(io, [&prompts, connectivity, online] {
            connectivity->setOnline(online);
            prompts.setOnline(online);
          });
        },
        .homeWidgets = [&homeWidgets] { return homeWidgets.json(); },
        .voiceReply = [dataDir = fs::path(options.dataDir)] { return voiceShortcutReply(dataDir); },
        .privacy = [&consent] { return consent.json(); },
        .setPrivacy = [&consent](const boost::json::object& change) { return consent.apply(change); },
    };
    if (!testClock.expired()) {
      panel.advanceClock = [&io, testClock, clockMovedMicros](std::int64_t seconds) {
        boost::asio::post(io, [testClock, clockMovedMicros, seconds] {
          auto adjustable = testClock.lock();
          if (!adjustable) return;
          adjustable->advance(std::chrono::seconds(seconds));
          *clockMovedMicros += seconds * 1'000'000;
        });
      };
    }
    host::WebServer server(io, {.web = options.webDir.empty() ? fs::path(PLANNORA_HOST_WEB_DIR) : fs::path(options.webDir),
                            .assets = PLANNORA_ASSETS_DIR,
                            .files = options.dataDir},
                           feed, [&bridge](HostInput input) { bridge.deliver(std::move(input)); }, std::move(panel),
                           {.backendUrl = options.backendUrl,
                            .token = [dataDir = fs::path(options.dataDir)] { return sessionBearerToken(dataDir); }});
    // The periodic tasks the App registered, each run as a background process when due. The
    // registry is looked at every few seconds; pushes are collected every two.
    std::optional<host::PeriodicTaskRunner> periodicTasks;
    if (auto registry = BackgroundTaskScheduler::open(fs::path(options.dataDir) / "background_tasks.sqlite")) {
      periodicTasks.emplace(
          std::shared_ptr<BackgroundTaskScheduler>(std::move(*registry)),
          [&backgroundRuns](const PeriodicTaskRegistration& task) {
            return backgroundRuns.start(task.taskName, task.inputJson);
          },
          [connectivity] {
            const auto connections = connectivity->checkConnectivity();
            return std::ranges::find(connections, ConnectivityResult::none) == connections.end();
          });
    } else {
      std::fprintf(stderr, "plannora-host: the background task registry cannot be read: %s\n",
                   registry.error().message.c_str());
    }
    // Due by the App's clock: when the test hooks move it ahead, the background runs come due
    // as the day passes, as they would on the phone.
    host::LoopTicker periodicCheck(io, std::chrono::seconds(5), [&periodicTasks] {
      if (!periodicTasks) return;
      periodicTasks->runDue(std::chrono::system_clock::time_point(std::chrono::microseconds(plannora::clock().nowMicros())));
    });
    host::LoopTicker pushCheck(io, std::chrono::seconds(2), [&pushConnection] { pushConnection.tick(); });
    std::optional<int> port;
    try {
      port = server.start(options.port);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "plannora-host: %s\n", e.what());
      code = 1;
    }
    if (port) {
      std::printf("listening on 127.0.0.1:%d\n", *port);
      std::fflush(stdout);
      code = runApp(bridge, run.clock());
      server.stop();
    }
    // Before the host's objects go: what the page posted last may still name them.
    freeLeftWork();
  }
  // And what the host's objects held (a prompt still open) is let go here; the rest goes with
  // the loop.
  freeLeftWork();
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  auto parsed = host::parseHostOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (std::holds_alternative<host::HostHelpRequested>(parsed)) {
    std::printf("%s\n", host::hostUsage().c_str());
    return 0;
  }
  if (auto* error = std::get_if<host::HostOptionsError>(&parsed)) {
    std::fprintf(stderr, "plannora-host: %s\n%s\n", error->message.c_str(), host::hostUsage().c_str());
    return 2;
  }
  const host::HostOptions& options = std::get<host::HostOptions>(parsed);
  std::signal(SIGPIPE, SIG_IGN);  // a page closed mid-write is an error code, not a crash

  std::error_code ec;
  fs::create_directories(options.dataDir, ec);
  if (ec) {
    std::fprintf(stderr, "plannora-host: cannot create %s: %s\n", options.dataDir.c_str(), ec.message().c_str());
    return 1;
  }
  if (!options.backgroundTask.empty())
    return runBackgroundTask({.task = options.backgroundTask, .dataDir = options.dataDir,
                              .backendUrl = options.backendUrl, .input = options.backgroundInput});
  std::optional<IdentityKey> identityKey;
  if (!options.identityKeyFile.empty()) {
    std::string error;
    identityKey = readIdentityKeyFile(options.identityKeyFile, error);
    if (!identityKey) {
      std::fprintf(stderr, "plannora-host: %s\n", error.c_str());
      return 1;
    }
  }
  return serve(options, std::move(identityKey));
}
