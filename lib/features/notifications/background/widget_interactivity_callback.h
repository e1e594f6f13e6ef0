#pragma once
// widgetInteractivityCallback: what a widget button (or a voice shortcut) asks of the app while
// the app may be closed. It runs in a background process of its own that shares only the data
// folder's stores with a running app, and routes the URI (scheme and host in any letter case):
//
//   plnr://widget/complete-task?id=ID   tick the task: patch the to-do snapshots at once, reload
//                                       the to-do widget, tell the backend (GET
//                                       "/user-calendar/task-completed/ID"); when the backend
//                                       refuses, undo the patch (today and next day) and reload
//                                       again. Nobody signed in: nothing happens.
//   pomodorotimerwidgetview://timerclicked   start or pause the focus session
//   pnrsiri://focus-start               start a focus session unless one is running
//   pnrsiri://vexa?text=...             a spoken request to the assistant (siri_vexa_request.h)
//   anything else (or no URI)           nothing
//
// The focus session lives in the preferences ("__pomodoro_session__") and the timer keys of the
// app-group store; an open timer screen hears of a change through the port
// "pomodoro_widget_sync". A session started here gets its end notification (920401) as one
// started on the timer screen does, even while the app stays closed; a pause cancels it.
//
// Lifetime: everything the call needs comes in `context`; it keeps nothing after it returns.
// Threading: the background process's loop.
//
//   co_await widgetInteractivityCallback("plnr://widget/complete-task?id=t-7", context);
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "lib/features/pomodoro_timer/pomodoro_session_model.h"
#include "lib/network/dio_wrapper.h"
#include "lib/services/shared_preference_service.h"
#include "platform/core/task.h"
#include "platform/device/app_group_store.h"
#include "platform/device/local_notifications.h"

namespace plannora {

struct WidgetCallbackContext {
  std::shared_ptr<AppGroupStore> appGroup;
  std::filesystem::path dataDir;  // where the named ports are
  // The preference service of this call, freshly read from disk.
  std::function<std::shared_ptr<ISharedPreferenceService>()> preferences;
  // The background client over those preferences: bearer token, one token refresh per request.
  std::function<std::shared_ptr<IDioWrapper>(std::shared_ptr<ISharedPreferenceService>)> backgroundWrapper;
  // Opens the phone's local notifications (the pending list the app shares) for one change; none:
  // the focus session's end notification is left as it is.
  std::function<std::shared_ptr<LocalNotifications>()> notifications;
};

Task<void> widgetInteractivityCallback(std::optional<std::string> uri, WidgetCallbackContext context);

// The stored focus session (none when absent, unreadable or without length) and a fresh focus
// session of the stored focus length (none when that is not a positive number of minutes).
std::optional<PomodoroSessionModel> readPomodoroSession(ISharedPreferenceService& preferences);
std::optional<PomodoroSessionModel> freshFocusSession(ISharedPreferenceService& preferences);

}  // namespace plannora
