// The assistant's requests as they reach the wire: the message body key by key, the
// conversation queries, reading replies and their failures, and every accepted action turned
// into the planner's own requests (against a recording server for exact bodies, and against
// the stand-in backend to see them accepted).
#include "lib/features/chat/services/chat_repository.h"
#include "lib/features/chat/services/chat_action_rules.h"

#include <gtest/gtest.h>

#include "lib/network/network_stack_testing.h"
#include "lib/network/recording_server_testing.h"
#include "platform/core/json.h"
#include "platform/core/test_loop.h"
#include "platform/core/zone_pin_testing.h"

namespace plannora {
namespace chat_repository_test {
namespace {

using testing::CannedReply;
using testing::NetworkStack;
using testing::RecordedRequest;
using testing::RecordingServer;

// Plugged into ChatRemoteDataSourceImpl as its source of the device's time zone. noZone plays a
// device that cannot name one, and the message body must then have no timezone key at all.
std::optional<std::string> london() { return "Europe/London"; }
std::optional<std::string> noZone() { return std::nullopt; }

// The argument is spliced in as raw JSON, so it has to be one complete JSON value:
// envelope("null") gives {"success":true,"data":null}, while an empty string would give a body
// that does not parse.
CannedReply envelope(const std::string& data) { return CannedReply{.body = R"({"success":true,"data":)" + data + "}"}; }

// Each row gets its own server, stack and repository, so the recorded list holds that row's
// request alone. Bodies are compared as text, which makes the order of the keys part of the
// expectation as well as their values.
TEST(ChatRequests, TheMessageBodyKeyByKey) {
  struct Case {
    const char* note;
    // Absent and empty are different inputs: nullopt leaves conversation_id out of the body, while
    // "" is sent as an empty string.
    std::optional<std::string> conversationId;
    std::optional<boost::json::object> extra;
    std::string mode;
    std::optional<std::string> (*zone)();
    const char* body;
  };
  // The last row shows how extra entries merge. Its message and conversation_id are dropped in
  // favour of the call's own "hi" and "c1", its timezone "UTC" replaces "Europe/London" in the
  // place that key already had, and subject_id, a new key, goes to the end. The rows with mode
  // "default" expect no mode key in the body.
  const Case cases[] = {
      {"a new chat", std::nullopt, std::nullopt, "default", london, R"({"message":"hi","timezone":"Europe/London"})"},
      {"a given empty conversation id is still sent", "", std::nullopt, "default", london,
       R"({"message":"hi","conversation_id":"","timezone":"Europe/London"})"},
      {"no zone from the device: left out", "c1", std::nullopt, "default", noZone, R"({"message":"hi","conversation_id":"c1"})"},
      {"mode and extra entries last; the extra body may not replace the text or the conversation", "c1",
       boost::json::object{{"subject_id", "s1"}, {"message", "other text"}, {"conversation_id", "c-other"}, {"timezone", "UTC"}},
       "onboarding", london,
       R"({"message":"hi","conversation_id":"c1","mode":"onboarding","timezone":"UTC","subject_id":"s1"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    RecordingServer server;
    server.setAnswer([](const RecordedRequest&) { return envelope(R"({"conversation_id":"c1","assistant_message":"ok"})"); });
    NetworkStack stack(server.baseUrl());
    ChatRepositoryImpl repository(std::make_shared<ChatRemoteDataSourceImpl>(stack.wrapper, c.zone));
    const Result<ChatResponse> reply = stack.run(repository.sendMessage("hi", c.conversationId, c.extra, std::nullopt, c.mode));
    ASSERT_TRUE(reply) << reply.error().message();
    // The canned reply has no outcome key, so this is the value expected when the server leaves it
    // out.
    EXPECT_EQ(reply->outcome, "ok");
    const auto requests = server.requests();
    // Has to be an ASSERT, because the lines below index the first request and would read past the
    // end of an empty list.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/chat/message");
    EXPECT_EQ(requests[0].body, c.body);
  }
}

// One server serves the whole test. Replies are swapped between calls, the requests pile up in
// call order, and they are checked together at the end, so adding a call here means adding its
// query to the list below.
TEST(ChatRequests, ConversationQueriesAndReadingTheirAnswers) {
  RecordingServer server;
  std::string answer;
  // Captures answer by reference, so assigning to it changes what the next request receives
  // without installing a new handler.
  server.setAnswer([&](const RecordedRequest&) { return envelope(answer); });
  NetworkStack stack(server.baseUrl());
  ChatRepositoryImpl repository(std::make_shared<ChatRemoteDataSourceImpl>(stack.wrapper, london));

  answer = R"({"conversation_id":"c1","messages":[{"id":"m1","role":"assistant","content":"hi"}]})";
  auto latest = stack.run(repository.getConversation());
  ASSERT_TRUE(latest);
  EXPECT_EQ(latest->conversationId, std::optional<std::string>("c1"));
  EXPECT_EQ(latest->messages.size(), 1u);
  // The id holds a slash and a space on purpose: it must arrive escaped as a%2Fb%20c, or it would
  // not survive as a single query value.
  auto byId = stack.run(repository.getConversationById("a/b c"));
  ASSERT_TRUE(byId);

  answer = R"({"conversations":[{"id":"c1","title":"Essays"},{"id":"c2"}]})";
  auto list = stack.run(repository.listConversations());
  ASSERT_TRUE(list);
  EXPECT_EQ(list->size(), 2u);
  // The second conversation was sent without a title, so this checks the fallback text and not a
  // value from the server.
  EXPECT_EQ((*list)[1].displayTitle(), "New chat");
  answer = R"([1,2])";
  // Comparing the whole Result checks two things at once: the call counts as a success, and its
  // list is empty.
  EXPECT_EQ(stack.run(repository.listConversations()), Result<std::vector<ConversationSummary>>(std::vector<ConversationSummary>{}))
      << "a body that is not an object is an empty list";
  answer = R"({})";
  EXPECT_TRUE(stack.run(repository.listConversations())->empty());
  // The reply is still the empty object from the step above, so deletion succeeds without the
  // server having to confirm it in the data.
  EXPECT_TRUE(stack.run(repository.deleteConversation("c1")));

  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 6u);
  // One entry per call, in order. The three op=list entries show that repeated list calls each
  // reached the server, although their queries are identical.
  const char* queries[] = {"", "op=get&conversation_id=a%2Fb%20c", "op=list", "op=list", "op=list",
                           "op=delete&conversation_id=c1"};
  for (std::size_t i = 0; i < requests.size(); ++i) {
    SCOPED_TRACE(i);
    // Deletion too travels as a GET with op=delete, which is why its behaviour without a
    // connection needs a test of its own further down.
    EXPECT_EQ(requests[i].method, "GET");
    EXPECT_EQ(requests[i].path, "/chat/conversation");
    EXPECT_EQ(requests[i].query, queries[i]);
  }
}

// Covers three levels of failure: a successful envelope with no data, data of the wrong shape, and
// an HTTP error. Each has to come back as a failed Result and not as an exception.
TEST(ChatRequests, MissingBodiesAndErrorsBecomeFailures) {
  RecordingServer server;
  CannedReply answer;
  server.setAnswer([&](const RecordedRequest&) { return answer; });
  NetworkStack stack(server.baseUrl());
  ChatRepositoryImpl repository(std::make_shared<ChatRemoteDataSourceImpl>(stack.wrapper, london));

  // The envelope claims success but carries null. The failure text then depends on the operation:
  // both conversation reads share one message and sending has another.
  answer = CannedReply{.body = R"({"success":true,"data":null})"};
  EXPECT_EQ(stack.run(repository.getConversation()).error(), Failure(ServerFailure("Failed to load conversation")));
  EXPECT_EQ(stack.run(repository.getConversationById("c1")).error(), Failure(ServerFailure("Failed to load conversation")));
  EXPECT_EQ(stack.run(repository.sendMessage("hi", std::nullopt)).error(), Failure(ServerFailure("Failed to send message")));
  // An object stands where a list of actions is expected, so reading the reply fails after the
  // request itself went through. Only the kind of failure is fixed here, not its text.
  answer = envelope(R"({"suggested_actions":{"not":"a list"}})");
  const auto unreadable = stack.run(repository.sendMessage("hi", std::nullopt));
  ASSERT_FALSE(unreadable);
  EXPECT_TRUE(unreadable.error().isA(FailureKind::server)) << "a reply that does not read is a ServerFailure";
  answer = CannedReply{.status = 500, .body = R"({"success":false,"message":"boom","data":null})"};
  EXPECT_FALSE(stack.run(repository.sendMessage("hi", std::nullopt)));
}

// The first deletion runs online so that a reply to exactly this request has already been
// received. Without it, the offline call would fail for want of any stored answer and the test
// would prove nothing about the cache.
TEST(ChatRequests, DeletingAConversationOfflineIsNeverAnsweredFromTheCache) {
  RecordingServer server;
  server.setAnswer([](const RecordedRequest&) { return envelope(R"({"deleted":true})"); });
  NetworkStack stack(server.baseUrl());
  ChatRepositoryImpl repository(std::make_shared<ChatRemoteDataSourceImpl>(stack.wrapper, london));
  ASSERT_TRUE(stack.run(repository.deleteConversation("c1")));
  stack.connectivity->setOnline(false);
  const Result<void> offline = stack.run(repository.deleteConversation("c1"));
  ASSERT_FALSE(offline) << "a stored answer would report a deletion that never happened";
  // The kind matters as well as the failure: the caller must be able to tell a lost connection
  // from a refusal by the server.
  EXPECT_TRUE(offline.error().isA(FailureKind::network));
}

// ---- carrying out accepted actions ----------------------------------------------------------------

struct Recorded {
  // The path includes the query string when there is one, as recorded() builds it.
  std::string method, path, body;
  bool operator==(const Recorded&) const = default;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Recorded. Failed comparisons then print readable requests in place of raw bytes.
std::ostream& operator<<(std::ostream& os, const Recorded& r) { return os << r.method << " " << r.path << " " << r.body; }

// Everything needed to carry out one action at a fixed moment. Members are initialised in the
// order they are declared, and that order matters: the clock uses the stack's io and the
// repository uses its wrapper, so the stack must come first.
struct ExecutionFixture {
  // Tuesday 10 March 2026, 09:00 in London.
  NetworkStack stack;
  // Declared before the clock because DateTime::local in the constructor reads 09:00 in the
  // current zone; pinned later, the instant would depend on the machine running the test.
  ZonePin zone{"Europe/London"};
  ScopedClockForTesting clock;
  ChatRepositoryImpl repository;

  explicit ExecutionFixture(const std::string& baseUrl)
      : stack(baseUrl),
        clock(std::make_shared<ManualClock>(stack.io, DateTime::local(2026, 3, 10, 9, 0).microsecondsSinceEpoch())),
        repository(std::make_shared<ChatRemoteDataSourceImpl>(stack.wrapper, london)) {}

  // Runs the action to completion on the stack's loop. The payload must be the text of a JSON
  // object: malformed text makes parse throw, and any other JSON value makes as_object throw.
  Result<void> execute(const char* type, const char* payload) {
    SuggestedAction action{.id = "a1", .type = type, .payload = boost::json::parse(payload).as_object()};
    return stack.run(repository.executeAcceptedAction(action));
  }
};

// Flattens the server's log into comparable values. The question mark is added only for a
// non-empty query, so plain paths can be written in the expectations as they are.
std::vector<Recorded> recorded(const RecordingServer& server) {
  std::vector<Recorded> out;
  for (const auto& r : server.requests()) out.push_back({r.method, r.path + (r.query.empty() ? "" : "?" + r.query), r.body});
  return out;
}

// A tiny planner without memory: Biology (s-bio) is the one subject it lists, every subject posted
// becomes s-new, and the one year is y1 with term t1. The ids in the expected bodies come from
// here. Since nothing is stored, posting Drama does not make it appear in the next subject list.
CannedReply plannerAnswer(const RecordedRequest& r) {
  if (r.method == "GET" && r.path == "/user-subject/") return envelope(R"([{"id":"s-bio","name":"Biology"}])");
  if (r.method == "POST" && r.path == "/user-subject/") return envelope(R"({"id":"s-new"})");
  if (r.path == "/academic-year")
    return envelope(R"([{"id":"y1","start_date":"2025-09-01","end_date":"2026-07-20","academicTerm":[{"id":"t1"}]}])");
  // A created entry is answered with its first occurrence.
  return envelope(R"({"id":"e1","schedule_id":"e1","start_time":"2026-03-10T09:00:00.000"})");
}

// Compares the complete request list for each kind, so a request that is missing, extra or out of
// order fails the row just as a wrong body does.
TEST(ChatActionExecution, EachKindSendsThePlannersOwnRequests) {
  // The meta data both class rows expect: when the payload gives none of these details, the keys
  // are still sent, as empty strings.
  const std::string meta = R"({"mode":"","module":"","online_url":"","teacher":"","teacher_email":"","room":"","building":""})";
  struct Case {
    const char* note;
    const char* type;
    const char* payload;
    std::vector<Recorded> requests;
  };
  // In the weekly class row, " biology " is trimmed and matched regardless of case to s-bio, so no
  // subject is posted. "tue" with "9:00" becomes 2026-03-10T09:00, as the fixed clock stands on a
  // Tuesday, and the recurrence bounds are the year's own dates. Similarly, the activity's bare
  // "16:00" takes the clock's date, and the holiday's end date is stretched to 23:59:59 so that
  // its last day is included.
  const Case cases[] = {
      {"a study session", "create_study_task", R"({"title":"Maths homework","start_time":"2026-03-13T17:00:00.000"})",
       {{"POST", "/user-schedule",
         R"({"entity_type":"TASK","meta_data":{"title":"Maths homework","type":"revision"},"type":"ONCE","is_reoccuring":false,)"
         R"("due_date":"2026-03-13T17:00:00.000","start_time":"2026-03-13T17:00:00.000","task_has_time":true})"}}},
      {"a move", "move_task", R"({"task_id":"t1","new_start":"2026-03-16T17:00:00.000"})",
       {{"PATCH", "/user-schedule/t1",
         R"({"entity_type":"TASK","start_time":"2026-03-16T17:00:00.000","due_date":"2026-03-16T17:00:00.000"})"}}},
      {"marking done", "mark_task_done", R"({"task_id":"o1"})", {{"GET", "/user-calendar/task-completed/o1", ""}}},
      {"a class for an existing subject: no subject is created", "create_class",
       R"({"title":" biology ","days":["tue"],"start_time":"9:00","end_time":"10:00"})",
       {{"GET", "/academic-year", ""},
        {"GET", "/user-subject/", ""},
        {"POST", "/user-schedule",
         R"({"entity_type":"CLASS","type":"WEEKLY","meta_data":)" + meta +
             R"(,"is_reoccuring":true,"start_time":"2026-03-10T09:00:00.000","end_time":"2026-03-10T10:00:00.000",)"
             R"("subject_id":"s-bio","days":["TUE"],"reoccurance_start":"2025-09-01","reoccurance_end":"2026-07-20",)"
             R"("academic_year_id":"y1","term_id":"t1"})"}}},
      {"a one-off class for a new subject fetches no year", "create_class",
       R"({"title":"Drama","date":"2026-03-20","start_time":"14:00","end_time":"15:00"})",
       {{"GET", "/user-subject/", ""},
        {"POST", "/user-subject/", R"({"name":"Drama","color":")" + automaticSubjectColor("Drama") + R"("})"},
        {"POST", "/user-schedule",
         R"({"entity_type":"CLASS","type":"ONCE","meta_data":)" + meta +
             R"(,"is_reoccuring":false,"start_time":"2026-03-20T14:00:00.000","end_time":"2026-03-20T15:00:00.000","subject_id":"s-new"})"}}},
      {"an exam", "create_exam", R"({"subject_id":"s-bio","start_time":"2026-05-12T09:00:00.000","end_time":"2026-05-12T10:00:00.000"})",
       {{"POST", "/user-schedule",
         R"({"entity_type":"EXAM","type":"ONCE","meta_data":{"resit":false},"start_time":"2026-05-12T09:00:00.000",)"
         R"("end_time":"2026-05-12T10:00:00.000","subject_id":"s-bio","pinned":false})"}}},
      {"an existing subject sends nothing more", "create_subject", R"({"name":"BIOLOGY"})", {{"GET", "/user-subject/", ""}}},
      {"a new subject with its colour", "create_subject", R"({"title":"Art","color":" #123456 "})",
       {{"GET", "/user-subject/", ""}, {"POST", "/user-subject/", R"({"name":"Art","color":"#123456"})"}}},
      {"a holiday", "create_holiday", R"({"name":"Easter","start_date":"2026-04-03","end_date":"2026-04-17"})",
       {{"POST", "/user-schedule",
         R"({"type":"ONCE","entity_type":"HOLIDAY","meta_data":{"name":"Easter"},"start_time":"2026-04-03T00:00:00.000",)"
         R"("end_time":"2026-04-17T23:59:59.000"})"}}},
      {"an activity", "create_xtra", R"({"name":"Band","start_time":"16:00"})",
       {{"POST", "/user-schedule",
         R"({"entity_type":"EXTRA","type":"ONCE","meta_data":{"eventType":"nonAcademic","name":"Band"},"is_reoccuring":false,)"
         R"("academic":false,"start_time":"2026-03-10T16:00:00.000"})"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    RecordingServer server;
    server.setAnswer(plannerAnswer);
    // A new fixture per row keeps one action's replies from influencing the next.
    ExecutionFixture f(server.baseUrl());
    const Result<void> done = f.execute(c.type, c.payload);
    ASSERT_TRUE(done) << done.error().message();
    EXPECT_EQ(recorded(server), c.requests);
  }
}

// Refusals have to come before the first request. The server would answer normally, so a check
// made too late shows up in the recorded list and is not hidden by a server error.
TEST(ChatActionExecution, RefusalsSendNothing) {
  struct Case {
    const char* type;
    const char* payload;
    const char* message;
  };
  // Task ids end up as a path segment, as in /user-schedule/t1, so an id with a slash could
  // address another resource and is refused. A title of blanks counts as missing. The first exam
  // row has times that are not dates, yet the missing subject is what gets reported. The last two
  // rows show that the unknown type is echoed as given, even when empty.
  const Case cases[] = {
      {"move_task", R"({})", "move_task: missing task_id"},
      {"move_task", R"({"task_id":"../user-subject/x"})", "move_task: invalid task_id"},
      {"mark_task_done", R"({"task_id":""})", "mark_task_done: missing task_id"},
      {"mark_task_done", R"({"task_id":"a/b"})", "mark_task_done: invalid task_id"},
      {"create_class", R"({"title":"  "})", "create_class: missing title"},
      {"create_exam", R"({"start_time":"a","end_time":"b"})", "create_exam: missing subject_id"},
      {"create_exam", R"({"subject_id":"s","start_time":"a"})", "create_exam: missing start/end time"},
      {"create_subject", R"({})", "create_subject: missing name"},
      {"create_holiday", R"({"start_date":"2026-04-03"})", "create_holiday: missing name"},
      {"create_holiday", R"({"name":"Easter"})", "create_holiday: missing start_date"},
      {"create_xtra", R"({"start_time":"16:00"})", "create_xtra: missing name"},
      {"create_xtra", R"({"name":"Band"})", "create_xtra: missing start_time"},
      {"setup_subjects", R"({})", "Unknown action type: setup_subjects"},
      {"", R"({})", "Unknown action type: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.payload);
    RecordingServer server;
    server.setAnswer(plannerAnswer);
    ExecutionFixture f(server.baseUrl());
    const Result<void> done = f.execute(c.type, c.payload);
    ASSERT_FALSE(done);
    // Compares kind and text together, so rewording a message in the repository means changing it
    // here too.
    EXPECT_EQ(done.error(), Failure(ServerFailure(c.message)));
    EXPECT_TRUE(server.requests().empty());
  }
}

// Creating a class may first create its subject. If the class is then refused, the subject must be
// undone, and when undoing fails as well the message has to say so.
TEST(ChatActionExecution, ASubjectMadeForAClassThatFailsIsTakenAwayAgain) {
  // Read by reference in the handler: false for the first attempt, then switched so that the
  // clean-up request fails too.
  bool deleteFails = false;
  RecordingServer server;
  // The checks run in order: every post of an entry fails, deletions follow the flag, and the
  // rest, including listing and creating subjects, gets the usual planner answer.
  server.setAnswer([&](const RecordedRequest& r) {
    if (r.path == "/user-schedule") return CannedReply{.status = 500, .body = R"({"success":false,"message":"Database down","data":null})"};
    if (r.method == "DELETE") return deleteFails ? CannedReply{.status = 500, .body = R"({"success":false,"message":"x","data":null})"}
                                                 : envelope("true");
    return plannerAnswer(r);
  });
  ExecutionFixture f(server.baseUrl());
  const Result<void> failed = f.execute("create_class", R"({"title":"Drama","date":"2026-03-20","start_time":"14:00"})");
  ASSERT_FALSE(failed);
  const auto requests = recorded(server);
  // The four are the subject list, the new subject, the refused class and the deletion. No
  // academic year is fetched because the payload has a date.
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[3], (Recorded{"DELETE", "/user-subject/s-new", ""}));

  deleteFails = true;
  // The same payload creates the subject again, since the planner answer never lists Drama.
  const Result<void> kept = f.execute("create_class", R"({"title":"Drama","date":"2026-03-20","start_time":"14:00"})");
  ASSERT_FALSE(kept);
  // Only the note about the kept subject is looked for, leaving the wording around it free.
  EXPECT_NE(kept.error().message().find("(the new subject \"Drama\" was kept)"), std::string::npos) << kept.error().message();

  // A subject that already existed is never removed.
  const std::size_t before = server.requests().size();
  // Biology is found in the subject list, so this attempt creates no subject. Requests from the
  // earlier attempts, one successful deletion among them, are still in the log, hence the scan
  // starts at the count taken before.
  EXPECT_FALSE(f.execute("create_class", R"({"title":"Biology","date":"2026-03-20","start_time":"14:00"})"));
  for (std::size_t i = before; i < server.requests().size(); ++i) EXPECT_NE(server.requests()[i].method, "DELETE");
}

// A reply can arrive without an HTTP error and still mean that nothing was stored. Both forms of
// that must end as failures for every kind tried here.
TEST(ChatActionExecution, AnEntryTheServerRefusesIsNotAccepted) {
  struct Case {
    const char* note;
    CannedReply reply;
    // Empty means that no particular text is required, only a failure.
    std::string message;
  };
  const Case cases[] = {
      {"an answer that says it failed", CannedReply{.body = R"({"success":false,"message":"Slot taken","data":null})"}, "Slot taken"},
      {"an answer without the stored entry", envelope("null"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    RecordingServer server;
    // Only the entry endpoint gets the bad reply, so a failure can be traced to how that reply is
    // read.
    server.setAnswer([&](const RecordedRequest& r) { return r.path == "/user-schedule" ? c.reply : plannerAnswer(r); });
    ExecutionFixture f(server.baseUrl());
    // The payloads are complete enough to pass the checks made before sending. With a required key
    // missing, the action would fail early and the reply would never be tested.
    for (const auto& [type, payload] : std::vector<std::pair<const char*, const char*>>{
             {"create_study_task", R"({"title":"Essay"})"},
             {"create_exam", R"({"subject_id":"s1","start_time":"2026-05-12T09:00:00.000","end_time":"2026-05-12T10:00:00.000"})"},
             {"create_holiday", R"({"name":"Easter","start_date":"2026-04-03"})"},
             {"create_xtra", R"({"name":"Band","start_time":"16:00"})"}}) {
      SCOPED_TRACE(type);
      const Result<void> done = f.execute(type, payload);
      ASSERT_FALSE(done) << "never reported as added";
      if (!c.message.empty()) EXPECT_EQ(done.error().message(), c.message);
    }
  }
}

// Marking done is a GET, so the online call comes first, with the same id, to give the cache an
// answer it might wrongly reuse. The second call must then fail as a network error.
TEST(ChatActionExecution, MarkingDoneOfflineFailsVisibly) {
  RecordingServer server;
  server.setAnswer(plannerAnswer);
  ExecutionFixture f(server.baseUrl());
  ASSERT_TRUE(f.execute("mark_task_done", R"({"task_id":"o1"})"));
  f.stack.connectivity->setOnline(false);
  const Result<void> offline = f.execute("mark_task_done", R"({"task_id":"o1"})");
  ASSERT_FALSE(offline) << "never a completion answered from the cache";
  EXPECT_TRUE(offline.error().isA(FailureKind::network));
}

// The rows share one backend and one guest account, so entries build up from row to row.
TEST(ChatActionExecution, TheStandInBackendAcceptsEveryKind) {
  testing::InProcessBackend backend;
  ExecutionFixture f(backend.baseUrl());
  // Sets the backend to the same instant as the fixture's clock: on 10 March London is still on
  // UTC, so 09:00 local is 09:00Z.
  f.stack.hook("/__test/clock", R"({"now":"2026-03-10T09:00:00Z"})");
  f.stack.signInAsGuest("guest-chat-actions");
  struct Case {
    const char* type;
    const char* payload;
  };
  // The subject comes first so that the weekly Biology class meets an existing subject, while
  // Drama needs a new one.
  const Case cases[] = {
      {"create_subject", R"({"name":"Biology"})"},
      {"create_study_task", R"({"title":"Maths homework","start_time":"2026-03-13T17:00:00.000"})"},
      {"create_class", R"({"title":"Biology","days":["tue","thu"],"start_time":"9:00","end_time":"10:00"})"},
      {"create_class", R"({"title":"Drama","date":"2026-03-20","start_time":"14:00","end_time":"15:00"})"},
      {"create_holiday", R"({"name":"Easter","start_date":"2026-04-03","end_date":"2026-04-17"})"},
      {"create_xtra", R"({"name":"Band","days":["wed"],"start_time":"16:00","end_time":"17:00"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.payload);
    const Result<void> done = f.execute(c.type, c.payload);
    EXPECT_TRUE(done) << done.error().message();
  }
}

// A class the assistant adds has dates on the calendar in every kind of year: weekly, by
// rotating weeks (only in its week) and by rotating days. When none of its days fall in the
// year, it is not kept and the card says why.
TEST(ChatActionExecution, AnAddedClassHasDatesInEveryKindOfYearOrSaysWhyNot) {
  struct Case {
    const char* note;
    const char* year;  // the academic year's body
    const char* payload;
    std::vector<std::string> days;  // the class's dates from 9 to 22 March; empty: refused
  };
  // 9 March 2026 is 27 weeks after 1 September 2025. With two rotating weeks that odd count gives
  // week B and the following week A, so a week A class appears only on the 17th and 19th. Week C
  // never occurs in such a year, so the last row expects no dates and a refusal.
  const Case cases[] = {
      {"the same every week",
       R"({"name":"2025/26","start_date":"2025-09-01T00:00:00.000","end_date":"2026-07-20T23:59:59.000",
           "rotation_schedule":"FIXED"})",
       R"({"title":"Biology","days":["tue","thu"],"start_time":"9:00","end_time":"10:00"})",
       {"2026-03-10", "2026-03-12", "2026-03-17", "2026-03-19"}},
      {"rotating weeks: week A only",
       R"({"name":"2025/26","start_date":"2025-09-01T00:00:00.000","end_date":"2026-07-20T23:59:59.000",
           "rotation_schedule":"WEEK_ROTATION","no_of_weeks":2,"start_week":"WEEKA"})",
       R"({"title":"Biology","days":["tue","thu"],"start_time":"9:00","end_time":"10:00","week_letter":"A"})",
       {"2026-03-17", "2026-03-19"}},  // 1 September is week A: the week of 9 March is week B
      {"rotating days",
       R"({"name":"2025/26","start_date":"2025-09-01T00:00:00.000","end_date":"2026-07-20T23:59:59.000",
           "rotation_schedule":"DAY_ROTATION","number_of_days":2,"start_day":"A","days":["MON","TUE","WED","THU","FRI"]})",
       R"({"title":"Biology","days":["tue","thu"],"start_time":"9:00","end_time":"10:00"})",
       {"2026-03-10", "2026-03-12", "2026-03-17", "2026-03-19"}},
      {"a week the rotation does not have",
       R"({"name":"2025/26","start_date":"2025-09-01T00:00:00.000","end_date":"2026-07-20T23:59:59.000",
           "rotation_schedule":"WEEK_ROTATION","no_of_weeks":2,"start_week":"WEEKA"})",
       R"({"title":"Biology","days":["tue","thu"],"start_time":"9:00","end_time":"10:00","week_letter":"C"})", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    testing::InProcessBackend backend;
    ExecutionFixture f(backend.baseUrl());
    f.stack.hook("/__test/clock", R"({"now":"2026-03-10T09:00:00Z"})");
    f.stack.signInAsGuest("guest-chat-years");
    // The year is stored before the action runs, because the class takes its dates and rotation
    // from it.
    auto year = f.stack.run(f.stack.wrapper->onPost(APIModel{.path = "/academic-year"}, boost::json::parse(c.year)));
    ASSERT_TRUE(year) << year.error().message();
    const Result<void> done = f.execute("create_class", c.payload);
    // Two full weeks, Monday to Sunday, so that both weeks of a two-week rotation are in view.
    QueryParameters range(2);
    range[0].key = "start_date";
    range[0].values = {"2026-03-09T00:00:00.000"};
    range[1].key = "end_date";
    range[1].values = {"2026-03-22T23:59:59.000"};
    auto calendar = f.stack.run(f.stack.wrapper->onGet(APIModel{.path = "/user-calendar/calendar"}, range));
    ASSERT_TRUE(calendar) << calendar.error().message();
    std::vector<std::string> days;
    for (const auto& item : calendar->data->at("data").as_array())
      days.emplace_back(item.at("start_time").as_string().subview().substr(0, 10));
    // Checked for refused rows as well: an empty calendar is what shows that the class was not
    // left behind after the refusal.
    EXPECT_EQ(days, c.days);
    if (c.days.empty()) {
      ASSERT_FALSE(done);
      EXPECT_EQ(done.error().message(), "\"Biology\" was not added: none of its days fall in your academic year.");
    } else {
      EXPECT_TRUE(done) << done.error().message();
    }
  }
}

}  // namespace
}  // namespace chat_repository_test
}  // namespace plannora
