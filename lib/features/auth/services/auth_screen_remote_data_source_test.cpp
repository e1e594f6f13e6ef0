// The sign-in family's requests as they leave the app (method, path, query, exact body with its
// key order) and how their answers and failures come back through the repository.
#include "lib/features/auth/services/auth_screen_remote_data_source.h"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/json/parse.hpp>

#include "lib/features/auth/services/auth_screen_repository.h"
#include "lib/features/auth/services/auth_use_cases.h"
#include "lib/app/app_services_testing.h"
#include "lib/features/auth/auth_backend_testing.h"
#include "lib/network/recording_dio_wrapper_testing.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/core/json.h"
#include "platform/core/test_loop.h"

namespace plannora {
namespace auth_screen_remote_data_source_test {
namespace {

using FakeWrapper = testing::RecordingHttpWrapper;

// Whether the call succeeded.
template <class T>
Task<bool> ok(Task<Result<T>> call) {
  // Dropping the record type lets operations with different answers share the one Task<bool> type
  // that the request table needs.
  Result<T> result = co_await std::move(call);
  co_return result.has_value();
}

// The real repository over the real data source, with only the HTTP wrapper replaced. Member order
// matters: remote is initialised from wrapper and repository from remote, so each must be declared
// after the one it uses.
struct Fixture {
  boost::asio::io_context io;
  std::shared_ptr<FakeWrapper> wrapper = std::make_shared<FakeWrapper>();
  std::shared_ptr<AuthScreenRemoteDataSourceImpl> remote = std::make_shared<AuthScreenRemoteDataSourceImpl>(wrapper);
  std::shared_ptr<AuthScreenRepositoryImpl> repository = std::make_shared<AuthScreenRepositoryImpl>(remote);
  template <class T>
  T run(Task<T> t) {
    // Drives the task on this fixture's own io_context and hands back its value, so the tests can
    // stay ordinary functions instead of coroutines.
    return runTask(io, std::move(t));
  }
};

// Runs a table of requests through the repository and compares what reached the wrapper. Bodies
// are compared as text, so a changed key order fails the test just as a changed value does.
TEST(AuthScreenRemoteDataSource, SendsEachRequestWithItsExactBody) {
  struct Row {
    const char* note;
    // Takes the repository as an argument instead of capturing one, so the table can be built
    // before any fixture exists.
    std::function<Task<bool>(AuthScreenRepositoryImpl&)> send;
    const char* method;
    const char* path;
    const char* body;
    // Defaults to no parameters, so only the GET row has to name a query; the POST rows thereby
    // also check that nothing leaks into theirs.
    QueryParameters query = {};
  };
  const std::vector<Row> rows = {
      {"e-mail login without a guest session: no guestSessionId key",
       [](AuthScreenRepositoryImpl& r) { return ok(r.login({.email = "a@b.co", .password = "Pw1!xx"})); }, "POST", "/auth/login",
       R"({"provider":"email","email":"a@b.co","password":"Pw1!xx","device":"MOBILE"})"},
      {"e-mail login with an empty guest session id: still no key",
       [](AuthScreenRepositoryImpl& r) { return ok(r.login({.email = "a@b.co", .password = "p", .guestSessionId = ""})); }, "POST",
       "/auth/login", R"({"provider":"email","email":"a@b.co","password":"p","device":"MOBILE"})"},
      {"e-mail login with a guest session: the id is the last key",
       [](AuthScreenRepositoryImpl& r) { return ok(r.login({.email = "a@b.co", .password = "p", .guestSessionId = "g-1"})); }, "POST",
       "/auth/login",
       R"({"provider":"email","email":"a@b.co","password":"p","device":"MOBILE","guestSessionId":"g-1"})"},
      {"social login: never the display name",
       [](AuthScreenRepositoryImpl& r) {
         // The display name is set on purpose: the expected body would look the same without it,
         // and the row would then prove nothing.
         return ok(r.socialLogin({.accessToken = "tok", .provider = "google", .displayName = "Ada L", .role = "USER"}));
       },
       "POST", "/auth/login", R"({"accessToken":"tok","provider":"google","role":"USER"})"},
      {"social login with a guest session",
       [](AuthScreenRepositoryImpl& r) {
         return ok(r.socialLogin({.accessToken = "tok", .provider = "apple", .role = "PARENT", .guestSessionId = "g"}));
       },
       "POST", "/auth/login", R"({"accessToken":"tok","provider":"apple","role":"PARENT","guestSessionId":"g"})"},
      {"sign-up without a last name sends last_name \"\"",
       [](AuthScreenRepositoryImpl& r) {
         // The last name and the type are left to their member defaults, which is where the "" and
         // the "email" in the expected body come from.
         return ok(r.registerUser({.firstName = "Ada", .email = "a@b.co", .password = "Pw1!xx", .role = "USER"}));
       },
       "POST", "/auth/signup",
       R"({"type":"email","first_name":"Ada","last_name":"","email":"a@b.co","password":"Pw1!xx","role":"USER"})"},
      {"guest sign-up: the same six keys",
       [](AuthScreenRepositoryImpl& r) {
         // This record has the same type as the sign-up above, so the path is what shows that the
         // call went to the guest operation.
         return ok(r.guestSignup(
             {.firstName = "A", .lastName = "B C", .email = "a@b.co", .password = "x", .role = "PARENT"}));
       },
       "POST", "/guest/signup",
       R"({"type":"email","first_name":"A","last_name":"B C","email":"a@b.co","password":"x","role":"PARENT"})"},
      {"guest session", [](AuthScreenRepositoryImpl& r) { return ok(r.guestSession({.guestSessionId = "g-2", .role = "USER"})); },
       "POST", "/guest/session", R"({"guestSessionId":"g-2","role":"USER"})"},
      {"reset code request: the e-mail as query, no body",
       [](AuthScreenRepositoryImpl& r) { return ok(r.forgotPasswordSendResetLink({.email = "a@b.co"})); }, "GET",
       "/auth/forget-password-link", "", QueryParameters{{"email", {"a@b.co"}}}},
      {"reset code check", [](AuthScreenRepositoryImpl& r) { return ok(r.verifyOtp({.otp = "1234", .email = "a@b.co"})); }, "POST",
       "/auth/verify-otp/reset-password", R"({"otp":"1234","email":"a@b.co"})"},
      {"new password",
       [](AuthScreenRepositoryImpl& r) { return ok(r.resetPassword({.otp = "1234", .newPassword = "Pw1!xx", .email = "a@b.co"})); },
       "POST", "/auth/forget-password", R"({"otp":"1234","newPassword":"Pw1!xx","email":"a@b.co"})"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.note);
    // A new fixture for each row keeps the recorded calls apart; with a shared one the count below
    // would be 2 at the second row.
    Fixture f;
    // No answer is set here, so this relies on the wrapper's default answer being readable as the
    // record of every row.
    EXPECT_TRUE(f.run(row.send(*f.repository)));
    // Must be an ASSERT: the checks below index calls[0], which does not exist when nothing was
    // sent.
    ASSERT_EQ(f.wrapper->calls.size(), 1u);
    EXPECT_EQ(f.wrapper->calls[0].method, row.method);
    EXPECT_EQ(f.wrapper->calls[0].path, row.path);
    // A call without a body is compared as "", which is what the GET row expects.
    EXPECT_EQ(f.wrapper->calls[0].body.value_or(""), row.body);
    EXPECT_EQ(f.wrapper->calls[0].query, row.query);
  }
}

// Feeds canned bodies through the wrapper and checks the fields of the records that come out,
// first a nested sign-in answer and then the flat success and message pair.
TEST(AuthScreenRemoteDataSource, ReadsTheAnswerRecords) {
  Fixture f;
  // Tokens and "email_verified" sit under "data", and the user one level deeper. The two raw
  // strings are adjacent literals, which the compiler joins into one JSON text.
  f.wrapper->answer = ApiResponse{
      .statusCode = 200,
      .data = boost::json::parse(
          R"({"success":true,"message":"Logged in","data":{"accessToken":"A","refreshToken":"R","expiresIn":"900",)"
          R"("email_verified":true,"user":{"id":"u1","email":"a@b.co","role":"PARENT","login_flow":false}}})")};
  auto login = f.run(f.repository->login({.email = "a@b.co", .password = "p"}));
  // The failure's message is printed when the body could not be read; stopping here also keeps the
  // checks below from dereferencing a Result without a value.
  ASSERT_TRUE(login) << login.error().message();
  EXPECT_EQ(login->message, "Logged in");
  EXPECT_EQ(login->data.accessToken, "A");
  EXPECT_EQ(login->data.refreshToken, "R");
  EXPECT_TRUE(login->data.emailVerified);
  // The role arrives as the text "PARENT" and is held as an enum value, so this covers the mapping
  // and not just the copy.
  EXPECT_EQ(login->data.user.userType, UserTypes::parent);
  EXPECT_FALSE(login->data.user.loginFlow);

  // Replaces the answer for the calls that follow. It stays in place for both of them, so one body
  // is read as two different record types.
  f.wrapper->answer = ApiResponse{.statusCode = 200, .data = boost::json::parse(R"({"success":true,"message":"sent"})")};
  auto reset = f.run(f.repository->forgotPasswordSendResetLink({.email = "a@b.co"}));
  ASSERT_TRUE(reset);
  EXPECT_EQ(*reset, (ForgetPasswordResponseModel{.success = true, .message = "sent"}));
  // Only the address is given; the other fields keep their defaults and the call still goes
  // through, as nothing on this path checks the parameters.
  auto registered = f.run(f.repository->registerUser({.email = "a@b.co"}));
  ASSERT_TRUE(registered);
  EXPECT_EQ(*registered, (RegisterResponseModel{.success = true, .message = "sent"}));
}

// An answer may lack "data" altogether: the sign-in record then reads as a success with empty
// tokens and the empty user. Callers therefore cannot take a Result with a value as proof that
// they hold a token.
TEST(AuthScreenRemoteDataSource, AnAuthAnswerWithoutDataIsEmptyNotAnError) {
  Fixture f;
  f.wrapper->answer = ApiResponse{.statusCode = 200, .data = boost::json::parse(R"({"success":true,"message":"m"})")};
  auto answer = f.run(f.repository->guestSession({.guestSessionId = "g", .role = "USER"}));
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->success);
  EXPECT_EQ(answer->data.accessToken, "");
  EXPECT_EQ(answer->data.refreshToken, "");
  EXPECT_FALSE(answer->data.emailVerified);
  EXPECT_EQ(answer->data.user, UserModel::empty);
}

// Covers three answers that all carry status 200: no body, a body with a field of the wrong kind,
// and an empty object. The status alone thus does not decide the outcome.
TEST(AuthScreenRemoteDataSource, EmptyBodiesFailAndUnreadableBodiesBecomeServerFailures) {
  Fixture f;
  // The data member is left unset, which stands for an answer without a body.
  f.wrapper->answer = ApiResponse{.statusCode = 200};
  auto check = f.run(f.repository->verifyOtp({.otp = "1234", .email = "a@b.co"}));
  ASSERT_FALSE(check);
  EXPECT_EQ(check.error(), ServerFailure("Something went wrong"));
  // Default parameters are enough, since the outcome depends only on the canned answer.
  auto login = f.run(f.repository->login({}));
  ASSERT_FALSE(login);
  EXPECT_EQ(login.error(), ServerFailure("Something went wrong"));

  // "success" is a string here where the reader wants a boolean, so reading throws and the error
  // has to come back as a Failure, not as an exception out of run().
  f.wrapper->answer = ApiResponse{.statusCode = 200, .data = boost::json::parse(R"({"success":"yes"})")};
  auto unreadable = f.run(f.repository->resetPassword({}));
  ASSERT_FALSE(unreadable);
  // Only the kind and a non-empty message are checked, because the wording belongs to the JSON
  // reader.
  EXPECT_EQ(unreadable.error().kind(), FailureKind::server);
  EXPECT_FALSE(unreadable.error().message().empty());

  // The same operation that failed without a body now succeeds with {}, as it needs a body but no
  // particular key in it.
  f.wrapper->answer = ApiResponse{.statusCode = 200, .data = boost::json::parse("{}")};
  auto checked = f.run(f.repository->verifyOtp({.otp = "1234", .email = "a@b.co"}));
  ASSERT_TRUE(checked);
  EXPECT_TRUE(*checked);
}

// An error from the wrapper must keep its kind and message through the data source and the
// repository; turning it into a ServerFailure would hide from callers that the account exists.
TEST(AuthScreenRemoteDataSource, WrapperFailuresPassUnchanged) {
  Fixture f;
  f.wrapper->answer = std::unexpected(ResourceAlreadyExists("An account with this e-mail already exists"));
  auto answer = f.run(f.repository->registerUser({.email = "a@b.co"}));
  ASSERT_FALSE(answer);
  EXPECT_EQ(answer.error().kind(), FailureKind::resourceAlreadyExists);
  EXPECT_EQ(answer.error().message(), "An account with this e-mail already exists");
}

// Against the stand-in backend: a second sign-up with the same address is a 409.
TEST(AuthUseCasesAgainstBackend, ASecondSignUpIsResourceAlreadyExists) {
  // Declaration order matters: services is built from the tester's executor and the backend's
  // address, and being declared last it is destroyed before both.
  testing::AuthBackend backend;
  ui::WidgetTester tester;
  testing::AppServices services(tester.executor(), backend.baseUrl());
  auto repository = std::make_shared<AuthScreenRepositoryImpl>(
      std::make_shared<AuthScreenRemoteDataSourceImpl>(sl().get<IDioWrapper>()));
  // Generic over the task type, so it serves the sign-up and the login use cases alike, on the
  // tester's io_context.
  auto run = [&](auto task) { return runTask(tester.io(), std::move(task)); };
  RegisterUseCase registerUser(repository);
  // Shared by both sign-ups, so the second request is identical to the first; call() takes its
  // parameter by value and leaves this record intact.
  const RegisterParams params{.firstName = "Ada", .email = "ada@example.com", .password = "Secret1!", .role = "USER"};
  auto first = run(registerUser.call(params));
  ASSERT_TRUE(first) << first.error().message();
  EXPECT_TRUE(first->success);
  auto second = run(registerUser.call(params));
  ASSERT_FALSE(second);
  EXPECT_EQ(second.error().kind(), FailureKind::resourceAlreadyExists);
  EXPECT_EQ(second.error().message(), "An account with this e-mail already exists");

  LoginUseCase login(repository);
  // Signing in with the address just registered is a success, not a Failure, yet it brings an
  // unverified user and no access token. Code that signs in has to look at these fields before it
  // treats the user as signed in.
  auto unverified = run(login.call({.email = "ada@example.com", .password = "Secret1!"}));
  ASSERT_TRUE(unverified) << unverified.error().message();
  EXPECT_FALSE(unverified->data.user.emailVerified);
  EXPECT_TRUE(unverified->data.accessToken.empty());
}

}  // namespace
}  // namespace auth_screen_remote_data_source_test
}  // namespace plannora
