#pragma once
// The periodic background tasks the dashboard registers with the phone's scheduler, and the
// dispatcher that runs them by name. Each run is a background process of its own (`plannora-host
// --background TASK`) that meets a running app only through the data folder's stores.
//
//   "com.plannora.app.WidgetRefresh"        handleWidgetRefreshTask: loads today, the overdue
//                                           tasks and the week ahead from the environment's
//                                           backend and rewrites the to-do (only when there is
//                                           something to list), current-class and glance
//                                           documents, reloading each widget kind.
//   "com.plannora.app.BackgroundAppRefresh" handleUpdateUserScheduleTask: the same day through
//                                           the dashboard's own writer (the next-task keys too),
//                                           against the input record's base URL.
//
// Nobody signed in (no access token in the keychain): nothing is requested or written. A
// failed dashboard request writes nothing; a failed overdue or week-ahead request only leaves
// that part out. Tokens are never read from the input: the background client takes them from
// the keychain and refreshes them there.
//
// Lifetime: everything a run needs comes in the context; nothing is kept after it returns.
// Threading: the background process's loop.
//
//   co_await commonDispatcher("com.plannora.app.WidgetRefresh", std::nullopt, context);
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <boost/json/object.hpp>

#include "lib/features/notifications/background/background_global_repository.h"
#include "lib/services/shared_preference_service.h"
#include "platform/core/task.h"
#include "platform/device/app_group_store.h"

namespace plannora {

inline constexpr const char* kBackgroundAppRefreshTask = "com.plannora.app.BackgroundAppRefresh";
inline constexpr const char* kWidgetRefreshTask = "com.plannora.app.WidgetRefresh";

// The input record both tasks are registered with. Only `baseUrl` is used; a missing or null
// key reads as the empty text.
struct HomePageWorkerData {
  std::string accessToken;
  std::string refreshToken;
  std::string baseUrl;

  static HomePageWorkerData fromJson(const boost::json::object& json);
  static HomePageWorkerData empty() { return {}; }
  bool operator==(const HomePageWorkerData&) const = default;
};

struct BackgroundRefreshContext {
  std::shared_ptr<AppGroupStore> appGroup;
  // The preference service of this run, freshly read from disk.
  std::function<std::shared_ptr<ISharedPreferenceService>()> preferences;
  // The background client over those preferences against `baseUrl` (the owner closes it).
  std::function<BackgroundClientBundle(std::shared_ptr<ISharedPreferenceService>, std::string baseUrl)> network;
  // The environment's base URL (the widget refresh's backend).
  std::string environmentBaseUrl;
};

Task<bool> handleWidgetRefreshTask(BackgroundRefreshContext context);
Task<bool> handleUpdateUserScheduleTask(std::optional<boost::json::object> input, BackgroundRefreshContext context);
// Runs the task of that name; an unknown name is logged. The run counts as done whatever the
// handler answered, as the scheduler is told.
Task<void> commonDispatcher(std::string taskName, std::optional<boost::json::object> input,
                            BackgroundRefreshContext context);

}  // namespace plannora
