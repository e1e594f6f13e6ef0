/*
 * Checks that failures keep their class, message and extra data once converted to the base type,
 * which is how a Result carries them. The runtime tests read them back through Failure; the
 * static_asserts at the end make the build itself fail if handleFailure ever accepts a whole
 * Result.
 */
#include "lib/model/core/failure.h"

#include <gtest/gtest.h>

namespace plannora {
namespace failure_test {
namespace {

TEST(Failure, EqualityIsClassAndMessage) {
  // Both sides are converted to Failure first, so the comparison rests on the stored kind and not
  // on the C++ type.
  EXPECT_EQ(Failure(ServerFailure("x")), Failure(ServerFailure("x")));
  EXPECT_NE(Failure(ServerFailure("x")), Failure(CacheFailure("x")));
  EXPECT_NE(Failure(ServerFailure("x")), Failure(ServerFailure("y")));
}

TEST(Failure, FixedMessagesAndClassNames) {
  struct Case {
    Failure failure;
    const char* className;
    const char* message;
  } cases[] = {
      {NetworkFailure(), "NetworkFailure", "No Internet Connection"},
      {TimeOutError(), "TimeOutError", "CONNECTION TIMEOUT"},
      {CancelError(), "CancelError", "CANCEL ERROR"},
      {CancelError("Logging out"), "CancelError", "Logging out"},
      {DioInternalError(), "DioInternalError", "Internal error"},
      {DioUnAuthorized(), "DioUnAuthorized", "Un-Authorized Request"},
      {RateLimitFailure(), "RateLimitFailure", "Too many requests"},
      {UploadFileFailure(), "UploadFileFailure",
       "Invalid image extension. Supported extensions [jpg, jpeg, png, gif, webp]"},
      {FirebaseAuthError("boom"), "FirebaseAuthError", "Oops! Something went wrong. boom"},
      {FirebaseAuthCancelledByUser(), "FirebaseAuthCancelledByUser", ""},
      {SignInCancelledByUserFailure(), "SignInCancelledByUserFailure", ""},
  };
  for (const auto& c : cases) {
    // Names the row when a check fails; the two CancelError rows share a name, so there the
    // message text tells them apart.
    SCOPED_TRACE(c.className);
    EXPECT_EQ(c.failure.className(), c.className);
    EXPECT_EQ(c.failure.message(), c.message);
  }
  EXPECT_TRUE(Failure(FirebaseAuthCancelledByUser()).isA(FailureKind::firebaseAuthError));
  EXPECT_FALSE(Failure(FirebaseAuthError("x")).isA(FailureKind::firebaseAuthCancelledByUser));
}

TEST(Failure, ParentConnectCarriesItsCode) {
  Failure f = ParentConnectFailure("Code expired", ParentConnectErrorCode::codeExpired);
  EXPECT_EQ(f.code(), ParentConnectErrorCode::codeExpired);
  // No retry time was passed, so the default stands.
  EXPECT_EQ(f.retryAfterSeconds(), 0);
}

TEST(Failure, HandleFailureTakesTheFailedSide) {
  Result<int> r = std::unexpected(NetworkFailure());
  ASSERT_FALSE(r.has_value());
  // The error is wrapped again because handleFailure takes the failed side, not the Result.
  Failure f = handleFailure(std::unexpected(r.error()));
  EXPECT_EQ(f.kind(), FailureKind::network);
  EXPECT_EQ(f.message(), "No Internet Connection");
}

// Selecting the deleted overload inside a requires-expression makes the concept false instead of
// stopping the build.
template <class R>
concept CanHandle = requires(const R& r) { handleFailure(r); };

// A Result may be a success, so handleFailure refuses it at compile time.
static_assert(!CanHandle<Result<int>>);
// Guards the assertion above: a concept that was false for everything would pass that one too.
static_assert(CanHandle<std::unexpected<Failure>>);

}  // namespace
}  // namespace failure_test
}  // namespace plannora
