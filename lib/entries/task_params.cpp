/*
 * Turns a task's plain fields into the JSON bodies that create and update it, and its child id
 * into the query that goes beside them. Both bodies use the same helpers for the nested meta data
 * and the repeat type, so the two requests describe a task alike.
 */
#include "lib/entries/task_params.h"

#include "lib/entries/body_writing.h"

namespace plannora {

using namespace entry_body;

namespace {

boost::json::object taskMetaData(const std::string& title, const std::string& description, const std::string& type) {
  boost::json::object meta;
  putText(meta, "title", title);
  putText(meta, "description", description);
  putText(meta, "type", type);
  return meta;
}

// A repeat wins over the occurrence: "WEEKLY" stays "WEEKLY" whatever the occurrence is, while an
// empty repeat with once gives "ONCE".
std::string typeOf(const std::string& repeatType, GeneralOccurrenceListEnum occurrence) {
  return repeatType.empty() ? std::string(wireString(occurrence)) : repeatType;
}

}  // namespace

boost::json::object TasksParams::toJson() const {
  boost::json::object out;
  out["entity_type"] = entityType;
  putText(out, "subject_id", subjectId);
  out["meta_data"] = taskMetaData(title, description, taskType);
  out["type"] = typeOf(repeatType, occurrence);
  // Worked out from the occurrence alone. A caller that sets repeatType must move occurrence off
  // once too, or the body says "DAILY" in its type and false here.
  out["is_reoccuring"] = occurrence != GeneralOccurrenceListEnum::once;
  putText(out, "due_date", dueDate);
  putText(out, "start_time", startTime);
  putText(out, "end_time", endTime);
  putList(out, "days", days);
  putText(out, "reoccurance_start", reoccuranceStart);
  putText(out, "reoccurance_end", reoccuranceEnd);
  putPresent(out, "month_day", monthDay);
  out["task_has_time"] = taskHasTime;
  putParentMetadata(out, parentName, parentEmail);
  return out;
}

boost::json::object TasksParams::queryParams() const { return childQuery(childId); }

boost::json::object UpdateTasksParams::toJson() const {
  boost::json::object out;
  putText(out, "id", id);
  out["entity_type"] = entityType;
  putText(out, "subject_id", subjectId);
  out["meta_data"] = taskMetaData(title, description, taskType);
  out["type"] = typeOf(repeatType, occurrence);
  out["is_reoccuring"] = occurrence != GeneralOccurrenceListEnum::once;
  putText(out, "due_date", dueDate);
  putText(out, "start_time", startTime);
  putText(out, "end_time", endTime);
  putList(out, "days", days);
  putText(out, "reoccurance_start", reoccuranceStart);
  putText(out, "reoccurance_end", reoccuranceEnd);
  putText(out, "percentage", percentage);
  // A create has no such key; here an optional keeps "not known" apart from false.
  putPresent(out, "pinned", pinned);
  out["task_has_time"] = taskHasTime;
  putPresent(out, "month_day", monthDay);
  return out;
}

boost::json::object UpdateTasksParams::queryParams() const { return childQuery(childId); }

}  // namespace plannora
