// The running backend over loopback: subtasks, file uploads, the PDF export and iCal feeds,
// each with its ownership rule and its answer to bad input.
#include "backend_test_server.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace plannora::testing {
namespace backend_task_extras_test {
namespace {

using boost::json::value;
constexpr const char* kZone = "Europe/London";

// `pages` stays -1 when pdfinfo gives no page count, so a check for 1 or 2 pages fails instead of
// passing by chance.
struct PdfText {
  int pages = -1;
  std::string text;  // pdftotext's reading, blanks and line breaks folded into single spaces
};

// The command runs through the shell and only its standard output is collected. The exit status is
// dropped, so a missing tool shows up as an empty string, just like a failed popen.
std::string runCommand(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buf[4096];
  // Appending by length keeps zero bytes in the output; a count of 0 means end of output or a read
  // error and ends the loop.
  for (std::size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
  pclose(pipe);
  return out;
}

// The PDF as a reader sees it, through poppler's pdfinfo and pdftotext.
PdfText readPdf(const std::string& pdf) {
  // mkstemp needs the six X at the end of the name and overwrites them in place with the name it
  // picked, so `path` has to be a writable string and is the real file name afterwards.
  std::string path = ::testing::TempDir() + "export-XXXXXX";
  const int fd = mkstemp(path.data());
  // The caller then gets -1 pages and no text, which fails its checks.
  if (fd < 0) return {};
  ::write(fd, pdf.data(), pdf.size());
  ::close(fd);
  PdfText read;
  const std::string info = runCommand("pdfinfo '" + path + "'");
  // "Pages:" is 6 characters long, and atoi skips the blanks that follow: "Pages:   2" gives 2.
  if (const auto at = info.find("Pages:"); at != std::string::npos) read.pages = std::atoi(info.c_str() + at + 6);
  // The final "-" sends the text to standard output, where runCommand can pick it up.
  for (char c : runCommand("pdftotext -raw -enc UTF-8 '" + path + "' -")) {
    const bool blank = c == ' ' || c == '\n' || c == '\t' || c == '\f' || c == '\r';
    // Folding byte by byte leaves UTF-8 letters whole, since no byte of a multi-byte character
    // equals one of these blanks. Leading blanks are dropped and a run becomes one space: "Page\n
    // 1" is read as "Page 1", so a phrase is found even where the layout breaks the line.
    if (!blank) read.text += c;
    else if (!read.text.empty() && read.text.back() != ' ') read.text += ' ';
  }
  ::unlink(path.c_str());
  return read;
}

// Counts matches that do not overlap, as the search resumes behind each hit: "aa" occurs once in
// "aaa". `part` must not be empty, because its length is what moves the search on.
int occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// GoogleTest builds a new fixture for each test, so each one has its own backend process and
// database, with two accounts: the acting student and another user for the ownership checks.
class BackendTaskExtras : public ::testing::Test {
 protected:
  void SetUp() override {
    server.setClock("2025-03-10T10:00:00Z");
    std::tie(token, std::ignore) = server.signUp("student@example.com");
    std::tie(otherToken, std::ignore) = server.signUp("other@example.com");
  }
  // The body is built from a JSON value and is therefore well formed. An empty `as` means the
  // student's token, so requests without a token have to go through a client directly.
  JsonReply call(const std::string& m, const std::string& p, const value& b = nullptr, const std::string& as = "") {
    return server.call(m, p, b.is_null() ? std::string() : boost::json::serialize(b), as.empty() ? token : as, kZone);
  }
  // Sends the body text untouched, which is the way to deliver malformed JSON or a document that
  // was serialised before.
  JsonReply raw(const std::string& m, const std::string& p, const std::string& body, const std::string& as = "") {
    return server.call(m, p, body, as.empty() ? token : as, kZone);
  }
  // A weekly task on Mondays and Wednesdays in March; answers the ids of its first two occurrences.
  std::pair<std::string, std::string> repeatingTask() {
    // The series starts on a Monday, so its first occurrences fall on 10 and 12 March. Through 31
    // March it has seven: four Mondays and three Wednesdays.
    auto created = call("POST", "/user-schedule",
                        value{{"entity_type", "TASK"}, {"type", "WEEKLY"}, {"days", {"MON", "WED"}},
                              {"due_date", "2025-03-10T17:00:00.000"}, {"reoccurance_start", "2025-03-10T00:00:00.000"},
                              {"reoccurance_end", "2025-03-31T23:59:59.000"}, {"meta_data", {{"title", "Essay"}}}});
    EXPECT_EQ(created.status, 201) << boost::json::serialize(created.body);
    // The window holds just the first two occurrences. Returning index 0 as Monday and index 1 as
    // Wednesday relies on the calendar listing them by date.
    auto list = day("2025-03-10", "2025-03-12");
    EXPECT_EQ(list.as_array().size(), 2u);
    return {std::string(list.at(0).at("id").as_string()), std::string(list.at(1).at("id").as_string())};
  }
  // Covers `from` at midnight to `to` at 23:59:59, so both days are included and the same date
  // twice means one day. Only the data is returned; the status is not looked at.
  value day(const std::string& from, const std::string& to) {
    return call("GET", "/user-calendar/calendar?start_date=" + from + "T00:00:00.000&end_date=" + to + "T23:59:59.000").data();
  }
  // `percentage` travels as text, not as a number. The due date is fixed on the Monday of
  // repeatingTask.
  static value subtaskBody(const std::string& title, const std::string& type, bool completed = false) {
    return {{"title", title}, {"due_date", "2025-03-10T14:30:00.000"}, {"percentage", "0.0"}, {"type", type},
            {"completed", completed}};
  }
  // Keeps the order of the answer, so comparing with a vector checks the order of the subtasks as
  // well as their titles.
  static std::vector<std::string> titles(const value& item) {
    std::vector<std::string> out;
    for (auto& s : item.at("userSubTasks").as_array()) out.emplace_back(s.at("title").as_string());
    return out;
  }

  // 2,592,000 seconds are 30 days, while the largest clock move, in the iCal test, is 47 hours.
  BackendProcess server{"--access-ttl 2592000"};  // tokens outlive the clock moves below
  std::string token, otherToken;
};

// Follows one OWNED and one SHARED subtask of a weekly task. Both are added through Monday's id,
// so whatever appears on Wednesday got there through the series.
TEST_F(BackendTaskExtras, SubtasksBelongToOneOccurrenceOrToTheWholeSeries) {
  auto [monday, wednesday] = repeatingTask();
  auto owned = call("POST", "/sub-task/" + monday, subtaskBody("Outline", "OWNED"));
  ASSERT_EQ(owned.status, 201) << boost::json::serialize(owned.body);
  const auto& item = owned.data().as_object();
  EXPECT_EQ(item.at("title").as_string(), "Outline");
  EXPECT_EQ(item.at("type").as_string(), "OWNED");
  EXPECT_EQ(item.at("calendar_id").as_string(), monday);
  // The `due_date` sent in the body comes back under the name `end_time`.
  EXPECT_EQ(item.at("end_time").as_string(), "2025-03-10T14:30:00.000");
  EXPECT_EQ(item.at("percentage").as_string(), "0.0");
  EXPECT_FALSE(item.at("completed").as_bool());
  ASSERT_EQ(call("POST", "/sub-task/" + monday, subtaskBody("Sources", "SHARED")).status, 201);

  auto both = day("2025-03-10", "2025-03-12");
  // "Sources" was added last but comes first: the shared subtask precedes the owned one, whatever
  // the order of creation.
  EXPECT_EQ(titles(both.at(0)), (std::vector<std::string>{"Sources", "Outline"}));
  EXPECT_EQ(titles(both.at(1)), (std::vector<std::string>{"Sources"}));

  // An update changes title, time and completion but never the type.
  const std::string id(item.at("id").as_string());
  // Asks for SHARED on purpose. The answer must still say OWNED, and Wednesday's list must not
  // gain the subtask, which shows that the stored type stayed as it was too.
  auto body = subtaskBody("Outline v2", "SHARED", true);
  body.as_object()["due_date"] = "2025-03-10T16:00:00.000";
  auto updated = call("PATCH", "/sub-task/" + id, body);
  ASSERT_EQ(updated.status, 200);
  EXPECT_EQ(updated.data().at("type").as_string(), "OWNED");
  EXPECT_TRUE(updated.data().at("completed").as_bool());
  EXPECT_EQ(updated.data().at("end_time").as_string(), "2025-03-10T16:00:00.000");
  EXPECT_EQ(titles(day("2025-03-12", "2025-03-12").at(0)), (std::vector<std::string>{"Sources"}));

  ASSERT_EQ(call("DELETE", "/sub-task/" + id).status, 200);
  EXPECT_EQ(titles(day("2025-03-10", "2025-03-10").at(0)), (std::vector<std::string>{"Sources"}));
  // A second delete answers 404 instead of repeating the success, so the first one really removed
  // the subtask.
  EXPECT_EQ(call("DELETE", "/sub-task/" + id).status, 404);
}

TEST_F(BackendTaskExtras, SubtasksOfAnotherUserAreNotFoundAndBadBodiesAreRefused) {
  auto [monday, wednesday] = repeatingTask();
  // The subtask has to exist first; otherwise the 404 answers below would prove nothing about
  // ownership.
  const std::string id(call("POST", "/sub-task/" + monday, subtaskBody("Mine", "OWNED")).data().at("id").as_string());
  // The answer is 404 and not 403, so it does not tell another user that the id exists.
  EXPECT_EQ(call("POST", "/sub-task/" + monday, subtaskBody("Theirs", "OWNED"), otherToken).status, 404);
  EXPECT_EQ(call("PATCH", "/sub-task/" + id, subtaskBody("Hacked", "OWNED"), otherToken).status, 404);
  EXPECT_EQ(call("DELETE", "/sub-task/" + id, nullptr, otherToken).status, 404);

  struct Case {
    const char* note;
    std::string body;
  };
  // The first body lacks its closing brace. Each of the others breaks one rule and keeps the
  // remaining fields valid, so a 400 points to that rule; "no title" means an empty title here,
  // not a missing field.
  const Case cases[] = {
      {"malformed JSON", R"({"title": "x")"},
      {"no title", R"({"title": "", "due_date": "2025-03-10T10:00:00", "percentage": "0", "type": "OWNED", "completed": false})"},
      {"due date not a date", R"({"title": "x", "due_date": "tomorrow", "percentage": "0", "type": "OWNED", "completed": false})"},
      {"unknown type", R"({"title": "x", "due_date": "2025-03-10T10:00:00", "percentage": "0", "type": "SOME", "completed": false})"},
      {"completed not a boolean", R"({"title": "x", "due_date": "2025-03-10T10:00:00", "percentage": "0", "type": "OWNED", "completed": "yes"})"},
      {"percentage out of range", R"({"title": "x", "due_date": "2025-03-10T10:00:00", "percentage": "150", "type": "OWNED", "completed": false})"},
  };
  for (const Case& c : cases) {
    // Adds the note to a failure message, which would otherwise not say which case of the loop
    // failed.
    SCOPED_TRACE(c.note);
    auto created = raw("POST", "/sub-task/" + monday, c.body);
    EXPECT_EQ(created.status, 400);
    EXPECT_FALSE(created.message().empty());
    // `id` is a real subtask of the caller, so a refusal here comes from the body and not from the
    // lookup.
    EXPECT_EQ(raw("PATCH", "/sub-task/" + id, c.body).status, 400);
  }
  // After all the refused requests the list is unchanged: nothing was added, and neither the other
  // user nor a bad body altered the title.
  EXPECT_EQ(titles(day("2025-03-10", "2025-03-10").at(0)), (std::vector<std::string>{"Mine"}));

  // Only tasks have subtasks.
  call("POST", "/user-schedule", value{{"entity_type", "EXAM"}, {"type", "ONCE"}, {"start_time", "2025-03-20T09:00:00.000"},
                                       {"end_time", "2025-03-20T10:00:00.000"}});
  // The create answer is not used; the id is taken from the calendar, as it is for tasks. The exam
  // belongs to the caller, so the 404 below is about its kind and not its owner.
  const std::string exam(day("2025-03-20", "2025-03-20").at(0).at("id").as_string());
  EXPECT_EQ(call("POST", "/sub-task/" + exam, subtaskBody("x", "OWNED")).status, 404);
}

TEST_F(BackendTaskExtras, SubtasksStayOnAFullDayOfManyEntries) {
  // One client serves all 520 posts, whereas `call` would build a new one for each.
  auto client = server.client();
  const httplib::Headers auth{{"Authorization", "Bearer " + token}, {"Time-Zone", kZone}};
  for (int i = 0; i < 520; ++i) {
    auto res = client->Post("/user-schedule", auth,
                            R"({"entity_type": "TASK", "type": "ONCE", "due_date": "2025-03-11T12:00:00.000"})",
                            "application/json");
    ASSERT_EQ(res->status, 201);
  }
  auto list = day("2025-03-11", "2025-03-11");
  ASSERT_EQ(list.as_array().size(), 520u);
  // The entry at the end of the list is the one that a cap on the number of entries would hit
  // first, so the subtask is attached there.
  const std::string last(list.at(519).at("id").as_string());
  ASSERT_EQ(call("POST", "/sub-task/" + last, subtaskBody("Still here", "OWNED")).status, 201);
  // The answer needs a name of its own: looping straight over `day(...).as_array()` would leave
  // the loop with a reference into a temporary that is already destroyed.
  const value after = day("2025-03-11", "2025-03-11");
  for (auto& item : after.as_array())
    if (item.at("id").as_string() == last) EXPECT_EQ(titles(item), (std::vector<std::string>{"Still here"}));
}

TEST_F(BackendTaskExtras, UploadedFileIsServedBackToItsOwnerOnly) {
  auto client = server.client();
  // The length is given because the text holds zero bytes, at which the plain constructor would
  // stop. It is 8 bytes up to the second line feed, 2 zero bytes and 6 letters, 16 in all,
  // matching the `size` checked below.
  const std::string png("\x89PNG\r\n\x1a\n\0\0binary", 16);
  httplib::MultipartFormDataItems form{{"file", png, "../../me.png", "image/png"},
                                       {"uploadingFor", "profile", "", ""}};
  auto res = client->Post("/upload-file", {{"Authorization", "Bearer " + token}}, form);
  // httplib returns an empty result when no response arrived, so this must come before the first
  // use of `res->`.
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 201) << res->body;
  auto data = boost::json::parse(res->body).at("data");
  // The directory parts of the uploaded name are gone; only its last component is kept.
  EXPECT_EQ(data.at("file_name").as_string(), "me.png");
  EXPECT_EQ(data.at("content_type").as_string(), "image/png");
  EXPECT_EQ(data.at("size").as_int64(), 16);
  EXPECT_EQ(data.at("uploading_for").as_string(), "profile");
  const std::string url(data.at("url").as_string());
  // The backend answers with an absolute address, and its port differs from run to run. Cutting
  // the prefix off leaves the path that the client needs.
  const std::string prefix = "http://127.0.0.1:" + std::to_string(server.port());
  ASSERT_TRUE(url.starts_with(prefix)) << url;
  const std::string path = url.substr(prefix.size());

  auto back = client->Get(path.c_str(), {{"Authorization", "Bearer " + token}});
  ASSERT_TRUE(back);
  EXPECT_EQ(back->status, 200);
  // Comparing whole strings includes the zero bytes, so a copy cut at the first of them would
  // fail.
  EXPECT_EQ(back->body, png);
  EXPECT_EQ(back->get_header_value("Content-Type"), "image/png");
  EXPECT_EQ(back->get_header_value("X-Content-Type-Options"), "nosniff");
  // A stranger with a valid token gets 404, while a request with no token at all gets 401.
  EXPECT_EQ(client->Get(path.c_str(), {{"Authorization", "Bearer " + otherToken}})->status, 404);
  EXPECT_EQ(client->Get(path.c_str())->status, 401);

  // A page uploaded as HTML comes back as bytes to download, never as a page.
  httplib::MultipartFormDataItems page{{"file", "<script>alert(1)</script>", "x.html", "text/html"}};
  auto html = boost::json::parse(client->Post("/upload-file", {{"Authorization", "Bearer " + token}}, page)->body);
  const std::string htmlUrl(html.at("data").at("url").as_string());
  auto served = client->Get(htmlUrl.substr(prefix.size()).c_str(), {{"Authorization", "Bearer " + token}});
  // The type sent with the upload was text/html. It is not echoed back as image/png was, so a
  // browser has no page to run the script from.
  EXPECT_EQ(served->get_header_value("Content-Type"), "application/octet-stream");

  struct Case {
    const char* note;
    httplib::MultipartFormDataItems form;
  };
  // A form with other fields but no file, and a file part without content, are both refused.
  const Case cases[] = {
      {"no file part", {{"uploadingFor", "profile", "", ""}}},
      {"empty file", {{"file", "", "a.png", "image/png"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    auto refused = client->Post("/upload-file", {{"Authorization", "Bearer " + token}}, c.form);
    EXPECT_EQ(refused->status, 400);
  }
  // The body must be a multipart form; JSON is answered with 400 as well.
  EXPECT_EQ(client->Post("/upload-file", {{"Authorization", "Bearer " + token}}, "{}", "application/json")->status, 400);
}

TEST_F(BackendTaskExtras, DeletingTheAccountDeletesItsUploads) {
  auto client = server.client();
  httplib::MultipartFormDataItems form{{"file", "picture", "me.png", "image/png"}};
  ASSERT_EQ(client->Post("/upload-file", {{"Authorization", "Bearer " + token}}, form)->status, 201);
  // The second user's file is the control: a final count of 0 would mean that too much was
  // deleted, and 2 that nothing was.
  ASSERT_EQ(client->Post("/upload-file", {{"Authorization", "Bearer " + otherToken}}, form)->status, 201);
  ASSERT_EQ(call("DELETE", "/auth/delete-user", value{{"email", "student@example.com"}}).status, 200);
  // The server ends before its database is opened, so the count reads a file that no other process
  // is still writing. The exit status 0 is part of the check.
  ASSERT_EQ(server.stop(SIGTERM), 0);
  sqlite3* db = nullptr;
  // Opening read-only also means that a wrong path fails here, where a default open would create
  // an empty database.
  ASSERT_EQ(sqlite3_open_v2(server.dbPath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM uploads", -1, &stmt, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(stmt, 0), 1);  // the other user's file only
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}

TEST_F(BackendTaskExtras, ExportIsAPdfOfTheWeek) {
  // Parentheses delimit strings in PDF, so this title also tests that they are escaped.
  call("POST", "/user-schedule", value{{"entity_type", "EXAM"}, {"type", "ONCE"}, {"start_time", "2025-03-12T09:00:00.000"},
                                       {"end_time", "2025-03-12T11:00:00.000"}, {"meta_data", {{"title", "Chemistry (final)"}}}});
  // The title mixes accented Latin, Japanese, a tick and Greek. Reading it back needs fonts for
  // all of them and a mapping from the drawn glyphs to Unicode.
  call("POST", "/user-schedule", value{{"entity_type", "TASK"}, {"type", "ONCE"}, {"due_date", "2025-03-13T17:00:00.000"},
                                       {"task_has_time", true}, {"meta_data", {{"title", "Résumé 日本語 ✓ Ελληνικά"}}}});
  auto client = server.client();
  const httplib::Headers auth{{"Authorization", "Bearer " + token}, {"Time-Zone", kZone}};
  // The blank between date and time is written as %20, since a raw blank would break the request
  // line.
  auto res = client->Get("/exports?start_date=2025-03-10%2000:00:00.000&end_date=2025-03-16%2023:59:59.000&type=WEEKLY&start_day=Mon",
                         auth);
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 200) << res->body;
  EXPECT_EQ(res->get_header_value("Content-Type"), "application/pdf");
  EXPECT_EQ(res->get_header_value("Content-Disposition"), "attachment; filename=\"schedule.pdf\"");
  const std::string& pdf = res->body;
  EXPECT_TRUE(pdf.starts_with("%PDF-"));
  // Text in a PDF may be compressed or stored as glyph numbers, so the checks read it through the
  // tools instead of searching the bytes.
  const PdfText read = readPdf(pdf);
  EXPECT_EQ(read.pages, 1);
  // The exam on 12 March falls on the Wednesday. The task has `task_has_time` set, so its due time
  // 17:00 stands before its title.
  for (const char* part : {"10 – 16 March 2025", "Wednesday", "Chemistry (final)", "09:00–11:00 · Exam",
                           "17:00 Résumé 日本語 ✓ Ελληνικά", "Page 1 of 1"})
    EXPECT_NE(read.text.find(part), std::string::npos) << part << "\n" << read.text;

  // The same days as a month: the grid, then the week in detail.
  auto month = client->Get("/exports?start_date=2025-03-10%2000:00:00.000&end_date=2025-03-16%2023:59:59.000&type=MONTHLY&start_day=Mon",
                           auth);
  ASSERT_EQ(month->status, 200) << month->body;
  EXPECT_EQ(readPdf(month->body).pages, 2);

  // Another student's export holds none of it.
  auto other = client->Get("/exports?start_date=2025-03-10%2000:00:00.000&end_date=2025-03-16%2023:59:59.000&type=WEEKLY&start_day=Mon",
                           {{"Authorization", "Bearer " + otherToken}});
  ASSERT_EQ(other->status, 200);
  const PdfText others = readPdf(other->body);
  EXPECT_EQ(others.text.find("Chemistry"), std::string::npos);
  // This makes the check above meaningful: if pdftotext had produced nothing, "Chemistry" would be
  // missing too.
  EXPECT_NE(others.text.find("Nothing planned for this week"), std::string::npos) << others.text;

  struct Case {
    const char* note;
    const char* query;
  };
  // Each query has one thing wrong. "MON" is refused where "Mon" is accepted, so the start day is
  // case-sensitive; the last case has valid dates in the right order but too long a span.
  const Case cases[] = {
      {"no dates", "type=WEEKLY&start_day=Mon"},
      {"end before start", "start_date=2025-03-16&end_date=2025-03-10&type=WEEKLY&start_day=Mon"},
      {"unknown type", "start_date=2025-03-10&end_date=2025-03-16&type=DAILY&start_day=Mon"},
      {"unknown start day", "start_date=2025-03-10&end_date=2025-03-16&type=WEEKLY&start_day=MON"},
      {"a year at once", "start_date=2025-01-01&end_date=2025-12-31&type=MONTHLY&start_day=Mon"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    auto refused = client->Get((std::string("/exports?") + c.query).c_str(), auth);
    EXPECT_EQ(refused->status, 400);
    // A refusal carries a JSON message instead of a PDF, even though this route normally answers
    // with a file.
    EXPECT_NE(refused->body.find("\"message\""), std::string::npos);
  }
}

TEST_F(BackendTaskExtras, ExportOfADaylightSavingWeekKeepsTheTimetablesHours) {
  // Clocks go forward in London at 01:00 on 30 March 2025: the daily class stays at 09:00.
  ASSERT_EQ(call("POST", "/user-schedule",
                 value{{"entity_type", "CLASS"}, {"type", "DAILY"}, {"start_time", "2025-03-24T09:00:00.000"},
                       {"end_time", "2025-03-24T10:00:00.000"}, {"reoccurance_start", "2025-03-24T00:00:00.000"},
                       {"reoccurance_end", "2025-03-30T23:59:59.000"}, {"meta_data", {{"title", "Mathematics"}}}})
                .status,
            201);
  // This entry spans the change: 01:00 to 02:00 does not exist that night, so 00:30 to 02:30 by
  // the clock lasts only one hour. The export must still print the two clock times.
  ASSERT_EQ(call("POST", "/user-schedule",
                 value{{"entity_type", "EXTRA"}, {"type", "ONCE"}, {"start_time", "2025-03-30T00:30:00.000"},
                       {"end_time", "2025-03-30T02:30:00.000"}, {"meta_data", {{"title", "Night walk"}}}})
                .status,
            201);
  auto client = server.client();
  auto res = client->Get("/exports?start_date=2025-03-24%2000:00:00.000&end_date=2025-03-30%2023:59:59.000&type=WEEKLY&start_day=Mon",
                         {{"Authorization", "Bearer " + token}, {"Time-Zone", kZone}});
  ASSERT_EQ(res->status, 200) << res->body;
  const PdfText read = readPdf(res->body);
  EXPECT_EQ(read.pages, 1);
  // One line for each day from 24 to 30 March. On the 30th 09:00 in London is 08:00 UTC, so a
  // class kept at a fixed UTC time would be printed as 10:00 and leave only six matches.
  EXPECT_EQ(occurrences(read.text, "09:00–10:00"), 7) << read.text;
  EXPECT_NE(read.text.find("00:30–02:30 · Activity"), std::string::npos) << read.text;
  EXPECT_EQ(server.stop(SIGTERM), 0);  // the backend's fonts and drawing leave no leak behind
}

TEST_F(BackendTaskExtras, IcalFeedsAreManagedAndFillTheCalendarAndDashboard) {
  // Confirms that the dashboard starts without feed events, so the one found later comes from the
  // feed added here.
  EXPECT_TRUE(call("GET", "/user-calendar/dashboard").data().at("ical").as_array().empty());
  // An address off this machine is refused: the stand-in makes no outside requests.
  auto outside = call("POST", "/ical", value{{"title", "School"}, {"url", "webcal://school.example/feed.ics"}});
  EXPECT_EQ(outside.status, 400);
  EXPECT_NE(boost::json::serialize(outside.body).find("no outside requests"), std::string::npos);
  auto added = call("POST", "/ical", value{{"title", "School"}, {"url", "webcal://sample.plannora.invalid/feed.ics"}});
  ASSERT_EQ(added.status, 201) << boost::json::serialize(added.body);
  const std::string id(added.data().at("id").as_string());
  EXPECT_EQ(added.data().at("title").as_string(), "School");
  EXPECT_TRUE(added.data().at("createdAt").is_string());

  auto list = call("GET", "/ical").data().as_array();
  ASSERT_EQ(list.size(), 1u);
  // The address is kept as it was entered, with its webcal scheme.
  EXPECT_EQ(list[0].at("url").as_string(), "webcal://sample.plannora.invalid/feed.ics");

  // The stand-in feed has a study group every Wednesday at 16:00.
  auto events = call("GET", "/ical/calender?start_date=2025-03-10T00:00:00.000&end_date=2025-03-16T23:59:59.000").data();
  // Stops the test before `at(0)` is read from an empty list.
  ASSERT_FALSE(events.as_array().empty());
  EXPECT_EQ(events.at(0).at("entity_type").as_string(), "ICS");
  EXPECT_EQ(events.at(0).at("start_time").as_string(), "2025-03-12T16:00:00.000");
  // Moves from Monday to Wednesday morning, the day of the feed's event, which at 09:00 is still
  // ahead. The dashboard then has one entry.
  server.setClock("2025-03-12T09:00:00Z");
  EXPECT_EQ(call("GET", "/user-calendar/dashboard").data().at("ical").as_array().size(), 1u);

  // The update sends both fields, although only the title changes.
  auto renamed = call("PATCH", "/ical/" + id, value{{"title", "College"}, {"url", "webcal://sample.plannora.invalid/feed.ics"}});
  ASSERT_EQ(renamed.status, 200);
  EXPECT_EQ(call("GET", "/ical").data().at(0).at("title").as_string(), "College");

  // Another user sees neither the feed nor its events, and cannot change or delete it.
  EXPECT_TRUE(call("GET", "/ical", nullptr, otherToken).data().as_array().empty());
  EXPECT_EQ(call("PATCH", "/ical/" + id, value{{"title", "X"}, {"url", "webcal://sample.plannora.invalid/feed.ics"}}, otherToken).status, 404);
  EXPECT_EQ(call("DELETE", "/ical/" + id, nullptr, otherToken).status, 404);
  // Asking for a child's calendar without having that child is answered with 403, unlike the 404
  // for a stranger's feed.
  EXPECT_EQ(call("GET", "/ical/calender?start_date=2025-03-10T00:00:00.000&end_date=2025-03-16T23:59:59.000&child_id=someone").status, 403);

  struct Case {
    const char* note;
    std::string body;
  };
  // The script case uses the delimiter `j` because its text contains a closing parenthesis
  // followed by a quote, which would end a plain raw string too early.
  const Case cases[] = {
      {"no title", R"({"url": "https://a.example/x.ics"})"},
      {"script address", R"j({"title": "x", "url": "javascript:alert(1)"})j"},
      {"file address", R"({"title": "x", "url": "file:///etc/passwd"})"},
      {"address without host", R"({"title": "x", "url": "https:///x"})"},
      {"url not a string", R"({"title": "x", "url": 5})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(raw("POST", "/ical", c.body).status, 400);
    // The same rules hold for changes: `id` is the caller's own feed, so the 400 is due to the
    // body.
    EXPECT_EQ(raw("PATCH", "/ical/" + id, c.body).status, 400);
  }
  EXPECT_EQ(call("GET", "/ical").data().as_array().size(), 1u);

  ASSERT_EQ(call("DELETE", "/ical/" + id).status, 200);
  EXPECT_TRUE(call("GET", "/ical").data().as_array().empty());
  // Removing the feed takes its events off the dashboard too; the clock still stands on the
  // Wednesday that showed one before.
  EXPECT_TRUE(call("GET", "/user-calendar/dashboard").data().at("ical").as_array().empty());
}

TEST_F(BackendTaskExtras, TimetableExtractionReadsTextByRuleAndRefusesWhatIsNoPicture) {
  auto client = server.client();
  const httplib::Headers auth{{"Authorization", "Bearer " + token}, {"Time-Zone", kZone}};
  // Two of the four lines are classes. The heading has no day or time, and XYZ is no weekday, so
  // both are passed over without failing the upload. The good lines vary the case of the days and
  // the blanks around the dash.
  httplib::MultipartFormDataItems text{
      {"file", "Timetable\nmon, wed 09:00-10:00 Maths\nFRI 13:30 - 14:15 Art club\nXYZ 09:00-10:00 Nonsense\n", "t.txt",
       "text/plain"}};
  auto res = client->Post("/v2/extract-schedule", auth, text);
  ASSERT_EQ(res->status, 200) << res->body;
  auto data = boost::json::parse(res->body).at("data").as_array();
  ASSERT_EQ(data.size(), 2u);
  EXPECT_EQ(data[0].at("days"), (value{"MON", "WED"}));
  // Only the time of day comes from the text. The date is that of the clock, 10 March, even for
  // the Friday class checked below; the weekday is carried by `days`.
  EXPECT_EQ(data[0].at("start_time").as_string(), "2025-03-10T09:00:00.000");
  EXPECT_EQ(data[0].at("subject").at("name").as_string(), "Maths");
  EXPECT_EQ(data[1].at("end_time").as_string(), "2025-03-10T14:15:00.000");

  // A picture is read by OCR (backend/timetable/timetable_ocr_test.cpp): one that is not a picture at all
  // is refused, not answered with classes.
  httplib::MultipartFormDataItems photo{{"file", std::string("\xFF\xD8\xFF\xE0jpeg", 8), "t.jpg", "image/jpeg"}};
  auto damaged = client->Post("/v2/extract-schedule", auth, photo);
  ASSERT_EQ(damaged->status, 415);
  // Null marks a file that could not be read, as opposed to the empty list for a readable file
  // without classes.
  EXPECT_TRUE(boost::json::parse(damaged->body).at("data").is_null());

  // A huge line is skipped, not read.
  std::string huge;
  // This builds 800,000 characters without a line break, so the "MON 09:00-10:00 X" after it
  // belongs to the same line and is skipped with it. Only the Tuesday line counts.
  for (int i = 0; i < 200'000; ++i) huge += "MON,";
  httplib::MultipartFormDataItems long_{{"file", huge + "MON 09:00-10:00 X\nTUE 09:00-10:00 Y\n", "t.txt", "text/plain"}};
  auto longRes = client->Post("/v2/extract-schedule", auth, long_);
  ASSERT_EQ(longRes->status, 200);
  EXPECT_EQ(boost::json::parse(longRes->body).at("data").as_array().size(), 1u);

  // The reviewed entries come back and become classes, with their subjects made by name.
  auto saved = raw("POST", "/extract-schedule/build-my-week", boost::json::serialize(data));
  // `data` is sent back just as the extraction returned it, so the output of one route must be
  // valid input for the other.
  ASSERT_EQ(saved.status, 201) << boost::json::serialize(saved.body);
  auto week = day("2025-03-10", "2025-03-16").as_array();
  ASSERT_EQ(week.size(), 3u);  // Maths on Monday and Wednesday, Art club on Friday
  EXPECT_EQ(week[0].at("subject").at("name").as_string(), "Maths");
  // Maths takes place on two days but makes one subject, so there are two subjects for three
  // classes.
  EXPECT_EQ(call("GET", "/user-subject/").data().as_array().size(), 2u);
  // One bad entry saves none of the list.
  data[1].as_object()["days"] = value{"FUNDAY"};
  // The Maths entry in the list is still valid. Had it been saved before the bad one was noticed,
  // the week would show five classes instead of three.
  EXPECT_EQ(raw("POST", "/extract-schedule/build-my-week", boost::json::serialize(data)).status, 400);
  EXPECT_EQ(day("2025-03-10", "2025-03-16").as_array().size(), 3u);
  // The body has to be a list; an object is refused.
  EXPECT_EQ(raw("POST", "/extract-schedule/build-my-week", "{}").status, 400);

  // Nothing readable: an empty list that says so.
  httplib::MultipartFormDataItems nothing{{"file", "no classes here", "t.txt", "text/plain"}};
  auto none = client->Post("/v2/extract-schedule", auth, nothing);
  ASSERT_EQ(none->status, 200);
  EXPECT_TRUE(boost::json::parse(none->body).at("data").as_array().empty());
  // As with uploads, a body that is not a multipart form is refused.
  EXPECT_EQ(client->Post("/v2/extract-schedule", auth, "{}", "application/json")->status, 400);
}

}  // namespace
}  // namespace backend_task_extras_test
}  // namespace plannora::testing
