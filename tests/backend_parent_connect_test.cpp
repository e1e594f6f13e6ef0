// The running backend over loopback: a parent links to a student by join code and by e-mail
// invitation, and every refusal carries {"error_code", "message", "retry_after_seconds"}.
#include "backend_test_server.h"

#include <gtest/gtest.h>

#include <functional>

namespace plannora::testing {
namespace backend_parent_connect_test {
namespace {

using boost::json::value;

// googletest builds a new fixture object for each test, so each one starts its own backend process
// and signs up its own accounts. The three strings hold access tokens, not names or ids; a test
// chooses who is asking by passing one of them to call.
class BackendParentConnect : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock is set before the sign-ups and stands still until the next setClock, which is why
    // the tests can compare whole timestamps such as 2025-03-10T10:00:00.000Z and exact waits such
    // as 60 seconds.
    server.setClock("2025-03-10T10:00:00Z");
    std::tie(parent, std::ignore) = server.signUp("mum@example.com", "secret12", "PARENT");
    std::tie(student, std::ignore) = server.signUp("kid@example.com");
    std::tie(otherStudent, std::ignore) = server.signUp("other@example.com");
  }
  // A null body, the default, is sent as an empty string and not as the JSON text null. Any other
  // value is serialized. The account's token comes first here, whereas server.call takes it after
  // the body.
  JsonReply call(const std::string& as, const std::string& m, const std::string& p, const value& b = nullptr) {
    return server.call(m, p, b.is_null() ? std::string() : boost::json::serialize(b), as);
  }
  // Returns a copy, so callers can pass the data of a temporary reply. A missing key or a value
  // that is not a string throws and fails the test instead of comparing as empty text.
  static std::string text(const value& v, const char* key) { return std::string(v.at(key).as_string()); }
  // The error shape: exactly the three keys, with the code and the retry delay asked for.
  static void expectConnectError(const JsonReply& r, int status, const std::string& code, std::int64_t retry = 0) {
    EXPECT_EQ(r.status, status) << boost::json::serialize(r.body);
    const auto& o = r.body.as_object();
    // The size check works together with the lookups below: three keys in total, and each of the
    // three expected ones found, leaves no room for an extra field.
    EXPECT_EQ(o.size(), 3u) << boost::json::serialize(r.body);
    // ASSERT inside this helper returns from the helper alone; the test that called it carries on
    // with its next line.
    ASSERT_TRUE(o.contains("error_code"));
    EXPECT_EQ(o.at("error_code").as_string(), code);
    EXPECT_FALSE(o.at("message").as_string().empty());
    // The field has to be present as an integer even when there is nothing to wait for. Calls that
    // leave out retry therefore demand a 0, not a missing key.
    EXPECT_EQ(o.at("retry_after_seconds").as_int64(), retry);
  }

  // 2592000 seconds are 30 days. The furthest a test here moves the clock is from 10 March to 21
  // March, so the tokens from SetUp still work at the end.
  BackendProcess server{"--access-ttl 2592000"};  // tokens outlive the clock moves below
  std::string parent, student, otherStudent;
};

// Follows one code through its stages as the parent polls them: WAITING_FOR_SCAN, SCANNED after
// the student resolves it, CONNECTED after the student accepts. The later steps depend on that
// link, so the order matters: use the code again, read the calendar, remove the link, then link
// anew and end it from the other side.
TEST_F(BackendParentConnect, JoinCodeScannedAcceptedAndFollowedByTheParent) {
  auto issued = call(parent, "POST", "/v2/parent-connect/join-codes", value{{"force_new", false}});
  ASSERT_EQ(issued.status, 200) << boost::json::serialize(issued.body);
  const value code = issued.data();
  const std::string id = text(code, "id");
  EXPECT_EQ(text(code, "code").size(), 6u);
  // The display form is the same six characters with a dash after the third: ABC234 would be shown
  // as ABC-234.
  EXPECT_EQ(text(code, "display_code"), text(code, "code").substr(0, 3) + "-" + text(code, "code").substr(3));
  EXPECT_NE(text(code, "join_url").find("type=parent_connect_code&token=" + text(code, "code")), std::string::npos);
  // Ten minutes after the frozen clock's 10:00:00. The server_time beside it lets a client count
  // down without relying on its own clock.
  EXPECT_EQ(text(code, "expires_at"), "2025-03-10T10:10:00.000Z");
  EXPECT_EQ(text(code, "server_time"), "2025-03-10T10:00:00.000Z");
  // Asking again without force gives the same code.
  EXPECT_EQ(text(call(parent, "POST", "/v2/parent-connect/join-codes", value{{"force_new", false}}).data(), "id"), id);
  EXPECT_EQ(text(call(parent, "GET", "/v2/parent-connect/join-codes/" + id).data(), "stage"), "WAITING_FOR_SCAN");

  // The student types it in lower case with its dash.
  std::string typed = text(code, "display_code");
  // The cast to unsigned char is needed because std::tolower is undefined for negative char
  // values. The lower-case, dashed text is used for every later step with this code, so resolve
  // and accept must both normalize it.
  for (char& c : typed) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Resolving shows the student who is asking and marks the code as scanned for the parent, but
  // links nobody; that takes the accept further down.
  auto resolved = call(student, "POST", "/v2/parent-connect/resolve", value{{"code", typed}});
  ASSERT_EQ(resolved.status, 200) << boost::json::serialize(resolved.body);
  EXPECT_EQ(text(resolved.data().at("parent"), "email_masked"), "m***@example.com");
  EXPECT_EQ(text(resolved.data().at("parent"), "first_name"), "Test");
  auto scanned = call(parent, "GET", "/v2/parent-connect/join-codes/" + id).data();
  EXPECT_EQ(text(scanned, "stage"), "SCANNED");
  EXPECT_EQ(text(scanned.at("scan").at("student"), "first_name"), "Test");

  ASSERT_EQ(call(student, "POST", "/v2/parent-connect/accept", value{{"code", typed}}).status, 200);
  auto connected = call(parent, "GET", "/v2/parent-connect/join-codes/" + id).data();
  EXPECT_EQ(text(connected, "stage"), "CONNECTED");
  EXPECT_EQ(text(connected.at("connection").at("student"), "email"), "kid@example.com");
  auto parents = call(student, "GET", "/v2/parent-connect/parents").data().at("parents").as_array();
  ASSERT_EQ(parents.size(), 1u);
  const std::string parentId = text(parents[0].at("parent"), "id");
  EXPECT_EQ(text(parents[0], "connected_at"), "2025-03-10T10:00:00.000Z");

  // The used code: already connected for this student, used for another.
  expectConnectError(call(student, "POST", "/v2/parent-connect/resolve", value{{"code", typed}}), 409, "ALREADY_CONNECTED");
  expectConnectError(call(otherStudent, "POST", "/v2/parent-connect/resolve", value{{"code", typed}}), 409,
                     "CODE_ALREADY_USED");

  auto children = call(parent, "GET", "/parent/children").data().as_array();
  ASSERT_EQ(children.size(), 1u);
  EXPECT_EQ(text(children[0], "email"), "kid@example.com");
  EXPECT_EQ(text(children[0], "createdAt"), "2025-03-10T10:00:00.000Z");
  EXPECT_EQ(call(student, "GET", "/parent/children").status, 403);

  // The parent now reads the student's calendar, and only while linked.
  server.call("POST", "/user-schedule",
              R"({"entity_type": "EXAM", "type": "ONCE", "start_time": "2025-03-12T09:00:00.000", "end_time": "2025-03-12T10:00:00.000"})",
              student);
  const std::string studentId = text(connected.at("connection").at("student"), "id");
  // Covers the whole day of the exam created above, so a linked parent finds exactly one entry.
  // The child_id added to it selects whose calendar is read, and access is checked against the
  // link at each request.
  const std::string range = "/user-calendar/calendar?start_date=2025-03-12T00:00:00.000&end_date=2025-03-12T23:59:59.999";
  EXPECT_EQ(call(parent, "GET", range + "&child_id=" + studentId).data().as_array().size(), 1u);
  EXPECT_EQ(call(otherStudent, "GET", range + "&child_id=" + studentId).status, 403);

  // Another student cannot remove this link; the student can.
  EXPECT_EQ(call(otherStudent, "DELETE", "/v2/parent-connect/parents/" + parentId).status, 404);
  ASSERT_EQ(call(student, "DELETE", "/v2/parent-connect/parents/" + parentId).status, 200);
  EXPECT_TRUE(call(student, "GET", "/v2/parent-connect/parents").data().at("parents").as_array().empty());
  // The same request that returned one event before the removal is now refused, so the right to
  // read ends with the link itself.
  EXPECT_EQ(call(parent, "GET", range + "&child_id=" + studentId).status, 403);

  // A link can also end from the parent's side.
  const std::string code2 = text(call(parent, "POST", "/v2/parent-connect/join-codes", value{{"force_new", true}}).data(), "code");
  ASSERT_EQ(call(student, "POST", "/v2/parent-connect/accept", value{{"code", code2}}).status, 200);
  // The other student's id belongs to a real account that is not linked to this parent. It gets
  // 404, and the link to the right student must survive for the next line to remove.
  EXPECT_EQ(call(parent, "DELETE", "/revenue-cat/child/" + text(call(otherStudent, "GET", "/user/profile").data().at("user"), "id")).status, 404);
  ASSERT_EQ(call(parent, "DELETE", "/revenue-cat/child/" + studentId).status, 200);
  EXPECT_TRUE(call(parent, "GET", "/parent/children").data().as_array().empty());
}

TEST_F(BackendParentConnect, CodesExpireAreReplacedAndNewOnesAreRateLimited) {
  const std::string first = text(call(parent, "POST", "/v2/parent-connect/join-codes", value{{"force_new", false}}).data(), "code");
  expectConnectError(call(student, "POST", "/v2/parent-connect/resolve", value{{"code", "ZZZZZZ"}}), 404, "CODE_INVALID");

  // Declining keeps the code usable.
  ASSERT_EQ(call(student, "POST", "/v2/parent-connect/decline", value{{"code", first}}).status, 200);
  EXPECT_EQ(call(student, "POST", "/v2/parent-connect/resolve", value{{"code", first}}).status, 200);

  // One second past the ten minutes the first code was valid for.
  server.setClock("2025-03-10T10:10:01Z");
  expectConnectError(call(student, "POST", "/v2/parent-connect/accept", value{{"code", first}}), 410, "CODE_EXPIRED");
  // No force is needed here: an expired code is not handed out again, so the plain request issues
  // a new one.
  const std::string second = text(call(parent, "POST", "/v2/parent-connect/join-codes", value{{"force_new", false}}).data(), "code");
  EXPECT_NE(second, first);

  // A forced new code replaces the shown one; five new codes a minute at most.
  for (int i = 0; i < 4; ++i) ASSERT_EQ(call(parent, "POST", "/v2/parent-connect/join-codes", value{{"force_new", true}}).status, 200);
  // The second code has most of its ten minutes left, yet it reports CODE_EXPIRED because a forced
  // one took its place.
  expectConnectError(call(student, "POST", "/v2/parent-connect/resolve", value{{"code", second}}), 410, "CODE_EXPIRED");
  // Twenty seconds after the five codes were issued. They stop counting 60 seconds after 10:10:01,
  // so the wait reported must be 60 - 20 = 40.
  server.setClock("2025-03-10T10:10:21Z");
  expectConnectError(call(parent, "POST", "/v2/parent-connect/join-codes", value{{"force_new", true}}), 429, "RATE_LIMITED", 40);
  // 61 seconds after the five codes, so none of them counts any more.
  server.setClock("2025-03-10T10:11:02Z");
  EXPECT_EQ(call(parent, "POST", "/v2/parent-connect/join-codes", value{{"force_new", true}}).status, 200);
}

TEST_F(BackendParentConnect, EmailInvitationIsSentResentAndAnsweredByItsAddresseeOnly) {
  // The spaces and capitals are deliberate: the reply must hold the trimmed, lower-case address,
  // and the plain spelling sent next must be recognized as the same invitation.
  auto sent = call(parent, "POST", "/v2/parent-connect/invitations", value{{"email", " Kid@Example.com "}, {"name", "Kid"}});
  ASSERT_EQ(sent.status, 201) << boost::json::serialize(sent.body);
  const std::string id = text(sent.data(), "id");
  EXPECT_EQ(text(sent.data(), "email"), "kid@example.com");
  EXPECT_EQ(text(sent.data(), "status"), "PENDING");
  EXPECT_EQ(sent.data().at("resend_available_in_seconds").as_int64(), 60);
  expectConnectError(call(parent, "POST", "/v2/parent-connect/invitations", value{{"email", "kid@example.com"}, {"name", "Kid"}}),
                     409, "INVITATION_ALREADY_PENDING");
  // The clock has not moved since the invitation was sent, so the whole 60-second cooldown is
  // still to run.
  expectConnectError(call(parent, "POST", "/v2/parent-connect/invitations/" + id + "/resend"), 429, "RESEND_COOLDOWN", 60);
  EXPECT_EQ(call(parent, "GET", "/v2/parent-connect/invitations?status=PENDING").data().as_array().size(), 1u);

  // The mail's link carries a token; a resend replaces it.
  auto tokenOf = [&](std::size_t index) {
    auto mails = server.call("GET", "/__test/outbox?email=kid@example.com").data().as_array();
    const std::string body = text(mails.at(index), "body");
    // Skips the six characters of "token=" and takes everything after them, so this relies on the
    // token being the last thing in the mail's body.
    return body.substr(body.find("token=") + 6);
  };
  const std::string oldToken = tokenOf(1);  // mail 0 is the sign-up code
  // Exactly 60 seconds after the first mail: the cooldown is over at the full minute, not a second
  // later.
  server.setClock("2025-03-10T10:01:00Z");
  ASSERT_EQ(call(parent, "POST", "/v2/parent-connect/invitations/" + id + "/resend").status, 200);
  const std::string token = tokenOf(2);
  expectConnectError(call(student, "POST", "/v2/parent-connect/resolve", value{{"invitation_token", oldToken}}), 404,
                     "INVITATION_NOT_FOUND");
  // Holding a valid token is not enough; the signed-in account must also have the address the
  // invitation was sent to.
  expectConnectError(call(otherStudent, "POST", "/v2/parent-connect/resolve", value{{"invitation_token", token}}), 403,
                     "INVITATION_EMAIL_MISMATCH");
  EXPECT_TRUE(call(otherStudent, "GET", "/v2/parent-connect/invitations/incoming").data().as_array().empty());

  auto incoming = call(student, "GET", "/v2/parent-connect/invitations/incoming").data().as_array();
  ASSERT_EQ(incoming.size(), 1u);
  EXPECT_EQ(text(incoming[0], "invitation_id"), id);
  ASSERT_EQ(call(student, "POST", "/v2/parent-connect/accept", value{{"invitation_id", id}}).status, 200);
  // The invitation was accepted by its id, and is now declined by its mailed token. Both lead to
  // the same invitation, so the answer is that the two are already connected.
  expectConnectError(call(student, "POST", "/v2/parent-connect/decline", value{{"invitation_token", token}}), 409,
                     "ALREADY_CONNECTED");
  EXPECT_EQ(text(call(parent, "GET", "/v2/parent-connect/invitations").data().at(0), "status"), "ACCEPTED");
}

// A parent mails at most so many invitations a day, and an address receives at most so many;
// the parent's own words (the profile name) never make the subject line.
TEST_F(BackendParentConnect, InvitationMailsAreLimitedAndTheirSubjectIsFixed) {
  // The name is bait: text and a link that would show up in the subject if the parent's profile
  // name were ever put there.
  ASSERT_EQ(call(parent, "PATCH", "/user/update-profile", value{{"first_name", "WIN A PRIZE at http://prize.example"}}).status, 200);
  auto invite = [&](const std::string& email) {
    return call(parent, "POST", "/v2/parent-connect/invitations", value{{"email", email}, {"name", "Kid"}});
  };
  auto mailsTo = [&](const std::string& email) {
    return server.call("GET", "/__test/outbox?email=" + email).data().as_array();
  };
  struct Case {
    const char* note;
    const char* day;
    int allowed;                                // mails that go out
    std::function<JsonReply(int)> mail;         // the n-th mail of the case
    std::function<std::string(int)> addressOf;  // where the n-th goes
    std::size_t alreadyMailedToLast;            // mails the refused one's address had
  };
  // Carries the invitation's id from the first mail of the second case to its resends. The lambdas
  // hold it by reference, so it has to be declared before the table and outlive it.
  std::string resent;
  // The two cases lie two days apart so that the 20 mails of the first do not count against the
  // parent's daily limit in the second, where the address's limit of 5 must be the one reached.
  const Case cases[] = {
      {"one parent, many addresses", "2025-03-11T09:00:00Z", 20,
       [&](int n) { return invite("child" + std::to_string(n) + "@example.com"); },
       [](int n) { return "child" + std::to_string(n) + "@example.com"; }, 0},
      {"one address, sent again and again", "2025-03-13T09:00:00Z", 5,
       [&](int n) {
         // Mail n goes out at minute n, for example 09:03 for n = 3, so each resend is past the
         // 60-second cooldown. The sixth mail at 09:05 is then refused with RATE_LIMITED and not
         // with RESEND_COOLDOWN.
         server.setClock("2025-03-13T09:" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ":00Z");
         if (n == 0) {
           JsonReply first = invite("again@example.com");
           resent = text(first.data(), "id");
           return first;
         }
         return call(parent, "POST", "/v2/parent-connect/invitations/" + resent + "/resend");
       },
       [](int) { return std::string("again@example.com"); }, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    server.setClock(c.day);
    for (int n = 0; n < c.allowed; ++n) {
      const JsonReply sent = c.mail(n);
      ASSERT_LT(sent.status, 300) << n << " " << boost::json::serialize(sent.body);
    }
    // Counted after the allowed mails and before the refused one, so the comparison below shows
    // whether the refusal left an invitation behind.
    const std::size_t listed = call(parent, "GET", "/v2/parent-connect/invitations").data().as_array().size();
    const JsonReply refused = c.mail(c.allowed);
    EXPECT_EQ(refused.status, 429);
    EXPECT_EQ(refused.body.at("error_code").as_string(), "RATE_LIMITED");
    EXPECT_GT(refused.body.at("retry_after_seconds").as_int64(), 0);
    EXPECT_EQ(call(parent, "GET", "/v2/parent-connect/invitations").data().as_array().size(), listed) << "nothing stored";
    // In the first case the refused mail would go to child20, an address never mailed before, so 0
    // is expected. In the second it goes to the address that already has its 5.
    EXPECT_EQ(mailsTo(c.addressOf(c.allowed)).size(), c.alreadyMailedToLast) << "the refused mail is not sent";
    for (int n = 0; n <= c.allowed; ++n)
      for (auto& mail : mailsTo(c.addressOf(n))) {
        EXPECT_EQ(text(mail, "subject"), "You're invited to connect on Plannora");
        EXPECT_EQ(text(mail, "subject").find("PRIZE"), std::string::npos);
      }
  }
}

// However long a parent keeps inviting, the list answers the newest invitations only.
TEST_F(BackendParentConnect, TheInvitationListIsBounded) {
  int sent = 0;
  for (int day = 0; day < 11; ++day) {
    // Twenty a day is the most a parent may send, so ten days bring 200 and the eleventh adds one,
    // child200. The index i also sets the second, which gives each invitation its own time to sort
    // by and puts it a full 24 hours after the same i of the day before.
    for (int i = 0; i < 20 && sent < 201; ++i, ++sent) {
      // A second apart, within the tokens' 30 days.
      server.setClock("2025-03-" + std::to_string(11 + day) + "T09:00:" + (i < 10 ? "0" : "") + std::to_string(i) + "Z");
      ASSERT_EQ(call(parent, "POST", "/v2/parent-connect/invitations",
                     value{{"email", "child" + std::to_string(sent) + "@example.com"}, {"name", "Kid"}})
                    .status,
                201)
          << sent;
    }
  }
  const auto listed = call(parent, "GET", "/v2/parent-connect/invitations").data().as_array();
  // 201 were sent and 200 are listed: child0, the oldest, is the one that drops out.
  ASSERT_EQ(listed.size(), 200u);
  EXPECT_EQ(text(listed.front(), "email"), "child200@example.com") << "the newest first";
  EXPECT_EQ(text(listed.back(), "email"), "child1@example.com");
}

TEST_F(BackendParentConnect, PushesReachOnlyTheDeviceOfTheAccountConcerned) {
  // The ASSERT in this lambda ends only the lambda when it fails, not the test.
  auto registerDevice = [&](const std::string& as, const std::string& token) {
    ASSERT_EQ(call(as, "PATCH", "/user/update-fcm", value{{"fcm_token", token}}).status, 200);
  };
  // Reading a device's messages also removes them. The later checks rely on it: the parent's
  // device shows one message after the accept and again just one after the decline.
  auto messages = [&](const std::string& device) {
    return server.call("GET", "/push/messages?device_token=" + device).data().as_array();
  };
  registerDevice(student, "dev-student");
  registerDevice(otherStudent, "dev-other");
  registerDevice(parent, "dev-parent");

  // An invitation reaches the invited student's device, with a link that opens it.
  const std::string id =
      text(call(parent, "POST", "/v2/parent-connect/invitations", value{{"email", "kid@example.com"}}).data(), "id");
  auto invited = messages("dev-student");
  ASSERT_EQ(invited.size(), 1u);
  const value& data = invited[0].at("data");
  EXPECT_EQ(text(data, "type"), "PARENT_CONNECT_INVITATION");
  EXPECT_EQ(text(data, "invitation_id"), id);
  EXPECT_EQ(text(data, "parent_name"), "Test");
  EXPECT_EQ(text(data, "parent_email_masked"), "m***@example.com");
  const std::string link = text(data, "deep_link");
  const std::string prefix = "https://plannora.app/#/?type=parent_connect_invite&token=";
  // rfind with position 0 tests whether the link starts with the prefix. It is an ASSERT because
  // the token is cut out below by the prefix's length.
  ASSERT_EQ(link.rfind(prefix, 0), 0u) << link;
  EXPECT_TRUE(messages("dev-other").empty());
  EXPECT_TRUE(messages("dev-parent").empty());

  // Accepting with the pushed link's token tells the parent, and only the parent.
  ASSERT_EQ(call(student, "POST", "/v2/parent-connect/accept", value{{"invitation_token", link.substr(prefix.size())}}).status,
            200);
  auto accepted = messages("dev-parent");
  ASSERT_EQ(accepted.size(), 1u);
  EXPECT_EQ(text(accepted[0].at("data"), "type"), "PARENT_CONNECT_ACCEPTED");
  EXPECT_EQ(text(accepted[0].at("data"), "invitation_id"), id);
  EXPECT_EQ(text(accepted[0].at("data"), "student_name"), "Test");
  EXPECT_TRUE(messages("dev-student").empty());

  // A declined join code names the code.
  const value issued = call(parent, "POST", "/v2/parent-connect/join-codes", value{{"force_new", true}}).data();
  const std::string codeId = text(issued, "id");
  const std::string code = text(issued, "code");
  ASSERT_EQ(call(otherStudent, "POST", "/v2/parent-connect/decline", value{{"code", code}}).status, 200);
  auto declined = messages("dev-parent");
  ASSERT_EQ(declined.size(), 1u);
  EXPECT_EQ(text(declined[0].at("data"), "type"), "PARENT_CONNECT_DECLINED");
  EXPECT_EQ(text(declined[0].at("data"), "join_code_id"), codeId);

  // The student's phone now belongs to the other account: the student's news no longer goes there.
  registerDevice(otherStudent, "dev-student");
  const std::string parentId = text(call(student, "GET", "/v2/parent-connect/parents").data().at("parents").at(0).at("parent"), "id");
  ASSERT_EQ(call(student, "DELETE", "/v2/parent-connect/parents/" + parentId).status, 200);
  server.setClock("2025-03-10T10:02:00Z");
  ASSERT_EQ(call(parent, "POST", "/v2/parent-connect/invitations", value{{"email", "kid@example.com"}}).status, 201);
  // Covers both the removed link and the new invitation, since either would have been pushed to
  // this device had it still counted as the student's.
  EXPECT_TRUE(messages("dev-student").empty());
}

// The limit is enforced when the student accepts, not when a parent asks or the student looks. A
// refused accept must leave dad's code and invitation as they were, because the end of the test
// declines the one and connects with the other.
TEST_F(BackendParentConnect, AStudentKeepsOneParentAtATimeWhicheverWayASecondOneAsks) {
  const std::string dad = server.signUp("dad@example.com", "secret12", "PARENT").first;
  const std::string mumCode =
      text(call(parent, "POST", "/v2/parent-connect/join-codes", value{{"force_new", false}}).data(), "code");
  ASSERT_EQ(call(student, "POST", "/v2/parent-connect/accept", value{{"code", mumCode}}).status, 200);

  // Dad tries every way there is; the student may still look at each and decline it.
  const std::string dadCode =
      text(call(dad, "POST", "/v2/parent-connect/join-codes", value{{"force_new", false}}).data(), "code");
  const std::string invitationId =
      text(call(dad, "POST", "/v2/parent-connect/invitations", value{{"email", "kid@example.com"}, {"name", "Kid"}}).data(), "id");
  // The last mail is dad's invitation at this point. It has to be read before the older flow below
  // mails its own code to the same address.
  const auto mails = server.call("GET", "/__test/outbox?email=kid@example.com").data().as_array();
  const std::string mailed = text(mails.back(), "body");
  const std::string token = mailed.substr(mailed.find("token=") + 6);
  // The same params go to resolve and to accept, so each way is first shown to be valid and then
  // refused for the occupied place alone.
  struct Way {
    const char* note;
    value params;
  };
  const Way ways[] = {
      {"join code", value{{"code", dadCode}}},
      {"invitation link", value{{"invitation_token", token}}},
      {"listed invitation", value{{"invitation_id", invitationId}}},
  };
  for (const Way& w : ways) {
    SCOPED_TRACE(w.note);
    ASSERT_EQ(call(student, "POST", "/v2/parent-connect/resolve", w.params).status, 200);
    const JsonReply refused = call(student, "POST", "/v2/parent-connect/accept", w.params);
    expectConnectError(refused, 409, "FAMILY_SLOTS_FULL");
    EXPECT_EQ(text(refused.body, "message"),
              "Only one parent can be connected at a time. To connect someone else, remove Test first.");
  }
  // The mailed 4-digit code of the older flow is refused the same way.
  ASSERT_EQ(call(dad, "POST", "/revenue-cat/invite-child", value{{"email", "kid@example.com"}, {"name", "Kid"}}).status, 200);
  const std::string otp = text(server.call("GET", "/__test/outbox?email=kid@example.com").data().as_array().back(), "code");
  expectConnectError(call(dad, "POST", "/revenue-cat/verify-invite-child",
                          value{{"email", "kid@example.com"}, {"name", "Kid"}, {"otp", otp}}),
                     409, "FAMILY_SLOTS_FULL");

  auto parents = call(student, "GET", "/v2/parent-connect/parents").data().at("parents").as_array();
  ASSERT_EQ(parents.size(), 1u);
  // The masked address tells the parents apart: mum's starts with m, dad's would start with d.
  EXPECT_EQ(text(parents[0].at("parent"), "email_masked"), "m***@example.com");
  EXPECT_TRUE(call(dad, "GET", "/parent/children").data().as_array().empty());
  ASSERT_EQ(call(student, "POST", "/v2/parent-connect/decline", value{{"invitation_id", invitationId}}).status, 200);

  // Once the student removes mum, dad's code connects.
  ASSERT_EQ(call(student, "DELETE", "/v2/parent-connect/parents/" + text(parents[0].at("parent"), "id")).status, 200);
  // This is the code refused in the loop above. It was not used up by that, and the clock has not
  // moved, so it is still within its ten minutes.
  ASSERT_EQ(call(student, "POST", "/v2/parent-connect/accept", value{{"code", dadCode}}).status, 200);
  EXPECT_EQ(call(dad, "GET", "/parent/children").data().as_array().size(), 1u);
  EXPECT_TRUE(call(parent, "GET", "/parent/children").data().as_array().empty());
}

TEST_F(BackendParentConnect, RolesAndBadInputGetCodedErrors) {
  // A guest session has a token but no account, so the guest row below expects ACCOUNT_REQUIRED,
  // where a signed-in account of the wrong kind gets ROLE_NOT_ALLOWED.
  auto guest = server.send("POST", "/guest/session", value{{"guestSessionId", "guest-device-1"}});
  ASSERT_EQ(guest.status, 200) << boost::json::serialize(guest.body);
  const std::string guestToken = text(guest.data(), "accessToken");
  struct Case {
    const char* note;
    std::string token, method, path;
    value body;
    int status;
    const char* code;
  };
  const Case cases[] = {
      {"a student asks for a join code", student, "POST", "/v2/parent-connect/join-codes", value{{"force_new", true}}, 403, "ROLE_NOT_ALLOWED"},
      {"a parent lists parents", parent, "GET", "/v2/parent-connect/parents", nullptr, 403, "ROLE_NOT_ALLOWED"},
      {"a guest resolves", guestToken, "POST", "/v2/parent-connect/resolve", value{{"code", "ABCDEF"}}, 403, "ACCOUNT_REQUIRED"},
      {"force_new not a boolean", parent, "POST", "/v2/parent-connect/join-codes", value{{"force_new", "yes"}}, 400, "VALIDATION_ERROR"},
      {"nothing to resolve", student, "POST", "/v2/parent-connect/resolve", value{{"invitation_id", ""}}, 400, "VALIDATION_ERROR"},
      {"code not a string", student, "POST", "/v2/parent-connect/accept", value{{"code", 5}}, 400, "VALIDATION_ERROR"},
      {"invitation to no address", parent, "POST", "/v2/parent-connect/invitations", value{{"email", "not-mail"}, {"name", ""}}, 400, "VALIDATION_ERROR"},
      {"unknown listed invitation", student, "POST", "/v2/parent-connect/accept", value{{"invitation_id", "nope"}}, 404, "INVITATION_NOT_FOUND"},
      {"another parent's invitation", parent, "DELETE", "/v2/parent-connect/invitations/nope", nullptr, 404, "INVITATION_NOT_FOUND"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // No retry value is passed, so each of these errors must carry retry_after_seconds as 0.
    expectConnectError(call(c.token, c.method, c.path, c.body), c.status, c.code);
  }
  // Sent through server.call because the fixture's call serializes a JSON value and so could not
  // produce this text, which breaks off after the colon. Even a body that cannot be parsed must
  // get the three-key error.
  auto malformed = server.call("POST", "/v2/parent-connect/resolve", "{\"code\": ", student);
  expectConnectError(malformed, 400, "VALIDATION_ERROR");
}

}  // namespace
}  // namespace backend_parent_connect_test
}  // namespace plannora::testing
