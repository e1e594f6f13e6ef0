/*
 * Awaits the provider sign-in and turns exceptions into Failures, so callers have one error path;
 * cancellation alone still travels as an exception.
 */
#include "lib/features/auth/services/social_auth_repository.h"

#include "platform/core/cancel_token.h"

namespace plannora {

Task<Result<CustomSocialUser>> SocialAuthRepositoryImpl::signInWithGoogle() {
  try {
    co_return co_await social_->googleSignIn();
  } catch (const CancelledError&) {
    // Has to come before the std::exception handler, which could otherwise report a cancelled task
    // as a ServerFailure.
    throw;
  } catch (const std::exception& e) {
    co_return std::unexpected(ServerFailure(e.what()));
  }
}

Task<Result<CustomSocialUser>> SocialAuthRepositoryImpl::signInWithApple() {
  try {
    co_return co_await social_->appleSignIn();
  } catch (const CancelledError&) {
    throw;
  } catch (const std::exception& e) {
    co_return std::unexpected(ServerFailure(e.what()));
  }
}

}  // namespace plannora
