#pragma once
// The study assistant's records as the rest of the app sees them, read from the chat service's
// JSON with a default for every missing field.
//
// SuggestedAction: one change the assistant proposes, with its payload and a status ("pending",
// "accepting", "accepted", "dismissed", "failed"). Derived values read from the payload:
//   title()        "title", else "name", else the default title of its kind
//   reasoning()    "reasoning", else "reason"
//   displayTime()  "" without "start_time"; the day label alone when "has_time" is false;
//                  else "<day> · <start>" or "<day> · <start>–<end>" (see chatHourLabel); a
//                  weekly class's clock times ("09:00") with its weekdays: "Tue, Thu · 9–10am"
// ChatMessage: one message of a conversation with the actions proposed in it; `sendStatus` is
// the local delivery state of a message the student typed.
// ConversationSummary / ConversationHistory: a row of the history list / one conversation.
// ChatResponse: the reply to a sent message.
//
// Lifetime: values. Threading: any.
//
//   SuggestedAction a = SuggestedAction::fromJson(json);
//   a.title();        // "Maths homework"
//   a.displayTime();  // "Fri 13 Mar · 5pm"
#include <optional>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "platform/core/date_time.h"

namespace plannora {

struct SuggestedAction {
  std::string id;
  std::string type;
  boost::json::object payload;
  std::string status = "pending";
  std::optional<std::string> error;  // why applying it failed; never on the wire

  // Throws JsonTypeError when the value is not an object or a field has the wrong kind.
  static SuggestedAction fromJson(const boost::json::value& json);
  boost::json::object toJson() const;

  bool isPending() const { return status == "pending"; }
  bool isAccepting() const { return status == "accepting"; }
  bool isAccepted() const { return status == "accepted"; }
  bool isDismissed() const { return status == "dismissed"; }
  bool isFailed() const { return status == "failed"; }
  bool isSetupSubjectsPrompt() const { return type == "setup_subjects"; }

  std::optional<std::string> startTime() const;
  std::optional<std::string> endTime() const;
  bool hasTime() const;
  std::optional<std::string> reasoning() const;
  std::string title() const;
  std::string displayTime() const;

  // Keeps id and type; payload and status unless given; `error` is always the given one.
  SuggestedAction copyWith(std::optional<boost::json::object> newPayload = std::nullopt,
                           std::optional<std::string> newStatus = std::nullopt,
                           std::optional<std::string> newError = std::nullopt) const;
  bool operator==(const SuggestedAction&) const = default;
};

// The title an action of that kind shows when its payload names none.
std::string defaultActionTitle(const std::string& type);
// 15:00 -> "3pm", 09:30 -> "9:30am" (without the suffix when `withSuffix` is false).
std::string chatHourLabel(const DateTime& local, bool withSuffix = true);
// "Today", "Tomorrow" or "Wed 4 Sep" for a local date-time.
std::string chatDayLabel(const DateTime& local);

enum class ChatSendStatus { sent, queued, failed };

struct ChatMessage {
  std::string id;
  std::string role = "user";
  std::string content;
  DateTime createdAt;
  std::vector<SuggestedAction> suggestedActions;
  std::optional<std::string> outcome;
  ChatSendStatus sendStatus = ChatSendStatus::sent;

  static ChatMessage fromJson(const boost::json::value& json);  // throws JsonTypeError
  // The bubble of text the student typed: id = now in milliseconds, role "user", created now.
  static ChatMessage userMessage(std::string content);

  bool isUser() const { return role == "user"; }
  bool isAssistant() const { return role == "assistant"; }
  bool isSelfHarm() const { return outcome == "self_harm"; }
  bool isSendError() const { return outcome == "send_error"; }
  bool operator==(const ChatMessage&) const = default;
};

struct ConversationSummary {
  std::string id;
  std::optional<std::string> title;
  std::optional<DateTime> lastMessageAt;

  static ConversationSummary fromJson(const boost::json::value& json);  // throws JsonTypeError
  std::string displayTitle() const { return title && !title->empty() ? *title : "New chat"; }
  bool operator==(const ConversationSummary&) const = default;
};

struct ConversationHistory {
  std::optional<std::string> conversationId;
  std::vector<ChatMessage> messages;

  static ConversationHistory fromJson(const boost::json::value& json);  // throws JsonTypeError
  bool operator==(const ConversationHistory&) const = default;
};

struct ChatResponse {
  std::string conversationId;
  std::string assistantMessage;
  std::vector<SuggestedAction> suggestedActions;
  std::string outcome = "ok";

  // Also checks that "model_used" is text and "latency_ms" an integer when present.
  static ChatResponse fromJson(const boost::json::value& json);  // throws JsonTypeError
  bool operator==(const ChatResponse&) const = default;
};

}  // namespace plannora
