#pragma once
// RequestContext: who is calling and in which zone, resolved once per request by the Router
// from the bearer token and the X-Platform, Time-Zone and Accept-Language headers.
#include "backend/schedule/local_date_time.h"

#include <boost/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace plannora {

struct RequestContext {
  std::string userId;      // empty on public routes without a token
  bool isGuest = false;
  std::string sessionId;
  std::string timeZone = "UTC";  // the Time-Zone header, else the stored "tz" setting
  std::string language = "en";
  std::string platform;
  std::string clientAddress;  // the peer's IP address, for limits per client
  std::int64_t nowMicros = 0;

  LocalDateTime localNow() const { return wallTimeAt(nowMicros, timeZone); }
};

// What a handler answers: an envelope (status, message, data) or raw bytes.
struct Reply {
  int status = 200;
  boost::json::value data = boost::json::object{};
  std::string message = "Success";
  std::optional<std::pair<std::string, std::string>> raw;  // content type, bytes
  std::vector<std::pair<std::string, std::string>> headers;  // extra response headers
};

}  // namespace plannora
