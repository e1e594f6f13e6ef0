/*
 * Keeps just-saved follow-up edits and decides whether a push message is already taken care of.
 * Both update() and offer() store the new state before they notify, so listeners can read it at
 * once.
 */
#include "lib/model/core/parent_notifiers.h"

#include <algorithm>

#include "lib/model/core/json_fields.h"

namespace plannora {

void ParentMetadataChangedNotifier::update(const std::string& entryId, bool followUp, const std::string& note) {
  followUps_[entryId] = followUp;
  notes_[entryId] = note;
  notifyListeners();
}

void ParentMetadataChangedNotifier::clearQuietly() {
  followUps_.clear();
  notes_.clear();
}

namespace {
std::string textOf(const boost::json::object& message, std::string_view key) {
  const auto* v = message.if_contains(key);
  if (!v || v->is_null()) return {};
  return v->is_string() ? std::string(v->get_string()) : json::textForm(*v);
}
}  // namespace

bool ParentConnectPushNotifier::offer(const boost::json::object& message) {
  const std::string type = textOf(message, "type");
  if (!type.starts_with("PARENT_CONNECT_")) return false;
  value_ = message;
  notifyListeners();
  // Evaluated after the listeners ran, so a listener that changes the on-screen id changes the
  // answer.
  return isOnScreen(message) || type == "PARENT_CONNECT_ACCEPTED" || type == "PARENT_CONNECT_INVITATION";
}

bool ParentConnectPushNotifier::isOnScreen(const boost::json::object& message) const {
  // textOf() gives an empty string for a missing key, so an empty on-screen id would match
  // messages that lack either key.
  if (!onScreenId_ || onScreenId_->empty()) return false;
  return textOf(message, "join_code_id") == *onScreenId_ || textOf(message, "invitation_id") == *onScreenId_;
}

}  // namespace plannora
