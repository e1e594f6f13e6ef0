// Error statuses answered by the real stand-in backend, through the whole client, mapped to
// the failure and message the screens show.
#include <gtest/gtest.h>

#include "lib/network/api_paths.h"
#include "lib/network/network_stack_testing.h"

namespace plannora {
namespace error_mapping_backend_test {
namespace {

using testing::InProcessBackend;
using testing::NetworkStack;

TEST(ErrorMappingAgainstBackend, EveryInjectedStatusMapsToItsFailure) {
  InProcessBackend backend;
  NetworkStack stack(backend.baseUrl());
  // The backend checks the token before it reads a body, so the injected fault is reached only
  // by a signed-in caller.
  stack.signInAsGuest("guest-1");
  struct Case {
    int status;
    FailureKind kind;
    const char* message;
  };
  const Case cases[] = {
      {400, FailureKind::dioUnAuthorized, "Injected fault"},
      {404, FailureKind::dioNotFound, "Injected fault"},
      {409, FailureKind::resourceAlreadyExists, "Injected fault"},
      {422, FailureKind::resultsNotFound, "Injected fault"},
      {429, FailureKind::rateLimit, "Injected fault"},
      {500, FailureKind::dioInternal, "Internal error"},
      {501, FailureKind::dioInternal, "Internal error"},
      {502, FailureKind::serviceUnavailable, "Upstream unreachable (502) \xE2\x80\x94 backend service is down or restarting"},
      {503, FailureKind::serviceUnavailable, "Server not available (503)"},
      {504, FailureKind::serviceUnavailable, "Upstream timed out (504)"},
      {418, FailureKind::dioDefault, "HTTP 418"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    stack.hook("/__test/faults", R"({"path_prefix":"/setting","status":)" + std::to_string(c.status) + "}");
    // PATCH: never answered from the response cache.
    auto result = stack.run(stack.wrapper->onPatch(APIPaths::settingAPI(), boost::json::value(boost::json::object{})));
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind(), c.kind) << result.error().className();
    EXPECT_EQ(result.error().message(), c.message);
  }
}

TEST(ErrorMappingAgainstBackend, AnUnauthenticatedCallIsNotRefreshedWithoutAToken) {
  InProcessBackend backend;
  NetworkStack stack(backend.baseUrl());
  stack.uiRegistered = false;
  auto result = stack.run(stack.wrapper->onGet(APIPaths::getProfileInfo()));
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind(), FailureKind::dioUnAuthorized);
  // No token was stored: the refresh has nothing to send and the (empty) session is cleared.
  EXPECT_EQ(stack.counter->count("POST /auth/refresh-token"), 0);
}

TEST(ErrorMappingAgainstBackend, ADroppedConnectionIsAClientError) {
  InProcessBackend backend;
  NetworkStack stack(backend.baseUrl());
  stack.signInAsGuest("guest-1");
  stack.hook("/__test/faults", R"({"path_prefix":"/setting","drop":true})");
  auto result = stack.run(stack.wrapper->onPatch(APIPaths::settingAPI(), boost::json::value(boost::json::object{})));
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind(), FailureKind::dioDefault);
}

}  // namespace
}  // namespace error_mapping_backend_test
}  // namespace plannora
