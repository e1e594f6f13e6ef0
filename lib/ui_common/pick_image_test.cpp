// The device operations of the model: picking a picture or files and sharing a text call the
// stand-ins with the right arguments and turn cancels and failures into the promised answers.
#include "lib/ui_common/pick_image.h"

#include <gtest/gtest.h>

#include "lib/ui_common/pick_files.h"
#include "lib/ui_common/screen_host_testing.h"
#include "lib/ui_common/share_text.h"

namespace plannora {
namespace pick_image_test {
namespace {

using testing::ScreenHost;

// Each case scripts the picker before the pick starts. `got` stays empty if the task throws or
// never ends, and an empty optional does not equal the expected "", so a cancel must really
// complete with an empty string.
TEST(OnPickImage, AnswersThePathOrEmpty) {
  struct Case {
    const char* note;
    std::function<void(HeadlessImagePicker&)> script;
    std::string expected;
  };
  const Case cases[] = {
      {"a picked picture gives its path", [](HeadlessImagePicker& p) { p.willPick("/photos/cat.png"); },
       "/photos/cat.png"},
      {"a cancel gives empty", [](HeadlessImagePicker& p) { p.willCancel(); }, ""},
      {"a failure of the picker gives empty",
       [](HeadlessImagePicker& p) { p.willFail(std::make_exception_ptr(ImagePickerError("no photo access"))); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    ScreenHost host;
    c.script(*host.imagePicker);
    std::optional<std::string> got;
    host.capture(onPickImage(), got);
    host.tester.runAsync();
    EXPECT_EQ(got, c.expected);
    // Comparing whole vectors checks the number of requests as well as their source: exactly one,
    // from the gallery.
    EXPECT_EQ(host.imagePicker->requests(), std::vector<ImagePickerSource>{ImagePickerSource::gallery});
  }
}

// A std::logic_error misses the ImagePickerError handler in onPickImage and takes the catch-all
// path, which logs it and rethrows it.
TEST(OnPickImage, PassesOnAnyOtherError) {
  ScreenHost host;
  host.imagePicker->willFail(std::make_exception_ptr(std::logic_error("picker misused")));
  std::optional<std::string> got;
  std::exception_ptr error;
  host.capture(onPickImage(), got, &error);
  host.tester.runAsync();
  EXPECT_FALSE(got.has_value());
  // Must be an ASSERT: rethrowing a null exception_ptr below would be undefined behaviour.
  ASSERT_TRUE(error);
  EXPECT_THROW(std::rethrow_exception(error), std::logic_error);
}

TEST(PickFiles, AsksForSeveralZipFilesAndGivesEmptyOnCancel) {
  ScreenHost host;
  // Both answers are queued up front; the first pick takes the two paths and the second takes the
  // cancel.
  host.filePicker->willPick({"/d/week1.zip", "/d/week2.zip"});
  host.filePicker->willCancel();
  std::optional<std::vector<std::string>> first, second;
  host.capture(pickFiles(), first);
  // Runs the first pick to its end before the second starts, so the answers are used in order.
  host.tester.runAsync();
  host.capture(pickFiles(), second);
  host.tester.runAsync();
  EXPECT_EQ(first, (std::vector<std::string>{"/d/week1.zip", "/d/week2.zip"}));
  // The cancel gives a present but empty list, not an empty optional, which would mean an error.
  EXPECT_EQ(second, std::vector<std::string>{});
  // Guards the requests()[0] accesses that follow.
  ASSERT_EQ(host.filePicker->requests().size(), 2u);
  EXPECT_TRUE(host.filePicker->requests()[0].allowMultiple);
  EXPECT_EQ(host.filePicker->requests()[0].acceptedTypes,
            (std::vector<FileTypeGroup>{{.label = "Zip Files", .extensions = {"zip"}}}));
}

TEST(ShareText, SharesTheTextAndSwallowsAFailure) {
  ScreenHost host;
  bool first = false, second = false;
  host.run(shareText("Join me on Plannora"), first);
  host.tester.runAsync();
  host.shareSheet->failNextWith("share sheet unavailable");
  host.run(shareText("again"), second);
  host.tester.runAsync();
  EXPECT_TRUE(first);
  EXPECT_TRUE(second);  // completed without an error
  // The failed share leaves no entry, so only the first text is listed.
  EXPECT_EQ(host.shareSheet->shared(), std::vector<std::string>{"Join me on Plannora"});
}

}  // namespace
}  // namespace pick_image_test
}  // namespace plannora
