// The calendar-feed state holder: a feed address is checked before it is sent, a second tap
// while saving sends nothing, an edit updates its row in place, a refused add says so and a
// delete removes the row.
#include "lib/features/ical/ical_cubit.h"

#include <gtest/gtest.h>

#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace ical_cubit_test {
namespace {

// A use case that notes the parameters of each call and gives back a preset answer. The body of
// call() is a coroutine, so the answer is delivered through the same co_await path the cubit uses
// for real requests.
template <class R, class P>
class Recorded : public IUseCase<R, P> {
 public:
  std::vector<P> calls;
  // Public so that a test can swap the answer after the fixture has done its first load.
  Result<R> answer;
  explicit Recorded(Result<R> a) : answer(std::move(a)) {}
  Task<Result<R>> call(P params) override {
    calls.push_back(params);
    co_return answer;
  }
};

ICalUrlListModel feed(std::string id, std::string title) {
  return {.id = id, .title = title, .url = "http://127.0.0.1:9/" + id + ".ics"};
}

// Starts each test with three loaded feeds. Member order matters: the use cases are initialised
// before the cubit that takes them, and the tester comes first so that it is destroyed last.
struct Feeds {
  ui::WidgetTester tester;
  std::shared_ptr<Recorded<ICalUrlListResponseModel, NoParams>> list = std::make_shared<Recorded<ICalUrlListResponseModel, NoParams>>(
      ICalUrlListResponseModel{.success = true, .data = {feed("a", "School"), feed("b", "Club"), feed("c", "Sport")}});
  std::shared_ptr<Recorded<ICalAddedModelResponse, ICalApiParams>> add =
      std::make_shared<Recorded<ICalAddedModelResponse, ICalApiParams>>(
          ICalAddedModelResponse{.success = true, .statusCode = 201, .data = feed("d", "New")});
  std::shared_ptr<Recorded<bool, UpdateICalApiParams>> update = std::make_shared<Recorded<bool, UpdateICalApiParams>>(true);
  std::shared_ptr<Recorded<bool, std::string>> remove = std::make_shared<Recorded<bool, std::string>>(true);
  std::shared_ptr<IcalCubit> cubit = std::make_shared<IcalCubit>(
      IcalCubit::Deps{.getUrls = list, .add = add, .update = update, .remove = remove});
  Feeds() {
    cubit->getICalUrls();
    // Runs the launched load to its end, so tests begin in success with School, Club and Sport.
    tester.runAsync();
  }
  // Closes the cubit while the tester and the use cases still exist.
  ~Feeds() { cubit->close(); }
  std::vector<std::string> titles() const {
    std::vector<std::string> out;
    for (const auto& f : cubit->state().urlList) out.push_back(f.title);
    return out;
  }
};

TEST(ValidateIcalUrl, NeedsAnAbsoluteAddress) {
  struct Row {
    const char* url;
    bool valid;
  };
  // The first three rows have no scheme or no text at all. The webcal and file rows show that the
  // check is not limited to web addresses.
  for (const Row row : {Row{"", false}, Row{"calendar", false}, Row{"school.example/a.ics", false},
                        Row{"https://school.example/a.ics", true}, Row{"webcal://127.0.0.1:8080/a.ics", true},
                        Row{"file:///home/me/feed.ics", true}}) {
    SCOPED_TRACE(row.url);
    EXPECT_EQ(validateIcalUrl(row.url).empty(), row.valid);
  }
  EXPECT_EQ(validateIcalUrl(""), "Url is required");
}

TEST(IcalCubit, AnInvalidAddressIsNotSentAndASecondTapWhileSavingSendsNothing) {
  Feeds f;
  EXPECT_EQ(f.cubit->state().stateEnums, ICalStateEnums::success);
  f.cubit->onTitleChange("Timetable");
  f.cubit->onUrlChange("timetable");
  // No form is mounted here, so formIsValid falls back to the title and address in the state.
  f.cubit->submitIcal();
  EXPECT_TRUE(f.add->calls.empty());

  f.cubit->onUrlChange("http://127.0.0.1:8000/timetable.ics");
  f.cubit->submitIcal();
  // The first tap has already set icalAddtionLoading, before any coroutine result arrives, so this
  // one returns at the guard.
  f.cubit->submitIcal();
  f.tester.runAsync();
  // An ASSERT, because the next line indexes the first call.
  ASSERT_EQ(f.add->calls.size(), 1u);
  EXPECT_EQ(f.add->calls[0], (ICalApiParams{.title = "Timetable", .url = "http://127.0.0.1:8000/timetable.ics"}));
  EXPECT_EQ(f.cubit->state().stateEnums, ICalStateEnums::icalAdded);
  // The new row is "New", from the preset answer, and not the typed "Timetable".
  EXPECT_EQ(f.titles(), (std::vector<std::string>{"School", "Club", "Sport", "New"}));
  EXPECT_EQ(f.cubit->state().title, "");
}

TEST(IcalCubit, ARefusedAddSaysSoAndClearsTheForm) {
  Feeds f;
  // The Result itself holds a value; only its success flag is false. That takes the branch with
  // the fixed message, which also clears the form.
  f.add->answer = ICalAddedModelResponse{.success = false};
  f.cubit->onTitleChange("X");
  f.cubit->onUrlChange("http://127.0.0.1/x.ics");
  f.cubit->submitIcal();
  f.tester.runAsync();
  EXPECT_EQ(f.cubit->state().stateEnums, ICalStateEnums::failed);
  EXPECT_EQ(f.cubit->state().errorMessage, "Failed to add iCal");
  EXPECT_EQ(f.cubit->state().url, "");
  EXPECT_EQ(f.titles().size(), 3u);
}

TEST(IcalCubit, AnEditUpdatesItsRowInPlaceAndADeleteRemovesIt) {
  Feeds f;
  // Passes a reference into the current state's own list, which onEditClick must read before the
  // new state replaces it.
  f.cubit->onEditClick(f.cubit->state().urlList[1]);
  EXPECT_EQ(f.cubit->getBottomSheetTitle(), "Edit ICal");
  EXPECT_EQ(f.cubit->getActionButtonTitle(), "Edit");
  // Only the title changes; the address stays the one onEditClick copied, so validation passes and
  // row "b" is saved.
  f.cubit->onTitleChange("Chess club");
  f.cubit->editIcal();
  f.tester.runAsync();
  ASSERT_EQ(f.update->calls.size(), 1u);
  EXPECT_EQ(f.update->calls[0].id, "b");
  EXPECT_EQ(f.titles(), (std::vector<std::string>{"School", "Chess club", "Sport"}));
  EXPECT_FALSE(f.cubit->state().isEditing);

  f.cubit->onEditClick(f.cubit->state().urlList[0]);
  f.cubit->onDelete();
  f.tester.runAsync();
  EXPECT_EQ(f.remove->calls, std::vector<std::string>{"a"});
  EXPECT_EQ(f.cubit->state().stateEnums, ICalStateEnums::icalDeleted);
  EXPECT_EQ(f.titles(), (std::vector<std::string>{"Chess club", "Sport"}));
  f.cubit->resetBottomSheet();
  EXPECT_EQ(f.cubit->getBottomSheetTitle(), "Add ICal");
}

}  // namespace
}  // namespace ical_cubit_test
}  // namespace plannora
