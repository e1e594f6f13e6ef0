/*
 * Turns the chat service's JSON into messages, conversations and proposed actions, and derives the
 * texts shown for an action. The fromJson functions build on each other: history reads messages,
 * and messages and responses read their actions through one shared helper. An action keeps its
 * payload as raw JSON, and its accessors look values up on each call, so a changed payload shows
 * at once in the title and the time label. Record fields go through the json helpers, while
 * payload values and timestamps are read leniently and count as absent when they have the wrong
 * kind.
 */
#include "lib/features/common/chat/chat_message.h"

#include <array>
#include <chrono>

#include "lib/model/rules/date_time_extensions.h"
#include "platform/core/json.h"

namespace plannora {

namespace {

// A value of another kind reads as absent and does not throw. An empty text counts as present, so
// callers with a fallback do not move on to it.
std::optional<std::string> payloadText(const boost::json::object& payload, const char* key) {
  const auto* v = payload.if_contains(key);
  if (!v || !v->is_string()) return std::nullopt;
  return std::string(v->as_string());
}

// Compares calendar fields, not instants, so both arguments must already be in the same zone.
bool sameDay(const DateTime& a, const DateTime& b) {
  return a.year() == b.year() && a.month() == b.month() && a.day() == b.day();
}

// No list gives no actions. An entry that fails to parse throws and ends the read of the whole
// enclosing record.
std::vector<SuggestedAction> actionsOf(const boost::json::object& o) {
  std::vector<SuggestedAction> actions;
  if (const auto* list = json::optList(o, "suggested_actions"))
    for (const auto& a : *list) actions.push_back(SuggestedAction::fromJson(a));
  return actions;
}

// The lenient timestamp read of the wire: absent or unparseable gives none.
std::optional<DateTime> localTimestamp(const boost::json::object& o, const char* key) {
  const auto* v = o.if_contains(key);
  if (!v || !v->is_string()) return std::nullopt;
  const auto parsed = tryParse(std::string_view(v->as_string()));
  if (!parsed) return std::nullopt;
  return parsed->toLocal();
}

// "09:00" / "9:05": a clock time without a day (how weekly classes are proposed).
std::optional<DateTime> clockTime(const std::string& text) {
  const auto colon = text.find(':');
  // Takes one or two digits, a colon and two more characters: "9:05" has its colon at 1 and length
  // 4, "09:00" has it at 2 and length 5. "9:5" and "09:00:00" fail on length.
  if (colon == std::string::npos || colon == 0 || colon > 2 || text.size() != colon + 3) return std::nullopt;
  for (char ch : text)
    if (ch != ':' && (ch < '0' || ch > '9')) return std::nullopt;
  const int hour = std::stoi(text.substr(0, colon)), minute = std::stoi(text.substr(colon + 1));
  if (hour > 23 || minute > 59) return std::nullopt;
  // The day is a filler to make a DateTime; callers may use only the hour and the minute.
  return DateTime::local(2000, 1, 1, hour, minute);
}

// The weekdays of "days" as short names ("Tue, Thu"), in the order given.
std::string weekdayNames(const boost::json::object& payload) {
  static constexpr std::array<const char*, 7> kCodes{"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"};
  static constexpr std::array<const char*, 7> kNames{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  std::string out;
  const auto* days = payload.if_contains("days");
  if (!days || !days->is_array()) return out;
  for (const auto& d : days->as_array()) {
    // Entries that are not text, and texts that match none of the codes, are left out without
    // failing the rest.
    if (!d.is_string()) continue;
    for (std::size_t i = 0; i < kCodes.size(); ++i)
      if (d.as_string() == kCodes[i]) out += (out.empty() ? "" : ", ") + std::string(kNames[i]);
  }
  return out;
}

std::string hourRange(const DateTime& start, const std::optional<DateTime>& end) {
  if (!end) return chatHourLabel(start);
  // The suffix is written once when both times fall in the same half of the day: 9:00 to 10:00
  // gives "9–10am", while 11:00 to 13:00 gives "11am–1pm".
  const bool sameHalf = (start.hour() < 12) == (end->hour() < 12);
  return chatHourLabel(start, !sameHalf) + "–" + chatHourLabel(*end);
}

}  // namespace

// Last fallback of SuggestedAction::title(). A kind that is not listed gets the neutral "Action",
// so a new kind still shows something.
std::string defaultActionTitle(const std::string& type) {
  if (type == "create_study_task") return "New study session";
  if (type == "create_class") return "New class";
  if (type == "create_exam") return "New exam";
  if (type == "move_task") return "Reschedule task";
  if (type == "mark_task_done") return "Mark as done";
  if (type == "create_subject") return "New subject";
  if (type == "create_holiday") return "New holiday";
  if (type == "create_xtra") return "New activity";
  return "Action";
}

std::string chatHourLabel(const DateTime& local, bool withSuffix) {
  // Hours 0 and 12 both leave remainder 0 and are shown as 12; 13 becomes 1. With the minutes
  // below, 00:05 reads "12:05am" and 12:00 reads "12pm".
  const int hour12 = local.hour() % 12 == 0 ? 12 : local.hour() % 12;
  std::string label = std::to_string(hour12);
  if (local.minute() != 0) label += (local.minute() < 10 ? ":0" : ":") + std::to_string(local.minute());
  if (withSuffix) label += local.hour() < 12 ? "am" : "pm";
  return label;
}

std::string chatDayLabel(const DateTime& local) {
  static constexpr std::array<const char*, 7> kWeekdays{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  static constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // The label depends on the current day, so a stored copy goes stale at midnight. The argument
  // must be local time too, because it is compared with this value by calendar day.
  const DateTime now = DateTime::now().toLocal();
  if (sameDay(local, now)) return "Today";
  if (sameDay(local, now.add(std::chrono::hours(24)))) return "Tomorrow";
  // weekday() counts from 1 for Monday and month() from 1 for January, hence the minus one for
  // both tables.
  return std::string(kWeekdays[local.weekday() - 1]) + " " + std::to_string(local.day()) + " " +
         kMonths[local.month() - 1];
}

SuggestedAction SuggestedAction::fromJson(const boost::json::value& json) {
  const auto& o = json::asObject(json);
  SuggestedAction action;
  action.id = json::optString(o, "id", "");
  action.type = json::optString(o, "type", "");
  // A payload that is not an object (a list, a text) reads as an empty one.
  if (const auto* p = o.if_contains("payload"); p && p->is_object()) action.payload = p->as_object();
  // An action without a status is open for a decision. `error` is not read here, and toJson()
  // leaves it out as well, so a round trip drops it.
  action.status = json::optString(o, "status", "pending");
  return action;
}

boost::json::object SuggestedAction::toJson() const {
  return {{"id", id}, {"type", type}, {"payload", payload}, {"status", status}};
}

std::optional<std::string> SuggestedAction::startTime() const { return payloadText(payload, "start_time"); }
std::optional<std::string> SuggestedAction::endTime() const { return payloadText(payload, "end_time"); }

bool SuggestedAction::hasTime() const {
  const auto* v = payload.if_contains("has_time");
  // Only an explicit false turns the time off; a missing flag or one of another kind counts as
  // having a time.
  return !v || !v->is_bool() || v->as_bool();
}

std::optional<std::string> SuggestedAction::reasoning() const {
  if (auto r = payloadText(payload, "reasoning")) return r;
  return payloadText(payload, "reason");
}

std::string SuggestedAction::title() const {
  if (auto t = payloadText(payload, "title")) return *t;
  if (auto n = payloadText(payload, "name")) return *n;
  return defaultActionTitle(type);
}

std::string SuggestedAction::displayTime() const {
  const auto startText = startTime();
  // Without a start there is nothing to show, even when the payload has an end.
  if (!startText) return {};
  if (!hasTime()) {
    // A date without a time: the first ten characters are the day itself, with no zone shift.
    const auto day = tryParse(std::string_view(*startText).substr(0, 10));
    return day ? chatDayLabel(*day) : std::string();
  }
  // The full date-time is tried first, and only a text that fails it is tried as a clock time. A
  // text that is neither gives an empty label.
  const auto start = tryParse(*startText);
  if (!start) {
    // A weekly class: its weekdays and clock times ("Tue, Thu · 9–10am").
    const auto clockStart = clockTime(*startText);
    if (!clockStart) return {};
    const auto endText = endTime();
    const std::string days = weekdayNames(payload);
    // A missing or unreadable end does not hide the label; hourRange then shows the start alone.
    const std::string hours = hourRange(*clockStart, endText ? clockTime(*endText) : std::nullopt);
    return days.empty() ? hours : days + " · " + hours;
  }
  const DateTime localStart = start->toLocal();
  std::string label = chatDayLabel(localStart) + " · ";
  const auto endText = endTime();
  const auto end = endText ? tryParse(*endText) : std::nullopt;
  if (!end) return label + chatHourLabel(localStart);
  const DateTime localEnd = end->toLocal();
  // Same suffix rule as in hourRange, applied after the change to local time because the zone
  // decides which half of the day a time falls in. 17:00 to 18:30 gives "5–6:30pm".
  const bool sameHalf = (localStart.hour() < 12) == (localEnd.hour() < 12);
  return label + chatHourLabel(localStart, !sameHalf) + "–" + chatHourLabel(localEnd);
}

SuggestedAction SuggestedAction::copyWith(std::optional<boost::json::object> newPayload,
                                          std::optional<std::string> newStatus,
                                          std::optional<std::string> newError) const {
  SuggestedAction copy = *this;
  if (newPayload) copy.payload = std::move(*newPayload);
  if (newStatus) copy.status = std::move(*newStatus);
  // Assigned without a test, unlike the two above: a call that names no error clears the old one,
  // so a retried action does not carry its last failure along.
  copy.error = std::move(newError);
  return copy;
}

ChatMessage ChatMessage::fromJson(const boost::json::value& json) {
  const auto& o = json::asObject(json);
  ChatMessage message;
  message.id = json::optString(o, "id", "");
  message.role = json::optString(o, "role", "user");
  message.content = json::optString(o, "content", "");
  // A missing or unreadable timestamp becomes the moment of reading, since createdAt is not
  // optional.
  message.createdAt = localTimestamp(o, "created_at").value_or(DateTime::now().toLocal());
  message.suggestedActions = actionsOf(o);
  message.outcome = json::optString(o, "outcome");
  return message;
}

ChatMessage ChatMessage::userMessage(std::string content) {
  // Read once, so that the id and the creation time name the same instant.
  const DateTime now = DateTime::now().toLocal();
  return ChatMessage{.id = std::to_string(now.millisecondsSinceEpoch()),
                     .role = "user",
                     .content = std::move(content),
                     .createdAt = now};
}

ConversationSummary ConversationSummary::fromJson(const boost::json::value& json) {
  const auto& o = json::asObject(json);
  // Unlike a message's creation time, a missing last-message time stays empty and is not replaced
  // by now.
  return ConversationSummary{.id = json::optString(o, "id", ""),
                             .title = json::optString(o, "title"),
                             .lastMessageAt = localTimestamp(o, "last_message_at")};
}

ConversationHistory ConversationHistory::fromJson(const boost::json::value& json) {
  const auto& o = json::asObject(json);
  ConversationHistory history{.conversationId = json::optString(o, "conversation_id")};
  // Messages keep the order of the list; without a list the history is empty.
  if (const auto* list = json::optList(o, "messages"))
    for (const auto& m : *list) history.messages.push_back(ChatMessage::fromJson(m));
  return history;
}

ChatResponse ChatResponse::fromJson(const boost::json::value& json) {
  const auto& o = json::asObject(json);
  (void)json::optString(o, "model_used");
  (void)json::optInt(o, "latency_ms");
  // A reply without an outcome reads as "ok", whereas ChatMessage leaves a missing outcome unset.
  return ChatResponse{.conversationId = json::optString(o, "conversation_id", ""),
                      .assistantMessage = json::optString(o, "assistant_message", ""),
                      .suggestedActions = actionsOf(o),
                      .outcome = json::optString(o, "outcome", "ok")};
}

}  // namespace plannora
