// Every operation of the global remote data source as it reaches the server: method, path,
// query and body exactly as sent through the app's wrapper and client, recorded by a loopback
// server (so the table does not depend on which endpoints the stand-in backend serves).
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "lib/network/network_stack_testing.h"
#include "lib/network/recording_server_testing.h"
#include "lib/services/global_remote_datasource.h"

namespace plannora {
namespace global_remote_operations_test {
namespace {

using testing::CannedReply;
using testing::NetworkStack;
using testing::RecordedRequest;
using testing::RecordingServer;

// Reduces any typed Result to a bool, so operations with different payload types fit the one Call
// signature of the table below. The payload and the error are dropped: a failed call shows up only
// as false. The task is taken by value and so lives in this coroutine's frame until it has
// finished.
template <class T>
Task<bool> succeeded(Task<Result<T>> call) {
  // A named parameter is an lvalue, so it has to be moved to be awaited as an rvalue. An exception
  // thrown by the call is not turned into false here; it passes on to whoever awaits this task.
  auto result = co_await std::move(call);
  co_return result.has_value();
}

// Answers each path with a body the operation's reader accepts.
CannedReply answerFor(const RecordedRequest& request) {
  // The whole path is compared, without method or query. That is why "/extract-schedule" does not
  // match the "/v2/extract-schedule" row below, and why "/exports" matches although its request
  // carries a query.
  if (request.path == "/upload-file") return {.body = R"({"success":true,"data":{"url":"https://img/p.png"}})"};
  if (request.path == "/v2/extract-schedule") return {.body = R"({"success":true,"data":[]})"};
  // This operation reads a document and not JSON, so the reply states its content type as well as
  // its body.
  if (request.path == "/exports") return {.body = "%PDF-1.4\n%%EOF\n", .contentType = "application/pdf"};
  // Every other path gets a default reply. The table expects true from those operations too, so a
  // new operation whose reader needs particular data needs its own row above.
  return {};
}

// Binary mode keeps the bytes exactly as given, which matters because the expected upload bodies
// state the file size. The stream closes when the function returns, so the content is on disk
// before an upload reads it.
void writeFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// Walks a table with one row per call: the row's lambda starts the operation, the recording server
// keeps what arrived, and the recorded request is compared with the row's four strings. To cover a
// new operation, add a row, and an answer in answerFor if the default reply does not satisfy its
// reader.
TEST(GlobalRemoteDatasource, EveryOperationSendsItsRequest) {
  using Call = std::function<Task<bool>(IGlobalRemoteDatasource&, const std::filesystem::path& files)>;
  struct Case {
    // Used only as the label in failure messages, so it may carry a remark, as in the two rows
    // about encoding.
    const char* operation;
    // Receives the data source through its interface, along with the directory that holds the two
    // image files; only the upload rows use the directory.
    Call call;
    const char* method;
    // Expected in its encoded form: the id "kid/1" has to arrive as "kid%2F1", since a bare slash
    // would split it into two segments.
    const char* path;
    const char* query;
    // Empty for a request without a body. For uploads this is a summary of the parts, with file
    // name, content type, size and fields, and not the raw multipart bytes.
    const char* body;
  };
  // Sets only some of the fields. The expected body of buildMyWeek also holds
  // "entity_type":"CLASS", "type":"WEEKLY", an empty "rotational_data" and an empty "meta_data",
  // so the row also pins what is sent for fields left unset.
  ExtractedScheduleEntry entry{.startTime = "09:00", .endTime = "10:00", .days = {"MON", "WED"}, .subjectId = "s1"};
  const Case cases[] = {
      {"getProfileInfo", [](auto& r, auto&) { return succeeded(r.getProfileInfo()); },
       "GET", "/user/profile", "", ""},
      {"updateProfileInfo",
       [](auto& r, auto&) {
         return succeeded(r.updateProfileInfo({.picture = "https://img/p.png", .firstName = "Zoë", .lastName = "Ng"}));
       },
       "PATCH", "/user/update-profile", "", R"({"picture":"https://img/p.png","first_name":"Zoë","last_name":"Ng"})"},
      {"updateUserLoginFlow", [](auto& r, auto&) { return succeeded(r.updateUserLoginFlow({.loginFlow = true})); },
       "PATCH", "/user/update-profile", "", R"({"login_flow":true})"},
      {"updateUserFCMToken", [](auto& r, auto&) { return succeeded(r.updateUserFCMToken({.fcmToken = "push-1"})); },
       "PATCH", "/user/update-fcm", "", R"({"fcm_token":"push-1"})"},
      {"getGeneralScreenData", [](auto& r, auto&) { return succeeded(r.getGeneralScreenData()); },
       "GET", "/setting", "", ""},
      {"updateTheme", [](auto& r, auto&) { return succeeded(r.updateTheme({.darkMode = ThemeModeEnum::on})); },
       "PATCH", "/setting", "", R"({"dark_mode":"ON"})"},
      {"updateTimeZone", [](auto& r, auto&) { return succeeded(r.updateTimeZone()); },
       "PATCH", "/setting", "", R"({"tz":"Europe/Berlin"})"},
      {"getChildSettingData (the id as one path segment)",
       [](auto& r, auto&) { return succeeded(r.getChildSettingData("kid/1")); },
       "GET", "/parent/setting/kid%2F1", "", ""},
      {"getAllAcademicYear", [](auto& r, auto&) { return succeeded(r.getAllAcademicYear()); },
       "GET", "/academic-year", "", ""},
      {"getAcademicYear", [](auto& r, auto&) { return succeeded(r.getAcademicYear("y 1")); },
       "GET", "/academic-year/y%201", "", ""},
      {"getChildAcademicYears", [](auto& r, auto&) { return succeeded(r.getChildAcademicYears("kid-1")); },
       "GET", "/parent/academic-year/kid-1", "", ""},
      {"getManageSubjectList, the student's own", [](auto& r, auto&) { return succeeded(r.getManageSubjectList("")); },
       "GET", "/user-subject/", "", ""},
      {"getManageSubjectList, a child's", [](auto& r, auto&) { return succeeded(r.getManageSubjectList("kid-1")); },
       "GET", "/parent/subject/kid-1", "", ""},
      {"getActivitiesTasksList",
       [](auto& r, auto&) {
         // No entity type is given here, yet the query has to contain entity_type=TASK, between
         // page and limit.
         return succeeded(r.getActivitiesTasksList({.subjectId = "s1", .order = "overdue", .page = 2, .limit = 10}));
       },
       "GET", "/user-calendar/activities", "subject_id=s1&order=overdue&page=2&entity_type=TASK&limit=10", ""},
      {"globalSearch", [](auto& r, auto&) { return succeeded(r.globalSearch({.searchText = "lab report"})); },
       "POST", "/full-text-search", "", R"({"search_text":"lab report"})"},
      {"getICalUrls", [](auto& r, auto&) { return succeeded(r.getICalUrls()); },
       "GET", "/ical", "", ""},
      {"setICalUrl",
       [](auto& r, auto&) { return succeeded(r.setICalUrl({.title = "School", .url = "https://x.io/a.ics"})); },
       "POST", "/ical", "", R"({"title":"School","url":"https://x.io/a.ics"})"},
      {"updateICal",
       [](auto& r, auto&) {
         // The id belongs in the path only; the body holds just the nested params.
         return succeeded(r.updateICal({.id = "f1", .params = {.title = "Club", .url = "webcal://c.io/b.ics"}}));
       },
       "PATCH", "/ical/f1", "", R"({"title":"Club","url":"webcal://c.io/b.ics"})"},
      {"deleteICal", [](auto& r, auto&) { return succeeded(r.deleteICal("f/2")); },
       "DELETE", "/ical/f%2F2", "", ""},
      {"getICalData",
       [](auto& r, auto&) {
         // A list becomes a repeated key: {"c1", "c2"} is sent as child_id=c1&child_id=c2 and not
         // as one joined value.
         return succeeded(r.getICalData({.startDate = "2025-03-10", .endDate = "2025-03-16", .childIds = {"c1", "c2"}}));
       },
       "GET", "/ical/calender", "start_date=2025-03-10&end_date=2025-03-16&child_id=c1&child_id=c2", ""},
      {"uploadPicture",
       [](auto& r, auto& files) { return succeeded(r.uploadPicture({.imagePath = (files / "me.png").string()})); },
       "POST", "/upload-file", "", "file: me.png (image/png, 4 bytes)\nuploadingFor: user_image"},
      {"extractScheduleFromPicture",
       [](auto& r, auto& files) {
         // The expected content type keeps the case of the file extension, so "week.JPG" gives
         // image/JPG. This operation also sends an uploadingFor field, which the V2 row below does
         // not.
         return succeeded(r.extractScheduleFromPicture(
             {.imagePath = (files / "week.JPG").string(), .uploadingFor = UploadingForEnum::scheduleImage}));
       },
       "POST", "/extract-schedule", "", "file: week.JPG (image/JPG, 4 bytes)\nuploadingFor: schedule_image"},
      {"extractScheduleFromPictureV2",
       [](auto& r, auto& files) { return succeeded(r.extractScheduleFromPictureV2((files / "week.JPG").string())); },
       "POST", "/v2/extract-schedule", "", "file: week.JPG (image/JPG, 4 bytes)"},
      {"buildMyWeek",
       [entry](auto& r, auto&) { return succeeded(r.buildMyWeek({entry})); },
       "POST", "/extract-schedule/build-my-week", "",
       R"([{"entity_type":"CLASS","type":"WEEKLY","start_time":"09:00","end_time":"10:00","days":["MON","WED"],)"
       R"("rotational_data":[],"meta_data":{},"subject_id":"s1"}])"},
      {"exportPDF",
       [](auto& r, auto&) {
         return succeeded(r.exportPDF({.startDate = "2025-03-10", .endDate = "2025-03-16", .type = "week", .startDay = "MON"}));
       },
       "GET", "/exports", "start_date=2025-03-10&end_date=2025-03-16&type=week&start_day=MON", ""},
      {"verifyEmailToken", [](auto& r, auto&) { return succeeded(r.verifyEmailToken({.otp = "123456", .email = "a@b.co"})); },
       "POST", "/auth/verify-otp/email", "", R"({"otp":"123456","email":"a@b.co"})"},
      {"changeEmailVerifyOtp",
       [](auto& r, auto&) { return succeeded(r.changeEmailVerifyOtp({.otp = "654321", .email = "new@b.co"})); },
       "POST", "/auth/verify-otp/change-email", "", R"({"otp":"654321","email":"new@b.co"})"},
      {"sendVerificationEmailAgain (the address encoded)",
       [](auto& r, auto&) { return succeeded(r.sendVerificationEmailAgain("zoë+1@x.io")); },
       "GET", "/auth/resend/verification", "email=zo%C3%AB%2B1%40x.io", ""},
      {"getNewAccessToken", [](auto& r, auto&) { return succeeded(r.getNewAccessToken({.refreshToken = "r1"})); },
       "POST", "/auth/refresh-token", "", R"({"refreshToken":"r1"})"},
      {"logout", [](auto& r, auto&) { return succeeded(r.logout()); },
       "GET", "/auth/logout", "", ""},
      {"clearAccountData", [](auto& r, auto&) { return succeeded(r.clearAccountData()); },
       "DELETE", "/user/user-data", "", ""},
  };
  // Each row gets a new server, network stack and data source, so the recorded list holds the
  // requests of one operation and nothing carries over from the row before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    RecordingServer server;
    server.setAnswer(answerFor);
    // Built after the server because it needs the server's address. Destruction runs in reverse,
    // so the client side is gone before the server is.
    NetworkStack stack(server.baseUrl());
    const std::filesystem::path files = stack.data.path();
    // The hex escape ends at the P, which is not a hex digit, so the literal is four bytes long:
    // one escaped byte and three letters. This is the "4 bytes" in the expected body.
    writeFile(files / "me.png", "\x89PNG");
    writeFile(files / "week.JPG", "\xFF\xD8\xFF\xE0");
    // updateTimeZone takes no argument, yet its body has to name a zone. The fixed service keeps
    // that value independent of the machine that runs the test.
    GlobalRemoteDatasourceImpl remote(stack.wrapper, std::make_shared<testing::FixedTimeZoneService>());

    // A failed result does not stop the row here, so the request is still compared and shows what
    // was sent.
    EXPECT_TRUE(stack.run(c.call(remote, files)));
    const auto requests = server.requests();
    // Guards the indexing below and also fails when an operation sends a second request. Being an
    // ASSERT, it ends the whole test, so the rows after a failing one do not run.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, c.method);
    EXPECT_EQ(requests[0].path, c.path);
    EXPECT_EQ(requests[0].query, c.query);
    // Bodies are compared as text, so the order of JSON keys and of multipart parts counts as well
    // as their values.
    EXPECT_EQ(requests[0].body, c.body);
  }
}

}  // namespace
}  // namespace global_remote_operations_test
}  // namespace plannora
