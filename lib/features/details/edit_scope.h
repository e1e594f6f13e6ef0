#pragma once
// The edit scope of a repeating entry: the texts of the sheet that asks whether a change
// applies to the tapped occurrence or to the whole series, the sheet itself
// (showEditScheduleDialog), and where the task details' edit button leads.
//
//   showEditScheduleDialog(context, [&] { openOnlyThis(); }, [&] { openAll(); }, entry);
//
// The callbacks run as they are: each caller closes the sheet where it wants to.
// Threading: UI loop only.
#include <functional>
#include <string>

#include "lib/model/records/route_arguments.h"
#include "lib/model/records/schedule_item.h"
#include "platform/ui/build_context.h"

namespace plannora {

// "activity"/"activities" for an extra activity, "task"/"tasks" for a task, else "class"/"classes".
std::string entryNoun(ScheduleItemType kind, bool plural = false);

struct EditScopeTexts {
  std::string title;
  // The subtitle's three runs; the first two may be empty.
  std::string subjectRun;
  std::string daysRun;
  std::string recurrenceRun;
  std::string onlyThisTitle;
  std::string onlyThisDescription;
  std::string allTitle;
  std::string allDescription;
  std::string subtitle() const { return subjectRun + daysRun + recurrenceRun; }
};
EditScopeTexts editScopeTexts(const ScheduleItem& entry);

inline constexpr const char* kEditScopeCancel = "Cancel — keep everything as it is";

void showEditScheduleDialog(ui::BuildContext& context, std::function<void()> onOnlyThis, std::function<void()> onAll,
                            const ScheduleItem& entry);

// The series record carrying the occurrence's own completed, endTime, entityType, id, metaData,
// percentage, scheduleId, startTime, subject and subjectId (the empty item when it has none).
ScheduleItem seriesCarrying(const ScheduleItem& occurrence);

// What the task details' edit button opens, with W the working copy and R the task the page
// was opened with: the scope sheet (askScope) or "/update-task-screen" with `direct`.
struct TaskEditChoice {
  bool askScope = false;
  UpdateScheduleScreenRouteArguments direct;
};
TaskEditChoice chooseTaskEdit(const ScheduleItem& working, const ScheduleItem& opened, const std::string& returnPath,
                              const std::string& childId);
// The "only this occurrence" arguments of the task editor.
UpdateScheduleScreenRouteArguments taskEditOnlyThis(const ScheduleItem& working, const std::string& returnPath);
// The "whole series" arguments of the task editor.
UpdateScheduleScreenRouteArguments taskEditAll(const ScheduleItem& working, const std::string& returnPath,
                                               const std::string& childId);

bool repeats(const ScheduleItem& entry);

}  // namespace plannora
