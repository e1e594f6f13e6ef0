// POST /v2/extract-schedule on a server in this process: photos read by OCR, what is refused
// and how, and the answer when nothing can be read.
#include "backend/http/running_backend_testing.h"
#include "backend/timetable/timetable_pictures_testing.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <boost/json.hpp>

#include <thread>

namespace plannora {
namespace extract_schedule_routes_test {
namespace {

using boost::json::value;

class ExtractScheduleRoutes : public RunningBackendTest {
 protected:
  // The base runs first, since the client and clock used below belong to the running backend.
  void SetUp() override {
    RunningBackendTest::SetUp();
    // A fatal assertion leaves only the function it is in, so a failed base set-up has to be
    // checked for here.
    if (HasFatalFailure()) return;
    // An upload may wait 10 seconds for a reading slot and then read for up to 15, so the client
    // must be more patient than that.
    client_->set_read_timeout(60);
    // Fixes "today" for the expected times. London is on GMT on this date, so the local day is
    // 2025-03-10 too.
    setClock("2025-03-10T10:00:00Z");
    headers_ = guest("g-1", "Europe/London");
    ASSERT_FALSE(headers_.empty());
  }

  // The status and the envelope of one upload.
  std::pair<int, value> upload(const std::string& bytes, const std::string& name, const std::string& type) {
    httplib::MultipartFormDataItems form{{"file", bytes, name, type}};
    auto res = client_->Post("/v2/extract-schedule", headers_, form);
    // No response becomes status 0, which fails the callers' status checks. The body is then null,
    // and looking up a key in it throws.
    if (!res) return {0, nullptr};
    return {res->status, boost::json::parse(res->body)};
  }

};

// Three typed lines make two classes: Maths has the same times on Monday and Wednesday, so its
// days merge into one entry. Both entries carry today's date, even the Friday one, because a start
// time is today's midnight plus the class's minutes: 13:30 is 810 minutes after it.
TEST_F(ExtractScheduleRoutes, APhotoOfTypedLinesAnswersItsClassesOnToday) {
  const std::string photo = testing::typedTimetable({"Mon 09:00-10:00 Maths", "Wed 09:00-10:00 Maths", "Fri 13:30-14:15 Art club"},
                                                    {.turnDegrees = 2, .format = ".jpg"});
  // Whatever the phone calls it: the bytes say what it is.
  auto [status, body] = upload(photo, "IMG_0001.png", "image/png");
  ASSERT_EQ(status, 200) << boost::json::serialize(body);
  EXPECT_EQ(body.at("message").as_string(), "Read 2 classes");
  // Comparing the whole array also catches extra or missing keys. The order of keys within an
  // object doesn't matter, but the order of classes and of days does.
  const value expected = boost::json::parse(R"([
    {"entity_type":"CLASS","type":"WEEKLY","start_time":"2025-03-10T09:00:00.000","end_time":"2025-03-10T10:00:00.000",
     "days":["MON","WED"],"rotational_data":[],"meta_data":{},"subject_id":"","subject":{"name":"Maths"}},
    {"entity_type":"CLASS","type":"WEEKLY","start_time":"2025-03-10T13:30:00.000","end_time":"2025-03-10T14:15:00.000",
     "days":["FRI"],"rotational_data":[],"meta_data":{},"subject_id":"","subject":{"name":"Art club"}}])");
  EXPECT_EQ(body.at("data"), expected);
}

// Of four cells three hold words, and two classes come out: Registration fills both days of the
// first row and merges, and the empty Monday cell in the second row adds nothing.
TEST_F(ExtractScheduleRoutes, APhotoOfAGridAnswersItsCells) {
  const std::string photo =
      testing::gridTimetable({"Mon", "Tue"}, {{"08:45-09:30", {"Registration", "Registration"}}, {"09:30-10:30", {"", "Physics"}}});
  auto [status, body] = upload(photo, "grid.png", "image/png");
  ASSERT_EQ(status, 200) << boost::json::serialize(body);
  const auto& data = body.at("data").as_array();
  ASSERT_EQ(data.size(), 2u);
  EXPECT_EQ(data[0].at("subject").at("name"), "Registration");
  // The outer parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(data[0].at("days"), (value{"MON", "TUE"}));
  EXPECT_EQ(data[1].at("subject").at("name"), "Physics");
  EXPECT_EQ(data[1].at("start_time"), "2025-03-10T09:30:00.000");
}

// Finding no class is a success with an empty list, not an error. The message depends on the
// declared type: "text/" gets the advice on writing lines, anything else the advice on taking a
// better photo.
TEST_F(ExtractScheduleRoutes, NothingReadableAnswersAnEmptyListThatSaysSo) {
  struct Case {
    const char* note;
    std::string bytes, name, type, message;
  };
  const Case cases[] = {
      {"a blank photo", testing::blankPicture({.noise = 10}), "x.jpg", "image/jpeg",
       "No classes could be read from this picture. Try a straighter, sharper photo in good light, or add your "
       "classes by hand."},
      {"a text file without a class", "no classes here", "t.txt", "text/plain",
       "No classes could be read from this file. Write one class per line, like \"Mon 09:00-10:00 Maths\"."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    auto [status, body] = upload(c.bytes, c.name, c.type);
    ASSERT_EQ(status, 200) << boost::json::serialize(body);
    EXPECT_TRUE(body.at("success").as_bool());
    EXPECT_EQ(body.at("data"), boost::json::array{});
    EXPECT_EQ(body.at("message"), c.message.c_str());
  }
}

// Both files claim to be images, so they go to the picture decoder, which judges the bytes. Its
// own error text becomes the message of the 415, hence a different one for each case.
TEST_F(ExtractScheduleRoutes, APdfOrAnotherFileIsRefusedWithWhatToSendInstead) {
  struct Case {
    const char* note;
    std::string bytes, name, type, message;
  };
  const Case cases[] = {
      {"a PDF sent as a photo", "%PDF-1.4\n1 0 obj <<>> endobj\n%%EOF\n", "timetable.jpg", "image/jpeg",
       "PDF files can't be read as a timetable photo. Send a photo or screenshot of your timetable (JPEG, PNG, GIF, "
       "WebP or HEIC)."},
      {"a document", "PK\x03\x04word/document.xml", "timetable.png", "image/png",
       "This file is not a picture. Send a photo of your timetable (JPEG, PNG, GIF, WebP or HEIC)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    auto [status, body] = upload(c.bytes, c.name, c.type);
    // Unlike an ASSERT, this lets the remaining checks and cases run after a wrong status.
    EXPECT_EQ(status, 415);
    EXPECT_FALSE(body.at("success").as_bool());
    EXPECT_EQ(body.at("message"), c.message.c_str());
  }
}

}  // namespace
}  // namespace extract_schedule_routes_test
}  // namespace plannora
