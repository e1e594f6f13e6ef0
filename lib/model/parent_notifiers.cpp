/*
 * Three notifiers that store a change first and then tell their listeners, so a listener that
 * reads back finds the new state. One keeps follow-up flags and notes in memory by entry id, one
 * keeps a colour index for each student in the preferences store, and one holds the latest
 * PARENT_CONNECT_ push message.
 */
#include "lib/model/parent_notifiers.h"

#include <algorithm>

#include "lib/model/json_fields.h"
#include "platform/device/preferences_store.h"

namespace plannora {

// Replaces what was held for the entry and notifies even when both values are unchanged.
void ParentMetadataChangedNotifier::update(const std::string& entryId, bool followUp, const std::string& note) {
  followUps_[entryId] = followUp;
  notes_[entryId] = note;
  notifyListeners();
}

// Listeners are not told, so what they show stays until the next notification.
void ParentMetadataChangedNotifier::clearQuietly() {
  followUps_.clear();
  notes_.clear();
}

namespace {
std::string colorKey(const std::string& studentId) { return "__student_color_index_" + studentId + "__"; }
}  // namespace

StudentColorChangedNotifier::StudentColorChangedNotifier(std::shared_ptr<PreferencesStore> preferences)
    : preferences_(std::move(preferences)) {}

std::optional<int> StudentColorChangedNotifier::storedIndexFor(const std::string& studentId) const {
  if (!preferences_) return std::nullopt;
  auto stored = preferences_->getInt(colorKey(studentId));
  // The range is checked before the cast narrows the value. A stored -1 counts as nothing stored.
  if (!stored || *stored < 0 || *stored > INT32_MAX) return std::nullopt;
  return static_cast<int>(*stored);
}

// A stored index wins, and is not limited to the list's size. Otherwise the position in the list
// is used: with {"a","b","c"}, "c" gives 2 and an id not in the list gives 0.
int StudentColorChangedNotifier::resolveIndexFor(const std::string& studentId,
                                                 const std::vector<std::string>& studentIds) const {
  if (auto stored = storedIndexFor(studentId)) return *stored;
  auto it = std::find(studentIds.begin(), studentIds.end(), studentId);
  return it == studentIds.end() ? 0 : static_cast<int>(it - studentIds.begin());
}

void StudentColorChangedNotifier::setIndex(const std::string& studentId, int index) {
  if (preferences_) (void)preferences_->setInt(colorKey(studentId), index);
  notifyListeners();
}

namespace {
std::string textOf(const boost::json::object& message, std::string_view key) {
  const auto* v = message.if_contains(key);
  if (!v || v->is_null()) return {};
  return v->is_string() ? std::string(v->get_string()) : json::textForm(*v);
}
}  // namespace

// False does not mean ignored. A message with the prefix is stored and announced even when the
// result is false, as for another PARENT_CONNECT_ type whose ids are not on screen. Only a message
// without the prefix leaves value_ untouched.
bool ParentConnectPushNotifier::offer(const boost::json::object& message) {
  const std::string type = textOf(message, "type");
  if (!type.starts_with("PARENT_CONNECT_")) return false;
  value_ = message;
  notifyListeners();
  return isOnScreen(message) || type == "PARENT_CONNECT_ACCEPTED" || type == "PARENT_CONNECT_INVITATION";
}

bool ParentConnectPushNotifier::isOnScreen(const boost::json::object& message) const {
  // The empty check is needed because textOf gives "" for a missing key, so an empty id would
  // match any message lacking one of the two keys.
  if (!onScreenId_ || onScreenId_->empty()) return false;
  return textOf(message, "join_code_id") == *onScreenId_ || textOf(message, "invitation_id") == *onScreenId_;
}

}  // namespace plannora
