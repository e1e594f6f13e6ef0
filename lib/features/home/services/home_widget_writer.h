#pragma once
// HomeWidgetWriter: writes one day's widget documents into the app-group store through the
// widget bridge and asks each widget kind to redraw. Four writers, each writing its keys in a
// fixed order and finishing with its reload:
//   next task     "_upnextTitle", "_upnextTime"                                -> "UpNextWidget"
//   current class "_theme", "_currentClassScheduleJson", "..NextDayJson"       -> "UpNextClassWidgetV2"
//   glance        "_glanceSnapshotJson", "_glanceSnapshotNextDayJson"          -> "GlanceWidget"
//   to-do         "_theme", "dueTasksTimelineJson", "_todoSnapshotJson", ".." -> "DueTaskWidget"
// A failed write is logged and ends only its writer (its remaining keys and its reload are
// skipped); the other writers still run.
//
// It does not decide whether to write: the caller checks that a user is signed in.
//
// Lifetime: owned by the dashboard's state holder (or the background refresh).
// Threading: UI loop.
//
//   HomeWidgetWriter writer({.bridge = bridge, .preferences = prefs});
//   co_await writer.writeDay(day, overdueTasks, weekAhead);
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lib/features/home/services/current_class_snapshot.h"
#include "lib/model/records/pnr_schedule_data.h"
#include "lib/services/shared_preference_service.h"
#include "platform/core/task.h"
#include "platform/device/home_widget_bridge.h"

namespace plannora {

class HomeWidgetWriter {
 public:
  struct Collaborators {
    std::shared_ptr<HomeWidgetBridge> bridge;
    std::shared_ptr<ISharedPreferenceService> preferences;
    // Hands today's current-class document to the class Live Activity; none: no Live Activity.
    std::function<Task<void>(CurrentClassSnapshot)> syncLiveActivity;
  };

  explicit HomeWidgetWriter(Collaborators collaborators) : c_(std::move(collaborators)) {}

  // Every document of the day: the merged entries of the day, the overdue tasks and the week
  // ahead; the next open task of the day (pinned first) into the next-task keys, which keep
  // their values when the day has no open task but other entries; "No upcoming task." and ""
  // when there are no entries at all.
  Task<void> writeDay(PNRScheduleData day, std::vector<ScheduleItem> overdueTasks,
                      std::vector<ScheduleItem> weekAhead);

  Task<void> updateUpNextWidget(std::string title, std::string time);
  Task<void> updateUpNextClassWidget(std::vector<ScheduleItem> items, bool isHoliday);
  Task<void> updateGlanceWidget(std::vector<ScheduleItem> items);
  Task<void> updateDueTasksWidget(std::vector<ScheduleItem> items);

 private:
  Collaborators c_;
};

}  // namespace plannora
