// The family-connect requests as they reach the wire: one way of naming an invitation per body,
// the list and record readers with their lenient and strict parts, and the service's coded
// errors reaching the caller as ParentConnectFailure.
#include "lib/features/family_connect/services/parent_connect_services.h"

#include <gtest/gtest.h>

#include <functional>

#include <boost/json/serialize.hpp>

#include "lib/network/network_stack_testing.h"
#include "lib/network/recording_server_testing.h"
#include "platform/core/zone_pin_testing.h"

namespace plannora {
namespace parent_connect_services_test {
namespace {

using testing::CannedReply;
using testing::NetworkStack;
using testing::RecordedRequest;
using testing::RecordingServer;

// Wraps raw JSON text as the service's success answer: envelope("[]") gives
// {"success":true,"data":[]}. The argument is pasted in unquoted, so it has to be valid JSON
// itself.
CannedReply envelope(const std::string& data) { return CannedReply{.body = R"({"success":true,"data":)" + data + "}"}; }

// The member order matters: the stack needs the server's base URL and the repository needs the
// stack's wrapper. Members are destroyed in reverse order, so the server outlives both of its
// users.
struct Fixture {
  RecordingServer server;
  NetworkStack stack{server.baseUrl()};
  ParentConnectRepositoryImpl repository{std::make_shared<ParentConnectRemoteDataSourceImpl>(stack.wrapper)};
};

// Each case is checked twice: first on toJson() directly, then on the body that resolve, accept
// and decline really send. The cases drop one field at a time, so the order code, token, id shows
// in the bodies.
TEST(ParentConnectParams, TheBodyNamesTheInvitationExactlyOneWay) {
  struct Case {
    const char* note;
    ParentConnectInviteParams params;
    const char* body;
  };
  const Case cases[] = {
      {"a code wins over a token", {.code = "K7Q2XP", .invitationToken = "t1", .invitationId = "i1"}, R"({"code":"K7Q2XP"})"},
      {"a token wins over an id", {.invitationToken = "t1", .invitationId = "i1"}, R"({"invitation_token":"t1"})"},
      {"an id alone", {.invitationId = "i1"}, R"({"invitation_id":"i1"})"},
      {"nothing at all still names an (empty) id", {}, R"({"invitation_id":""})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(boost::json::serialize(c.params.toJson()), c.body);
    using Send = std::function<bool(Fixture&, const ParentConnectInviteParams&)>;
    const Send sends[] = {
        [](Fixture& f, const ParentConnectInviteParams& p) { return f.stack.run(f.repository.resolve(p)).has_value(); },
        [](Fixture& f, const ParentConnectInviteParams& p) { return f.stack.run(f.repository.accept(p)).has_value(); },
        [](Fixture& f, const ParentConnectInviteParams& p) { return f.stack.run(f.repository.decline(p)).has_value(); }};
    for (const Send& send : sends) {
      // A new server for each send keeps its recorded list at exactly one request, which lets the
      // checks below read requests[0].
      Fixture f;
      // One answer serves all three calls, and each has to read it as a success before its request
      // is looked at.
      f.server.setAnswer([](const RecordedRequest&) { return envelope(R"({"parent":{"id":"p1"}})"); });
      ASSERT_TRUE(send(f, c.params));
      const auto requests = f.server.requests();
      ASSERT_EQ(requests.size(), 1u);
      EXPECT_EQ(requests[0].method, "POST");
      EXPECT_EQ(requests[0].body, c.body);
    }
  }
}

TEST(ParentConnectRequests, PathsOfTheListsAndOfARemoval) {
  Fixture f;
  // Answers by path, because the two lists differ in shape: parents come inside an object under
  // "parents", invitations as a bare list. A wrong parents path would fall through to the empty
  // object, which the parents reader refuses, so the success check on parents() covers its path
  // too.
  f.server.setAnswer([](const RecordedRequest& r) {
    if (r.path == "/v2/parent-connect/parents") return envelope(R"({"parents":[]})");
    if (r.path == "/v2/parent-connect/invitations/incoming") return envelope("[]");
    return envelope("{}");
  });
  ASSERT_TRUE(f.stack.run(f.repository.parents()));
  ASSERT_TRUE(f.stack.run(f.repository.incoming()));
  // The slash and the space in the id force escaping. An unescaped slash would split the id into
  // two path segments.
  ASSERT_TRUE(f.stack.run(f.repository.removeParent("p/1 x")));
  const auto requests = f.server.requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[2].method, "DELETE");
  EXPECT_EQ(requests[2].path, "/v2/parent-connect/parents/p%2F1%20x");  // one path segment
}

// One server plays all the answers in turn: the lambda holds `answer` by reference, so assigning
// to it changes what the next request gets.
TEST(ParentConnectRequests, ReadingAnswers) {
  // Berlin is one hour ahead of UTC in early March, so 23:30Z on the 4th becomes 00:30 on the 5th.
  // Without the pinned zone the day checked below would depend on the machine.
  const ZonePin zone("Europe/Berlin");
  Fixture f;
  std::string answer;
  f.server.setAnswer([&](const RecordedRequest&) { return CannedReply{.body = answer}; });

  // The first entry carries only its id and the second an unreadable time. Neither may make the
  // list fail, so both entries are expected back.
  answer = R"({"data":[{"invitation_id":"i1"},{"invitation_id":"i2","parent":{"id":"p2","name":"Dana Reyes",
              "first_name":"Dana","email_masked":"d***@x.com","profile_picture":"a.png"},"connected_at":"nonsense"}]})";
  auto incoming = f.stack.run(f.repository.incoming());
  ASSERT_TRUE(incoming) << incoming.error().message();
  ASSERT_EQ(incoming->size(), 2u);
  EXPECT_EQ((*incoming)[0], (ParentConnectInvite{.invitationId = "i1"}));  // no parent: all empty
  EXPECT_EQ((*incoming)[1].firstName, "Dana");
  EXPECT_FALSE((*incoming)[1].connectedAt.has_value());  // unreadable: no time, no error

  answer = R"({"data":{"parents":[{"parent":{"id":"p1","name":"Dana"},"connected_at":"2026-03-04T23:30:00Z"}]}})";
  auto parents = f.stack.run(f.repository.parents());
  ASSERT_TRUE(parents);
  ASSERT_TRUE((*parents)[0].connectedAt.has_value());
  EXPECT_FALSE((*parents)[0].connectedAt->isUtc());  // kept in local time: 5 March in Berlin
  EXPECT_EQ((*parents)[0].connectedAt->day(), 5);

  answer = R"({"data":{}})";
  auto missing = f.stack.run(f.repository.parents());
  ASSERT_FALSE(missing);  // a missing list is a failure, not an empty list
  EXPECT_EQ(missing.error().kind(), FailureKind::server);

  // An entry that is not an object is beyond the lenient part: it fails the whole list.
  answer = R"({"data":[1]})";
  EXPECT_FALSE(f.stack.run(f.repository.incoming()));

  answer = R"({"data":{}})";
  EXPECT_TRUE(f.stack.run(f.repository.accept({.code = "K7Q2XP"})));  // an empty object is an answer

  // The whole body is JSON null here, with no "data" at all. Unlike the empty object above, it
  // counts as a failure and gets the general message.
  answer = "null";
  auto none = f.stack.run(f.repository.accept({.code = "K7Q2XP"}));
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error().message(), "Something went wrong");
}

TEST(ParentConnectRequests, ACodedRefusalReachesTheCallerWithItsCode) {
  Fixture f;
  // The refusal has an HTTP error status and a coded body. The code picks the parentConnect kind
  // and the enum value, and the service's own message is passed on unchanged.
  f.server.setAnswer([](const RecordedRequest&) {
    return CannedReply{.status = 410,
                       .body = R"({"error_code":"CODE_EXPIRED","message":"This code has expired.","retry_after_seconds":0})"};
  });
  auto resolved = f.stack.run(f.repository.resolve({.code = "K7Q2XP"}));
  ASSERT_FALSE(resolved);
  EXPECT_EQ(resolved.error().kind(), FailureKind::parentConnect);
  EXPECT_EQ(resolved.error().code(), ParentConnectErrorCode::codeExpired);
  EXPECT_EQ(resolved.error().message(), "This code has expired.");
}

TEST(ParentConnectInviteRecord, InitialsAndDaysSinceConnection) {
  // Extra spaces are skipped, the letters are put in upper case, and only the first two of the
  // three words count.
  EXPECT_EQ(connectInitials("  dana   maria reyes "), "DM");
  // "É" takes two bytes in UTF-8, so the initial has to be a whole character and not the first
  // byte.
  EXPECT_EQ(connectInitials("Émile"), "É");
  EXPECT_EQ(connectInitials(" "), "");
  // The spring-forward case needs a zone that changes its clocks on that date. Noon to 00:30 is
  // only about half a day of elapsed time, yet the calendar date moves by one, and the date is
  // what counts.
  const ZonePin zone("Europe/Berlin");
  // 23:50 yesterday seen at 00:10 today: yesterday, not "0 days".
  EXPECT_EQ(daysSinceConnection(DateTime::local(2026, 3, 4, 23, 50), DateTime::local(2026, 3, 5, 0, 10)), 1);
  // Across the spring-forward night (29 March 2026 has 23 hours).
  EXPECT_EQ(daysSinceConnection(DateTime::local(2026, 3, 29, 12), DateTime::local(2026, 3, 30, 0, 30)), 1);
  // No connection time gives no count, which is different from 0, the value for a connection made
  // today.
  EXPECT_EQ(daysSinceConnection(std::nullopt, DateTime::local(2026, 3, 5)), std::nullopt);
}

}  // namespace
}  // namespace parent_connect_services_test
}  // namespace plannora
