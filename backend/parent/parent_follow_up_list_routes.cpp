// The parent's follow-up list (GET /parent/follow-ups[?child_id=][&filter=]): the open entries
// the parent marked, per linked student, in groups by when they are due.
//
// Our rules (the caller's wall clock; an entry is due at its start):
// - Open: not completed and not deleted, of a student still linked to the parent.
// - Groups, in this order, each only when it holds something: "overdue" ("Overdue", due before
//   now), "tonight" ("Due tonight", from now to midnight), "tomorrow" ("Due tomorrow"), "week"
//   ("Later this week", the five days after tomorrow), "later" ("Later").
// - "status_label": "In progress" once one of the entry's subtasks is done, else "Not started".
// - "filter" (tonight, tomorrow, week or overdue) keeps that group only; without it every group
//   is listed. The filter counts, each student's "active_count" and the summary ignore the
//   filter; all of them count over the students listed (the one of child_id when given), so
//   a parent looking at one student never reads another's follow-ups in the summary.
// The query's child_id must be a student linked to the caller (403 otherwise).
#include "backend/http/api_error.h"
#include "backend/parent/parent_access.h"
#include "backend/parent/parent_connect.h"
#include "backend/parent/parent_entries.h"
#include "backend/store/schedule_store.h"

#include <array>

namespace plannora {

namespace {

struct Group {
  const char* key;
  const char* label;
};
constexpr std::array<Group, 5> kGroups = {{{"overdue", "Overdue"},
                                           {"tonight", "Due tonight"},
                                           {"tomorrow", "Due tomorrow"},
                                           {"week", "Later this week"},
                                           {"later", "Later"}}};

// Started: at least one of the entry's subtasks is done.
bool startedOn(const boost::json::object& item) {
  const boost::json::value* subtasks = item.if_contains("userSubTasks");
  if (!subtasks || !subtasks->is_array()) return false;
  for (const auto& s : subtasks->as_array())
    if (const auto* o = s.if_object(); o && o->contains("completed") && o->at("completed") == true) return true;
  return false;
}

std::size_t groupOf(const LocalDateTime& due, const LocalDateTime& now) {
  const LocalDateTime today = now.startOfDay();
  if (due < now) return 0;
  if (due < today.addDays(1)) return 1;
  if (due < today.addDays(2)) return 2;
  if (due < today.addDays(7)) return 3;
  return 4;
}

struct StudentFollowUps {
  LinkedStudent student;
  std::array<boost::json::array, kGroups.size()> groups;
  std::int64_t active = 0;
};

StudentFollowUps followUpsOf(Database& db, const std::string& parentId, const LinkedStudent& student,
                             const LocalDateTime& now) {
  StudentFollowUps out{student, {}, 0};
  std::vector<SqlValue> params{parentId};
  boost::json::array items = ScheduleStore(db).items(
      student.id,
      "AND o.completed = 0 AND o.id IN (SELECT occurrence_id FROM parent_follow_ups WHERE parent_id = ?)", params);
  addParentMarks(db, parentId, items);
  const LocalDateTime today = now.startOfDay();
  for (auto& value : items) {
    const boost::json::object& item = value.as_object();
    const std::string start = textAt(item, "start_time");
    const auto due = parseLocalDateTime(start, "UTC");
    if (!due) continue;
    const std::size_t g = groupOf(*due, now);
    const auto offset = (due->date - today.date).count();
    const std::string day = offset == 0 ? "Today" : offset == 1 ? "Tomorrow" : start.substr(0, 10);
    boost::json::object task{{"id", item.at("id")},
                             {"entity_type", item.at("entity_type")},
                             {"meta_data", item.at("meta_data")},
                             {"subject", item.at("subject")},
                             {"due_at", start},
                             {"due_label", day + " · " + clockLabel(*due)},
                             {"status_label", startedOn(item) ? "In progress" : "Not started"},
                             {"completed", item.at("completed")},
                             {"start_time", start},
                             {"end_time", item.at("end_time")},
                             {"userSubTasks", item.at("userSubTasks")},
                             {"parent_metadata", item.at("parent_metadata")}};
    out.groups[g].push_back(std::move(task));
    ++out.active;
  }
  return out;
}

}  // namespace

void registerParentFollowUpListRoutes(Router& r, BackendServices& s) {
  r.get("/parent/follow-ups", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    const ConnectUser me = requireRole(s.db, ctx, "PARENT");
    const std::vector<LinkedStudent> students = requestedStudents(s.db, me.id, req);
    const std::string filter = req.get_param_value("filter");
    std::optional<std::size_t> only;
    for (std::size_t g = 0; g < kGroups.size(); ++g)
      if (filter == kGroups[g].key && filter != "later") only = g;
    if (!filter.empty() && !only) throw badRequest("\"filter\" must be tonight, tomorrow, week or overdue");
    const LocalDateTime now = ctx.localNow();

    std::array<std::int64_t, kGroups.size()> counts{};
    std::int64_t shown = 0;
    boost::json::array children;
    for (const LinkedStudent& student : students) {
      StudentFollowUps mine = followUpsOf(s.db, me.id, student, now);
      boost::json::array groups;
      for (std::size_t g = 0; g < kGroups.size(); ++g) {
        counts[g] += static_cast<std::int64_t>(mine.groups[g].size());
        if (mine.groups[g].empty() || (only && *only != g)) continue;
        groups.push_back({{"key", kGroups[g].key},
                          {"label", kGroups[g].label},
                          {"count", static_cast<std::int64_t>(mine.groups[g].size())},
                          {"tasks", std::move(mine.groups[g])}});
      }
      shown += mine.active;
      children.push_back({{"child_id", student.id},
                          {"name", student.name},
                          {"picture", student.picture},
                          {"active_count", mine.active},
                          {"groups", std::move(groups)}});
    }
    boost::json::array filters{{{"key", "all"}, {"label", "All"}, {"count", shown}},
                               {{"key", "tonight"}, {"label", "Tonight"}, {"count", counts[1]}},
                               {{"key", "tomorrow"}, {"label", "Tomorrow"}, {"count", counts[2]}},
                               {{"key", "week"}, {"label", "This week"}, {"count", counts[3]}},
                               {{"key", "overdue"}, {"label", "Overdue"}, {"count", counts[0]}}};
    return Reply{200,
                 boost::json::object{{"summary",
                                      {{"active_across_students", shown}, {"due_tonight", counts[1]},
                                       {"due_tomorrow", counts[2]}}},
                                     {"filters", std::move(filters)},
                                     {"children", std::move(children)}},
                 "Success"};
  });
}

}  // namespace plannora
