// The academic-year picker's list: each year followed by its terms (a term names its year), the
// grouping, a newer request superseding an older one, failures, and the reload on change.
#include "lib/features/schedule/academic_year_picker/select_academic_year_screen_cubit.h"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>

#include "platform/core/clock.h"
#include "platform/core/delay.h"
#include "platform/core/test_loop.h"

namespace plannora {
namespace select_academic_year_screen_cubit_test {
namespace {

using namespace std::chrono_literals;

// Answers each call after `delay` with the list given for that call (by call number).
class ScriptedYears final : public IUseCase<AcademicYearListingResponseModel, NoParams> {
 public:
  // Must hold at least one entry before the first call; the last one repeats for further calls.
  std::vector<Result<AcademicYearListingResponseModel>> answers;
  // Calls beyond the end of this list are answered without a delay.
  std::vector<std::chrono::milliseconds> delays;
  int calls = 0;
  Task<Result<AcademicYearListingResponseModel>> call(NoParams) override {
    // The number is taken before the wait, so overlapping calls keep their own answer whichever
    // finishes first.
    const int n = calls++;
    const auto wait = n < static_cast<int>(delays.size()) ? delays[n] : 0ms;
    if (wait.count() > 0) co_await delay(wait);
    // The index is capped at the last answer: with two answers, calls 0, 1 and 2 read entries 0, 1
    // and 1.
    co_return answers.at(static_cast<std::size_t>(std::min<int>(n, static_cast<int>(answers.size()) - 1)));
  }
};

// Builds terms too, since a year holds its terms as the same model. The dates are the same for
// all, so only ids and titles differ.
AcademicYearModel year(std::string id, std::string title, std::vector<AcademicYearModel> terms = {}) {
  AcademicYearModel y{.id = std::move(id), .terms = std::move(terms), .endDate = "2026-06-30T00:00:00.000",
                      .startDate = "2025-09-01T00:00:00.000", .title = std::move(title)};
  return y;
}

// Sets up the cubit on a hand-driven clock. The member order matters: the clock needs the io
// context, and the cubit needs the notifier and the scripted use case. The destructor body closes
// the cubit while all of them still exist.
struct Fixture {
  boost::asio::io_context io;
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(io, 0);
  ScopedClockForTesting installed{clock};
  std::shared_ptr<ScriptedYears> years = std::make_shared<ScriptedYears>();
  std::shared_ptr<AcademicYearNotifier> notifier = std::make_shared<AcademicYearNotifier>();
  std::shared_ptr<SelectAcademicYearScreenCubit> cubit = std::make_shared<SelectAcademicYearScreenCubit>(notifier, years);
  ~Fixture() { cubit->close(); }
  void settle() { clock->runUntilIdle(); }
};

TEST(SelectAcademicYearScreenCubit, AYearIsFollowedByItsTermsInOneGroup) {
  Fixture f;
  f.years->answers = {AcademicYearListingResponseModel{
      .success = true, .data = {year("y1", "2025/26", {year("t1", "Autumn"), year("t2", "Spring")})}}};
  f.cubit->getAcademicYearsList();
  // No answer has been processed before settle() runs the loop, so the state is still the initial
  // one.
  EXPECT_EQ(f.cubit->state().stateEnum, SelectAcademicYearScreenStateEnum::inProgress);
  f.settle();
  const auto& s = f.cubit->state();
  EXPECT_EQ(s.stateEnum, SelectAcademicYearScreenStateEnum::success);
  EXPECT_EQ(s.academicYears.size(), 1u);
  ASSERT_EQ(s.groupedAY.size(), 1u);
  const auto& items = s.groupedAY[0].second;
  // One year and two terms make three entries, with the year first, so index 2 is the second term.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(std::get<AcademicYearModel>(items[0]).id, "y1");
  const auto* term = std::get_if<TermModel>(&items[2]);
  ASSERT_NE(term, nullptr);
  EXPECT_EQ(term->id, "t2");
  EXPECT_EQ(term->academicYearId, "y1");
}

TEST(SelectAcademicYearScreenCubit, ANewerRequestSupersedesAnOlderOne) {
  Fixture f;
  f.years->answers = {AcademicYearListingResponseModel{.success = true, .data = {year("old", "Old")}},
                      AcademicYearListingResponseModel{.success = true, .data = {year("new", "New")}}};
  // The second request answers at 100 ms and the first at 500 ms. Advancing one second passes
  // both, so the late "old" answer does arrive and has to be dropped for the test to pass.
  f.years->delays = {500ms, 100ms};
  f.cubit->getAcademicYearsList();
  f.cubit->onRefresh();
  f.clock->advance(1s);
  f.settle();
  ASSERT_EQ(f.cubit->state().academicYears.size(), 1u);
  EXPECT_EQ(f.cubit->state().academicYears[0].id, "new");
}

TEST(SelectAcademicYearScreenCubit, AFailureIsRecordedAndAChangeReloads) {
  Fixture f;
  f.years->answers = {std::unexpected(ServerFailure("Server down")),
                      AcademicYearListingResponseModel{.success = true, .data = {year("y1", "2025/26")}}};
  f.cubit->listenToAcademicYearNotifier();
  f.cubit->getAcademicYearsList();
  f.settle();
  EXPECT_EQ(f.cubit->state().stateEnum, SelectAcademicYearScreenStateEnum::failure);
  EXPECT_EQ(f.cubit->state().errorMessage, "Server down");
  // The failed state is a copy of the initial one, which had no groups yet.
  EXPECT_TRUE(f.cubit->state().groupedAY.empty());
  // The value itself does not matter to the cubit, whose callback only asks for a reload.
  f.notifier->setValue({});  // a year was added in the manager
  f.settle();
  EXPECT_EQ(f.cubit->state().stateEnum, SelectAcademicYearScreenStateEnum::success);
  EXPECT_EQ(f.cubit->state().groupedAY.size(), 1u);
  // After the screen stops listening, changes no longer reload.
  f.cubit->removeAcademicYearNotifier();
  f.notifier->setValue({});
  f.settle();
  // One call for the first load and one for the change; a callback still attached would have made
  // a third.
  EXPECT_EQ(f.years->calls, 2);
}

}  // namespace
}  // namespace select_academic_year_screen_cubit_test
}  // namespace plannora
