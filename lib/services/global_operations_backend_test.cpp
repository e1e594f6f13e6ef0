// The e-mail code checks, the task list page and the global search, through the use cases and
// the whole foreground stack, against the real stand-in backend.
#include <gtest/gtest.h>

#include <algorithm>

#include "lib/network/api_paths.h"
#include "lib/network/network_stack_testing.h"
#include "lib/services/global_use_cases.h"

namespace plannora {
namespace global_operations_backend_test {
namespace {

using testing::InProcessBackend;
using testing::NetworkStack;

// The registration body, the outbox lookups and the verification calls share this one address, so
// a code is looked up under the address it was mailed to.
constexpr const char* kEmail = "ada@example.com";

// The newest code the backend mailed to `email`.
std::string lastCodeSentTo(NetworkStack& stack, const std::string& email) {
  QueryParameters query(1);
  query[0].key = "email";
  query[0].values = {email};
  APIModel outbox{.path = "/__test/outbox"};
  auto mails = stack.run(stack.wrapper->onGet(outbox, std::move(query)));
  // A failed call, an answer without a body and an empty outbox all give an empty string. The
  // tests that use the code directly assert that it is not empty; signIn passes it on, and there
  // the verification fails instead.
  if (!mails || !mails->data) return {};
  const auto& list = mails->data->as_object().at("data").as_array();
  if (list.empty()) return {};
  // The last entry is taken as the newest, so this relies on the outbox listing mails oldest
  // first.
  return std::string(list.back().as_object().at("code").as_string());
}

// Returns void because ASSERT_TRUE can only be used in a void function. A failed assertion leaves
// this helper but not its caller, which runs on.
void signUp(NetworkStack& stack) {
  // The address change test sends the same password again, so the two texts have to stay equal.
  boost::json::value body = boost::json::object{{"email", kEmail}, {"password", "correct-horse-1"}, {"first_name", "Ada"}};
  auto answer = stack.run(stack.wrapper->onPost(APIPaths::registerUser(), std::move(body)));
  ASSERT_TRUE(answer) << answer.error().message();
}

// Signs up and verifies through the use case, storing the user's tokens as the sign-in flow does.
AuthResponseModel signIn(NetworkStack& stack) {
  signUp(stack);
  VerifyEmailTokenUsecase verify(stack.repository);
  auto answer = stack.run(verify.call({.otp = lastCodeSentTo(stack, kEmail), .email = kEmail}));
  // EXPECT_TRUE is used because the function returns a value; the next line then ends it with an
  // empty model before the answer is dereferenced.
  EXPECT_TRUE(answer) << answer.error().message();
  if (!answer) return {};
  // Both tokens are written before the caller goes on, so the calls a test makes afterwards run
  // with a signed-in user.
  stack.run(stack.preferences->setAccessToken(answer->data.accessToken));
  stack.run(stack.preferences->setRefreshToken(answer->data.refreshToken));
  return *answer;
}

// Runs one code through three attempts in a fixed order: a wrong code, the right one, and the
// right one again.
TEST(VerifyEmailTokenAgainstBackend, AWrongCodeFailsWithTheServersMessageAndTheRightOneSignsIn) {
  InProcessBackend backend;
  NetworkStack stack(backend.baseUrl());
  signUp(stack);
  VerifyEmailTokenUsecase verify(stack.repository);
  const std::string code = lastCodeSentTo(stack, kEmail);
  ASSERT_FALSE(code.empty());

  // The wrong code must differ from the mailed one: a mailed 000000 gives 111111, anything else
  // gives 000000.
  auto wrong = stack.run(verify.call({.otp = code == "000000" ? "111111" : "000000", .email = kEmail}));
  ASSERT_FALSE(wrong);
  EXPECT_EQ(wrong.error().kind(), FailureKind::dioUnAuthorized);
  EXPECT_EQ(wrong.error().message(), "Invalid or expired code");

  // The mailed code still works after the failed attempt, so one wrong entry does not use it up.
  auto right = stack.run(verify.call({.otp = code, .email = kEmail}));
  ASSERT_TRUE(right) << right.error().message();
  EXPECT_TRUE(right->success);
  EXPECT_EQ(right->message, "E-mail verified");
  EXPECT_FALSE(right->data.accessToken.empty());
  EXPECT_FALSE(right->data.refreshToken.empty());
  EXPECT_FALSE(right->data.expiresIn.empty());
  EXPECT_TRUE(right->data.emailVerified);
  EXPECT_EQ(right->data.user.email, kEmail);
  EXPECT_EQ(right->data.user.firstName, "Ada");
  EXPECT_TRUE(right->data.user.emailVerified);

  // A code is good once.
  auto again = stack.run(verify.call({.otp = code, .email = kEmail}));
  // A spent code is refused with the same text as a wrong one.
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error().message(), "Invalid or expired code");
}

// The change is requested directly through the wrapper and confirmed through the use case, with
// the code read from the new address's outbox.
TEST(ChangeEmailVerifyOtpAgainstBackend, TheCodeSentToTheNewAddressChangesIt) {
  InProcessBackend backend;
  NetworkStack stack(backend.baseUrl());
  signIn(stack);
  const std::string newEmail = "ada.lovelace@example.com";
  boost::json::value request = boost::json::object{{"email", newEmail}, {"password", "correct-horse-1"}};
  APIModel updateEmail{.path = "/auth/update-email"};
  ASSERT_TRUE(stack.run(stack.wrapper->onPost(updateEmail, std::move(request))));
  const std::string code = lastCodeSentTo(stack, newEmail);
  ASSERT_FALSE(code.empty());
  ChangeEmailVerifyOtpUseCase change(stack.repository);

  // The code is correct but the address is not the one it was mailed to. The refusal shows that
  // the two are checked together, and the next call shows that it leaves the code usable.
  auto wrongAddress = stack.run(change.call({.otp = code, .email = "someone.else@example.com"}));
  ASSERT_FALSE(wrongAddress);
  EXPECT_EQ(wrongAddress.error().message(), "Invalid or expired code");

  auto changed = stack.run(change.call({.otp = code, .email = newEmail}));
  ASSERT_TRUE(changed) << changed.error().message();
  EXPECT_TRUE(changed->success);
  EXPECT_EQ(changed->message, "E-mail changed");
  // No new session is opened by an address change: the tokens come back empty.
  EXPECT_EQ(changed->data.accessToken, "");
  EXPECT_EQ(changed->data.user.email, newEmail);

  // Reading the profile in a separate call shows that the new address was stored and not just
  // echoed in the answer to the change.
  ProfileInfoUseCase profile(stack.repository);
  auto me = stack.run(profile.call({}));
  ASSERT_TRUE(me) << me.error().message();
  EXPECT_EQ(me->data.userInfo.email, newEmail);
}

// Gives each test its own backend with a fixed clock and a signed-in user, plus helpers that
// create tasks and subjects through the wrapper.
class ActivitiesAgainstBackend : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock is set before the sign-in, so the session and the tasks share one server time. The
    // due dates in the tests are chosen around it: 11 March is upcoming, 7 March is overdue.
    stack.hook("/__test/clock", R"({"now":"2025-03-10T11:00:00Z"})");  // 12:00 in Berlin, a Monday
    signIn(stack);
  }
  std::string createTask(const std::string& name, const std::string& due, const std::string& subjectId = {}) {
    boost::json::object body{{"entity_type", "TASK"}, {"type", "ONCE"}, {"due_date", due},
                             {"meta_data", boost::json::object{{"name", name}}}};
    // A task without a subject is sent without the key, not with an empty id.
    if (!subjectId.empty()) body["subject_id"] = subjectId;
    boost::json::value value = std::move(body);
    APIModel create{.path = "/user-schedule"};
    auto answer = stack.run(stack.wrapper->onPost(create, std::move(value)));
    EXPECT_TRUE(answer) << answer.error().message();
    // A failed creation has already been recorded by the EXPECT above, and the caller gets an
    // empty id.
    return answer ? std::string(answer->data->as_object().at("data").as_object().at("id").as_string()) : "";
  }
  std::string createSubject(const std::string& name) {
    boost::json::value body = boost::json::object{{"name", name}, {"color", "#112233"}};
    auto answer = stack.run(stack.wrapper->onPost(APIPaths::userSubject(""), std::move(body)));
    EXPECT_TRUE(answer) << answer.error().message();
    return answer ? std::string(answer->data->as_object().at("data").as_object().at("id").as_string()) : "";
  }
  // Keeps the order of the page, so comparing the names also checks the sorting.
  static std::vector<std::string> namesOf(const ActivitiesModel& page) {
    std::vector<std::string> names;
    for (const auto& item : page.data) names.push_back(item.metaData.name);
    return names;
  }

  // The backend is declared before the stack because the stack's initializer asks it for its URL.
  // Destruction runs in reverse, so the stack goes first.
  InProcessBackend backend;
  NetworkStack stack{backend.baseUrl()};
};

TEST_F(ActivitiesAgainstBackend, TheTaskListPagesBySubjectAndOrder) {
  const std::string maths = createSubject("Maths");
  // The days all have two digits, so the date text needs no padding.
  for (int day = 11; day <= 17; ++day)
    createTask("Essay " + std::to_string(day), "2025-03-" + std::to_string(day) + "T17:00:00.000", maths);
  // Due an hour after Essay 12 and without a subject: it must sort between Essay 12 and Essay 13
  // and be missing from the Maths list.
  createTask("Reading", "2025-03-12T18:00:00.000");
  createTask("Late lab report", "2025-03-07T17:00:00.000", maths);
  GetTasksActivitiesListUseCase list(stack.repository);

  // Seven essays and Reading make eight upcoming tasks. With the default limit of 5, page 1 holds
  // five, page 2 three and page 3 none.
  struct Case {
    const char* note;
    GetActivitiesTasksListParams params;
    std::vector<std::string> names;
  } cases[] = {
      {"upcoming, every subject, first page of 5",
       {.order = "present"},
       {"Essay 11", "Essay 12", "Reading", "Essay 13", "Essay 14"}},
      {"upcoming, every subject, second page", {.order = "present", .page = 2}, {"Essay 15", "Essay 16", "Essay 17"}},
      {"upcoming, Maths only, page 1", {.subjectId = maths, .order = "present"},
       {"Essay 11", "Essay 12", "Essay 13", "Essay 14", "Essay 15"}},
      {"overdue", {.order = "overdue"}, {"Late lab report"}},
      {"a page past the end is empty", {.order = "present", .page = 3}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    auto page = stack.run(list.call(c.params));
    ASSERT_TRUE(page) << page.error().message();
    EXPECT_TRUE(page->success);
    EXPECT_EQ(namesOf(*page), c.names);
    for (const auto& item : page->data) EXPECT_EQ(item.entityType, ScheduleItemType::task);
  }
}

TEST_F(ActivitiesAgainstBackend, AnUnknownOrderIsTheServersMessage) {
  GetTasksActivitiesListUseCase list(stack.repository);
  auto refused = stack.run(list.call({.order = "sideways"}));
  ASSERT_FALSE(refused);
  // The text comes from the server and must reach the caller unchanged.
  EXPECT_EQ(refused.error().message(), "\"order\" must be present, past, overdue, academic or nonAcademic");
}

TEST_F(ActivitiesAgainstBackend, GlobalSearchFindsEntriesByTheirTexts) {
  createTask("Chemistry worksheet", "2025-03-12T17:00:00.000");
  createTask("History essay", "2025-03-13T17:00:00.000");
  // Due before the fixed clock, so the search has to find past tasks as well as upcoming ones.
  createTask("Old chemistry quiz", "2025-03-03T17:00:00.000");
  GlobalSearchUseCase search(stack.repository);

  struct Case {
    const char* query;
    std::vector<std::string> names;  // in any order
  } cases[] = {
      {"CHEMISTRY", {"Chemistry worksheet", "Old chemistry quiz"}},
      {"essay", {"History essay"}},
      {"nothing like this", {}},
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    auto found = stack.run(search.call({.searchText = c.query}));
    ASSERT_TRUE(found) << found.error().message();
    EXPECT_TRUE(found->success);
    auto names = namesOf(*found);
    // Sorting makes the comparison independent of the server's order; the expected names in the
    // table must therefore be in ascending order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, c.names);
  }
  // A search is a POST: never answered from the response cache.
  stack.connectivity->setOnline(false);
  // Runs the handlers that are already due, so the change to offline can take effect before the
  // next search.
  stack.io.poll();
  // This text was found while online, so a cached answer would show up here as a success.
  auto offline = stack.run(search.call({.searchText = "essay"}));
  ASSERT_FALSE(offline);
  EXPECT_EQ(offline.error(), NetworkFailure());
}

}  // namespace
}  // namespace global_operations_backend_test
}  // namespace plannora
