// POST /zip-scheduler on a server in this process, and the archive reader under it: a good
// archive imports its subjects and entries; a corrupt archive, a file over its cap, a zip
// bomb and an archive with one bad entry are refused and leave nothing behind.
#include "backend/http/running_backend_testing.h"
#include "backend/export/zip_archive.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <zip.h>

#include <boost/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

namespace plannora {
namespace zip_import_routes_test {
namespace {

using boost::json::value;

// A ZIP archive of the members, deflated, built with libzip in a temporary file.
std::string zipOf(const std::vector<std::pair<std::string, std::string>>& members) {
  // The archive goes through a real file because zip_open works on a path; the bytes are read back
  // at the end as one string.
  TempDataDir dir;
  const std::string path = (dir.path() / "a.zip").string();
  int error = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  EXPECT_NE(zip, nullptr);
  for (const auto& [name, content] : members) {
    // The final 0 leaves the buffer with the caller. libzip does not read it until zip_close
    // writes the archive, so the strings in `members` must stay alive and unchanged until then.
    zip_source_t* source = zip_source_buffer(zip, content.data(), content.size(), 0);
    // With ZIP_FL_OVERWRITE a repeated name replaces the earlier member instead of failing, so an
    // archive with two members of one name cannot be built here.
    const zip_int64_t index = zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE);
    EXPECT_GE(index, 0);
    zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9);
  }
  // zip_close does the compressing and writing, so the file must not be read before it has
  // succeeded.
  EXPECT_EQ(zip_close(zip), 0);
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The entries spell their subjects in another case than the list does ("chemistry" for
// "Chemistry", "Art" for "art"), so a good import depends on matching names without regard to
// case. Both entries fall in the week that entriesThatWeek() asks for.
const char* kExport = R"({"format":"plannora-export","version":1,
  "subjects":[{"name":"Chemistry","color":"#FF7A59","icon":"🧪"},{"name":"art","color":"#EC5FA3"}],
  "entries":[
    {"entity_type":"TASK","type":"ONCE","title":"Lab report","subject":"chemistry",
     "start_time":"2026-03-12T09:00:00.000","end_time":"2026-03-12T10:00:00.000"},
    {"entity_type":"EXAM","type":"ONCE","title":"Midterm","subject":"Art",
     "start_time":"2026-03-13T09:00:00.000","end_time":"2026-03-13T11:00:00.000"}]})";

TEST(ReadZipMembers, ReadsWithinItsLimits) {
  auto good = readZipMembers(zipOf({{"plannora.json", "{}"}, {"notes/readme.txt", "hello"}}), {});
  ASSERT_TRUE(good) << good.error();
  EXPECT_EQ(good->at("notes/readme.txt"), "hello");

  struct Row {
    const char* note;
    std::string archive;
    ZipLimits limits;
    const char* message;
  };
  std::string corrupt = zipOf({{"plannora.json", std::string(5000, 'x')}});
  // XOR with a mask that is not zero is certain to change the byte, whatever it was.
  corrupt[corrupt.size() / 2] ^= 0x5A;
  // A ZIP ends with a record of at least 22 bytes that locates its directory. Losing ten bytes
  // cuts into that record, while the start of the file still looks like an archive; hence
  // "damaged" and not "not a ZIP archive".
  corrupt.resize(corrupt.size() - 10);
  // Each row is meant to break one rule alone. In "too much together" both members are 1,500 KB,
  // under the 2,048 KB cap for one file, but their 3,000 KB exceed the total of 2,048 KB set in
  // that row.
  const Row rows[] = {
      {"not an archive", "hello, world", {}, "not a ZIP archive"},
      {"a damaged archive", corrupt, {}, "damaged"},
      {"a member over its cap", zipOf({{"big.json", std::string(3 * 1024 * 1024, ' ')}}), {}, "larger than 2048 KB"},
      {"a zip bomb: 48 MB of zeros in about 50 KB", zipOf({{"bomb.bin", std::string(48 * 1024 * 1024, '\0')}}), {},
       "larger than 2048 KB"},
      {"too much together", zipOf({{"a", std::string(1500 * 1024, 'a')}, {"b", std::string(1500 * 1024, 'b')}}),
       {.maxTotalBytes = 2 * 1024 * 1024}, "together"},
      {"too many files", zipOf({{"a", "1"}, {"b", "2"}, {"c", "3"}}), {.maxMembers = 2}, "more than 2 files"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.note);
    auto read = readZipMembers(row.archive, row.limits);
    ASSERT_FALSE(read);
    EXPECT_NE(read.error().find(row.message), std::string::npos) << read.error();
  }
}

// Gives each test a guest student who already keeps one subject, and reads results back through
// the public routes, so the tests see what a client would see.
class ZipImportRoutes : public RunningBackendTest {
 protected:
  void SetUp() override {
    RunningBackendTest::SetUp();
    // A fatal failure in the base SetUp returns from that function alone, so without this check
    // the lines below would run on a backend that did not start.
    if (HasFatalFailure()) return;
    // Tuesday 10 March 2026. London is still on UTC in that week, so the local times in the
    // archives need no shift.
    setClock("2026-03-10T09:00:00Z");
    headers_ = guest("g-zip", "Europe/London");
    ASSERT_FALSE(headers_.empty());
    // One subject the student already has: the archive's "art" is matched to it.
    ASSERT_EQ(client_->Post("/user-subject/", headers_, R"({"name":"Art","color":"#FF5A7A"})", "application/json")->status, 200);
  }
  // Gives status 0 and a JSON null when the server sends no answer, so a caller's status check
  // fails instead of a missing response being read.
  std::pair<int, value> upload(const std::string& archive) {
    httplib::MultipartFormDataItems items{{"file", archive, "export.zip", "application/zip"}};
    auto res = client_->Post("/zip-scheduler", headers_, items);
    if (!res) return {0, nullptr};
    return {res->status, boost::json::parse(res->body)};
  }
  std::size_t count(const std::string& path) {
    auto res = client_->Get(path, headers_);
    return boost::json::parse(res->body).at("data").as_array().size();
  }
  // Counts occurrences from Monday 9 to Sunday 15 March, both included; a daily class therefore
  // counts once for each day.
  std::size_t entriesThatWeek() {
    auto res = client_->Get("/user-calendar/calendar?start_date=2026-03-09T00:00:00.000&end_date=2026-03-15T23:59:59.000",
                            headers_);
    last_ = res->body;
    return boost::json::parse(res->body).at("data").as_array().size();
  }

  // The body of the latest calendar answer. The assertions stream it after the comparison has
  // called entriesThatWeek(), so a failure prints the answer that was counted.
  std::string last_;
};

TEST_F(ZipImportRoutes, AGoodArchiveImportsItsSubjectsAndEntries) {
  auto [status, body] = upload(zipOf({{"plannora.json", kExport}}));
  ASSERT_EQ(status, 200) << boost::json::serialize(body);
  EXPECT_EQ(body.at("data").at("subjects").as_int64(), 1) << "\"art\" is the student's Art";
  EXPECT_EQ(body.at("data").at("entries").as_int64(), 2);
  // Art from SetUp plus the new Chemistry. Had "art" been taken for a new subject, there would be
  // three.
  EXPECT_EQ(count("/user-subject/"), 2u);
  EXPECT_EQ(entriesThatWeek(), 2u) << last_;
}

// A year's backup (here 1,400 entries) is larger than any request body the JSON routes take.
TEST_F(ZipImportRoutes, ABackupLargerThanAnyJsonBodyImports) {
  std::string entries;
  for (int i = 0; i < 1400; ++i) {
    // The days run from 10 to 14, so each of the five gets 280 entries, all at the same hour.
    const std::string day = std::to_string(10 + i % 5);
    entries += std::string(i ? "," : "") + R"({"entity_type":"TASK","type":"ONCE","subject":"Art","title":"Reading )" +
               std::to_string(i) + R"(","description":"Chapter notes and the questions at the end of the chapter",)" +
               R"("start_time":"2026-03-)" + day + R"(T09:00:00.000","end_time":"2026-03-)" + day + R"(T10:00:00.000"})";
  }
  // The document has no "subjects" list; its entries rely on the Art that SetUp created.
  const std::string document = R"({"format":"plannora-export","version":1,"entries":[)" + entries + "]}";
  // Guards the test's own premise: at roughly 225 bytes an entry the text comes to some 315,000
  // bytes, against 262,144. Shorter entries could slip under the limit and prove nothing.
  ASSERT_GT(document.size(), 256u * 1024) << "larger than a JSON request body may be";
  client_->set_read_timeout(120, 0);  // 1,400 entries, under the sanitizers
  auto [status, body] = upload(zipOf({{"plannora.json", document}}));
  ASSERT_EQ(status, 200) << boost::json::serialize(body);
  EXPECT_EQ(body.at("data").at("entries").as_int64(), 1400);
}

TEST_F(ZipImportRoutes, AnythingWrongIsRefusedAndNothingIsKept) {
  std::string badEntry = kExport;
  // 15 is the length of "subject":"Art" with its quotes. Only the second entry holds that text, so
  // entries[1] goes bad while the entry before it and both subjects stay valid.
  badEntry.replace(badEntry.find("\"subject\":\"Art\""), 15, "\"subject\":\"Latin\"");
  struct Row {
    const char* note;
    std::string archive;
    const char* message;
  };
  const Row rows[] = {
      {"not a ZIP", "PK\x03\x04 but not really", "not a ZIP archive"},
      {"no export document", zipOf({{"data.json", kExport}}), "no \"plannora.json\""},
      {"another format", zipOf({{"plannora.json", R"({"format":"other","version":1})"}}), "not a Plannora data export"},
      {"a member over the cap", zipOf({{"plannora.json", kExport}, {"photo.bin", std::string(3 * 1024 * 1024, 'p')}}),
       "larger than"},
      {"a zip bomb", zipOf({{"plannora.json", kExport}, {"bomb.bin", std::string(48 * 1024 * 1024, '\0')}}), "larger than"},
      {"one entry names an unknown subject", zipOf({{"plannora.json", badEntry}}), "entries[1]: no subject is called \"Latin\""},
  };
  // The rows share one account, so anything a refused archive left behind would also upset the
  // counts of the rows after it.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.note);
    auto [status, body] = upload(row.archive);
    EXPECT_EQ(status, 400);
    // Falls back to the whole body when there is no "message", which covers the null that upload()
    // returns without an answer.
    const std::string message = body.is_object() && body.as_object().contains("message")
                                    ? std::string(body.at("message").as_string()) : boost::json::serialize(body);
    EXPECT_NE(message.find(row.message), std::string::npos) << message;
    EXPECT_EQ(count("/user-subject/"), 1u) << "no subject of the archive is kept";
    EXPECT_EQ(entriesThatWeek(), 0u) << "no entry of the archive is kept";
  }
}

// These time the server's answers: they run on a quiet machine.
class ZipImportSteps : public ZipImportRoutes {};

// An archive of 50 daily classes writes over 18,000 occurrences. Meanwhile another account
// writes again and again: each write is answered within a second, and when the import is done
// both accounts hold everything they wrote.
TEST_F(ZipImportSteps, AnotherAccountsWritesAreAnsweredDuringALargeImport) {
  std::string entries;
  for (int i = 0; i < 50; ++i) {
    char times[160];
    // Six classes an hour, ten minutes apart and 30 seconds long: i = 0 starts at 07:00 and i = 49
    // at 15:10, so none overlap.
    std::snprintf(times, sizeof times, R"("start_time":"2026-03-09T%02d:%02d:00.000","end_time":"2026-03-09T%02d:%02d:30.000")",
                  7 + i / 6, (i % 6) * 10, 7 + i / 6, (i % 6) * 10);
    entries += std::string(i ? "," : "") + R"({"entity_type":"CLASS","type":"DAILY","meta_data":{"module":"M)" +
               std::to_string(i) + R"("},)" + times + "}";
  }
  const std::string archive = zipOf({{"plannora.json", R"({"format":"plannora-export","version":1,"entries":[)" + entries + "]}"}});
  const httplib::Headers other = guest("g-other", "Europe/London");
  ASSERT_FALSE(other.empty());

  std::atomic<bool> imported{false};
  // A plain int is enough: the importer writes it, and this thread does not read it until after
  // join().
  int status = 0;
  std::thread importer([&] {
    client_->set_read_timeout(300, 0);
    status = upload(archive).first;
    imported = true;
  });
  // A client of its own, since requests on client_ would queue behind the upload and measure the
  // client, not the server.
  httplib::Client writer("127.0.0.1", port_);
  int written = 0, writtenDuringImport = 0;
  double slowestMs = 0;
  // The importer is joined before any assertion ends the test.
  for (int i = 0; i < 2000 && !imported; ++i) {
    const auto start = std::chrono::steady_clock::now();
    auto res = writer.Post("/user-subject/", other, R"({"name":"S)" + std::to_string(i) + R"("})", "application/json");
    slowestMs = std::max(slowestMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    if (!res || res->status != 200) {
      ADD_FAILURE() << "another account's write failed: " << (res ? res->body : httplib::to_string(res.error()));
      // Leaves the loop but not the test: returning with the importer still joinable would end the
      // whole process.
      break;
    }
    ++written;
    // A write that finishes after the import adds to `written` but not here.
    writtenDuringImport += !imported;
  }
  importer.join();
  ASSERT_EQ(status, 200);
  // A single write might have slipped in before the import took hold, so more than one is asked
  // for.
  EXPECT_GT(writtenDuringImport, 1);
  EXPECT_LT(slowestMs, 1000) << "another account's write waited for the import";
  EXPECT_EQ(entriesThatWeek(), 50u * 7) << last_;
  auto subjects = writer.Get("/user-subject/", other);
  // The names S0, S1 and so on differ and this account began empty, so the list must be as long as
  // the count of successful writes.
  EXPECT_EQ(boost::json::parse(subjects->body).at("data").as_array().size(), static_cast<std::size_t>(written));
}

}  // namespace
}  // namespace zip_import_routes_test
}  // namespace plannora
