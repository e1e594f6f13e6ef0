#pragma once
// HomePageApiParams: the dashboard request: the entry kind to narrow to ("CLASS", "EXAM",
// "TASK", "EXTRA", "ICS"; empty for every kind) and the request's cancellation handle. Its JSON
// is the query {"entity_type"}, left out when the kind is empty.
// HomeScreenResponseModel: the dashboard answer's envelope around the day (PNRScheduleData).
//
// Lifetime: plain values (the handle is shared with whoever may cancel the request).
// Threading: any.
//
//   HomePageApiParams{.entityType = "EXAM", .cancelToken = token}.toJson();   // {"entity_type":"EXAM"}
#include <optional>
#include <string>
#include <string_view>

#include <boost/json.hpp>

#include "lib/model/records/pnr_schedule_data.h"
#include "platform/core/cancel_token.h"

namespace plannora {

struct HomePageApiParams {
  std::string entityType;
  std::optional<CancelToken> cancelToken;

  boost::json::object toJson() const;
};

struct HomeScreenResponseModel {
  bool success = false;
  std::string path;
  int statusCode = 0;
  PNRScheduleData data;  // the empty day when "data" is not an object

  // A value of the wrong kind (here or in the day) throws JsonTypeError.
  static HomeScreenResponseModel fromJson(const boost::json::value& json);
  // The answer's text read in one pass, without a document tree: the same model and the same
  // errors as fromJson(json::decode(text)) (malformed text throws std::invalid_argument).
  static HomeScreenResponseModel fromText(std::string_view text);
  bool operator==(const HomeScreenResponseModel&) const = default;
};

}  // namespace plannora
