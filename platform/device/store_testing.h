#pragma once
// Helpers for the stores' tests.
//
// valueOf(result): the value of a StoreResult, or a test failure naming the error.
//
// runInChildProcess(command), for two-process tests: runs one store command in a separate process (this test binary started
// again through /proc/self/exe) and waits for it. The child opens its own connections, so the
// test sees exactly what another program sharing the files would see.
//
// Commands (all arguments are strings):
//   "prefs-set" file key type value      type: bool|int|double|string
//   "prefs-expect" file key value        exit 0 when the string value matches, 1 otherwise
//   "keychain-write" file key value
//   "appgroup-set" directory suite key value     (a string value)
//   "appgroup-reload" directory suite kind       (kind "*" = reloadAllTimelines)
//
// Returns the child's exit status (0 = success); -1 when it could not be started or died.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/store_error.h"

namespace plannora::testing {

int runInChildProcess(const std::vector<std::string>& command);

template <class T>
T valueOf(const StoreResult<T>& result) {
  if (result) return *result;
  ADD_FAILURE() << "store error: " << result.error().message;
  return T{};
}

}  // namespace plannora::testing
