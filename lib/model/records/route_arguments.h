#pragma once
// Small dropdown, colour and route-argument values shared by several screens.
//
// RouteArguments<T>: what a route hands its page: the data (an entry, for example), a text
// and an optional extra value (a child id, or the path to return to). Equality compares the
// data, the text and the extra when both hold text (or both hold nothing).
//
// Lifetime: plain values. Threading: any.
#include <any>
#include <string>

#include <boost/json.hpp>

#include "lib/model/records/schedule_item.h"
#include "lib/model/records/subject_model.h"

namespace plannora {

struct CustomSubjectDropdownModel {
  std::string key;
  std::string value;

  static CustomSubjectDropdownModel fromJson(const boost::json::value& json);
  boost::json::object toJson() const;
  bool operator==(const CustomSubjectDropdownModel&) const = default;
};

struct SubjectColor {
  std::string colorName;
  std::string hexCode;

  static SubjectColor fromJson(const boost::json::value& json);
  boost::json::object toJson() const;
  bool operator==(const SubjectColor&) const = default;
};

template <class T>
struct RouteArguments {
  T data{};
  std::string text;
  std::any extra;

  bool operator==(const RouteArguments& other) const {
    if (!(data == other.data) || text != other.text) return false;
    if (!extra.has_value() || !other.extra.has_value()) return extra.has_value() == other.extra.has_value();
    const auto* a = std::any_cast<std::string>(&extra);
    const auto* b = std::any_cast<std::string>(&other.extra);
    return a && b && *a == *b;
  }
};

// What the entry edit routes ("/update-task-screen", "/update-class-screen-route", ...) hand
// their form: the entry, whether only this occurrence is edited (false: the whole series), a
// text the form shows (the class screen's word for a class, the holiday's name for a break;
// empty from the task and activity screens), the route to return to and the child's id (empty
// unless a parent edits a child's entry). `empty` is ScheduleItem::empty with empty texts.
struct UpdateScheduleScreenRouteArguments {
  ScheduleItem scheduleItem{};  // equal to ScheduleItem::empty
  bool thisOccurrenceOnly = false;
  std::string text;
  std::string returnPath;
  std::string childId;

  static const UpdateScheduleScreenRouteArguments empty;
  bool operator==(const UpdateScheduleScreenRouteArguments&) const = default;
};

// What "/email-verified-screen" gets: the token of the verification link and whether the user
// was signed in when the link arrived.
struct VerifyEmailRouteArgs {
  std::string token;
  bool isLoggedIn = false;

  static const VerifyEmailRouteArgs empty;
  bool operator==(const VerifyEmailRouteArgs&) const = default;
};

// The subject form's route data.
struct AddUpdateUserSubjectRouteArgs {
  SubjectModel subject;

  static const AddUpdateUserSubjectRouteArgs empty;
  bool operator==(const AddUpdateUserSubjectRouteArgs&) const = default;
};

}  // namespace plannora
