/*
 * Builds the follow-up tree from decoded JSON from the top down: the envelope reads its data, the
 * data its summary, filters and children, a child its groups and a group its tasks. A missing data
 * or summary object leaves the defaults of that record in place. The task reader is where values
 * are derived: it settles the title and start time through fallbacks and takes the room and topic
 * texts from parent_rules.
 */
#include "lib/model/parent/parent_follow_ups.h"

#include "lib/model/core/json_fields.h"
#include "lib/model/parent/parent_dashboard.h"

namespace plannora {

FollowUpsSummary FollowUpsSummary::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  return {model::int32(obj, "active_across_students"), model::int32(obj, "due_tonight"),
          model::int32(obj, "due_tomorrow")};
}

FollowUpsApiFilter FollowUpsApiFilter::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  return {model::text(obj, "key"), model::text(obj, "label"), model::int32(obj, "count")};
}

FollowUpsApiSubject FollowUpsApiSubject::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  // Keep this fallback equal to the member's initialiser in the header, so that a default subject
  // and one read without a color agree.
  return {model::text(obj, "name"), json::optString(obj, "color", "#4A90D9")};
}

FollowUpsApiTask FollowUpsApiTask::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  // Missing objects read as empty ones here, so the lookups below need no null checks.
  const auto& meta = model::objectOrEmpty(obj, "meta_data");
  const auto& parent = model::objectOrEmpty(obj, "parent_metadata");
  FollowUpsApiTask t;
  t.id = model::text(obj, "id");
  t.entityType = model::text(obj, "entity_type");
  // The first source that has a value wins: the metadata's title, name, module, then the entry's
  // own title. With {"meta_data":{"name":"Poster"}} the result is "Poster". The checks test for a
  // missing value, not for an empty one.
  std::optional<std::string> title = json::optString(meta, "title");
  if (!title) title = json::optString(meta, "name");
  if (!title) title = json::optString(meta, "module");
  if (!title) title = json::optString(obj, "title");
  t.title = title.value_or("");
  if (const auto* subject = json::optObject(obj, "subject")) t.subject = FollowUpsApiSubject::fromJson(*subject);
  t.dueAt = json::optString(obj, "due_at");
  t.dueLabel = model::text(obj, "due_label");
  t.statusLabel = model::text(obj, "status_label");
  t.completed = model::flag(obj, "completed");
  // Must stay after dueAt is set, because the due time stands in for a missing start_time; with
  // neither, the text is empty.
  t.startTime = json::optString(obj, "start_time").value_or(t.dueAt.value_or(""));
  t.endTime = model::text(obj, "end_time");
  t.roomTeacher = parent_rules::roomTeacher(meta);
  t.todayTopic = parent_rules::todayTopic(meta);
  t.details = model::trim(model::text(meta, "details"));
  t.eventType = model::trim(model::text(meta, "eventType"));
  t.subtasks = model::recordList<FollowUpsApiSubtask>(obj, "userSubTasks");
  // Fills followUp, note, parentName and parentEmail in one step.
  ParentMetadata::fromObject(parent).copyTo(t);
  return t;
}

FollowUpsApiGroup FollowUpsApiGroup::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  return {model::text(obj, "key"), model::text(obj, "label"), model::int32(obj, "count"),
          model::recordList<FollowUpsApiTask>(obj, "tasks")};
}

FollowUpsApiChild FollowUpsApiChild::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  return {model::text(obj, "child_id"), model::text(obj, "name"), json::optString(obj, "picture"),
          model::int32(obj, "active_count"), model::recordList<FollowUpsApiGroup>(obj, "groups")};
}

ParentFollowUpsData ParentFollowUpsData::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  ParentFollowUpsData d;
  // A null pointer means there is no summary, and the counts stay at zero.
  if (const auto* summary = json::optObject(obj, "summary")) d.summary = FollowUpsSummary::fromJson(*summary);
  d.filters = model::recordList<FollowUpsApiFilter>(obj, "filters");
  d.children = model::recordList<FollowUpsApiChild>(obj, "children");
  return d;
}

ParentFollowUps ParentFollowUps::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  ParentFollowUps f;
  f.success = model::flag(obj, "success");
  if (const auto* data = json::optObject(obj, "data")) f.data = ParentFollowUpsData::fromJson(*data);
  return f;
}

}  // namespace plannora
