/*
 * Writes an empty string over each listed widget value, then reloads the timelines last, so the
 * reload follows all the writes; results are ignored.
 */
#include "lib/app/clear_home_widgets.h"

namespace plannora {

void clearHomeWidgetData(AppGroupStore& store) {
  for (const char* key : {"_currentClassScheduleJson", "_currentClassScheduleNextDayJson", "_glanceSnapshotJson",
                          "_glanceSnapshotNextDayJson", "_todoSnapshotJson", "_todoSnapshotNextDayJson",
                          "dueTasksTimelineJson", "_upnextTitle", "_upnextTime"}) {
    (void)store.setString(key, "");
  }
  (void)store.reloadAllTimelines();
}

}  // namespace plannora
