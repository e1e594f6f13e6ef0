// The provider sign-in: tokens and names read from the provider's answer, Google signed out
// before every sign-in, cancels and errors turned into the failures the screens expect.
#include "lib/features/auth/services/social_auth_service.h"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>

#include "lib/features/auth/services/social_auth_repository.h"
#include "platform/core/test_loop.h"

namespace plannora {
namespace social_auth_service_test {
namespace {

// Members initialise in declaration order, so sdk must stand before service, which takes it, and
// service before repository. All three share the one sdk, so its calls() shows what any of them
// asked of the provider.
struct Fixture {
  boost::asio::io_context io;
  std::shared_ptr<HeadlessSocialSignIn> sdk = std::make_shared<HeadlessSocialSignIn>();
  std::shared_ptr<SocialAuthServiceImpl> service =
      std::make_shared<SocialAuthServiceImpl>(sdk, GoogleClientIds{.clientId = "c", .webClientId = "w"});
  SocialAuthRepositoryImpl repository{service};
  template <class T>
  T run(Task<T> t) {
    // The fixture's own loop drives the task, so a test reads the finished result without writing
    // a coroutine itself.
    return runTask(io, std::move(t));
  }
};

TEST(SocialAuthService, GoogleSignsOutFirstAndGivesTheTokenAndDisplayName) {
  Fixture f;
  f.sdk->willChoose("ada@example.com", "Ada Lovelace");
  // This test goes through the use case with a repository of its own; it wraps the same service,
  // so the calls still land in f.sdk.
  auto user = f.run(SignInWithGoogleUseCase(std::make_shared<SocialAuthRepositoryImpl>(f.service)).call({}));
  ASSERT_TRUE(user) << user.error().message();
  EXPECT_EQ(*user, (CustomSocialUser{.accessToken = "standin:google:ada@example.com",
                                     .provider = "google",
                                     .displayName = "Ada Lovelace",
                                     .role = ""}));
  // The whole list is compared, so order and number both count: the sign-out must come before the
  // sheet, and no further provider call may slip in. The "c" is the clientId given to the fixture.
  EXPECT_EQ(f.sdk->calls(), (std::vector<std::string>{"init c", "signOut google", "signIn google"}));
}

TEST(SocialAuthService, AppleDisplayNameFromTheNameParts) {
  struct Row {
    const char* note;
    // In expected, nullopt means that the user has no display name at all, which differs from an
    // empty one.
    std::optional<std::string> given, family, expected;
  };
  const Row rows[] = {
      {"given and family name", "Ada", "Lovelace", "Ada Lovelace"},
      {"an empty family name gives the given name alone", "Ada", "", "Ada"},
      {"no family name", "Ada", std::nullopt, "Ada"},
      {"no given name: absent", std::nullopt, "Lovelace", std::nullopt},
      {"an empty given name: absent", "", "Lovelace", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.note);
    // A new fixture for each row starts with an empty call list, so front() and at(1) below belong
    // to this row's sign-in.
    Fixture f;
    // The account's display name is left out, so the expected name can only come from the given
    // and family parts.
    f.sdk->willChoose("ada@example.com", std::nullopt, row.given, row.family);
    auto user = f.run(f.repository.signInWithApple());
    ASSERT_TRUE(user);
    EXPECT_EQ(user->provider, "apple");
    EXPECT_EQ(user->accessToken, "standin:apple:ada@example.com");
    EXPECT_EQ(user->displayName, row.expected);
    EXPECT_EQ(f.sdk->calls().front(), "init c");
    EXPECT_EQ(f.sdk->calls().at(1), "signOut google");
  }
}

TEST(SocialAuthService, CancelAndErrorsBecomeTheirFailures) {
  Fixture f;
  f.sdk->willCancel();
  auto cancelled = f.run(f.repository.signInWithGoogle());
  ASSERT_FALSE(cancelled);
  EXPECT_EQ(cancelled.error().kind(), FailureKind::firebaseAuthCancelledByUser);
  EXPECT_EQ(cancelled.error().message(), "");
  // kind() is exact while isA() also accepts the broader kind, so code that asks
  // isA(firebaseAuthError) catches a cancel too, and then has an empty message to show.
  EXPECT_TRUE(cancelled.error().isA(FailureKind::firebaseAuthError));

  // The provider's detail is appended to the fixed sentence, so "network down" must come back at
  // the end of the message.
  f.sdk->willAnswer(std::unexpected(SocialSignInError{SocialSignInError::failed, "network down"}));
  auto failed = f.run(f.repository.signInWithApple());
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().kind(), FailureKind::firebaseAuthError);
  EXPECT_EQ(failed.error().message(), "Oops! Something went wrong. network down");

  // Nothing scripted: the person closed the sheet.
  auto closed = f.run(f.repository.signInWithGoogle());
  // The scripted error served the Apple sign-in alone; if it still applied here, the kind would be
  // firebaseAuthError.
  ASSERT_FALSE(closed);
  EXPECT_EQ(closed.error().kind(), FailureKind::firebaseAuthCancelledByUser);
  // Google's client ids are taken once per process.
  EXPECT_EQ(std::count(f.sdk->calls().begin(), f.sdk->calls().end(), "init c"), 1);
}

}  // namespace
}  // namespace social_auth_service_test
}  // namespace plannora
