#pragma once
// The bodies that create and update an extra activity (club, sport, event ...).
// "type" is "ONCE", "DAILY", "WEEKLY" or "MONTHLY"; a create writes it even when empty.
//
// Lifetime: plain values. Threading: any.
#include <optional>
#include <string>
#include <vector>

#include <boost/json.hpp>

namespace plannora {

struct CustomXtraMetaData {
  std::string eventType;  // "academic" or "nonAcademic"
  std::string name;
  std::string details;
  std::string photo;  // the uploaded cover picture's URL
  std::string location;  // where it happens ("Field B")

  // Keys in the order "eventType", "name", "photo", "details", "location", each left out when
  // empty.
  boost::json::object toJson() const;
  bool operator==(const CustomXtraMetaData&) const = default;
};

struct XtraParams {
  std::string type;
  CustomXtraMetaData metaData;
  bool isReoccuring = false;
  bool academic = false;
  std::string startTime;
  std::string endTime;
  std::vector<std::string> days;
  std::string reoccuranceStart;
  std::string reoccuranceEnd;
  std::optional<int> monthDay;
  std::optional<std::string> childId;
  std::string parentName;
  std::string parentEmail;

  boost::json::object toJson() const;
  boost::json::object queryParams() const;
  bool operator==(const XtraParams&) const = default;
};

struct UpdateXtraParams {
  bool onlyThisEvent = false;
  std::string id;  // the occurrence id when onlyThisEvent, else the schedule id
  std::string type;
  CustomXtraMetaData metaData;
  bool isReoccuring = false;
  bool academic = false;
  std::string startTime;
  std::string endTime;
  std::vector<std::string> days;
  std::string reoccuranceStart;
  std::string reoccuranceEnd;
  std::optional<std::string> childId;
  std::optional<int> monthDay;

  boost::json::object toJson() const;
  boost::json::object queryParams() const;
  bool operator==(const UpdateXtraParams&) const = default;
};

}  // namespace plannora
