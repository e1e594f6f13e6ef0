#pragma once
// The study assistant of the stand-in backend answers from fixed rules, not from a language
// model, and says so in every reply. It only proposes: nothing it reads changes the planner
// until the app carries out an action the student accepted.
//
// What it reads from plain English (first match wins):
//   a self-harm disclosure        no actions, outcome "self_harm"
//   "mark <task> done"            mark_task_done {task_id, title} for the one open task named
//   "move <task> to <day> [time]" move_task {task_id, title, new_start}
//   "... holiday|break|vacation"  create_holiday {name, start_date, end_date}
//   "add subject <name>"          create_subject {name}
//   "set up my subjects"          setup_subjects {title}: a way to the subject form, never carried out
//   "<subject> class|lesson on <weekdays> at|from <time>"
//                                 create_class {title, days, start_time, end_time} (clock times)
//   "<subject> exam <day> at <time>"  create_exam {title, subject_id, start_time, end_time}
//   a piece of work ("maths homework due friday at 5pm")
//                                 create_study_task {title, subject_id?, start_time?, has_time}
// When a required part is missing or names several things (no weekday for a class, no such
// task, two tasks of that name, an exam for an unknown subject) it asks back instead.
//
// Dates: "today", "tomorrow", a weekday (its next date after today), "next week", "in N days",
// "3 april" / "april 3" / "2026-04-03". A task's day without a time is due at 17:00.
//
// Threading: pure functions.
//
//   ChatRuleAnswer a = answerFromRules("maths homework due friday", context);
//   // a.actions[0].payload: {"title": "Maths homework", "subject_id": "...", "start_time": "..."}
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/json.hpp>

#include "backend/schedule/local_date_time.h"

namespace plannora {

// One of the student's open tasks, as the rules may name it.
struct ChatRuleTask {
  std::string occurrenceId;  // what completion takes
  std::string scheduleId;    // what a move takes
  std::string title;
  std::optional<LocalDateTime> start;
};

struct ChatRuleContext {
  LocalDateTime now;
  // The user's subjects as the subject routes list them ({"id", "name", ...}).
  boost::json::array subjects;
  std::vector<ChatRuleTask> openTasks;
  // Taken for a task when the sentence names no subject and it is one of `subjects`.
  std::string suggestedSubjectId;
};

struct ChatProposal {
  std::string type;
  boost::json::object payload;
  bool operator==(const ChatProposal&) const = default;
};

struct ChatRuleAnswer {
  std::string content;
  std::vector<ChatProposal> actions;
  std::string outcome = "ok";
};

ChatRuleAnswer answerFromRules(std::string_view message, const ChatRuleContext& context);

}  // namespace plannora
