/*
 * Builds answers as JSON text and parses them with ParentFollowUps::fromJson, so tests go through
 * the same reading of fields as that parser does. A session hands those answers to scripted use
 * cases and wires them to a cubit with real notifiers. Work the cubit starts proceeds when the
 * tester's loop runs, so a test acts, then calls load, wait or runAsync, then checks. Time is the
 * tester's clock, moved by wait.
 */
#pragma once
// Test fixtures of the Follow-ups tab: follow-up answers as the backend sends them (two
// students with tasks in several groups, one without), and FollowUpsSession: a FollowUpsCubit
// over scripted use cases, the portal's notifiers and a colour store.
#include <memory>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "lib/features/parent/common/parent_fakes_testing.h"
#include "lib/features/parent/follow_ups/follow_ups_cubit.h"
#include "lib/shell/shell_stores_testing.h"
#include "lib/ui_common/student_color_changed_notifier.h"
#include "platform/core/duration.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora::testing {

// A follow-ups answer: `children` is the JSON array of the "children" member.
inline ParentFollowUps answer(const std::string& children, const std::string& summary = R"({"active_across_students": 3,
    "due_tonight": 1, "due_tomorrow": 0})") {
  // The summary can be replaced, but the filters are the same in each answer and are not counted
  // from the children. The "someday" key matches no known filter, which exercises the fallback in
  // filterCounts. The arguments are pasted in as they are, so they must be valid JSON.
  return ParentFollowUps::fromJson(boost::json::parse(R"({"success": true, "data": {"summary": )" + summary +
                                                      R"(, "filters": [{"key": "all", "count": 3}, {"key": "tonight", "count": 1},
      {"key": "week", "count": 2}, {"key": "overdue", "count": 0}, {"key": "someday", "count": 9}], "children": )" +
                                                      children + "}}"));
}

// The extra text goes in just before the closing brace and so has to start with a comma. It may
// repeat a key: the parser keeps the last value, which is how "Essay" becomes "In progress". Id
// and title are not escaped, so they must hold no quotes or backslashes.
inline std::string task(const std::string& id, const std::string& title, const std::string& extra = "") {
  return R"({"id": ")" + id + R"(", "entity_type": "TASK", "meta_data": {"title": ")" + title +
         R"("}, "due_label": "Today · 5:00 PM", "status_label": "Not started", "parent_metadata": {"follow_up": true,
         "note": "old"})" + extra + "}";
}

// Each oddity serves a case: "Maya L" differs from the linked name, Ben has only an empty group,
// s3 has no name, "later" is an unknown group key, and t3 has a subject with empty name and
// colour.
inline const std::string kTwoStudents = R"([
  {"child_id": "s1", "name": "Maya L", "active_count": 2, "groups": [
    {"key": "overdue", "label": "Overdue", "tasks": [)" + task("t1", "Essay", R"(, "status_label": "In progress",
       "subject": {"name": "English", "color": "#FF00AA00"})") + R"(]},
    {"key": "tonight", "label": "Due tonight", "tasks": [)" + task("t2", "Worksheet") + R"(]},
    {"key": "week", "label": "Later this week", "tasks": []},
    {"key": "later", "label": "Later", "tasks": [)" + task("t3", "Project", R"(, "subject": {"name": "", "color": ""})") + R"(]}]},
  {"child_id": "s2", "name": "Ben", "active_count": 0, "groups": [{"key": "tonight", "label": "Due tonight", "tasks": []}]},
  {"child_id": "s3", "name": "", "active_count": 1, "groups": [
    {"key": "tomorrow", "label": "Due tomorrow", "tasks": [)" + task("t4", "Reading") + R"(]}]}])";

// Members are initialised in the order declared: stores must stay above colours, which is built
// from its prefs.
struct FollowUpsSession {
  ui::WidgetTester tester;
  DeviceStores stores;
  std::shared_ptr<AnsweringUseCase<ParentChildrenData, NoParams>> children =
      std::make_shared<AnsweringUseCase<ParentChildrenData, NoParams>>();
  std::shared_ptr<AnsweringUseCase<ParentFollowUps, GetFollowUpsParams>> followUps =
      std::make_shared<AnsweringUseCase<ParentFollowUps, GetFollowUpsParams>>();
  std::shared_ptr<testing::EventLog> events = std::make_shared<testing::EventLog>();
  std::shared_ptr<ParentMetadataChangedNotifier> metadata = std::make_shared<ParentMetadataChangedNotifier>();
  std::shared_ptr<FollowUpBadgeNotifier> badge = std::make_shared<FollowUpBadgeNotifier>();
  std::shared_ptr<ChildDataChangedNotifier> childData = std::make_shared<ChildDataChangedNotifier>();
  std::shared_ptr<StudentColorChangedNotifier> colours = std::make_shared<StudentColorChangedNotifier>(stores.prefs);
  std::shared_ptr<FollowUpsCubit> cubit;

  FollowUpsSession() {
    // The order sets the fallback colour slots: s1 is 0, s2 is 1 and s3 is 2.
    children->answers = {studentList({student("s1", "Maya"), student("s2", "Ben"), student("s3", "Ada")})};
    followUps->answers = {answer(kTwoStudents)};
    // Set before the cubit exists, so its listener does not take this as a growing count and
    // fetch.
    badge->setValue(4);
    cubit = FollowUpsCubit::create({.analytics = events, .getAllChildren = children, .getParentFollowUps = followUps,
                                    .childData = childData, .parentMetadata = metadata, .followUpBadge = badge,
                                    .studentColors = colours});
  }
  // Closes first, then lets the loop finish what is still queued while the fakes and notifiers are
  // alive.
  ~FollowUpsSession() {
    cubit->close();
    tester.runAsync();
  }
  // Runs only what is due now; an answer given a latency also needs wait.
  const FollowUpsState& load() {
    cubit->load();
    tester.runAsync();
    return cubit->state();
  }
  // The clock moves on by `d` and the loop runs what came due (answers whose latency passed).
  void wait(Duration d) {
    // The clock has to move before the loop runs, or the delayed answers would not be due yet.
    tester.clock().advance(d);
    tester.runAsync();
  }
  // One JSON text per request in the order of the calls, for all students and no filter "{}".
  std::vector<std::string> sent() const {
    std::vector<std::string> out;
    for (const auto& p : followUps->calls) out.push_back(boost::json::serialize(p.toJson()));
    return out;
  }
};

}  // namespace plannora::testing
