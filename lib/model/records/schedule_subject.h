#pragma once
// ScheduleSubject: the subject summary a calendar entry carries (name, "#RRGGBB" colour text,
// photo URL). ParentUserInfo: what a connected parent attached to an entry (name, e-mail,
// follow-up flag, private note); it is read only.
//
// Lifetime: plain values. Threading: any.
#include <string>

#include <boost/json.hpp>

namespace plannora {

struct ScheduleSubject {
  std::string name;
  std::string color;
  std::string photo;

  static ScheduleSubject fromJson(const boost::json::value& json);
  boost::json::object toJson() const;
  bool operator==(const ScheduleSubject&) const = default;
};

struct ParentUserInfo {
  std::string name;
  std::string email;
  bool followUp = false;
  std::string note;

  static ParentUserInfo fromJson(const boost::json::value& json);
  bool operator==(const ParentUserInfo&) const = default;
};

}  // namespace plannora
