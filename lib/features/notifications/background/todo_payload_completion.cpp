/*
 * Patches a task's done state into the stored to-do snapshots, so the widget can show a tick
 * without waiting for the backend. The stored text is decoded, the rows with the task's id are
 * changed in place, and the text is written back only if a row really changed. Ticking puts the
 * row's old trailing values aside inside the row itself, which is what lets a later un-tick, even
 * from another process, bring them back.
 */
#include "lib/features/notifications/background/todo_payload_completion.h"

#include <algorithm>

#include "platform/core/json.h"
#include "platform/core/log.h"

namespace plannora {

namespace {

// 2^30 = 1073741824; a tick at this count leaves it there.
constexpr std::int64_t kMaxDoneCount = 1 << 30;

// The value kept under `savedKey` (removed), or `current` when none was kept.
boost::json::value restore(boost::json::object& item, std::string_view savedKey, const boost::json::value& current) {
  // A kept null is treated like a missing one: the key is still removed, but the row stays with
  // `current`.
  auto it = item.find(savedKey);
  if (it == item.end()) return current;
  boost::json::value saved = std::move(it->value());
  item.erase(it);
  return saved.is_null() ? current : saved;
}

}  // namespace

bool updateTodoPayloadCompletion(boost::json::object& payload, std::string_view id, bool completed) {
  bool changed = false;
  for (std::string_view listKey : {"today", "tomorrow", "smallItems"}) {
    auto* list = payload.if_contains(listKey);
    if (!list || !list->is_array()) continue;
    for (auto& element : list->as_array()) {
      if (!element.is_object()) continue;
      auto& item = element.as_object();
      const auto* itemId = item.if_contains("id");
      if (!itemId || !itemId->is_string() || itemId->as_string() != id) continue;
      const auto* done = item.if_contains("completed");
      // Skipping rows already in the wanted state keeps a second tick from saving "Done" over the
      // real trailing text. A missing or non-boolean "completed" does not count as a match, so
      // such a row is changed.
      if (done && done->is_bool() && done->as_bool() == completed) continue;
      // Copies, not references: the inserts and erases below can move the object's elements.
      const boost::json::value text = item.contains("trailingText") ? item.at("trailingText") : boost::json::value();
      const boost::json::value style = item.contains("trailingStyle") ? item.at("trailingStyle") : boost::json::value();
      if (completed) {
        item["_trailingTextBeforeDone"] = text;
        item["_trailingStyleBeforeDone"] = style;
        item["trailingText"] = "Done";
        item["trailingStyle"] = "done";
      } else {
        // The right side of an assignment is evaluated first, so the kept key is already erased
        // when "trailingText" is looked up for writing.
        item["trailingText"] = restore(item, "_trailingTextBeforeDone", text);
        item["trailingStyle"] = restore(item, "_trailingStyleBeforeDone", style);
      }
      item["completed"] = completed;
      changed = true;
    }
  }
  if (!changed) return false;
  std::int64_t count = 0;
  // An absent or non-numeric count starts from 0, so a first tick gives 1 and a first un-tick
  // stays at 0.
  if (const auto* stored = payload.if_contains("doneCount"); stored && stored->is_number())
    count = stored->is_int64() ? stored->as_int64() : static_cast<std::int64_t>(stored->to_number<double>());
  count = std::clamp<std::int64_t>(count + (completed ? 1 : -1), 0, kMaxDoneCount);
  payload["doneCount"] = count;
  return true;
}

bool setCompletedInStoredPayload(AppGroupStore& store, std::string_view key, std::string_view id, bool completed) {
  try {
    auto text = store.getString(key);
    // Three cases end here: the store failed, the key is absent, or its text is empty.
    if (!text || !*text || (*text)->empty()) return false;
    boost::json::value document = json::decode(**text);
    if (!document.is_object()) return false;
    if (!updateTodoPayloadCompletion(document.as_object(), id, completed)) return false;
    return store.setString(key, json::encode(document)).has_value();
  } catch (const std::exception& e) {
    log::debug("the to-do snapshot {} could not be patched: {}", key, e.what());
    return false;
  }
}

bool setCompletedInPayload(AppGroupStore& store, std::string_view id, bool completed) {
  // Two separate calls, so the next day's snapshot is patched whatever today's answer was; joining
  // them with || would skip it after a success.
  const bool today = setCompletedInStoredPayload(store, kTodoSnapshotKey, id, completed);
  setCompletedInStoredPayload(store, kTodoSnapshotNextDayKey, id, completed);
  return today;
}

}  // namespace plannora
