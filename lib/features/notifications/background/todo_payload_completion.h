#pragma once
// Ticking a task in the to-do widget's stored snapshots ("_todoSnapshotJson" for today,
// "_todoSnapshotNextDayJson" for the next day), before the backend has heard of it.
//
// updateTodoPayloadCompletion patches one decoded snapshot in place: every item of "today",
// "tomorrow" and "smallItems" with that id whose "completed" differs is changed (completing
// keeps its trailing text and style under "_trailingTextBeforeDone"/"_trailingStyleBeforeDone"
// and shows "Done"/"done"; un-completing puts them back), and "doneCount" moves by one per call
// (kept within 0..2^30). True when anything changed.
//
// setCompletedInStoredPayload reads a key of the app-group store, patches it and saves it back
// only when it changed; an absent, empty or unreadable text counts as not patched.
//
// Lifetime: plain functions. Threading: any (the store locks).
//
//   bool today = setCompletedInStoredPayload(store, "_todoSnapshotJson", "t-7", true);
#include <string_view>

#include <boost/json.hpp>

#include "platform/device/app_group_store.h"

namespace plannora {

inline constexpr std::string_view kTodoSnapshotKey = "_todoSnapshotJson";
inline constexpr std::string_view kTodoSnapshotNextDayKey = "_todoSnapshotNextDayJson";

bool updateTodoPayloadCompletion(boost::json::object& payload, std::string_view id, bool completed);
bool setCompletedInStoredPayload(AppGroupStore& store, std::string_view key, std::string_view id, bool completed);
// Both snapshots; the answer is today's alone (the next day's does not count).
bool setCompletedInPayload(AppGroupStore& store, std::string_view id, bool completed);

}  // namespace plannora
