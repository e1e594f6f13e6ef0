#pragma once
// UploadScheduleApiResponse: the answer of the older timetable extraction ("/extract-schedule",
// a photo sent as a multipart form). Read from the server only; it has no writer.
//
// Only the envelope is read into fields: the shape of the extracted classes in "data" is owned
// by the older photo-scan flow, so "data" is kept as the server sent it (null when missing) for
// that flow to read. A missing or null "success"/"message" takes its default; a value of the
// wrong JSON kind there throws JsonTypeError.
//
// Lifetime: a plain value. Threading: any.
#include <string>

#include <boost/json.hpp>

namespace plannora {

struct UploadScheduleApiResponse {
  bool success = false;
  std::string message;
  boost::json::value data;  // as sent; null when missing

  static UploadScheduleApiResponse fromJson(const boost::json::value& json);
  bool operator==(const UploadScheduleApiResponse&) const = default;
};

}  // namespace plannora
