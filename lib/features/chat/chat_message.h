#pragma once
// The study assistant's records as the rest of the app sees them.
//
// SuggestedAction: one change the assistant proposes ("create_study_task", "create_class",
// "create_exam", "move_task", "mark_task_done") with its payload and a status ("pending",
// "accepting", "accepted", "failed"). Derived values read from the payload:
//   title()        "title", else "name", else a default title by kind
//   reasoning()    "reasoning", else "reason" (none when neither is text)
//   displayTime()  empty without "start_time"; else the day ("Today", "Tomorrow", "EEE, MMM d"),
//                  then " · " and the start time unless it is midnight, and "–" the end time
//                  when "end_time" is given
// ChatMessage: one message of a conversation, with the actions proposed in it.
//
// Lifetime: values. Threading: any.
//
//   SuggestedAction a = SuggestedAction::fromJson(json);
//   a.title();  // "Maths homework"
#include <optional>
#include <string>
#include <vector>

#include <boost/json.hpp>

namespace plannora {

struct SuggestedAction {
  std::string id;
  std::string type;
  boost::json::object payload;
  std::string status = "pending";

  static SuggestedAction fromJson(const boost::json::value& json);  // throws JsonTypeError
  std::string title() const;
  std::optional<std::string> reasoning() const;
  std::string displayTime() const;
  SuggestedAction copyWith(boost::json::object newPayload) const;
  bool operator==(const SuggestedAction&) const = default;
};

struct ChatMessage {
  std::string id;
  std::string role;  // "user" or "assistant"
  std::string content;
  std::string createdAt;
  std::vector<SuggestedAction> suggestedActions;
  std::string outcome;

  static ChatMessage fromJson(const boost::json::value& json);  // throws JsonTypeError
  bool operator==(const ChatMessage&) const = default;
};

}  // namespace plannora
