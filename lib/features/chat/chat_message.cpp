/*
 * Reads the assistant's messages and proposed actions out of JSON and derives display texts from
 * an action's payload. ChatMessage::fromJson builds its actions through SuggestedAction::fromJson,
 * which stores the payload whole and uninterpreted. Title, reasoning and time are worked out from
 * that payload on each call, so a copy made by copyWith shows its new payload with no further
 * step.
 */
#include "lib/features/chat/chat_message.h"

#include "platform/core/date_format.h"
#include "platform/core/date_time.h"
#include "platform/core/json.h"

namespace plannora {

namespace {

// A value of another kind, such as a number, counts as missing, so an odd payload falls back
// instead of throwing.
std::optional<std::string> payloadText(const boost::json::object& payload, const char* key) {
  const auto* v = payload.if_contains(key);
  if (!v || !v->is_string()) return std::nullopt;
  return std::string(v->as_string());
}

std::string defaultTitle(const std::string& type) {
  if (type == "create_study_task") return "New task";
  if (type == "create_class") return "New class";
  if (type == "create_exam") return "New exam";
  if (type == "move_task") return "Move task";
  if (type == "mark_task_done") return "Mark task done";
  return "Suggestion";
}

// `when` must already be local: its calendar date is compared with today's local date, so a UTC
// value could get the wrong day.
std::string dayLabel(const DateTime& when) {
  const DateTime today = DateTime::now().toLocal().dateOnly();
  const DateTime day = when.dateOnly();
  if (day == today) return "Today";
  if (day == today.addDays(1)) return "Tomorrow";
  return DateFormat("EEE, MMM d").format(when);
}

}  // namespace

SuggestedAction SuggestedAction::fromJson(const boost::json::value& json) {
  const auto& o = json::asObject(json);
  SuggestedAction action;
  action.id = json::optString(o, "id", "");
  action.type = json::optString(o, "type", "");
  if (const auto* p = json::optObject(o, "payload")) action.payload = *p;
  action.status = json::optString(o, "status", "pending");
  // A status sent as an empty text also becomes pending.
  if (action.status.empty()) action.status = "pending";
  return action;
}

std::string SuggestedAction::title() const {
  if (auto t = payloadText(payload, "title"); t && !t->empty()) return *t;
  if (auto n = payloadText(payload, "name"); n && !n->empty()) return *n;
  return defaultTitle(type);
}

std::optional<std::string> SuggestedAction::reasoning() const {
  // Only a missing or non-text "reasoning" falls through to "reason"; unlike in title(), an empty
  // text is returned as it is.
  if (auto r = payloadText(payload, "reasoning")) return r;
  return payloadText(payload, "reason");
}

std::string SuggestedAction::displayTime() const {
  const auto startText = payloadText(payload, "start_time");
  if (!startText) return {};
  const auto start = DateTime::tryParse(*startText);
  if (!start) return {};
  const DateTime local = start->toLocal();
  std::string label = dayLabel(local);
  // Midnight is tested in local time and stands for a day without a clock time, so the end time is
  // left out too.
  if (local.hour() == 0 && local.minute() == 0) return label;
  const DateFormat clock("h:mm a");
  label += " · " + clock.format(local);
  if (const auto endText = payloadText(payload, "end_time")) {
    // An end that does not parse is dropped and the label keeps its start, as in "Today · 4:00
    // PM".
    if (const auto end = DateTime::tryParse(*endText)) label += "–" + clock.format(end->toLocal());
  }
  return label;
}

SuggestedAction SuggestedAction::copyWith(boost::json::object newPayload) const {
  SuggestedAction copy = *this;
  copy.payload = std::move(newPayload);
  return copy;
}

ChatMessage ChatMessage::fromJson(const boost::json::value& json) {
  const auto& o = json::asObject(json);
  ChatMessage message;
  message.id = json::optString(o, "id", "");
  message.role = json::optString(o, "role", "assistant");
  message.content = json::optString(o, "content", "");
  message.createdAt = json::optString(o, "created_at", "");
  // Actions keep the order of the list; one that throws while being read fails the whole message.
  if (const auto* list = json::optList(o, "suggested_actions"))
    for (const auto& a : *list) message.suggestedActions.push_back(SuggestedAction::fromJson(a));
  message.outcome = json::optString(o, "outcome", "");
  return message;
}

}  // namespace plannora
