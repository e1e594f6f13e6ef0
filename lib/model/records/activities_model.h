#pragma once
// ActivitiesModel: one page of entries from the activities list or the global search, the
// envelope around a list of ScheduleItem. Read from the server only; it has no writer. The
// grouping operations (activity_model_extension.h) take it as it is.
//
// A missing or null key takes its default (success false, empty message, no entries). A value
// of the wrong JSON kind, here or in any entry, throws JsonTypeError for the whole read.
//
// Lifetime: a plain value. Threading: any (the entry reader reads clock()).
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "lib/model/records/schedule_item.h"

namespace plannora {

struct ActivitiesModel {
  bool success = false;
  std::string message;
  std::vector<ScheduleItem> data;

  static ActivitiesModel fromJson(const boost::json::value& json);
  bool operator==(const ActivitiesModel&) const = default;
};

}  // namespace plannora
