#pragma once
// The bodies that create and update a holiday. A holiday happens once ("type": "ONCE"); the
// editor sends its last day at 23:59:59.000.
//
// Lifetime: plain values. Threading: any.
#include <optional>
#include <string>

#include <boost/json.hpp>

#include "platform/core/date_time.h"

namespace plannora {

struct CustomHolidayMetaData {
  std::string name;
  std::string photo;  // the uploaded picture's URL
  std::string details;

  boost::json::object toJson() const;
  bool operator==(const CustomHolidayMetaData&) const = default;
};

struct HolidayParams {
  std::string entityType = "HOLIDAY";
  CustomHolidayMetaData metaData;
  DateTime startTime;
  DateTime endTime;

  // Every key always written.
  boost::json::object toJson() const;
  bool operator==(const HolidayParams&) const = default;
};

struct UpdateHolidayParams {
  std::string id;
  CustomHolidayMetaData metaData;
  std::optional<DateTime> startTime;
  std::optional<DateTime> endTime;
  std::optional<std::string> childId;

  boost::json::object toJson() const;
  // {"child_id": ...} only when there is a child: a bare key would name no one.
  boost::json::object queryParams() const;
  bool operator==(const UpdateHolidayParams&) const = default;
};

}  // namespace plannora
