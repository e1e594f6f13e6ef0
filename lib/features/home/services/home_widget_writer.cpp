/*
 * Turns a day's schedule into the text and JSON the home-screen widgets display, stores it through
 * the bridge and asks for a redraw. writeDay merges the day, overdue and week-ahead lists, then
 * runs the widget writers one after another, each wrapped so that its failure is logged and the
 * next still runs. Inside a writer the bridge's error results become exceptions, so the first
 * failed step ends that writer. Data is saved before the reload request, so a widget is not told
 * to redraw after a failed save; keys saved earlier in that run stay written.
 */
#include "lib/features/home/services/home_widget_writer.h"

#include <algorithm>

#include "lib/features/home/services/glance_snapshot.h"
#include "lib/features/home/services/todo_snapshot.h"
#include "lib/features/home/services/widget_settings_model.h"
#include "lib/features/home/services/widget_snapshot_format.h"
#include "lib/model/rules/study_item_method_extension.h"
#include "platform/core/json.h"
#include "platform/core/log.h"

namespace plannora {
namespace {

// A write that failed ends its writer.
struct WidgetWriteError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws instead of returning the error, which lets the writers list their saves in a row without
// checking each one.
void save(HomeWidgetBridge& bridge, std::string_view key, std::string_view value) {
  if (auto saved = bridge.saveWidgetData(key, value); !saved)
    throw WidgetWriteError("saving " + std::string(key) + ": " + saved.error().message);
}

void reload(HomeWidgetBridge& bridge, WidgetReloadRequest request) {
  if (auto done = bridge.updateWidget(request); !done)
    throw WidgetWriteError("reloading " + request.iOSName + ": " + done.error().message);
}

std::string encoded(const boost::json::object& document) { return json::encode(document); }

// The open tasks of the list, pinned ones first, otherwise in list order.
std::vector<const ScheduleItem*> openTasksPinnedFirst(const std::vector<ScheduleItem>& items) {
  // The pointers refer into items, so the caller's list must outlive the result and stay
  // unmodified while it is used.
  std::vector<const ScheduleItem*> tasks;
  for (const auto& item : items)
    if (item.entityType == ScheduleItemType::task && !item.completed) tasks.push_back(&item);
  // The partition must be stable to keep list order within both groups: A, B (pinned), C, D
  // (pinned) becomes B, D, A, C.
  std::ranges::stable_partition(tasks, [](const ScheduleItem* t) { return t->pinned; });
  return tasks;
}

// Runs one writer; its failure is logged and goes no further.
Task<void> guarded(std::string_view name, Task<void> writer) {
  // The await sits inside the try so that whatever the writer's task throws is caught here, JSON
  // or settings errors included, not just failed saves.
  try {
    co_await std::move(writer);
  } catch (const std::exception& e) {
    log::warn("home widgets: {} writer stopped: {}", name, e.what());
  }
}

}  // namespace

Task<void> HomeWidgetWriter::updateUpNextWidget(std::string title, std::string time) {
  save(*c_.bridge, "_upnextTitle", title);
  save(*c_.bridge, "_upnextTime", time);
  reload(*c_.bridge, {"UpNextWidget", "UpNextWidget", "com.dravik.plannora.up_next_widget.UpNextWidgetReceiver"});
  // Nothing is awaited above; this co_return makes the function a coroutine, so a throwing save
  // surfaces through the task that guarded awaits and not at the call.
  co_return;
}

Task<void> HomeWidgetWriter::updateUpNextClassWidget(std::vector<ScheduleItem> items, bool isHoliday) {
  const WidgetSettingsModel settings = loadWidgetSettings(c_.preferences->getWidgetSettings());
  const std::string pattern = widgetTimePattern(settings.shared.timeFormat, c_.preferences->getUserPreferTimeFormat());
  CurrentClassSnapshot today = buildCurrentClassSnapshot(items, pattern, {.isHoliday = isHoliday});
  save(*c_.bridge, "_theme", c_.preferences->getTheme());
  save(*c_.bridge, "_currentClassScheduleJson", encoded(today.toJson()));
  // Built from the same items but as of the next day's start. The holiday flag is not passed on,
  // since it describes only the current day.
  const CurrentClassSnapshot nextDay = buildCurrentClassSnapshot(items, pattern, {.asOf = widgetNextDayStart()});
  save(*c_.bridge, "_currentClassScheduleNextDayJson", encoded(nextDay.toJson()));
  if (c_.syncLiveActivity) {
    // The snapshot can be moved away because its JSON was already saved above. A throw from the
    // sync skips the reload below.
    auto sync = c_.syncLiveActivity(std::move(today));
    co_await std::move(sync);
  }
  reload(*c_.bridge, {"UpNextClassWidgetV2", "UpNextClassWidgetV2",
                      "com.dravik.plannora.up_next_class_widget.UpNextClassWidgetV2Receiver"});
}

Task<void> HomeWidgetWriter::updateGlanceWidget(std::vector<ScheduleItem> items) {
  const WidgetSettingsModel settings = loadWidgetSettings(c_.preferences->getWidgetSettings());
  save(*c_.bridge, "_glanceSnapshotJson", encoded(buildGlanceSnapshot(items, settings).toJson()));
  save(*c_.bridge, "_glanceSnapshotNextDayJson",
       encoded(buildGlanceSnapshot(items, settings, widgetNextDayStart()).toJson()));
  reload(*c_.bridge, {"GlanceWidget", "GlanceWidget", "com.dravik.plannora.glance_widget.GlanceWidgetReceiver"});
  co_return;
}

Task<void> HomeWidgetWriter::updateDueTasksWidget(std::vector<ScheduleItem> items) {
  boost::json::array entries;
  for (const ScheduleItem* task : openTasksPinnedFirst(items)) {
    // Pinned tasks come first, so the cap drops unpinned ones before them: with seven open tasks
    // and only the sixth pinned, the entries are 6, 1, 2, 3, 4.
    if (entries.size() == 5) break;
    entries.push_back(boost::json::object{{"title", subTitle(*task)}, {"id", task->id}, {"itemColor", widgetEntryColour(*task)}});
  }
  save(*c_.bridge, "_theme", c_.preferences->getTheme());
  save(*c_.bridge, "dueTasksTimelineJson", encoded(boost::json::object{{"entries", std::move(entries)}}));
  const WidgetSettingsModel settings = loadWidgetSettings(c_.preferences->getWidgetSettings());
  save(*c_.bridge, "_todoSnapshotJson", encoded(buildTodoSnapshot(items, settings).toJson()));
  save(*c_.bridge, "_todoSnapshotNextDayJson", encoded(buildTodoSnapshot(items, settings, widgetNextDayStart()).toJson()));
  reload(*c_.bridge, {"DueTaskWidget", "TodoWidget", "com.dravik.plannora.todo_widget.TodoWidgetReceiver"});
  co_return;
}

Task<void> HomeWidgetWriter::writeDay(PNRScheduleData day, std::vector<ScheduleItem> overdueTasks,
                                      std::vector<ScheduleItem> weekAhead) {
  const std::vector<ScheduleItem> items = mergeWidgetSchedule(day.schedule, overdueTasks, weekAhead);
  // With nothing to show, the writers still run on empty input, so that entries stored by an
  // earlier run are replaced.
  if (items.empty()) {
    auto upNext = guarded("next task", updateUpNextWidget("No upcoming task.", ""));
    co_await std::move(upNext);
    auto currentClass = guarded("current class", updateUpNextClassWidget({}, false));
    co_await std::move(currentClass);
    auto glance = guarded("glance", updateGlanceWidget({}));
    co_await std::move(glance);
    auto todo = guarded("to-do", updateDueTasksWidget({}));
    co_await std::move(todo);
    co_return;
  }
  // Picked from the day's own schedule, not the merged list, so a task found only among the
  // overdue or week-ahead ones is not offered as next. The pointers stay valid across the awaits
  // because day is a by-value parameter held by the coroutine.
  const auto candidates = openTasksPinnedFirst(day.schedule);
  if (!candidates.empty()) {
    const ScheduleItem& next = *candidates.front();
    auto upNext = guarded("next task", updateUpNextWidget(homeWidgetTitle(next), time(next)));
    co_await std::move(upNext);
  }
  auto currentClass = guarded("current class", updateUpNextClassWidget(items, day.isHoliday));
  co_await std::move(currentClass);
  auto glance = guarded("glance", updateGlanceWidget(items));
  co_await std::move(glance);
  auto todo = guarded("to-do", updateDueTasksWidget(items));
  co_await std::move(todo);
}

}  // namespace plannora
