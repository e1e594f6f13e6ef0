#include "lib/app/run_background_task.h"

#include <cstdio>
#include <exception>
#include <functional>
#include <map>

#include <boost/asio/io_context.hpp>

#include "lib/app/time_zone_service_impl.h"
#include "lib/features/notifications/background/background_global_repository.h"
#include "lib/features/notifications/background/widget_interactivity_callback.h"
#include "lib/services/app_cache_manager.h"
#include "platform/core/clock.h"
#include "platform/core/json.h"
#include "platform/device/app_group_store.h"
#include "platform/device/connectivity_monitor.h"
#include "platform/device/keychain_store.h"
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

// Runs one background entry point on a loop of its own over the data folder's stores. The
// process builds its own clients and reads the session from the keychain, like the phone's
// background context; it shares nothing else with a running app.
int runWidgetCallback(const BackgroundTaskRequest& request) {
  boost::asio::io_context io;
  setClock(std::make_shared<SystemClock>(io.get_executor()));
  int code = 0;
  {
    const fs::path dataDir = request.dataDir;
    auto prefs = orThrow(PreferencesStore::open(dataDir / "preferences.sqlite"), "preferences");
    auto keychain = orThrow(KeychainStore::open(dataDir / "keychain.sqlite"), "keychain");
    auto appGroup = orThrow(AppGroupStore::open(dataDir / "app-groups", "group.com.plannora.app"), "app-group store");
    auto http = std::make_shared<HttpClient>(io.get_executor());
    auto networkInfo = std::make_shared<NetworkInfoImpl>(io.get_executor(), std::make_shared<ConnectivityMonitor>());
    std::vector<BackgroundClientBundle> bundles;

    WidgetCallbackContext context{
        .appGroup = appGroup,
        .dataDir = dataDir,
        .preferences = [prefs, keychain]() -> std::shared_ptr<ISharedPreferenceService> {
          return std::make_shared<SharedPreferenceServiceImpl>(prefs, keychain, std::make_shared<AppCacheManager>(),
                                                               nullptr);
        },
        .backgroundWrapper = [&](std::shared_ptr<ISharedPreferenceService> preferences) {
          auto zones = std::make_shared<TimeZoneServiceImpl>(preferences, TimeZoneServiceImpl::systemZone);
          bundles.push_back(buildBackgroundGlobalRepository(
              preferences,
              {.http = http, .networkInfo = networkInfo, .baseUrl = request.backendUrl, .timeZones = zones}));
          return bundles.back().wrapper;
        }};
    spawn(io.get_executor(), widgetInteractivityCallback(uriFromInput(request.input), std::move(context)),
          [&](std::exception_ptr error) {
            if (error) {
              std::fprintf(stderr, "plannora-host: widget-callback: %s\n", describeError(error).c_str());
              code = 1;
            }
            for (const auto& bundle : bundles) bundle.close();
            io.stop();
          });
    io.run();
  }
  setClock(nullptr);
  return code;
}

using Entry = std::function<int(const BackgroundTaskRequest&)>;

const std::map<std::string, Entry>& entries() {
  static const std::map<std::string, Entry> table{{"widget-callback", runWidgetCallback}};
  return table;
}

}  // namespace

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
