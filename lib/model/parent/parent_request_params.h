#pragma once
// The parent portal's request parameters and the envelopes of its student-list and invite
// requests. Each parameter record's toJson builds the query or body with its keys in a fixed
// order; optional keys are left out as noted.
//
// Lifetime: plain values. Threading: any.
#include <optional>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "lib/model/enums/user_types.h"
#include "lib/model/parent/children.h"

namespace plannora {

// "start_date", "end_date", then "child_id" with the whole list when it is not empty.
struct GetCalendarParams {
  std::string startDate;
  std::string endDate;
  std::vector<std::string> childIds;
  boost::json::object toJson() const;
  bool operator==(const GetCalendarParams&) const = default;
};

// "timeline" (the identifier name of the time window: "today", "week", "month"), then
// "child_id" when present and not empty.
struct GetDashboardParams {
  std::optional<std::string> childId;
  std::string timeline;
  boost::json::object toJson() const;
  bool operator==(const GetDashboardParams&) const = default;
};

// "child_id" when present and not empty; "filter" for every option but all.
struct GetFollowUpsParams {
  std::optional<std::string> childId;
  FilterOption filter = FilterOption::all;
  boost::json::object toJson() const;
  bool operator==(const GetFollowUpsParams&) const = default;
};

// "child_id" when present and not empty, then "date" (an ISO date text).
struct GetParentScheduleParams {
  std::optional<std::string> childId;
  std::string date;
  boost::json::object toJson() const;
  bool operator==(const GetParentScheduleParams&) const = default;
};

struct InviteChildParams {
  std::string email;
  std::string name;
  boost::json::object toJson() const;
  bool operator==(const InviteChildParams&) const = default;
};

struct VerifyChildOTPParams {
  std::string email;
  std::string name;
  std::string otp;
  boost::json::object toJson() const;
  bool operator==(const VerifyChildOTPParams&) const = default;
};

struct SetFollowUpParams {
  std::string calendarId;
  bool followUp = false;
  boost::json::object toJson() const;
  bool operator==(const SetFollowUpParams&) const = default;
};

// {"parent_metadata": {"follow_up", "note", "name" (when not empty), "email" (when not
// empty)}}; calendarId names the entry in the path.
struct UpdateParentMetadataParams {
  std::string calendarId;
  bool followUp = false;
  std::string note;
  std::string name;
  std::string email;
  boost::json::object toJson() const;
  bool operator==(const UpdateParentMetadataParams&) const = default;
};

// The parameter type of the child-schedule use case; never built or sent.
struct GetChildScheduleParams {
  bool operator==(const GetChildScheduleParams&) const = default;
};

// Envelopes: success false, path empty and status code 0 when missing.
struct ParentChildrenData {
  bool success = false;
  std::string path;
  int statusCode = 0;
  std::vector<Children> data;
  static ParentChildrenData fromJson(const boost::json::value& json);
  static const ParentChildrenData empty;
  bool operator==(const ParentChildrenData&) const = default;
};

struct InviteChildResponseModel {
  bool success = false;
  std::string path;
  int statusCode = 0;
  static InviteChildResponseModel fromJson(const boost::json::value& json);
  bool operator==(const InviteChildResponseModel&) const = default;
};

struct VerifyChildOTPResponse {
  bool success = false;
  std::string path;
  int statusCode = 0;
  Children data;
  static VerifyChildOTPResponse fromJson(const boost::json::value& json);
  static const VerifyChildOTPResponse empty;
  bool operator==(const VerifyChildOTPResponse&) const = default;
};

}  // namespace plannora
