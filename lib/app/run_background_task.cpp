#include "lib/app/run_background_task.h"

#include <cstdio>
#include <exception>
#include <functional>
#include <map>

#include <boost/asio/io_context.hpp>

#include "lib/app/time_zone_service_impl.h"
#include "lib/features/notifications/background/background_global_repository.h"
#include "lib/features/notifications/background/background_refresh_tasks.h"
#include "lib/features/notifications/background/siri_vexa_request.h"
#include "lib/features/notifications/background/widget_interactivity_callback.h"
#include "lib/services/client_setup.h"
#include "lib/services/app_cache_manager.h"
#include "platform/core/clock.h"
#include "platform/core/run_clock.h"
#include "platform/core/json.h"
#include "platform/device/app_group_store.h"
#include "platform/device/connectivity_monitor.h"
#include "platform/device/keychain_store.h"
#include "platform/device/local_notifications.h"
#include "platform/device/preferences_store.h"

namespace plannora {

namespace {

namespace fs = std::filesystem;

template <class T>
std::shared_ptr<T> orThrow(StoreResult<std::unique_ptr<T>> opened, const char* what) {
  if (!opened) throw std::runtime_error(std::string("cannot open the ") + what + ": " + opened.error().message);
  return std::shared_ptr<T>(std::move(*opened));
}

// The task's input as text: a JSON string or {"uri": ...} is unwrapped, anything else is taken
// as it stands (a bare URI on the command line).
std::optional<std::string> uriFromInput(const std::string& input) {
  if (input.empty()) return std::nullopt;
  if (input.front() == '"' || input.front() == '{') {
    try {
      const boost::json::value value = json::decode(input);
      if (value.is_string()) return std::string(value.as_string());
      if (value.is_object()) return json::optString(value.as_object(), "uri");
    } catch (const std::exception&) {
    }
  }
  return input;
}

// The stores and network of one background process over the data folder. The process builds
// its own clients and reads the session from the keychain, like the phone's background
// context; it shares nothing else with a running app.
struct BackgroundProcess {
  explicit BackgroundProcess(const BackgroundTaskRequest& request)
      : dataDir(request.dataDir),
        backendUrl(request.backendUrl),
        prefs(orThrow(PreferencesStore::open(dataDir / "preferences.sqlite"), "preferences")),
        keychain(orThrow(KeychainStore::open(dataDir / "keychain.sqlite"), "keychain")),
        appGroup(orThrow(AppGroupStore::open(dataDir / "app-groups", "group.com.plannora.app"), "app-group store")),
        http(std::make_shared<HttpClient>(io.get_executor())),
        networkInfo(std::make_shared<NetworkInfoImpl>(io.get_executor(), std::make_shared<ConnectivityMonitor>())) {}

  std::shared_ptr<ISharedPreferenceService> preferences() const {
    return std::make_shared<SharedPreferenceServiceImpl>(prefs, keychain, std::make_shared<AppCacheManager>(), nullptr);
  }
  BackgroundClientBundle network(std::shared_ptr<ISharedPreferenceService> preferences, std::string baseUrl) {
    auto zones = std::make_shared<TimeZoneServiceImpl>(preferences, TimeZoneServiceImpl::systemZone);
    bundles.push_back(buildBackgroundGlobalRepository(
        preferences, {.http = http,
                      .networkInfo = networkInfo,
                      .baseUrl = std::move(baseUrl),
                      .timeZones = zones,
                      .refreshLockFile = dataDir / kTokenRefreshLockFile}));
    return bundles.back();
  }
  // Runs the entry point on this process's loop until it ends: 0, or 1 when it threw.
  int run(const std::string& name, Task<void> work) {
    int code = 0;
    spawn(io.get_executor(), std::move(work), [&](std::exception_ptr error) {
      if (error) {
        std::fprintf(stderr, "plannora-host: %s: %s\n", name.c_str(), describeError(error).c_str());
        code = 1;
      }
      for (const auto& bundle : bundles) bundle.close();
      io.stop();
    });
    io.run();
    return code;
  }

  // The loop and its clock, installed before the process's objects are made and torn down
  // after they and the work they left on the loop are gone.
  RunLoop loop;
  boost::asio::io_context& io = loop.io();
  fs::path dataDir;
  std::string backendUrl;
  std::shared_ptr<PreferencesStore> prefs;
  std::shared_ptr<KeychainStore> keychain;
  std::shared_ptr<AppGroupStore> appGroup;
  std::shared_ptr<HttpClient> http;
  std::shared_ptr<NetworkInfoImpl> networkInfo;
  std::vector<BackgroundClientBundle> bundles;
};

int runWidgetCallback(const BackgroundTaskRequest& request) {
  BackgroundProcess process(request);
  WidgetCallbackContext context{
      .appGroup = process.appGroup,
      .dataDir = process.dataDir,
      .preferences = [&process] { return process.preferences(); },
      .backgroundWrapper = [&process](std::shared_ptr<ISharedPreferenceService> preferences) {
        return process.network(std::move(preferences), process.backendUrl).wrapper;
      },
      // The pending list the app's own notifications keep in the data folder.
      .notifications = [&process]() -> std::shared_ptr<LocalNotifications> {
        return std::make_shared<HeadlessLocalNotifications>(process.dataDir / "local_notifications.json");
      }};
  return process.run("widget-callback", widgetInteractivityCallback(uriFromInput(request.input), std::move(context)));
}

// A periodic task of the scheduler's registry, by its task name. Its input is the registered
// JSON object (anything else counts as none); the backend of the environment is this
// process's --backend.
int runPeriodicTask(const BackgroundTaskRequest& request) {
  std::optional<boost::json::object> input;
  if (!request.input.empty()) {
    try {
      boost::json::value value = json::decode(request.input);
      if (value.is_object()) input = std::move(value.as_object());
    } catch (const std::exception&) {
    }
  }
  BackgroundProcess process(request);
  BackgroundRefreshContext context{
      .appGroup = process.appGroup,
      .preferences = [&process] { return process.preferences(); },
      .network = [&process](std::shared_ptr<ISharedPreferenceService> preferences, std::string baseUrl) {
        return process.network(std::move(preferences), std::move(baseUrl));
      },
      .environmentBaseUrl = process.backendUrl};
  return process.run(request.task, commonDispatcher(request.task, std::move(input), std::move(context)));
}

using Entry = std::function<int(const BackgroundTaskRequest&)>;

const std::map<std::string, Entry>& entries() {
  static const std::map<std::string, Entry> table{{"widget-callback", runWidgetCallback},
                                                  {kWidgetRefreshTask, runPeriodicTask},
                                                  {kBackgroundAppRefreshTask, runPeriodicTask}};
  return table;
}

}  // namespace

std::string voiceShortcutReply(const fs::path& dataDir) {
  auto store = AppGroupStore::open(dataDir / "app-groups", "group.com.plannora.app");
  if (!store) return {};
  return (*store)->getString(kSiriReplyKey).value_or(std::nullopt).value_or("");
}

void clearVoiceShortcutReply(const fs::path& dataDir) {
  if (auto store = AppGroupStore::open(dataDir / "app-groups", "group.com.plannora.app")) {
    (void)(*store)->setString(kSiriReplyKey, "");
  }
}

std::vector<std::string> backgroundTaskNames() {
  std::vector<std::string> names;
  for (const auto& [name, entry] : entries()) names.push_back(name);
  return names;
}

int runBackgroundTask(const BackgroundTaskRequest& request) {
  auto found = entries().find(request.task);
  if (found != entries().end()) {
    try {
      return found->second(request);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "plannora-host: %s: %s\n", request.task.c_str(), e.what());
      return 1;
    }
  }
  std::string known;
  for (const std::string& name : backgroundTaskNames()) known += (known.empty() ? "" : ", ") + name;
  std::fprintf(stderr, "plannora-host: no background task \"%s\" (known: %s)\n", request.task.c_str(),
               known.empty() ? "none yet" : known.c_str());
  return 2;
}

}  // namespace plannora
