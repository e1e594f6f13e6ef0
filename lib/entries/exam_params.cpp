/*
 * Builds the JSON bodies that create and update an exam, with the exam's details nested under
 * `meta_data`. Create and update share the details' writer but differ at the top level: an update
 * also carries the id, and mentions the pin only when it has one to set.
 */
#include "lib/entries/exam_params.h"

#include "lib/entries/body_writing.h"

namespace plannora {

using namespace entry_body;

boost::json::object CustomExamMetaData::toJson() const {
  boost::json::object out;
  out["resit"] = resit;
  putText(out, "type", type);
  putText(out, "mode", mode);
  putText(out, "module", module);
  putText(out, "seat", seat);
  putText(out, "room", room);
  // Zero stands for "not given" and is left out, so an update without a duration keeps the stored
  // one.
  if (duration > 0) out["duration"] = duration;
  putText(out, "online_url", onlineUrl);
  putText(out, "platform_name", platformName);
  putText(out, "score_type", scoreType);
  putText(out, "score", score);
  putText(out, "note", note);
  return out;
}

boost::json::object ExamsParams::toJson() const {
  boost::json::object out;
  out["entity_type"] = entityType;
  putText(out, "type", type);
  out["meta_data"] = metaData.toJson();
  putText(out, "start_time", startTime);
  putText(out, "end_time", endTime);
  putText(out, "subject_id", subjectId);
  // A new exam starts unpinned; pinning it takes an update.
  out["pinned"] = false;
  return out;
}

boost::json::object ExamsUpdateParams::toJson() const {
  boost::json::object out;
  putText(out, "id", id);
  putText(out, "entity_type", entityType);
  putText(out, "type", type);
  out["meta_data"] = metaData.toJson();
  putText(out, "start_time", startTime);
  putText(out, "end_time", endTime);
  putText(out, "subject_id", subjectId);
  // Never null: a null pin would unpin the exam on every edit.
  putPresent(out, "pinned", pinned);
  return out;
}

boost::json::object ExamsUpdateParams::queryPrams() const { return childQuery(childId); }

}  // namespace plannora
