/*
 * Carries out what a widget button or voice shortcut asks by URI, without a running app. A task
 * tick is shown first and sent second: the snapshots are patched and the widget reloaded, and a
 * refusal takes both steps again in reverse. The timer requests read the stored session, derive
 * the next one from the clock, and hand it to one function that saves it, sets the notification,
 * redraws the widget and signals an open timer screen. The preferences and the app-group store are
 * the state shared between calls, so failures to read them end in doing nothing rather than in an
 * exception.
 */
#include "lib/features/notifications/background/widget_interactivity_callback.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include <boost/url/parse.hpp>

#include "lib/features/notifications/background/siri_vexa_request.h"
#include "lib/features/notifications/background/todo_payload_completion.h"
#include "lib/features/pomodoro_timer/pomodoro_settings_screen_model.h"
#include "lib/features/pomodoro_timer/pomodoro_widget_payload.h"
#include "lib/managers/notifications/local_notification_manager_v2.h"
#include "lib/network/api_paths.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/device/home_widget_bridge.h"
#include "platform/device/named_port.h"

namespace plannora {

namespace {

constexpr std::string_view kDueTaskWidget = "DueTaskWidget";
constexpr std::string_view kPomodoroPort = "pomodoro_widget_sync";

std::string lowerKey(std::string_view text) {
  std::string out(text);
  // std::tolower is undefined for negative values, which a plain char can hold; hence the unsigned
  // char.
  std::ranges::transform(out, out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

void reloadTodoWidget(AppGroupStore& store) {
  // A failed reload is only logged: the snapshot is already saved, and the tick must still reach
  // the backend.
  if (auto reloaded = store.reloadTimelines(kDueTaskWidget); !reloaded)
    log::debug("the to-do widget could not be reloaded: {}", reloaded.error().message);
}

// The parameters are taken by value so that they live in the coroutine's own frame across its
// suspensions.
Task<void> completeTask(std::string id, WidgetCallbackContext context) {
  if (id.empty()) co_return;
  auto preferences = context.preferences();
  auto reading = preferences->getAccessToken();
  const std::string token = co_await std::move(reading);
  if (token.empty()) co_return;  // nobody signed in: the tick is ignored

  // True only if this call changed today's snapshot. A task that was already ticked there gives
  // false, so a refusal later does not un-tick what an earlier call had done.
  const bool patchedToday = setCompletedInPayload(*context.appGroup, id, true);
  reloadTodoWidget(*context.appGroup);

  auto wrapper = context.backgroundWrapper(preferences);
  auto sending = wrapper->onGet(APIPaths::completeTask(id));
  const Result<ApiResponse> answer = co_await std::move(sending);
  // Both a request that got no answer and a status outside 200..299 go on to the undo.
  if (answer && answer->statusCode >= 200 && answer->statusCode < 300) co_return;
  log::debug("the task ticked in the widget was not completed: {}",
             answer ? "status " + std::to_string(answer->statusCode) : answer.error().message());
  // Only a patch of today's snapshot is undone; a tick seen only in the next day's stays.
  if (!patchedToday) co_return;
  // This un-ticks both snapshots, putting back the kept trailing values and taking the counts down
  // by one.
  setCompletedInPayload(*context.appGroup, id, false);
  reloadTodoWidget(*context.appGroup);
}

// The end of a running interval is announced as the timer screen announces it; a paused one
// has no end to announce.
void updateEndNotification(ISharedPreferenceService& preferences, WidgetCallbackContext& context,
                           const PomodoroSessionModel& session) {
  // An empty function would throw when called, so it is tested first; the function may also return
  // null, which the next check covers.
  if (!context.notifications) return;
  // Opened for this change only: the list's timers are this process's, and it ends soon.
  auto notifications = context.notifications();
  if (!notifications) return;
  LocalNotificationManagerV2 manager(notifications);
  manager.updateNotificationPreferences(preferences.getReminderNotificationSound(),
                                        preferences.getReminderNotificationVibrate());
  // Both are tested because `endAt` is dereferenced below; a session marked running without an end
  // is cancelled like a paused one.
  if (session.isRunning && session.endAt) {
    const PomodoroEndTexts texts = pomodoroEndTexts(session.pomodoroMode);
    manager.schedule(texts.title, texts.body, *session.endAt);
  } else {
    manager.cancel();
  }
}

// The one way out for a changed session. Saving comes first and the port message last, so a timer
// screen that reacts to the message finds the new session and widget values already stored.
void storeAndShow(ISharedPreferenceService& preferences, WidgetCallbackContext& context,
                  const PomodoroSessionModel& session) {
  preferences.setPomodoroSession(json::encode(session.toJson()));
  updateEndNotification(preferences, context, session);
  AppGroupWidgetBridge bridge(context.appGroup);
  writePomodoroWidgetPayload(bridge, session, preferences.getTheme());
  sendToPort(context.dataDir, kPomodoroPort, "");
}

PomodoroSessionModel started(PomodoroSessionModel session, const DateTime& now) {
  // The end is fixed from the seconds left, so 61 seconds left at 10:00:00 gives 10:01:01. From
  // then on the time left follows from the clock, and nothing has to count down.
  session.endAt = now.add(std::chrono::seconds(session.remainingSeconds));
  session.isRunning = true;
  return session;
}

void togglePomodoroTimer(WidgetCallbackContext& context) {
  try {
    auto preferences = context.preferences();
    // Another process may have changed the session, so the values are read again before deciding.
    preferences->reload();
    const DateTime now = DateTime::now();
    std::optional<PomodoroSessionModel> session = readPomodoroSession(*preferences);
    if (!session) session = freshFocusSession(*preferences);
    if (!session) return;
    const int remaining = session->remainingSecondsAt(now);
    // A finished interval has nothing to resume. The widget is redrawn from the stored session,
    // but nothing is saved, scheduled or signalled.
    if (!session->isRunning && remaining <= 0) {
      AppGroupWidgetBridge bridge(context.appGroup);
      writePomodoroWidgetPayload(bridge, *session, preferences->getTheme());
      return;
    }
    PomodoroSessionModel next = *session;
    if (session->isRunning) {
      next.isRunning = false;
      // An interval whose end passed while it was still marked running gives zero or less; it is
      // stored as 0.
      next.remainingSeconds = std::max(remaining, 0);
      // Once paused, `remainingSeconds` holds the time; an end left behind would contradict it.
      next.endAt.reset();
    } else {
      next = started(*session, now);
    }
    storeAndShow(*preferences, context, next);
  } catch (const std::exception& e) {
    log::debug("the timer button failed: {}", e.what());
  }
}

void startPomodoroTimer(WidgetCallbackContext& context) {
  try {
    auto preferences = context.preferences();
    preferences->reload();
    const DateTime now = DateTime::now();
    std::optional<PomodoroSessionModel> stored = readPomodoroSession(*preferences);
    // Pressing start again must not move the end of a running interval. One marked running whose
    // time is up does not count and gives way to a fresh focus session.
    if (stored && stored->isRunning && stored->remainingSecondsAt(now) > 0) return;
    std::optional<PomodoroSessionModel> session;
    if (stored && stored->remainingSecondsAt(now) > 0) {
      // A paused session keeps its mode, so a break with 120 seconds left resumes as a break.
      session = stored;
    } else {
      session = freshFocusSession(*preferences);
    }
    if (!session) return;
    storeAndShow(*preferences, context, started(*session, now));
  } catch (const std::exception& e) {
    log::debug("the focus start failed: {}", e.what());
  }
}

}  // namespace

std::optional<PomodoroSessionModel> readPomodoroSession(ISharedPreferenceService& preferences) {
  try {
    const auto text = preferences.getPomodoroSession();
    if (!text || text->empty()) return std::nullopt;
    PomodoroSessionModel session = PomodoroSessionModel::fromJson(json::decode(*text));
    // Without a positive length the stored session is treated as absent, and callers fall back to
    // a fresh one.
    if (session.totalSeconds <= 0) return std::nullopt;
    return session;
  } catch (const std::exception& e) {
    log::debug("the stored focus session could not be read: {}", e.what());
    return std::nullopt;
  }
}

std::optional<PomodoroSessionModel> freshFocusSession(ISharedPreferenceService& preferences) {
  try {
    const auto text = preferences.getPomodoroSettingScreen();
    const PomodoroSettingsScreenModel settings = text && !text->empty()
                                                     ? PomodoroSettingsScreenModel::fromJson(json::decode(*text))
                                                     : PomodoroSettingsScreenModel::empty();
    const std::string& minutesText = settings.pomodoroTimer.key;  // the minutes as text
    int minutes = 0;
    // The whole text has to be a number: "15" gives 900 seconds, while "15m" stops early and
    // counts as 0, so no session is made.
    auto [end, ec] = std::from_chars(minutesText.data(), minutesText.data() + minutesText.size(), minutes);
    if (ec != std::errc() || end != minutesText.data() + minutesText.size()) minutes = 0;
    const int seconds = minutes * 60;
    if (seconds <= 0) return std::nullopt;
    return PomodoroSessionModel{.pomodoroMode = PomodoroMode::focus,
                                .isRunning = false,
                                .remainingSeconds = seconds,
                                .totalSeconds = seconds,
                                .focusIntervals = 1};
  } catch (const std::exception& e) {
    log::debug("the focus settings could not be read: {}", e.what());
    return std::nullopt;
  }
}

Task<void> widgetInteractivityCallback(std::optional<std::string> uri, WidgetCallbackContext context) {
  if (!uri) co_return;
  auto parsed = boost::urls::parse_uri(*uri);
  if (!parsed) co_return;
  // Scheme and host ignore letter case, but the path is compared exactly below.
  const std::string scheme = lowerKey(parsed->scheme());
  const std::string host = lowerKey(parsed->encoded_host());
  if (scheme == "pnrsiri") {
    if (host == "focus-start") startPomodoroTimer(context);
    // `uri` stays in this coroutine's frame while the request runs; `context` is not used again
    // after the move.
    if (host == "vexa") co_await handleSiriVexaRequest(*uri, std::move(context));
    co_return;
  }
  if (scheme == "pomodorotimerwidgetview" && host == "timerclicked") {
    togglePomodoroTimer(context);
    co_return;
  }
  if (host == "widget" && parsed->path() == "/complete-task") {
    std::string id;
    // If "id" is repeated, the last one with a value wins. With none, `id` stays empty and
    // completeTask returns at once.
    for (auto param : parsed->params())
      if (param.key == "id" && param.has_value) id = std::string(param.value);
    co_await completeTask(std::move(id), std::move(context));
  }
}

}  // namespace plannora
