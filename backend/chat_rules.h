#pragma once
// The study assistant of the stand-in backend answers from fixed rules, not from a language
// model, and says so in every reply. A sentence that reads as a piece of work to do ("maths
// homework due friday") becomes one proposed "create_study_task" action with a title, the
// user's subject it names (or the subject the caller suggests) and a due date read from the
// words; anything else gets a plain reply without actions.
//
// Due dates: "today"/"tonight", "tomorrow", a weekday name (its next date after today),
// "next week" (a week from today), "in N days"; the time is 17:00 local. A sentence without
// a date word gets no "start_time", so the app can say it defaulted the date.
//
// Threading: pure functions.
//
//   ChatRuleAnswer a = answerFromRules("maths homework due friday", now, subjects, "");
//   // a.action->payload: {"title": "Maths homework", "subject_id": "...", "start_time": "..."}
#include <optional>
#include <string>
#include <string_view>

#include <boost/json.hpp>

#include "backend/local_date_time.h"

namespace plannora {

struct ChatRuleTask {
  std::string title;
  std::string subjectId;    // empty when no subject matched and none was suggested
  std::string subjectName;
  std::optional<LocalDateTime> due;
};

struct ChatRuleAnswer {
  std::string content;
  std::optional<ChatRuleTask> task;
};

// `subjects` are the user's subjects as the subject routes list them ({"id", "name", ...});
// `suggestedSubjectId` is taken when the sentence names none of them and it is one of them.
ChatRuleAnswer answerFromRules(std::string_view message, const LocalDateTime& now, const boost::json::array& subjects,
                               std::string_view suggestedSubjectId);

}  // namespace plannora
