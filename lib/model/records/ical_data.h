#pragma once
// iCal records: one event of a subscribed feed (ICalData), one subscribed feed
// (ICalUrlListModel), the envelopes of the feed requests, and the request parameters that
// add or update a feed and read a range of events.
//
// Lifetime: plain values. Threading: any.
#include <string>
#include <vector>

#include <boost/json.hpp>

namespace plannora {

struct ICalData {
  std::string entityType;
  std::string title;
  std::string description;
  std::string startTime;
  std::string endTime;
  std::string location;
  std::string userId;

  static ICalData fromJson(const boost::json::value& json);
  bool operator==(const ICalData&) const = default;
};

struct ICalDataResponseModel {
  bool success = false;
  std::string path;
  int statusCode = 0;
  std::string message;
  std::vector<ICalData> data;

  static ICalDataResponseModel fromJson(const boost::json::value& json);
  bool operator==(const ICalDataResponseModel&) const = default;
};

struct ICalUrlListModel {
  std::string id;
  std::string userId;
  std::string title;
  std::string url;
  std::string createdAt;
  std::string updatedAt;

  static ICalUrlListModel fromJson(const boost::json::value& json);
  struct Changes {
    std::optional<std::string> title, url;
  };
  ICalUrlListModel copyWith(const Changes& changes) const;
  bool operator==(const ICalUrlListModel&) const = default;
};

struct ICalUrlListResponseModel {
  bool success = false;
  std::vector<ICalUrlListModel> data;

  static ICalUrlListResponseModel fromJson(const boost::json::value& json);
  bool operator==(const ICalUrlListResponseModel&) const = default;
};

// The answer to adding or updating a feed; a missing "statusCode" reads 400.
struct ICalAddedModelResponse {
  bool success = false;
  std::string path;
  int statusCode = 400;
  ICalUrlListModel data;

  static ICalAddedModelResponse fromJson(const boost::json::value& json);
  bool operator==(const ICalAddedModelResponse&) const = default;
};

// Body of adding a feed: {"title", "url"}.
struct ICalApiParams {
  std::string title;
  std::string url;
  boost::json::object toJson() const;
  bool operator==(const ICalApiParams&) const = default;
};

// Updating a feed: the feed id (in the path) and the same body as adding one.
struct UpdateICalApiParams {
  std::string id;
  ICalApiParams params;
  boost::json::object toJson() const { return params.toJson(); }
  bool operator==(const UpdateICalApiParams&) const = default;
};

// Query of the feed-events request. "child_id" holds the list of student ids and is written
// only when the list is not empty (a parent reading children's feeds); the query builder sends
// one "child_id" pair per id.
struct GetICalDataParams {
  std::string startDate;
  std::string endDate;
  std::vector<std::string> childIds;
  boost::json::object toJson() const;
  bool operator==(const GetICalDataParams&) const = default;
};

// Body of the global search: {"search_text"}.
struct GlobalSearchAPIParams {
  std::string searchText;
  boost::json::object toJson() const;
  bool operator==(const GlobalSearchAPIParams&) const = default;
};

}  // namespace plannora
