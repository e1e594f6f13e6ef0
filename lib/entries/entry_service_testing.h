#pragma once
// RecordingDioWrapper: the recording stand-in HTTP wrapper (lib/network/recording_dio_wrapper_testing.h)
// for tests of the entry screens and services, answering by default with an accepted envelope
// holding an entry.
//
// Threading: the test's loop.

#include <boost/json/parse.hpp>

#include "lib/network/recording_dio_wrapper_testing.h"

namespace plannora::testing {

class RecordingDioWrapper final : public RecordingHttpWrapper {
 public:
  RecordingDioWrapper()
      : RecordingHttpWrapper(ApiResponse{
            .statusCode = 200,
            .data = boost::json::parse(
                R"({"success":true,"path":"/p","statusCode":200,"message":"ok","data":{"id":"o1","schedule_id":"s1"}})")}) {}
};

}  // namespace plannora::testing
