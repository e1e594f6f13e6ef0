// The running backend: a linked parent reads a student's settings, academic years and
// subjects in the shapes the student's own reads have; anyone else is refused. And the older
// timetable upload ("/extract-schedule", a multipart form) answers like the newer one.
#include "backend_test_server.h"

#include <gtest/gtest.h>

namespace plannora::testing {
namespace backend_parent_reads_test {
namespace {

using boost::json::value;

// GoogleTest builds a new fixture object for each test, so both tests start their own server and
// sign up their own three accounts. The stranger also has a parent account but is never linked, so
// a refusal can't be put down to the account type.
class BackendParentReads : public ::testing::Test {
 protected:
  void SetUp() override {
    server.setClock("2025-03-10T10:00:00Z");
    std::tie(parent, std::ignore) = server.signUp("mum@example.com", "secret12", "PARENT");
    std::tie(student, std::ignore) = server.signUp("kid@example.com");
    std::tie(stranger, std::ignore) = server.signUp("stranger@example.com", "secret12", "PARENT");
    // The parent asks for the code and the student redeems it; this pair of calls makes the link.
    // The status is asserted before the code is read from the reply, and a fatal failure in SetUp
    // skips the test body.
    auto code = server.send("POST", "/v2/parent-connect/join-codes", value{{"force_new", false}}, parent);
    ASSERT_EQ(code.status, 200);
    ASSERT_EQ(server.send("POST", "/v2/parent-connect/accept", value{{"code", code.data().at("code")}}, student).status, 200);
    // The parent's routes end in the student's id, and sign-up is used here only for the token, so
    // the id is read from the student's own profile.
    studentId = std::string(server.call("GET", "/user/profile", "", student).data().at("user").at("id").as_string());
    // Something in each list, so the shapes are compared on real rows.
    ASSERT_EQ(server.send("PATCH", "/setting", value{{"duration", 45}, {"first_day", "SUN"}}, student).status, 200);
    ASSERT_EQ(server.send("POST", "/academic-year",
                          value{{"name", "2024/25"}, {"start_date", "2024-09-01"}, {"end_date", "2025-07-15"}}, student)
                  .status,
              200);
    ASSERT_EQ(server.send("POST", "/user-subject/", value{{"name", "Maths"}, {"color", "#112233"}}, student).status, 200);
  }

  BackendProcess server{"--access-ttl 2592000"};
  std::string parent, student, stranger, studentId;
};

TEST_F(BackendParentReads, ALinkedParentReadsWhatTheStudentReadsAndNobodyElseDoes) {
  // Each row pairs a parent's route with the student's route that must give the same answer, so a
  // new shared list needs just one more row.
  struct Case {
    const char* note;
    std::string parentPath, ownPath;
  } cases[] = {
      {"settings", "/parent/setting/" + studentId, "/setting"},
      {"academic years", "/parent/academic-year/" + studentId, "/academic-year"},
      {"subjects", "/parent/subject/" + studentId, "/user-subject/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    const JsonReply own = server.call("GET", c.ownPath, "", student);
    ASSERT_EQ(own.status, 200);
    const JsonReply asParent = server.call("GET", c.parentPath, "", parent);
    ASSERT_EQ(asParent.status, 200) << boost::json::serialize(asParent.body);
    // The whole JSON values are compared, so a field that is added, missing or different on either
    // side fails without being listed here.
    EXPECT_EQ(asParent.data(), own.data());
    EXPECT_EQ(asParent.message(), own.message());

    const JsonReply asStranger = server.call("GET", c.parentPath, "", stranger);
    EXPECT_EQ(asStranger.status, 403);
    EXPECT_TRUE(asStranger.body.at("data").is_null());
    // Nor does the student read their own data through the parent's door, nor a parent
    // through an unknown id.
    EXPECT_EQ(server.call("GET", c.parentPath, "", student).status, 403);
    // Keeping everything up to and including the last slash turns "/parent/setting/<id>" into
    // "/parent/setting/no-such-student". The answer is the same 403 as for a stranger, not a 404.
    EXPECT_EQ(server.call("GET", c.parentPath.substr(0, c.parentPath.rfind('/') + 1) + "no-such-student", "", parent).status,
              403);
    // No token is passed here, so the expected answer is 401 rather than the 403 given to a known
    // but unlinked caller.
    EXPECT_EQ(server.call("GET", c.parentPath).status, 401);
  }
}

TEST_F(BackendParentReads, TheOlderTimetableUploadAnswersTheExtractedWeek) {
  auto client = server.client();
  // An item holds field name, content, file name and content type. The timetable goes as a file,
  // while the empty file name makes uploadingFor an ordinary form field.
  httplib::MultipartFormDataItems form{
      {"file", "MON,WED 09:00-10:00 Maths\nFRI 11:30-12:15 Art\n", "timetable.txt", "text/plain"},
      {"uploadingFor", "schedule_image", "", ""}};
  auto res = client->Post("/extract-schedule", {{"Authorization", "Bearer " + student}}, form);
  // The result is false when no HTTP answer arrived at all, so it is checked before it is
  // dereferenced.
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 200) << res->body;
  const value body = boost::json::parse(res->body);
  EXPECT_TRUE(body.at("success").as_bool());
  const auto& entries = body.at("data").as_array();
  // A line of the upload gives one entry however many days it names: "MON,WED" stays a single
  // entry with two days, so two lines make two entries, not three.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].at("subject").at("name").as_string(), "Maths");
  EXPECT_EQ(entries[0].at("days"), (value{"MON", "WED"}));
  EXPECT_EQ(entries[1].at("subject").at("name").as_string(), "Art");

  // A valid token without the file part gives 400; the complete form without a token, further
  // down, gives 401.
  auto noFile = client->Post("/extract-schedule", {{"Authorization", "Bearer " + student}},
                             httplib::MultipartFormDataItems{{"uploadingFor", "schedule_image", "", ""}});
  ASSERT_TRUE(noFile);
  EXPECT_EQ(noFile->status, 400);
  auto anonymous = client->Post("/extract-schedule", form);
  ASSERT_TRUE(anonymous);
  EXPECT_EQ(anonymous->status, 401);
}

}  // namespace
}  // namespace backend_parent_reads_test
}  // namespace plannora::testing
