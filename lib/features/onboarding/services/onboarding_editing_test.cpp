// The editor's draft of a class (read, checked, written back), the sample reminder's texts, the
// scan demonstration's cross-fade and its rest under a covering page, and the photo reader's refusals before any upload.
#include <gtest/gtest.h>

#include <fstream>

#include <vips/vips8>

#include <boost/json/parse.hpp>

#include "lib/features/onboarding/services/class_editor_draft.h"
#include "lib/features/onboarding/services/reminder_preview_text.h"
#include "lib/features/onboarding/services/timetable_photo_reader.h"
#include "lib/features/onboarding/widgets/scan_tutorial_animation.h"
#include "lib/design/design_testing.h"
#include "platform/core/test_loop.h"
#include "platform/core/zone_pin_testing.h"
#include "platform/device/temp_data_dir.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace onboarding_editing_test {
namespace {

// Builds entries from JSON through the same fromJson the model offers, so the tests start from
// field names and date texts rather than from hand-filled structs.
ExtractedScheduleEntry entryFrom(const char* json) { return ExtractedScheduleEntry::fromJson(boost::json::parse(json)); }

TEST(ClassEditorDraft, SimpleClassSavesDaysTimesAndItsSource) {
  // Local times read the process's zone; pinning it makes the expected texts the same on every
  // machine.
  ZonePin zone("Europe/London");
  const DateTime now = DateTime::local(2026, 1, 6, 8, 15);
  MockClass c = mockClassFromEntry(entryFrom(R"({"type":"WEEKLY","days":["MON"],"start_time":"2026-01-05T09:00:00",
      "end_time":"2026-01-05T10:00:00","subject":{"name":"Maths"}})"), 0);
  ClassEditorDraft draft = draftFromClass(c);
  EXPECT_EQ(draft.days, (std::set<int>{1}));
  EXPECT_FALSE(draft.slotForm());
  draft.name = "Further Maths";
  // Given out of order on purpose: the set sorts them, so the saved days read Wed, Fri.
  draft.days = {5, 3};
  draft.start = "1:30 PM";
  draft.end = "2:45 PM";
  EXPECT_EQ(validateDraft(draft, now), std::nullopt);
  const MockClass saved = applyDraft(c, draft, now);
  EXPECT_EQ(saved.name, "Further Maths");
  EXPECT_EQ(saved.days, (std::vector<std::string>{"Wed", "Fri"}));
  EXPECT_EQ(saved.startTime, "1:30 PM");
  EXPECT_EQ(saved.emoji, c.emoji);
  ASSERT_TRUE(saved.source);
  // The class holds its days as "Wed" and its source as "WED"; a save has to write both forms.
  EXPECT_EQ(saved.source->days, (std::vector<std::string>{"WED", "FRI"}));
  // The source stores full date-times, while the draft holds only a clock text. 1:30 PM is
  // therefore put on 5 January, the entry's own date, and not on 6 January, the date of `now`.
  EXPECT_EQ(saved.source->startTime, "2026-01-05T13:30:00.000") << "on the date the entry had";
  EXPECT_EQ(saved.source->endTime, "2026-01-05T14:45:00.000");
  EXPECT_EQ(saved.schedule, saved.source->displaySchedule());

  // A class without a source has no entry to take a display text from, so its schedule line is put
  // together from its own days and times.
  MockClass sample{.name = "Art", .days = {"Tue"}, .startTime = "9:00 AM", .endTime = "10:00 AM"};
  auto d = draftFromClass(sample);
  const MockClass savedSample = applyDraft(sample, d, now);
  EXPECT_EQ(savedSample.schedule, "Tue · 9:00 AM - 10:00 AM");
}

TEST(ClassEditorDraft, RefusesAnEndNotAfterItsStart) {
  ZonePin zone("Europe/London");
  const DateTime now = DateTime::local(2026, 1, 6, 8, 15);
  struct Case {
    const char* note;
    std::string start, end;
    bool refused;
  };
  // The last case depends on `now`: "19:00" has no half of the day and does not parse, so 8:15
  // takes its place and an end of 9:00 AM passes.
  const Case cases[] = {{"equal", "9:00 AM", "9:00 AM", true},
                        {"before", "10:00 AM", "9:59 AM", true},
                        {"after", "9:00 AM", "9:01 AM", false},
                        {"unreadable start is now (8:15), end after it", "19:00", "9:00 AM", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    ClassEditorDraft simple{.start = c.start, .end = c.end};
    EXPECT_EQ(validateDraft(simple, now).has_value(), c.refused);
    // The same times are tried again as a second slot behind a valid first one, so a check that
    // looked at the first slot alone would fail here.
    ClassEditorDraft slots{.slots = {{.start = "8:00 AM", .end = "9:00 AM"}, {.start = c.start, .end = c.end}}};
    const auto message = validateDraft(slots, now);
    EXPECT_EQ(message.has_value(), c.refused);
    // Guards the dereference, since accepted cases carry no message.
    if (message) {
      EXPECT_EQ(*message, "End time must be after start time.");
    }
  }
}

TEST(ClassEditorDraft, RotatingClassIsEditedSlotBySlot) {
  ZonePin zone("Europe/London");
  const DateTime now = DateTime::local(2026, 1, 6, 8, 15);
  // Two slots with different weeks, days and dates, so that a mix-up between them would show in
  // the saved result.
  MockClass c = mockClassFromEntry(entryFrom(R"({"type":"ROTATIONAL","subject":{"name":"PE"},"rotational_data":[
      {"type":"WEEKA","days":["MON"],"start_time":"2026-01-05T09:00:00","end_time":"2026-01-05T10:00:00"},
      {"type":"WEEKB","days":["THU"],"start_time":"2026-01-08T13:00:00","end_time":"2026-01-08T14:00:00"}]})"), 0);
  ClassEditorDraft draft = draftFromClass(c);
  ASSERT_EQ(draft.slots.size(), 2u);
  // "WEEKA" in the entry appears as plain "A" in the draft.
  EXPECT_EQ(draft.slots[0].week, "A");
  EXPECT_EQ(draft.slots[1].start, "1:00 PM");
  draft.slots[0].days = {2};
  draft.slots[0].start = "11:00 AM";
  draft.slots[0].end = "12:00 PM";
  const MockClass saved = applyDraft(c, draft, now);
  // Top-level days and start follow the first slot, the same rule mockClassFromEntry uses when it
  // reads such an entry.
  EXPECT_EQ(saved.days, (std::vector<std::string>{"Tue"}));
  EXPECT_EQ(saved.startTime, "11:00 AM");
  ASSERT_TRUE(saved.source);
  EXPECT_EQ(saved.source->rotationalData[0].days, (std::vector<std::string>{"TUE"}));
  // Slot times are DateTime values, unlike the texts of a simple entry; 11:00 AM again lands on
  // the slot's own date.
  EXPECT_EQ(saved.source->rotationalData[0].startTime, DateTime::local(2026, 1, 5, 11));
  // The second slot was not touched in the draft, so apart from its times, which are stated
  // outright, it must equal the original slot field by field.
  EXPECT_EQ(saved.source->rotationalData[1], c.source->rotationalData[1].copyWith(
                                                 {.startTime = DateTime::local(2026, 1, 8, 13),
                                                  .endTime = DateTime::local(2026, 1, 8, 14)}));
  // The schedule line joins one occurrence line per slot with a comma, so an edit to either slot
  // shows in it.
  EXPECT_EQ(saved.schedule, saved.source->rotationalOccurrenceLines()[0] + ", " + saved.source->rotationalOccurrenceLines()[1]);
}

TEST(ReminderPreviewText, SaysWhenTheClassIsDue) {
  ZonePin zone("Europe/London");
  const DateTime now = DateTime::local(2026, 1, 5, 8, 0);  // Monday
  struct Case {
    std::optional<DateTime> next;
    const char* day;
    const char* relative;
  };
  // Zero parts are left out: 8:00 to 11:00 is "in 3 hr", not "3 hr 0 min". Tuesday 9:00 is 25
  // hours away, hence "1 d 1 hr", and Thursday 8:00 is exactly 72 hours away, hence "3 d". Without
  // a next start the texts fall back to "Today" and "in 30 min".
  const Case cases[] = {{DateTime::local(2026, 1, 5, 8, 25), "Today", "in 25 min"},
                        {DateTime::local(2026, 1, 5, 11, 0), "Today", "in 3 hr"},
                        {DateTime::local(2026, 1, 5, 11, 5), "Today", "in 3 hr 5 min"},
                        {DateTime::local(2026, 1, 6, 9, 0), "Tomorrow", "in 1 d 1 hr"},
                        {DateTime::local(2026, 1, 8, 8, 0), "Thursday", "in 3 d"},
                        {std::nullopt, "Today", "in 30 min"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.relative);
    EXPECT_EQ(reminderDayText(c.next, now), c.day);
    EXPECT_EQ(reminderRelativeText(c.next, now), c.relative);
  }
}

TEST(ScanTutorialAnimation, PhotoLayerCrossFadesAlongTheCycle) {
  // The photo is opaque up to 0.44, fades out by 0.54, stays hidden until 0.92 and is back at 1.
  // The points 0.49 and 0.96 are the middles of the two fades. Start and end share the opacity 1,
  // so the loop restarts without a jump.
  const std::pair<double, double> points[] = {{0, 1}, {0.44, 1}, {0.49, 0.5}, {0.54, 0}, {0.8, 0}, {0.92, 0}, {0.96, 0.5}, {1, 1}};
  for (auto [t, opacity] : points) EXPECT_NEAR(scanTutorialPhotoOpacity(t), opacity, 1e-9) << t;
}

// The demonstration loops only while its page shows: covered by the next page it rests and
// asks for no frames; uncovered it goes on.
TEST(ScanTutorialAnimation, RestsWhileAnotherPageCoversIt) {
  // The keys reach the live states inside the tree, so the test can push pages and ask the
  // demonstration whether it rests.
  ui::GlobalKey<ui::NavigatorState> navigator;
  ui::GlobalKey<ScanTutorialAnimationState> demo;
  ui::WidgetTester tester;
  tester.pumpWidget(testing::themed(PlannoraThemeEnum::light,
                                    ui::Navigator{.key = navigator,
                                                  .pages = {ui::Page{.key = "method", .child = ScanTutorialAnimation{.key = demo}}}}));
  tester.pump(std::chrono::milliseconds(100));
  // An assertion rather than an expectation, because the lines below dereference the state.
  ASSERT_NE(demo.currentState(), nullptr);
  EXPECT_FALSE(demo.currentState()->resting());
  EXPECT_TRUE(tester.binding().hasPersistentFrameCallbacks()) << "the loop runs";
  navigator.currentState()->pushRoute(std::make_shared<ui::PageRoute>(ui::Page{.key = "camera", .child = ui::SizedBox{}}));
  tester.pump(std::chrono::milliseconds(100));
  // Reading the state here also relies on the covered page staying mounted: it rests, but is not
  // torn down.
  EXPECT_TRUE(demo.currentState()->resting());
  EXPECT_FALSE(tester.binding().hasPersistentFrameCallbacks()) << "nothing asks for frames under the camera page";
  navigator.currentState()->pop();
  tester.pump(std::chrono::milliseconds(100));
  // Popping must start the loop again by itself; nothing in the test touches the demonstration
  // directly.
  EXPECT_FALSE(demo.currentState()->resting());
  EXPECT_TRUE(tester.binding().hasPersistentFrameCallbacks());
}

TEST(TimetablePhotoReader, RefusesPdfsAndConvertsHeicBeforeUploading) {
  boost::asio::io_context io;
  TempDataDir dir;
  std::vector<std::string> uploaded;
  // Records what would be uploaded and returns an empty list as success. The path is taken by
  // value, so it lives in the coroutine's own frame.
  auto extract = [&](std::string path) -> Task<Result<std::vector<ExtractedScheduleEntry>>> {
    uploaded.push_back(path);
    co_return std::vector<ExtractedScheduleEntry>{};
  };
  bool converted = false;
  TimetablePhotoReader reader(extract, dir.path(), [&](const std::filesystem::path&, const std::filesystem::path& tmp)
                                                       -> std::optional<std::filesystem::path> {
    converted = true;
    // Writes a real file, so the later check that the copy is gone has something to find if the
    // reader leaves it behind.
    std::ofstream(tmp / "copy.jpg") << "jpeg";
    return tmp / "copy.jpg";
  });

  // The upper-case suffixes here and in the HEIC case show that the file type is recognised
  // whatever its case.
  auto pdf = runTask(io, reader.read("/picked/Timetable.PDF"));
  ASSERT_FALSE(pdf);
  EXPECT_EQ(pdf.error().message(), kPdfRefusedMessage);
  EXPECT_TRUE(uploaded.empty()) << "nothing is uploaded for a PDF";

  auto heic = runTask(io, reader.read("/picked/IMG_0001.HEIC"));
  EXPECT_TRUE(heic);
  EXPECT_TRUE(converted);
  ASSERT_EQ(uploaded.size(), 1u);
  // The converted copy is uploaded, not the picked HEIC path.
  EXPECT_EQ(uploaded[0], (dir.path() / "copy.jpg").string());
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "copy.jpg")) << "the converted copy goes after the upload";

  // A converter that gives nothing stands for a photo that cannot be decoded; the read then ends
  // in an error with its own message.
  TimetablePhotoReader unreadable(extract, dir.path(),
                                  [](const std::filesystem::path&, const std::filesystem::path&) { return std::nullopt; });
  auto bad = runTask(io, unreadable.read("/picked/broken.heif"));
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().message(), kHeicUnreadableMessage);

  auto png = runTask(io, reader.read("/picked/timetable.png"));
  EXPECT_TRUE(png);
  // A PNG goes up under its picked path, without conversion.
  EXPECT_EQ(uploaded.back(), "/picked/timetable.png");
}

TEST(TimetablePhotoReader, TheImageLibraryTurnsAnHeicPhotoIntoAJpeg) {
  TempDataDir dir;
  // libvips has to be initialised before its other calls; 0 means success.
  ASSERT_EQ(VIPS_INIT("plannora-test"), 0);
  // A small grey HEIC photo, as a phone would store it.
  const auto heic = dir.path() / "IMG_0002.heic";
  // black() gives zeros in three bands and adding 128 makes them mid-grey. The arithmetic leaves a
  // float image, so it is cast back to 8 bits before saving.
  try {
    (vips::VImage::black(64, 48, vips::VImage::option()->set("bands", 3)) + 128).cast(VIPS_FORMAT_UCHAR)
        .heifsave(heic.c_str());
  } catch (const vips::VError& e) {
    // HEIC writing depends on how libvips was built, so its absence skips the test instead of
    // failing it.
    GTEST_SKIP() << "this image library writes no HEIC: " << e.what();
  }
  const auto jpeg = heicToJpegNow(heic, dir.path() / "tmp");
  ASSERT_TRUE(jpeg);
  std::ifstream in(*jpeg, std::ios::binary);
  char magic[2] = {};
  in.read(magic, 2);
  // A JPEG begins with the bytes FF D8. Where char is signed, 0xFF would read as -1 and never
  // equal 255, hence the cast.
  EXPECT_EQ(static_cast<unsigned char>(magic[0]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(magic[1]), 0xD8);
  // Decoding the result shows a whole picture of the original width, not just the right first
  // bytes.
  EXPECT_EQ(vips::VImage::new_from_file(jpeg->c_str()).width(), 64);

  // Not a picture at all: nothing comes back and nothing is left behind.
  std::ofstream(dir.path() / "fake.heic") << "not a picture";
  EXPECT_EQ(heicToJpegNow(dir.path() / "fake.heic", dir.path() / "other"), std::nullopt);
  // is_empty throws for a missing path, so this also requires that the failed conversion created
  // the directory.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "other"));
}

}  // namespace
}  // namespace onboarding_editing_test
}  // namespace plannora
