#pragma once
// ISocialAuthRepository / SocialAuthRepositoryImpl: the provider sign-in as a Result, and the
// use cases over it. A Failure of the provider passes unchanged; any other error becomes
// ServerFailure with its text.
//
// Lifetime: registered lazily by the sign-in pages' scope. Threading: the UI loop.
//
//   auto user = co_await sl().get<SignInWithGoogleUseCase>()->call(NoParams{});
#include <memory>

#include "lib/features/auth/services/social_auth_service.h"
#include "lib/model/core/use_case.h"

namespace plannora {

class ISocialAuthRepository {
 public:
  virtual ~ISocialAuthRepository() = default;
  virtual Task<Result<CustomSocialUser>> signInWithGoogle() = 0;
  virtual Task<Result<CustomSocialUser>> signInWithApple() = 0;
};

class SocialAuthRepositoryImpl final : public ISocialAuthRepository {
 public:
  explicit SocialAuthRepositoryImpl(std::shared_ptr<ISocialAuth> social) : social_(std::move(social)) {}
  Task<Result<CustomSocialUser>> signInWithGoogle() override;
  Task<Result<CustomSocialUser>> signInWithApple() override;

 private:
  std::shared_ptr<ISocialAuth> social_;
};

class SignInWithGoogleUseCase final : public IUseCase<CustomSocialUser, NoParams> {
 public:
  explicit SignInWithGoogleUseCase(std::shared_ptr<ISocialAuthRepository> repository)
      : repository_(std::move(repository)) {}
  Task<Result<CustomSocialUser>> call(NoParams) override { co_return co_await repository_->signInWithGoogle(); }

 private:
  std::shared_ptr<ISocialAuthRepository> repository_;
};

class SignInWithAppleUseCase final : public IUseCase<CustomSocialUser, NoParams> {
 public:
  explicit SignInWithAppleUseCase(std::shared_ptr<ISocialAuthRepository> repository)
      : repository_(std::move(repository)) {}
  Task<Result<CustomSocialUser>> call(NoParams) override { co_return co_await repository_->signInWithApple(); }

 private:
  std::shared_ptr<ISocialAuthRepository> repository_;
};

}  // namespace plannora
