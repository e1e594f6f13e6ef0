// The parent portal's requests as they reach the server (method, path, query and body exactly as
// sent), which part of each answer is read, and the repository's two failure rules.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "lib/features/parent/common/services/parent_use_cases.h"
#include "lib/network/network_stack_testing.h"
#include "lib/network/recording_server_testing.h"
#include "platform/core/json.h"

namespace plannora {
namespace parent_services_test {
namespace {

using testing::CannedReply;
using testing::NetworkStack;
using testing::RecordedRequest;
using testing::RecordingServer;

// A full join-code answer with the record under "data". It serves as the reply to the POST cases
// and as the input whose fields are checked later.
constexpr const char* kJoinCode =
    R"({"success":true,"data":{"id":"jc1","code":"K7Q2","display_code":"K7Q-2","join_url":"https://plannora.app/j/K7Q2",)"
    R"("qr_payload":"https://plannora.app/j/K7Q2","status":"ACTIVE","expires_at":"2026-01-05T10:10:00Z",)"
    R"("server_time":"2026-01-05T10:00:00Z","refresh_buffer_seconds":30}})";
// Used in two ways: whole, as the reply to sending and resending, and with its "data" object cut
// out, as an item of the invitation list.
constexpr const char* kInvitation =
    R"({"success":true,"data":{"id":"inv1","email":"sam@school.edu","name":"Sam","status":"PENDING",)"
    R"("expires_at":"2026-01-12T10:00:00Z","resend_available_in_seconds":60,"created_at":"2026-01-05T10:00:00Z"}})";

// Every use case over one repository and data source, as the portal's scope builds them.
struct Portal {
  // Must stay the first member. Members are initialised in the order of declaration, and each use
  // case below is built from this pointer; placed after them it would be read before it is set.
  std::shared_ptr<IParentRepository> repository;
  GetParentScheduleUseCase schedule{repository};
  GetAllChildrenUseCase children{repository};
  GetDashboardUseCase dashboard{repository};
  GetCalendarUseCase calendar{repository};
  GetParentFollowUpsUseCase followUps{repository};
  GetFollowUpCountUsecase followUpCount{repository};
  SetFollowUpUsecase setFollowUp{repository};
  UpdateParentMetadataUseCase metadata{repository};
  GetJoinCodeUseCase joinCode{repository};
  GetJoinCodeStatusUseCase joinCodeStatus{repository};
  GetInvitationsUseCase invitations{repository};
  SendInvitationUseCase sendInvitation{repository};
  ResendInvitationUseCase resendInvitation{repository};
  RevokeInvitationUseCase revokeInvitation{repository};
  InviteChildUseCase inviteChild{repository};
  VerifyChildOtpUsecase verifyChild{repository};
  RemoveChildUseCase removeChild{repository};
  GetChildScheduleUseCase childSchedule{repository};

  // Just the repository is set here; the use cases take their default initialisers, which run
  // after it.
  explicit Portal(const std::shared_ptr<IDioWrapper>& wrapper)
      : repository(std::make_shared<ParentRepositoryImpl>(std::make_shared<ParentRemoteDataSourceImpl>(wrapper))) {}
};

// "ok", or the failure's class and message.
template <class T>
Task<std::string> outcome(Task<Result<T>> call) {
  // Flattening the Result to text lets calls with different record types share one table. A
  // failure reads like "ServerFailure: Child not found", so class and message are checked in one
  // comparison.
  auto result = co_await std::move(call);
  co_return result ? std::string("ok") : std::string(result.error().className()) + ": " + result.error().message();
}

using Call = std::function<Task<std::string>(Portal&)>;

// Runs each use case against a local recording server and compares the request that arrived, so
// the params' JSON, the path building and the query encoding are covered together.
TEST(ParentRequests, EachOperationSendsItsPathQueryAndBody) {
  // An empty query or body is an expectation too: nothing of that kind may be sent.
  struct Case {
    const char* note;
    Call call;
    const char* method;
    const char* path;
    const char* query;
    const char* body;
  };
  // Fields left out of the braces keep their defaults, which is how the cases without a student, a
  // filter or a name are formed.
  const Case cases[] = {
      {"schedule of one student", [](Portal& p) { return outcome(p.schedule.call({.childId = "c1", .date = "2026-01-05"})); },
       "GET", "/parent/schedule", "child_id=c1&date=2026-01-05", ""},
      {"schedule with an empty student id sends only the date",
       [](Portal& p) { return outcome(p.schedule.call({.childId = "", .date = "2026-01-05"})); },
       "GET", "/parent/schedule", "date=2026-01-05", ""},
      {"linked students", [](Portal& p) { return outcome(p.children.call({})); }, "GET", "/parent/children", "", ""},
      {"dashboard of one student", [](Portal& p) { return outcome(p.dashboard.call({.childId = "c1", .timeline = "week"})); },
       "GET", "/parent/dashboard", "timeline=week&child_id=c1", ""},
      {"dashboard with an empty student id sends only the timeline",
       [](Portal& p) { return outcome(p.dashboard.call({.childId = "", .timeline = "today"})); },
       "GET", "/parent/dashboard", "timeline=today", ""},
      {"calendar of three students repeats child_id",
       [](Portal& p) {
         // The order of the values is part of the expectation: the dates come first, then one
         // child_id per student in list order.
         return outcome(p.calendar.call({.startDate = "2026-01-01", .endDate = "2026-01-31", .childIds = {"a", "b", "c"}}));
       },
       "GET", "/user-calendar/calendar", "start_date=2026-01-01&end_date=2026-01-31&child_id=a&child_id=b&child_id=c", ""},
      {"calendar of no student sends no child_id",
       [](Portal& p) { return outcome(p.calendar.call({.startDate = "2026-01-01", .endDate = "2026-01-31"})); },
       "GET", "/user-calendar/calendar", "start_date=2026-01-01&end_date=2026-01-31", ""},
      {"follow-ups of the week", [](Portal& p) {
         // The enumerator and the text on the wire differ: thisWeek is sent as "week". The next
         // case leaves the filter at its default and expects no filter key.
         return outcome(p.followUps.call({.childId = "c1", .filter = FilterOption::thisWeek}));
       },
       "GET", "/parent/follow-ups", "child_id=c1&filter=week", ""},
      {"follow-ups of every student, unfiltered", [](Portal& p) { return outcome(p.followUps.call({})); },
       "GET", "/parent/follow-ups", "", ""},
      {"follow-up count", [](Portal& p) { return outcome(p.followUpCount.call({})); },
       "GET", "/parent/follow-up/count", "", ""},
      {"set a follow-up", [](Portal& p) { return outcome(p.setFollowUp.call({.calendarId = "occ1", .followUp = true})); },
       "POST", "/parent/follow-up", "", R"({"calendar_id":"occ1","follow_up":true})"},
      {"parent metadata with name and e-mail",
       [](Portal& p) {
         // All optional texts are set here; the following case sets none and shows that name and
         // email vanish while note stays as an empty string.
         return outcome(p.metadata.call(
             {.calendarId = "occ1", .followUp = true, .note = "Ask about it", .name = "Ann", .email = "ann@home.net"}));
       },
       "PATCH", "/parent/occ1/parent-metadata", "",
       R"({"parent_metadata":{"follow_up":true,"note":"Ask about it","name":"Ann","email":"ann@home.net"}})"},
      {"parent metadata leaves out an empty name and e-mail, keeps an empty note",
       [](Portal& p) { return outcome(p.metadata.call({.calendarId = "occ 1/x"})); },
       "PATCH", "/parent/occ%201%2Fx/parent-metadata", "", R"({"parent_metadata":{"follow_up":false,"note":""}})"},
      {"join code, not forced, still sends force_new", [](Portal& p) { return outcome(p.joinCode.call(false)); },
       "POST", "/v2/parent-connect/join-codes", "", R"({"force_new":false})"},
      {"join code, forced", [](Portal& p) { return outcome(p.joinCode.call(true)); },
       "POST", "/v2/parent-connect/join-codes", "", R"({"force_new":true})"},
      {"join code status", [](Portal& p) { return outcome(p.joinCodeStatus.call("jc1")); },
       "GET", "/v2/parent-connect/join-codes/jc1", "", ""},
      {"pending invitations; the text argument is not sent", [](Portal& p) { return outcome(p.invitations.call("x")); },
       "GET", "/v2/parent-connect/invitations", "status=PENDING", ""},
      {"send an invitation", [](Portal& p) { return outcome(p.sendInvitation.call({.email = "sam@school.edu", .name = "Sam"})); },
       "POST", "/v2/parent-connect/invitations", "", R"({"email":"sam@school.edu","name":"Sam"})"},
      {"resend an invitation, without a body", [](Portal& p) { return outcome(p.resendInvitation.call("inv1")); },
       "POST", "/v2/parent-connect/invitations/inv1/resend", "", ""},
      {"revoke an invitation", [](Portal& p) { return outcome(p.revokeInvitation.call("inv1")); },
       "DELETE", "/v2/parent-connect/invitations/inv1", "", ""},
      {"invite a child by e-mail", [](Portal& p) { return outcome(p.inviteChild.call({.email = "sam@school.edu", .name = ""})); },
       "POST", "/revenue-cat/invite-child", "", R"({"email":"sam@school.edu","name":""})"},
      {"verify a child's code",
       [](Portal& p) { return outcome(p.verifyChild.call({.email = "sam@school.edu", .name = "Sam", .otp = "0042"})); },
       "POST", "/revenue-cat/verify-invite-child", "", R"({"email":"sam@school.edu","name":"Sam","otp":"0042"})"},
      {"remove a child", [](Portal& p) { return outcome(p.removeChild.call("c1")); },
       "DELETE", "/revenue-cat/child/c1", "", ""},
  };
  // Server, stack and portal are new for each case, so the request count and the recorded request
  // belong to this case alone.
  for (const Case& c : cases) {
    // Adds the case's note to any failure message; without it a mismatch would not say which row
    // caused it.
    SCOPED_TRACE(c.note);
    RecordingServer server;
    // These replies exist because the records read from "data" need a real object to be read. The
    // calls are expected to end in "ok", not just to be sent.
    server.setAnswer([](const RecordedRequest& r) {
      if (r.path.starts_with("/v2/parent-connect/join-codes") && r.method == "POST") return CannedReply{.body = kJoinCode};
      if (r.path.starts_with("/v2/parent-connect/invitations") && r.method == "POST") return CannedReply{.body = kInvitation};
      // A POST has returned above, so this serves the status request. The trailing slash demands
      // an id after join-codes.
      if (r.path.starts_with("/v2/parent-connect/join-codes/"))
        return CannedReply{.body = R"({"data":{"id":"jc1","stage":"WAITING_FOR_SCAN"}})"};
      // The remaining operations make do with the default reply. The invitation list is among
      // them, since missing data reads as an empty list.
      return CannedReply{};
    });
    NetworkStack stack(server.baseUrl());
    Portal portal(stack.wrapper);
    // The call has to finish before the server is asked what it recorded.
    EXPECT_EQ(stack.run(c.call(portal)), "ok");
    const auto requests = server.requests();
    // ASSERT, not EXPECT, because the lines below index requests[0]. The exact count also catches
    // a request sent twice. A miss leaves the test, so later cases do not run.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, c.method);
    EXPECT_EQ(requests[0].path, c.path);
    EXPECT_EQ(requests[0].query, c.query);
    // Compared as text, so the order of the keys counts as well: {"email":...,"name":...} with the
    // two swapped would fail.
    EXPECT_EQ(requests[0].body, c.body);
  }
}

// This use case succeeds without a request, so it needs no answer on the server and is kept out of
// the table above, which expects exactly one request per case.
TEST(ParentRequests, ChildScheduleSendsNothing) {
  RecordingServer server;
  NetworkStack stack(server.baseUrl());
  Portal portal(stack.wrapper);
  EXPECT_EQ(stack.run(outcome(portal.childSchedule.call({}))), "ok");
  EXPECT_TRUE(server.requests().empty());
}

// Which part of each answer a record is read from.
TEST(ParentAnswers, RecordsAreReadFromTheirPartOfTheAnswer) {
  RecordingServer server;
  // The handler captures this string by reference, so assigning it before a call changes the next
  // reply without installing a new handler.
  std::string answer;
  server.setAnswer([&answer](const RecordedRequest&) { return CannedReply{.body = answer}; });
  NetworkStack stack(server.baseUrl());
  Portal portal(stack.wrapper);

  auto count = [&](const char* body) {
    answer = body;
    Result<int> r = stack.run(portal.followUpCount.call({}));
    // -1 stands for a failed call, so a failure cannot be mistaken for a genuine count of 0.
    return r ? *r : -1;
  };
  EXPECT_EQ(count(R"({"data":{"count":7}})"), 7);
  // Zero is reached in two ways: with "data" as an object, a missing or null count falls back to
  // the default; with "data" null or absent, the reader returns before it looks for a count.
  EXPECT_EQ(count(R"({"data":{}})"), 0);
  EXPECT_EQ(count(R"({"data":null})"), 0);
  EXPECT_EQ(count(R"({"data":{"count":null}})"), 0);
  EXPECT_EQ(count(R"({"success":true})"), 0);

  answer = R"({"success":true,"data":null})";
  // Null data has to be a success with an empty list, not a failure. The text argument has no
  // influence on the request.
  auto none = stack.run(portal.invitations.call(""));
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
  // Cuts the record out of the single-invitation answer and wraps it in a list, so both shapes are
  // tested with the same fields.
  answer = std::string(R"({"data":[)") + json::encode(json::decode(kInvitation).as_object().at("data")) + "]}";
  auto one = stack.run(portal.invitations.call(""));
  ASSERT_TRUE(one);
  // Stops the test before front() is called on an empty vector.
  ASSERT_EQ(one->size(), 1u);
  EXPECT_EQ(one->front().email, "sam@school.edu");
  EXPECT_EQ(one->front().resendAvailableInSeconds, 60);

  answer = kJoinCode;
  // The fields checked next sit under "data"; reading the record from the whole body would not
  // find them.
  auto code = stack.run(portal.joinCode.call(false));
  ASSERT_TRUE(code);
  EXPECT_EQ(code->id, "jc1");
  EXPECT_EQ(code->qrPayload, "https://plannora.app/j/K7Q2");

  // This answer has no "success" key, which shows that the status is read without it. The stage
  // text CONNECTED has to arrive as the enumerator.
  answer = R"({"data":{"id":"jc1","stage":"CONNECTED","connected_child":{"child_id":"c9","first_name":"Mia"}}})";
  auto status = stack.run(portal.joinCodeStatus.call("jc1"));
  ASSERT_TRUE(status);
  EXPECT_EQ(status->stage, ParentJoinCodeStage::connected);

  // Whole-body records keep the envelope's own keys.
  answer = R"({"success":true,"path":"/parent/children","statusCode":200,"data":[{"child_id":"c1","first_name":"Mia"}]})";
  // The opposite of the join code: success and statusCode stand beside "data", so a reader given
  // just the "data" member would lose them.
  auto children = stack.run(portal.children.call({}));
  ASSERT_TRUE(children);
  EXPECT_TRUE(children->success);
  EXPECT_EQ(children->statusCode, 200);
  ASSERT_EQ(children->data.size(), 1u);
  EXPECT_EQ(children->data[0].childId, "c1");

  answer = R"({"success":true,"statusCode":201,"data":{"child_id":"c2","first_name":"Leo"}})";
  // The request is left at its defaults because the canned answer does not depend on it. The 201
  // checked below comes from the JSON field; the reply's own HTTP status is not set here.
  auto verified = stack.run(portal.verifyChild.call({}));
  ASSERT_TRUE(verified);
  EXPECT_EQ(verified->data.childId, "c2");
  EXPECT_EQ(verified->statusCode, 201);
}

// One canned reply, the call that receives it, and the text that outcome() should give after the
// repository's rule has been applied.
struct FailureCase {
  const char* note;
  CannedReply reply;
  Call call;
  const char* expected;  // class and message
};

// Takes a pointer range so that tables of different lengths can share one loop; `end` is one past
// the last case.
void runFailureCases(const FailureCase* begin, const FailureCase* end) {
  for (const FailureCase* c = begin; c != end; ++c) {
    SCOPED_TRACE(c->note);
    RecordingServer server;
    // Copied into the handler by value, so the handler does not depend on the loop's pointer.
    const CannedReply reply = c->reply;
    server.setAnswer([reply](const RecordedRequest&) { return reply; });
    NetworkStack stack(server.baseUrl());
    Portal portal(stack.wrapper);
    EXPECT_EQ(stack.run(c->call(portal)), c->expected);
  }
}

// Rule 1: the family-connect operations and the e-mail invite hand the mapped failure on as it
// is, so the screens can read its error code and retry-after seconds.
TEST(ParentFailures, FamilyConnectFailuresPassUnchanged) {
  const CannedReply notFound{.status = 404, .body = R"({"success":false,"message":"Invitation not found"})"};
  // The error_code in the body matters as well as the status: with it the failure is a
  // ParentConnectFailure, while the plain 404 above gives DioNotFoundError.
  const CannedReply cooldown{.status = 429,
                             .body = R"({"success":false,"message":"Wait a minute","error_code":"RESEND_COOLDOWN",)"
                                     R"("retry_after_seconds":42})"};
  // Beyond HTTP errors, the table covers answers that arrive but cannot be read. With "data"
  // missing, the join code's reader is handed a null, hence "expected object, found null"; the
  // invitation list accepts a null but not an object.
  const FailureCase cases[] = {
      {"404 on an invitation", notFound, [](Portal& p) { return outcome(p.revokeInvitation.call("inv1")); },
       "DioNotFoundError: Invitation not found"},
      {"resend cool-down keeps its code", cooldown, [](Portal& p) { return outcome(p.resendInvitation.call("inv1")); },
       "ParentConnectFailure: Wait a minute"},
      {"join code answered without a body", {.body = ""}, [](Portal& p) { return outcome(p.joinCode.call(false)); },
       "ServerFailure: Something went wrong"},
      {"join code whose data is missing", {.body = R"({"success":true})"},
       [](Portal& p) { return outcome(p.joinCode.call(false)); }, "ServerFailure: JSON value: expected object, found null"},
      {"invitations whose data is not a list", {.body = R"({"data":{"id":"x"}})"},
       [](Portal& p) { return outcome(p.invitations.call("")); }, "ServerFailure: JSON value: expected list, found object"},
      {"e-mail invite refused", {.status = 409, .body = R"({"success":false,"message":"Already linked"})"},
       [](Portal& p) { return outcome(p.inviteChild.call({.email = "a@b.co", .name = "A"})); },
       "ResourceAlreadyExists: Already linked"},
  };
  runFailureCases(std::begin(cases), std::end(cases));
}

// Rule 2: every other operation answers ServerFailure with the failure's own message, never
// its class name, because the screens show the message as it is.
TEST(ParentFailures, OtherFailuresBecomeServerFailuresWithTheirMessage) {
  const CannedReply notFound{.status = 404, .body = R"({"success":false,"message":"Child not found"})"};
  // The 404 and 500 replies without a body show the fallback texts "Not found" and "Internal
  // error". The 409 with an error_code shows that rule 2 flattens parent-connect failures as well,
  // leaving just "Taken".
  const FailureCase cases[] = {
      {"404 on the student list", notFound, [](Portal& p) { return outcome(p.children.call({})); },
       "ServerFailure: Child not found"},
      {"404 on removing a student", notFound, [](Portal& p) { return outcome(p.removeChild.call("c1")); },
       "ServerFailure: Child not found"},
      {"404 without a message", {.status = 404, .body = ""}, [](Portal& p) { return outcome(p.removeChild.call("c1")); },
       "ServerFailure: Not found"},
      {"server error on the follow-up count", {.status = 500, .body = ""},
       [](Portal& p) { return outcome(p.followUpCount.call({})); }, "ServerFailure: Internal error"},
      {"parent-connect code on a non-connect operation", {.status = 409, .body = R"({"message":"Taken","error_code":"CODE_ALREADY_USED"})"},
       [](Portal& p) { return outcome(p.verifyChild.call({})); }, "ServerFailure: Taken"},
      {"schedule answered without a body", {.body = ""},
       [](Portal& p) { return outcome(p.schedule.call({.date = "2026-01-05"})); }, "ServerFailure: Something went wrong"},
      {"dashboard of the wrong shape", {.body = R"([1,2])"},
       [](Portal& p) { return outcome(p.dashboard.call({.timeline = "today"})); },
       "ServerFailure: JSON value: expected object, found list"},
  };
  runFailureCases(std::begin(cases), std::end(cases));
}

// Makes one call under each rule with the same cause: the message is the same, and the class shows
// whether the failure was rewritten.
TEST(ParentFailures, NoConnectionShowsItsMessageOnEveryRule) {
  RecordingServer server;
  NetworkStack stack(server.baseUrl());
  // Switched off before any call is made. No answer is installed because no request should get as
  // far as the server.
  stack.connectivity->setOnline(false);
  Portal portal(stack.wrapper);
  EXPECT_EQ(stack.run(outcome(portal.setFollowUp.call({.calendarId = "occ1"}))), "ServerFailure: No Internet Connection");
  EXPECT_EQ(stack.run(outcome(portal.sendInvitation.call({.email = "a@b.co", .name = "A"}))),
            "NetworkFailure: No Internet Connection");
  // Proves that both failures were raised on the client side and did not come from an attempt that
  // reached the server.
  EXPECT_TRUE(server.requests().empty());
}

// outcome() reports just class and message, so the code and the waiting time, which rule 1 exists
// to preserve, are checked on the Result itself.
TEST(ParentFailures, ParentConnectFailureKeepsCodeAndRetryAfter) {
  RecordingServer server;
  server.setAnswer([](const RecordedRequest&) {
    return CannedReply{.status = 429,
                       .body = R"({"success":false,"message":"Wait a minute","error_code":"RESEND_COOLDOWN",)"
                               R"("retry_after_seconds":42})"};
  });
  NetworkStack stack(server.baseUrl());
  Portal portal(stack.wrapper);
  auto result = stack.run(portal.resendInvitation.call("inv1"));
  // Must stop the test on a success, because the checks below read error(), which a successful
  // Result does not hold.
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind(), FailureKind::parentConnect);
  EXPECT_EQ(result.error().code(), ParentConnectErrorCode::resendCooldown);
  // The number comes from retry_after_seconds in the body; under rule 2 it would have been dropped
  // with the original failure.
  EXPECT_EQ(result.error().retryAfterSeconds(), 42);
}

}  // namespace
}  // namespace parent_services_test
}  // namespace plannora
