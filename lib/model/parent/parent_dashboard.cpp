/*
 * Reads the parent dashboard answer from the top down: ParentDashboard passes "data" to
 * ParentDashboardData, which reads the children and the timeline and then settles the needs-you
 * list. A list sent by the backend goes through NeedsYouItem::fromJson. Without one, the raw
 * children are walked a second time and their items and alerts go through fromAlertJson, because
 * the typed children do not keep titles, messages or metadata. Many readers call a field helper or
 * a nested fromJson and drop the result; those calls are there for their kind checks and must stay
 * for a malformed answer to be rejected.
 */
#include "lib/model/parent/parent_dashboard.h"

#include <fmt/format.h>

#include "lib/model/core/json_fields.h"
#include "lib/model/rules/date_time_extensions.h"

namespace plannora {

const ParentDashboard ParentDashboard::empty{};

namespace {

// The first of the keys that is present (not missing, not null), as text; empty otherwise.
std::string firstPresent(const boost::json::object& obj, std::initializer_list<std::string_view> keys) {
  for (auto key : keys) {
    if (auto v = json::optString(obj, key)) return *v;
  }
  return {};
}

// Both records are discarded. The calls matter because a wrong kind inside either object throws.
void checkMetaAndSubject(const boost::json::object& obj) {
  if (const auto* meta = json::optObject(obj, "meta_data")) DashboardEventMeta::fromJson(*meta);
  if (const auto* subject = json::optObject(obj, "subject")) DashboardSubject::fromJson(*subject);
}

}  // namespace

namespace parent_rules {

std::string roomTeacher(const boost::json::object& meta) {
  const auto room = model::trim(model::text(meta, "room"));
  const auto teacher = model::trim(model::text(meta, "teacher"));
  if (room.empty()) return teacher;
  if (teacher.empty()) return room;
  return room + " · " + teacher;
}

std::string todayTopic(const boost::json::object& meta) {
  const auto description = model::trim(model::text(meta, "description"));
  return description.empty() ? std::string() : "Today: " + description;
}

std::string dueLabel(const std::optional<std::string>& raw) {
  if (!raw) return {};
  const auto due = tryParse(*raw);
  if (!due) return {};
  const int hour = due->hour();
  // Maps the 24-hour clock to 12 hours: 0 becomes 12, 1 to 12 stay, 13 becomes 1. So 00:05 reads
  // "12:05 AM", 12:00 reads "12:00 PM" and 15:30 reads "3:30 PM".
  const int shown = hour > 12 ? hour - 12 : (hour == 0 ? 12 : hour);
  const std::string label = fmt::format("{}:{:02d} {}", shown, due->minute(), hour >= 12 ? "PM" : "AM");
  // Only a day difference of exactly 1 replaces the time. A due text three days ahead or already
  // past still shows just its hour and minute.
  return calendarDaysBetween(DateTime::now(), *due) == 1 ? std::string("Tomorrow") : label;
}

}  // namespace parent_rules

DashboardChildStatus DashboardChildStatus::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  return {model::text(obj, "entity_type"), model::text(obj, "label")};
}

DashboardTodayItem DashboardTodayItem::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  // The label and the count are checked but not kept in the record.
  model::text(obj, "label");
  json::optInt(obj, "count");
  checkMetaAndSubject(obj);
  return {model::flag(obj, "is_aggregate"), json::optString(obj, "type"), json::optString(obj, "id"),
          json::optString(obj, "entity_type"), json::optString(obj, "time")};
}

DashboardSummary DashboardSummary::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  // The values fill the members in declaration order. All four are int, so swapping two here or in
  // the struct would still compile and silently mix up the counters.
  DashboardSummary s{model::int32(obj, "overdue"), model::int32(obj, "due_tonight"),
                     model::int32(obj, "exams_this_week"), model::int32(obj, "extras_this_week"), {}};
  if (const auto* items = json::optList(obj, "upcoming_items")) {
    for (const auto& item : *items) s.upcomingItems.push_back(json::textForm(item));
  }
  return s;
}

DashboardChild DashboardChild::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  model::text(obj, "picture");
  // The alert is only checked here. ParentDashboardData::fromJson goes back to the raw child to
  // turn it into a needs-you item.
  if (const auto* alert = json::optObject(obj, "alert")) DashboardAlert::fromJson(*alert);
  DashboardChild c;
  c.childId = model::text(obj, "child_id");
  c.name = model::text(obj, "name");
  if (const auto* status = json::optObject(obj, "status")) c.status = DashboardChildStatus::fromJson(*status);
  c.todayItems = model::recordList<DashboardTodayItem>(obj, "today_items");
  if (const auto* summary = json::optObject(obj, "summary")) c.summary = DashboardSummary::fromJson(*summary);
  return c;
}

DashboardTimelineEvent DashboardTimelineEvent::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  model::text(obj, "child_name");
  model::text(obj, "title");
  model::text(obj, "end_time");
  checkMetaAndSubject(obj);
  // The result is dropped here, whereas fromAlertJson copies it into its item.
  ParentMetadata::ofEntry(obj);
  return {model::text(obj, "id"), model::text(obj, "entity_type"), model::text(obj, "time"), model::text(obj, "child_id")};
}

DashboardEventMeta DashboardEventMeta::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  DashboardEventMeta m;
  m.title = json::optString(obj, "title");
  m.name = json::optString(obj, "name");
  m.module = json::optString(obj, "module");
  m.location = json::optString(obj, "location");
  m.subtitleOverride = json::optString(obj, "subtitle_override");
  m.room = json::optString(obj, "room");
  m.teacher = json::optString(obj, "teacher");
  m.description = json::optString(obj, "description");
  m.details = json::optString(obj, "details");
  m.eventType = json::optString(obj, "eventType");
  m.score = json::optString(obj, "score");
  m.scoreType = json::optString(obj, "score_type");
  return m;
}

DashboardSubject DashboardSubject::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  return {model::text(obj, "name"), model::text(obj, "color")};
}

DashboardAlert DashboardAlert::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  checkMetaAndSubject(obj);
  model::text(obj, "message");
  return {model::text(obj, "id"), model::text(obj, "entity_type"), json::optString(obj, "due_at")};
}

NeedsYouItem NeedsYouItem::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  NeedsYouItem n;
  n.id = model::text(obj, "id");
  n.entityType = model::text(obj, "entity_type");
  n.childId = model::text(obj, "child_id");
  n.childName = model::text(obj, "child_name");
  n.title = model::text(obj, "title");
  n.actionLabel = model::text(obj, "action_label");
  n.trailingLabel = model::text(obj, "trailing_label");
  n.subjectName = model::text(model::objectOrEmpty(obj, "subject"), "name");
  n.completed = model::flag(obj, "completed");
  n.subtasks = model::recordList<NeedsYouSubtask>(obj, "userSubTasks");
  // A missing urgency becomes "info", the same value the member starts with.
  n.urgency = json::optString(obj, "urgency", "info");
  n.dueAt = json::optString(obj, "due_at");
  return n;
}

NeedsYouItem NeedsYouItem::fromAlertJson(const boost::json::value& value, std::string childId, std::string childName) {
  const auto& obj = json::asObject(value);
  const auto& meta = model::objectOrEmpty(obj, "meta_data");
  // Run for its checks: it reads every metadata field it knows, including some that are not used
  // below, such as "location".
  DashboardEventMeta::fromJson(meta);
  // Used for the choices below, while entityType keeps the text as it was sent.
  const std::string kind = entryKind(model::text(obj, "entity_type"));
  NeedsYouItem n;
  n.id = model::text(obj, "id");
  n.entityType = model::text(obj, "entity_type");
  n.childId = std::move(childId);
  n.childName = std::move(childName);
  // Exams and classes prefer their own title; other kinds prefer the module. With title "Essay"
  // and module "Biology", an exam is shown as "Essay" and a task as "Biology".
  if (kind == "EXAM" || kind == "CLASS") {
    n.title = firstPresent(meta, {"title", "name", "module", "description"});
  } else {
    const auto module = model::trim(model::text(meta, "module"));
    // The module was trimmed first, so one made only of blanks counts as missing and the title or
    // name is used.
    n.title = !module.empty() ? module : firstPresent(meta, {"title", "name"});
  }
  n.actionLabel = model::text(obj, "message");
  auto dueAt = json::optString(obj, "due_at");
  // Falls back to "time" when "due_at" is absent. The label and dueAt both come from this one
  // value, so they cannot disagree.
  if (!dueAt) dueAt = json::optString(obj, "time");
  n.trailingLabel = parent_rules::dueLabel(dueAt);
  n.subjectName = model::text(model::objectOrEmpty(obj, "subject"), "name");
  n.completed = model::flag(obj, "completed");
  n.subtasks = model::recordList<NeedsYouSubtask>(obj, "userSubTasks");
  // Urgency is derived from the kind here; an "urgency" key in the entry is not read, unlike in
  // fromJson.
  n.urgency = kind == "TASK" ? "high" : kind == "EXAM" ? "medium" : "info";
  n.dueAt = dueAt;
  n.duration = model::optInt32(meta, "duration");
  n.endTime = json::optString(obj, "end_time");
  n.roomTeacher = parent_rules::roomTeacher(meta);
  n.todayTopic = parent_rules::todayTopic(meta);
  n.details = model::trim(model::text(meta, "details"));
  n.eventType = model::trim(model::text(meta, "eventType"));
  n.score = model::trim(model::text(meta, "score"));
  n.scoreType = model::trim(model::text(meta, "score_type"));
  // Comes after the other assignments, so whatever it writes replaces the values set above.
  ParentMetadata::ofEntry(obj).copyTo(n);
  return n;
}

ParentDashboardData ParentDashboardData::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  ParentDashboardData d;
  d.children = model::recordList<DashboardChild>(obj, "children");
  d.timeline = model::recordList<DashboardTimelineEvent>(obj, "timeline");
  // A present but empty list counts as an answer and gives no items. Only a missing or null key
  // leads to the derivation below.
  if (const auto* needsYou = obj.if_contains("needs_you"); needsYou && !needsYou->is_null()) {
    d.needsYou = model::recordList<NeedsYouItem>(obj, "needs_you");
    return d;
  }
  // Derived from the raw children: each child's non-aggregate today items, then its alert
  // unless a today item already carried the alert's id.
  if (const auto* children = json::optList(obj, "children")) {
    for (const auto& rawChild : *children) {
      const auto& child = json::asObject(rawChild);
      const std::string childId = model::text(child, "child_id");
      const std::string name = model::text(child, "name");
      // Starts afresh for each child, so the same id under two children gives an item for both.
      std::vector<std::string> seen;
      if (const auto* items = json::optList(child, "today_items")) {
        for (const auto& rawItem : *items) {
          const auto& item = json::asObject(rawItem);
          // Skipped before its id is recorded, so an aggregate does not suppress an alert with the
          // same id.
          if (model::flag(item, "is_aggregate")) continue;
          d.needsYou.push_back(NeedsYouItem::fromAlertJson(item, childId, name));
          // Empty ids are not recorded, so an alert without an id is always added. With items "a"
          // and "b", an alert "b" is dropped and an alert "c" becomes a third entry.
          if (auto id = model::text(item, "id"); !id.empty()) seen.push_back(std::move(id));
        }
      }
      if (const auto* alert = json::optObject(child, "alert")) {
        const auto id = model::text(*alert, "id");
        if (std::find(seen.begin(), seen.end(), id) == seen.end()) {
          d.needsYou.push_back(NeedsYouItem::fromAlertJson(*alert, childId, name));
        }
      }
    }
  }
  return d;
}

ParentDashboard ParentDashboard::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  // Checked but not stored: a false "success" does not stop the data from being read.
  json::optBool(obj, "success");
  ParentDashboard p;
  // Without a "data" object the result equals ParentDashboard::empty.
  if (const auto* data = json::optObject(obj, "data")) p.data = ParentDashboardData::fromJson(*data);
  return p;
}

}  // namespace plannora
