#include "backend/http/fault_injector.h"

#include <gtest/gtest.h>

namespace plannora {
namespace fault_injector_test {
namespace {

// A fault armed for one method leaves the other requests under its path alone, so a test that
// refuses a change is not answered first by a reload it did not mean.
TEST(FaultInjector, AFaultForOneMethodWaitsForThatMethod) {
  FaultInjector faults;
  faults.arm({.pathPrefix = "/user-calendar/", .method = "PATCH", .count = 1, .status = 422});
  faults.arm({.pathPrefix = "/setting", .count = 1, .status = 503});
  struct Row {
    const char* method;
    const char* path;
    int status;  // 0: no fault
  } rows[] = {
      {"GET", "/user-calendar/calendar", 0},
      {"PATCH", "/user/profile", 0},
      {"PATCH", "/user-calendar/42", 422},
      {"PATCH", "/user-calendar/42", 0},  // used up
      {"POST", "/setting/theme", 503},    // any method
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.method) + " " + r.path);
    const auto fault = faults.take(r.method, r.path);
    EXPECT_EQ(fault ? fault->status : 0, r.status);
  }
}

}  // namespace
}  // namespace fault_injector_test
}  // namespace plannora
