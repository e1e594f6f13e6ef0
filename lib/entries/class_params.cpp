/*
 * Builds the JSON bodies and the child query for creating and updating a class, and makes altered
 * copies of the create parameters. Each toJson appends keys to a boost::json object, which keeps
 * insertion order, so the order of the statements is the order on the wire. The create body nests
 * the meta data and closes with the parent's details, while the update body has neither those nor
 * the id.
 */
#include "lib/entries/class_params.h"

#include "lib/entries/body_writing.h"
#include "lib/model/core/json_fields.h"

namespace plannora {

using namespace entry_body;

boost::json::object CustomClassMetaData::toJson() const {
  boost::json::object out;
  putText(out, "mode", mode);
  putText(out, "module", module);
  putText(out, "online_url", onlineUrl);
  putText(out, "teacher", teacher);
  putText(out, "teacher_email", teacherEmail);
  putText(out, "room", room);
  putText(out, "building", building);
  putText(out, "note", note);
  return out;
}

boost::json::object CustomClassParams::toJson() const {
  boost::json::object out;
  // Assigned directly, so the key is written even for an empty text; the update body uses putText
  // here and drops it.
  out["entity_type"] = entityType;
  putText(out, "type", type);
  // Also unconditional: with no meta data set the body still carries "meta_data":{}.
  out["meta_data"] = metaData.toJson();
  out["is_reoccuring"] = isReoccuring;
  putText(out, "start_time", startTime);
  putText(out, "end_time", endTime);
  putText(out, "subject_id", subjectId);
  putList(out, "days", days);
  putText(out, "reoccurance_start", reoccuranceStart);
  putText(out, "reoccurance_end", reoccuranceEnd);
  if (!rotationalData.empty()) out["rotational_data"] = model::toJsonArray(rotationalData);
  putText(out, "rotation_type", rotationType);
  putText(out, "day_type", dayType);
  putText(out, "academic_year_id", academicYearId);
  putText(out, "term_id", termId);
  putParentMetadata(out, parentName, parentEmail);
  return out;
}

boost::json::object CustomClassParams::queryParams() const { return childQuery(childId); }

// An unset change keeps the current value, whereas a set but empty one, such as an empty days
// list, replaces it and so clears the field.
CustomClassParams CustomClassParams::copyWith(const Changes& changes) const {
  CustomClassParams copy = *this;
  if (changes.type) copy.type = *changes.type;
  if (changes.rotationalData) copy.rotationalData = *changes.rotationalData;
  if (changes.rotationType) copy.rotationType = *changes.rotationType;
  if (changes.dayType) copy.dayType = *changes.dayType;
  if (changes.days) copy.days = *changes.days;
  return copy;
}

boost::json::object UpdateClassParams::toJson() const {
  boost::json::object out;
  putText(out, "entity_type", entityType);
  out["meta_data"] = metaData.toJson();
  // Skipped only when the optional is unset; a known false is still written.
  putPresent(out, "is_reoccuring", isReoccuring);
  putText(out, "start_time", startTime);
  putText(out, "end_time", endTime);
  putList(out, "days", days);
  putText(out, "reoccurance_start", reoccuranceStart);
  putText(out, "reoccurance_end", reoccuranceEnd);
  putText(out, "subject_id", subjectId);
  putText(out, "type", type);
  putText(out, "rotation_type", rotationType);
  putText(out, "day_type", dayType);
  if (!rotationalData.empty()) out["rotational_data"] = model::toJsonArray(rotationalData);
  putPresent(out, "pinned", pinned);
  putText(out, "academic_year_id", academicYearId);
  putText(out, "term_id", termId);
  return out;
}

boost::json::object UpdateClassParams::queryPrams() const { return childQuery(childId); }

}  // namespace plannora
