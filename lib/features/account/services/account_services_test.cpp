// The account's own change requests and the settings saves as they reach the server: method,
// path and body exactly as sent, the failures of empty or malformed answers, and the bodies the
// settings screens build from a settings record.
#include <gtest/gtest.h>

#include <functional>

#include "lib/features/account/services/account_use_cases.h"
#include "lib/network/network_stack_testing.h"
#include "lib/network/recording_server_testing.h"
#include "lib/model/records/rotation_schedule_model.h"

namespace plannora {
namespace account_services_test {
namespace {

using testing::CannedReply;
using testing::NetworkStack;
using testing::RecordingServer;

// Drives the repositories through a network stack against a recording server and compares what was
// sent, or the resulting message, with tables of expected texts. Each table row holds a call on
// Sources, and outcome() reduces its typed Result to a string, so operations with different result
// types fit one table. The last test needs no server: it feeds a settings record through
// fromSettings and toJson and compares the serialized text.
const char* kSettingsAnswer = R"({"success":true,"path":"/setting","statusCode":200,"data":{"default_time":"2026-01-05T09:00:00"}})";

// Gives "ok" for a success and the error's message otherwise. The task is taken by value so that
// the coroutine's own frame owns it; a reference to the caller's temporary could dangle once this
// coroutine suspends.
template <class T>
Task<std::string> outcome(Task<Result<T>> call) {
  auto result = co_await std::move(call);
  co_return result ? std::string("ok") : result.error().message();
}

// Wires each repository to its remote data source, all over the one wrapper passed in. The
// settings repository serves both the general and the personalize saves.
struct Sources {
  ChangePasswordRepositoryImpl password;
  ChangeEmailRepositoryImpl email;
  DeleteAccountRepositoryImpl deletion;
  GeneralScreenRepositoryImpl settings;
  explicit Sources(const std::shared_ptr<IDioWrapper>& w)
      : password(std::make_shared<ChangePasswordRemoteDataSourceImpl>(w)),
        email(std::make_shared<ChangeEmailRemoteDataSourceImpl>(w)),
        deletion(std::make_shared<DeleteAccountRemoteDataSourceImpl>(w)),
        settings(std::make_shared<GeneralScreenRemoteDataSourceImpl>(w)) {}
};

// Bodies are compared as exact text, so a changed key order fails a case just as a wrong value
// does. The two cases with default parameters pin down which keys survive when nothing is set:
// only the booleans.
TEST(AccountRequests, EachOperationSendsItsBody) {
  using Call = std::function<Task<std::string>(Sources&)>;
  // One row: the call to make and the single request it must produce. The note names the row in a
  // failure message through SCOPED_TRACE.
  struct Case {
    const char* note;
    Call call;
    const char* method;
    const char* path;
    const char* body;
  };
  const Case cases[] = {
      {"change password", [](Sources& s) { return outcome(s.password.changePassword({"Old1!x", "New2@y"})); },
       "POST", "/auth/reset-password", R"({"old_password":"Old1!x","new_password":"New2@y"})"},
      {"change e-mail", [](Sources& s) { return outcome(s.email.changeEmail({"new@school.edu", "Pw1!ab"})); },
       "POST", "/auth/update-email", R"({"email":"new@school.edu","password":"Pw1!ab"})"},
      {"delete account", [](Sources& s) { return outcome(s.deletion.deleteUserAccount({"me@school.edu"})); },
       "DELETE", "/auth/delete-user", R"({"email":"me@school.edu"})"},
      {"general settings, every key",
       [](Sources& s) {
         // Every field differs from its default, so no key is dropped and the body shows the
         // complete key order.
         return outcome(s.settings.setGeneralScreenData(
             {.firstDay = "MON", .defaultTime = "2026-01-05T09:00:00.000", .duration = 45,
              .rotationSchedule = "DAY_ROTATION", .noOfWeeks = 2, .startDay = "B", .startWeek = "WEEKA",
              .daysToDisplay = 3, .numberOfDays = 4, .darkMode = "ON", .days = {"MON", "WED"},
              .tz = "Europe/Berlin", .bumpDayRotation = true}));
       },
       "PATCH", "/setting",
       R"({"first_day":"MON","default_time":"2026-01-05T09:00:00.000","duration":45,"rotation_schedule":"DAY_ROTATION",)"
       R"("no_of_weeks":2,"start_day":"B","start_week":"WEEKA","days_to_display":3,"number_of_days":4,)"
       R"("dark_mode":"ON","days":["MON","WED"],"tz":"Europe/Berlin","bump_day_rotation":true})"},
      {"general settings, empty values left out, the rotation flag kept",
       [](Sources& s) { return outcome(s.settings.setGeneralScreenData({})); },
       "PATCH", "/setting", R"({"bump_day_rotation":false})"},
      {"personalize, every key",
       [](Sources& s) {
         return outcome(s.settings.setPersonalizeScreenData(
             {.country = "Germany", .dateFormat = "yMMMd", .timeFormat = "hm", .taughtSessionName = "LESSONS",
              .daysOffName = "DAYS_OFF", .daysToDisplay = 5, .taskConfetti = true, .hideDashboardTasks = true}));
       },
       "PATCH", "/setting",
       R"({"country":"Germany","date_format":"yMMMd","time_format":"hm","taught_session_name":"LESSONS",)"
       R"("days_off_name":"DAYS_OFF","days_to_display":5,"task_confetti":true,"hide_dashboard_tasks":true})"},
      {"personalize, empty values left out, both switches kept",
       [](Sources& s) { return outcome(s.settings.setPersonalizeScreenData({})); },
       "PATCH", "/setting", R"({"task_confetti":false,"hide_dashboard_tasks":false})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // A new server for each case keeps earlier requests out of the count checked below. It is
    // declared before the stack, which needs its address, and so is destroyed after the stack and
    // the sources.
    RecordingServer server;
    server.setAnswer([](const testing::RecordedRequest& r) {
      // The settings path gets a body with a settings record in "data", while the account calls
      // are expected to succeed with the default reply.
      return r.path == "/setting" ? CannedReply{.body = kSettingsAnswer} : CannedReply{};
    });
    NetworkStack stack(server.baseUrl());
    Sources sources(stack.wrapper);
    EXPECT_EQ(stack.run(c.call(sources)), "ok");
    const auto requests = server.requests();
    // An assertion rather than an expectation: it ends the test before requests[0] could index an
    // empty list. It also catches a request sent twice.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, c.method);
    EXPECT_EQ(requests[0].path, c.path);
    EXPECT_EQ(requests[0].body, c.body);
  }
}

// Covers three origins of a failure text: a general message for an empty body, the backend's own
// "message" on status 400, and a decoding error that names the offending key and the kind found.
// The message is compared whole, so a changed wording fails here.
TEST(AccountRequests, EmptyOrMalformedAnswersFail) {
  struct Case {
    const char* note;
    CannedReply reply;
    std::function<Task<std::string>(Sources&)> call;
    const char* message;
  };
  const Case cases[] = {
      {"deletion answered with an empty body", {.body = ""},
       [](Sources& s) { return outcome(s.deletion.deleteUserAccount({"me@school.edu"})); }, "Something went wrong"},
      {"e-mail change answered with an empty body", {.body = ""},
       [](Sources& s) { return outcome(s.email.changeEmail({"a@b.co", "x"})); }, "Something went wrong"},
      {"the backend's message wins", {.status = 400, .body = R"({"success":false,"message":"Old password is incorrect"})"},
       [](Sources& s) { return outcome(s.password.changePassword({"a", "b"})); }, "Old password is incorrect"},
      {"a settings answer of the wrong shape", {.body = R"({"success":true,"data":{"default_time":5}})"},
       [](Sources& s) { return outcome(s.settings.setPersonalizeScreenData({})); },
       "key \"default_time\": a date-time text is required, found int"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    RecordingServer server;
    // Capturing the case by reference works because the table outlives the server, which lives for
    // one pass of the loop.
    server.setAnswer([&](const testing::RecordedRequest&) { return c.reply; });
    NetworkStack stack(server.baseUrl());
    Sources sources(stack.wrapper);
    EXPECT_EQ(stack.run(c.call(sources)), c.message);
  }
}

// Checks fromSettings and toJson together. Fields not set on the empty record, such as the default
// time and the start day, must be missing from both expected bodies.
TEST(GeneralScreenRequestParams, BuiltFromTheEditedSettings) {
  // The list positions decide the expected texts: days 0 and 4 become "MON" and "FRI", position 1
  // of numberOfDaysList() becomes 2 weeks, and position 1 of darkModeList() becomes "ON".
  GlobalSettingsData settings = GlobalSettingsData::makeEmpty().copyWith(
      {.firstDay = firstDayOfWeekList()[0],
       .duration = durationFromMinutes(50),
       .rotationSchedule = rotationScheduleList()[0],
       .noOfWeeks = numberOfDaysList()[1],
       .themeModel = darkModeList()[1],
       .days = std::vector<DayOfWeekModel>{dayOfWeekList()[0], dayOfWeekList()[4]},
       .bumpHoliday = true});
  struct Case {
    const char* note;
    bool fixCalendars;
    const char* body;
  };
  const Case cases[] = {
      {"calendars not pinned: no zone", false,
       R"({"first_day":"MON","duration":50,"rotation_schedule":"FIXED","no_of_weeks":2,"dark_mode":"ON",)"
       R"("days":["MON","FRI"],"bump_day_rotation":true})"},
      {"calendars pinned: the device zone", true,
       R"({"first_day":"MON","duration":50,"rotation_schedule":"FIXED","no_of_weeks":2,"dark_mode":"ON",)"
       R"("days":["MON","FRI"],"tz":"Asia/Tokyo","bump_day_rotation":true})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // The zone is passed in both cases, so the first one proves that it is dropped by the flag and
    // not merely absent.
    auto params = GeneralScreenRequestParams::fromSettings(settings.copyWith({.fixCalendars = c.fixCalendars}),
                                                           "Asia/Tokyo");
    EXPECT_EQ(boost::json::serialize(params.toJson()), c.body);
  }
}

}  // namespace
}  // namespace account_services_test
}  // namespace plannora
