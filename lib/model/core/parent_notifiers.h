#pragma once
// The parent portal's notifiers, registered by its dependency scope and removed with it, and
// the parent-connection push notifier (app-wide).
//
// Lifetime: ParentConnectPushNotifier lives for the whole run; the others live as long as the
// parent portal's scope. Threading: UI loop only.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "lib/model/parent/children.h"
#include "platform/core/change_notifier.h"
#include "platform/core/value_notifier.h"

namespace plannora {

// The parent's students as last fetched. publish() always notifies: a screen that just fetched
// the list publishes it so that every other screen listing the students reloads, even when the
// list equals what was published before (the last student removed, and none was ever
// published, leaves an empty list either way).
class ChildDataChangedNotifier : public ValueNotifier<std::vector<Children>> {
 public:
  void publish(std::vector<Children> students) {
    if (students == value()) notifyListeners();
    else setValue(std::move(students));
  }
};

// A child's schedule changed (an entry was added).
class ParentScheduleChangedNotifier : public ChangeNotifier {};

// Open follow-ups shown on the tab badge.
class FollowUpBadgeNotifier : public ValueNotifier<int> {};

// Local overrides of a parent's follow-up flag and note, so every open page shows a
// just-saved change before it refetches.
class ParentMetadataChangedNotifier : public ChangeNotifier {
 public:
  void update(const std::string& entryId, bool followUp, const std::string& note);
  // Empties both maps without notifying.
  void clearQuietly();
  std::map<std::string, bool> followUpOverrides() const { return followUps_; }
  std::map<std::string, std::string> noteOverrides() const { return notes_; }

 private:
  std::map<std::string, bool> followUps_;
  std::map<std::string, std::string> notes_;
};

// The last parent-connection push message, handed to the screen that shows its join code or
// invitation.
class ParentConnectPushNotifier : public ChangeNotifier {
 public:
  const std::optional<boost::json::object>& value() const { return value_; }

  // Takes a push message whose "type" starts with "PARENT_CONNECT_": publishes a copy (every
  // offer notifies) and returns whether it is taken care of (its screen is open, or it is an
  // accepted or invitation message), so no system notification is shown. Any other message
  // returns false and changes nothing.
  bool offer(const boost::json::object& message);
  // True when the join code or invitation on screen is the message's "join_code_id" or
  // "invitation_id".
  bool isOnScreen(const boost::json::object& message) const;
  // The join-code and invitation screens set their id when shown and clear it when left.
  void setOnScreenId(std::optional<std::string> id) { onScreenId_ = std::move(id); }
  const std::optional<std::string>& onScreenId() const { return onScreenId_; }

 private:
  std::optional<boost::json::object> value_;
  std::optional<std::string> onScreenId_;
};

}  // namespace plannora
