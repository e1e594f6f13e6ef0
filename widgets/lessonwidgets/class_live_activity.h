#pragma once
// The class Live Activity: the class in progress on the lock screen, in banners and in the
// Dynamic Island. The app asks the host to start, update and end it over the channel
// "com.plannora.class_live_activity"; the host turns the "sync" payload into the activity's
// attributes and content state, and this code only draws them. Countdowns and progress are
// timer views over the class interval, so nothing needs redrawing while the class runs.
//
// Lifetime: plain values and functions. Threading: any.
//
//   auto [attributes, state] = classActivityFromSyncPayload(payload);
//   View v = classLiveActivityView(attributes, state, /*stale=*/false, now);
#include <optional>
#include <string>
#include <utility>

#include <boost/json.hpp>

#include "platform/core/date_time.h"
#include "widgets/common/widget_color.h"
#include "widgets/common/widget_view.h"

namespace plannora::widgets {

struct ClassActivityAttributes {
  std::string classId;

  struct ContentState {
    std::string subjectName;
    std::string subjectColorHex;
    std::string room;
    std::string teacher;
    DateTime start;
    DateTime end;
    std::string startLabel;
    std::string endLabel;
    bool hideDetails = false;
    bool isDark = false;

    // Every key required; dates as milliseconds since 1970 (throws DocumentError).
    static ContentState fromJson(const boost::json::value& json);
    boost::json::object toJson() const;
    bool operator==(const ContentState&) const = default;
  };

  bool operator==(const ClassActivityAttributes&) const = default;
};

// The host's mapping of the "sync" payload: "id" to classId, "startEpochMs"/"endEpochMs" to the
// dates, every other key to the field of its name. Throws DocumentError when a key is missing
// or of the wrong kind.
std::pair<ClassActivityAttributes, ClassActivityAttributes::ContentState> classActivityFromSyncPayload(
    const boost::json::value& payload);

ColorPair classTint(const ClassActivityAttributes::ContentState& state);
// Room and teacher, the empty ones skipped, joined by " · ".
std::string classDetailsLine(const ClassActivityAttributes::ContentState& state);
// The class detail link; nothing for an empty id.
std::optional<std::string> classDetailLink(const std::string& classId);

// The lock-screen presentation and the Dynamic Island's regions (expanded, compact, minimal),
// each a section of the returned view, as of `now`; `stale` once the class is over.
View classLiveActivityView(const ClassActivityAttributes& attributes, const ClassActivityAttributes::ContentState& state,
                           bool stale, const DateTime& now);

}  // namespace plannora::widgets
