// The photo fields' pick flow: one picker for two quick taps and one analytics event per pick,
// a cancel that reaches the editor as "" without touching the shown file, and the file details
// of a local file and of a URL.
#include "lib/design/widgets/photo_picker/photo_picker_view.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "lib/design/design_testing.h"
#include "lib/ui_common/navigator_service.h"
#include "platform/core/delay.h"
#include "platform/core/service_locator.h"
#include "platform/ui/navigator.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"

namespace plannora {
namespace photo_picker_view_test {
namespace {

using namespace ui;

// Keeps only the names of logged events, in call order, and drops their parameters. Every
// navigation call finishes at once with no result, so a test can observe nothing here but
// analytics.
struct RecordingNavigator final : INavigator {
  std::vector<std::string> events;
  void analyticEventLog(const std::string& name, const boost::json::object&) override { events.push_back(name); }
  Task<std::optional<std::any>> pushNamed(BuildContext&, std::string, RouteParameters, RouteParameters, std::any) override {
    co_return std::nullopt;
  }
  Task<std::optional<std::any>> pushReplacementNamed(BuildContext&, std::string, RouteParameters, RouteParameters,
                                                     std::any) override {
    co_return std::nullopt;
  }
  void popUntil(BuildContext&, const std::string&) override {}
};

// A library picker that answers `answer` a second after it opens.
struct SlowPicker {
  // Counted before the wait begins, so a second picker opened while the first is still pending
  // would already show as 2.
  int opened = 0;
  std::string answer;
  PhotoPicker picker() {
    // The lambda holds a pointer to this SlowPicker, which must therefore outlive every field
    // given the picker. The answer is read after the delay, not when the picker opens.
    return [this]() -> Task<std::string> {
      ++opened;
      co_await delay(std::chrono::seconds(1));
      co_return answer;
    };
  }
};

struct Fixture {
  std::shared_ptr<RecordingNavigator> navigator = std::make_shared<RecordingNavigator>();
  SlowPicker picker;
  std::vector<std::string> picked;
  // Declared last, so it is destroyed first, while the list and the picker that the field's
  // callbacks point into still exist.
  WidgetTester t;
  Fixture() { sl().registerSingleton<INavigator>(navigator); }
  ~Fixture() { sl().unregister<INavigator>(); }
  // A pick is only recorded in the list and never fed back as a new imagePath, so the field keeps
  // the path passed here for the whole test.
  void show(std::string imagePath) {
    t.pumpWidget(testing::themed(PlannoraThemeEnum::light, Navigator{.pages = {Page{.key = "home",
                                          .child = PhotoPickerViewV3{.imagePath = std::move(imagePath),
                                                                     .onImagePicked = [this](const std::string& p) { picked.push_back(p); },
                                                                     .pickImage = picker.picker()}}}}));
  }
  PhotoPickerViewV3State& state() { return t.state<PhotoPickerViewV3State>(find::byType<PhotoPickerViewV3>()); }
};

TEST(PhotoPickerViewV3, TwoQuickTapsOpenOnePickerAndLogOneEvent) {
  Fixture f;
  f.picker.answer = "/photos/beach.jpg";
  f.show("");
  f.t.tap(find::text("Upload"));
  // Lets the pick start without moving the clock, so the second tap falls inside the picker's
  // one-second wait.
  f.t.runAsync();
  f.t.tap(find::text("Upload"));
  f.t.runAsync();
  EXPECT_TRUE(f.state().isPicking());
  // Moves the clock past the picker's delay; the runAsync after it lets the waiting tasks deliver
  // the answer.
  f.t.pump(std::chrono::seconds(1));
  f.t.runAsync();
  EXPECT_EQ(f.picker.opened, 1);
  EXPECT_EQ(f.navigator->events, std::vector<std::string>{"holiday_personalize_button"});
  EXPECT_EQ(f.picked, std::vector<std::string>{"/photos/beach.jpg"});
  EXPECT_FALSE(f.state().isPicking());

  // The next pick is a new one: logged again.
  f.t.tap(find::text("Add a photo"));
  f.t.pump(std::chrono::seconds(1));
  f.t.runAsync();
  EXPECT_EQ(f.picker.opened, 2);
  EXPECT_EQ(f.navigator->events.size(), 2u);
}

TEST(PhotoPickerViewV3, ACancelReachesTheEditorAndKeepsTheShownFile) {
  std::filesystem::path file = std::filesystem::temp_directory_path() / "plannora_photo_picker_test.png";
  // The stream is a temporary, closed at the end of this statement, so all 2048 bytes are on disk
  // before the field reads the size: 2048 / 1024 gives the "2.0 KB" expected below.
  std::ofstream(file, std::ios::binary) << std::string(2048, 'x');
  Fixture f;
  f.picker.answer = "";
  f.show(file.string());
  EXPECT_TRUE(f.t.any(find::text("plannora_photo_picker_test.png")));
  EXPECT_TRUE(f.t.any(find::text("2.0 KB")));
  f.t.tap(find::text("Change"));
  f.t.pump(std::chrono::seconds(1));
  f.t.runAsync();
  f.t.pump();
  // One empty string, not an empty list: the cancel has to reach the callback.
  EXPECT_EQ(f.picked, std::vector<std::string>{""});
  EXPECT_EQ(f.state().fileName(), "plannora_photo_picker_test.png");
  EXPECT_TRUE(f.t.any(find::text("2.0 KB")));
  // EXPECT failures do not end the test, so the file is removed even when a check above fails.
  std::filesystem::remove(file);
}

TEST(PhotoPickerViewV3, AUrlShowsItsLastSegmentAndNoSize) {
  Fixture f;
  f.show("https://cdn.example.com/holidays/alps.jpg");
  // Only the text after the last slash is shown. The size stays empty for a URL.
  EXPECT_TRUE(f.t.any(find::text("alps.jpg")));
  EXPECT_EQ(f.state().fileSize(), "");
}

}  // namespace
}  // namespace photo_picker_view_test
}  // namespace plannora
