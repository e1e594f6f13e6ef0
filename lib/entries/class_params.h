#pragma once
// The bodies that create and update a class, and the class meta data inside them.
//
// Times are local date-time texts ("2025-09-01T09:00:00.000", no zone); a repeat range ends at
// 23:59:59.000 of its last day. Keys are written in a fixed order and a key whose value is
// empty (or absent) is left out, except the few the backend always needs.
//
//   CustomClassParams body{.type = "WEEKLY_V2", .metaData = {.room = "B12"}, .rotationalData = slots};
//   wrapper->onPost(APIPaths::addNewClass(), body.toJson(), queryFromJson(body.queryParams()));
//
// Lifetime: plain values. Threading: any.
#include <optional>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "lib/model/records/rotational_date.h"

namespace plannora {

struct CustomClassMetaData {
  std::string mode;  // the class mode's wire string
  std::string module;
  std::string onlineUrl;
  std::string teacher;
  std::string teacherEmail;
  std::string room;
  std::string building;
  std::string note;

  // Every key left out when empty; may be {}.
  boost::json::object toJson() const;
  bool operator==(const CustomClassMetaData&) const = default;
};

struct CustomClassParams {
  std::string entityType = "CLASS";
  std::string type;  // "ONCE", "ROTATIONAL" or "WEEKLY_V2"
  CustomClassMetaData metaData;
  bool isReoccuring = true;
  std::string startTime;
  std::string endTime;
  std::string reoccuranceStart;
  std::string reoccuranceEnd;
  std::string subjectId;
  std::string rotationType;  // "DAY_ROTATION" or "WEEK_ROTATION"
  std::string dayType;       // "DAY_OF_WEEK" or "ROTATION_DAY"
  std::string termId;
  std::string academicYearId;
  std::vector<std::string> days;
  std::vector<RotationalDate> rotationalData;
  std::optional<std::string> childId;  // sent as the query, never in the body
  std::string parentName;
  std::string parentEmail;

  boost::json::object toJson() const;
  boost::json::object queryParams() const;

  struct Changes {
    std::optional<std::string> type;
    std::optional<std::vector<RotationalDate>> rotationalData;
    std::optional<std::string> rotationType;
    std::optional<std::string> dayType;
    std::optional<std::vector<std::string>> days;
  };
  CustomClassParams copyWith(const Changes& changes) const;

  bool operator==(const CustomClassParams&) const = default;
};

struct UpdateClassParams {
  // The occurrence id when onlyThisEvent is true, else the series' schedule id.
  std::string id;
  std::string entityType = "CLASS";
  CustomClassMetaData metaData;
  std::string startTime;
  std::string endTime;
  std::string reoccuranceStart;
  std::string reoccuranceEnd;
  std::optional<bool> isReoccuring;
  std::optional<bool> pinned;
  std::vector<std::string> days;
  std::string type;
  bool onlyThisEvent = false;
  std::string subjectId;
  std::string rotationType;
  std::string dayType;
  std::string termId;
  std::string academicYearId;
  std::optional<std::string> childId;
  std::vector<RotationalDate> rotationalData;

  // No "id" and no "parent_metadata": the id travels in the path.
  boost::json::object toJson() const;
  boost::json::object queryPrams() const;

  bool operator==(const UpdateClassParams&) const = default;
};

}  // namespace plannora
