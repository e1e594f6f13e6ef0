// The entry detail pages' state: the follow-up tag and the note reach the backend in the order
// the parent made them (one queue, so the older note never wins), a note edited but never saved
// is saved on leaving, nothing is sent without an entry id, a failing step does not stop the
// queue, and the queue outlives the page. Also the class status, progress labels and logistics.
#include "lib/features/parent/details/entry_detail_cubits.h"

#include <gtest/gtest.h>

#include "platform/core/delay.h"
#include "platform/core/zone_pin_testing.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace entry_detail_cubits_test {
namespace {

using std::chrono::milliseconds;

// Every request of the three use cases, in the order the backend finished them.
struct Backend {
  // A request that throws is not listed.
  std::vector<std::string> done;
  // Both hooks receive the text made by describe, so a test can slow down or fail one particular
  // request.
  std::function<Duration(const std::string& what)> latency = [](const std::string&) { return Duration::zero(); };
  std::function<bool(const std::string& what)> throws = [](const std::string&) { return false; };
  // Stands for the server's count: setFollowUp moves it and getFollowUpCount answers it.
  int openFollowUps = 0;
};

// One fake serves all three use cases. describe turns the parameters into the text that the tests
// compare, and answer gives the return value along with any effect on the backend.
template <class R, class P>
class BackendUseCase final : public IUseCase<R, P> {
 public:
  BackendUseCase(std::shared_ptr<Backend> backend, std::function<std::string(const P&)> describe,
                 std::function<R(const P&)> answer)
      : backend_(std::move(backend)), describe_(std::move(describe)), answer_(std::move(answer)) {}
  Task<Result<R>> call(P params) override {
    P kept = params;
    // The coroutine holds its own reference, so the backend stays alive across the wait.
    std::shared_ptr<Backend> backend = backend_;
    const std::string what = describe_(kept);
    const Duration wait = backend->latency(what);
    if (wait > Duration::zero()) co_await delay(wait);
    // Throwing comes before the log entry and the answer, so a failed request changes neither done
    // nor openFollowUps.
    if (backend->throws(what)) throw std::runtime_error("connection reset: " + what);
    backend->done.push_back(what);
    // The answer is computed after the wait, so its effect on the count happens when the request
    // finishes and not when it starts.
    co_return answer_(kept);
  }

 private:
  std::shared_ptr<Backend> backend_;
  std::function<std::string(const P&)> describe_;
  std::function<R(const P&)> answer_;
};

// Each test gets a fresh clock, zone, backend and notifiers. The UTC pin keeps local times
// independent of the machine that runs the tests.
struct Fixture {
  ui::WidgetTester tester;  // now: Monday 10 March 2025, 10:00
  ZonePin zone{"UTC"};
  std::shared_ptr<Backend> backend = std::make_shared<Backend>();
  std::shared_ptr<ParentMetadataChangedNotifier> metadata = std::make_shared<ParentMetadataChangedNotifier>();
  std::shared_ptr<FollowUpBadgeNotifier> badge = std::make_shared<FollowUpBadgeNotifier>();

  EntryDetailDeps deps() {
    // The lambdas capture this shared pointer rather than the fixture.
    auto b = backend;
    return {
        .updateParentMetadata = std::make_shared<BackendUseCase<bool, UpdateParentMetadataParams>>(
            b, [](const UpdateParentMetadataParams& p) {
              return "marks " + std::string(p.followUp ? "on" : "off") + " \"" + p.note + "\" by " + p.name;
            },
            [](const UpdateParentMetadataParams&) { return true; }),
        .setFollowUp = std::make_shared<BackendUseCase<bool, SetFollowUpParams>>(
            b, [](const SetFollowUpParams& p) { return "follow-up " + std::string(p.followUp ? "on" : "off"); },
            [b](const SetFollowUpParams& p) {
              // Goes up by 1 for a tag and down by 1 for its removal, without checking the earlier
              // state.
              b->openFollowUps += p.followUp ? 1 : -1;
              return true;
            }),
        .getFollowUpCount = std::make_shared<BackendUseCase<int, NoParams>>(
            b, [](const NoParams&) { return std::string("count"); }, [b](const NoParams&) { return b->openFollowUps; }),
        .parentMetadata = metadata,
        .followUpBadge = badge};
  }
  // The sample record with a chosen entry id; the parent's name is what appears as "by Mum" in the
  // log.
  TaskDetailsData task(std::string entryId = "entry-1") {
    TaskDetailsData data = TaskDetailsData::sample();
    data.followUp.entryId = std::move(entryId);
    data.followUp.parentName = "Mum";
    return data;
  }
};

TEST(EntryDetailCubits, TwoQuickTagTapsAreSentInOrderEachWithItsMarksAndACount) {
  Fixture f;
  // The first request takes 300 ms and the others 10 ms, so if the two taps ran side by side,
  // "follow-up off" would finish first and the order below would break.
  f.backend->latency = [](const std::string& what) { return Duration(milliseconds(what == "follow-up on" ? 300 : 10)); };
  auto cubit = std::make_shared<TaskDetailsCubit>(f.task(), f.deps());
  cubit->toggleFollowUpTag();
  cubit->toggleFollowUpTag();
  EXPECT_FALSE(cubit->state().isTagged);
  // Checked before the clock moves: the announcement does not wait for the backend.
  EXPECT_FALSE(f.metadata->followUpOverrides().at("entry-1"));
  // Run one after another, the six requests need 300 + 5 × 10 = 350 ms, well within this second.
  f.tester.clock().advance(milliseconds(1000));
  EXPECT_EQ(f.backend->done, (std::vector<std::string>{"follow-up on", "marks on \"\" by Mum", "count", "follow-up off",
                                                       "marks off \"\" by Mum", "count"}));
  // The count goes to 1 with the first tap and back to 0 with the second, and the badge ends on
  // the last answer.
  EXPECT_EQ(f.badge->value(), 0);
  cubit->close();
}

TEST(EntryDetailCubits, ANoteSavedWhileATagSyncRunsLandsAfterItSoTheOlderNoteNeverWins) {
  Fixture f;
  // The tag's metadata request is slow; the note's own save would be quick.
  f.backend->latency = [](const std::string& what) {
    // Only the marks request carrying "draft" is slow. Sent on its own, the newer note would
    // finish after 10 ms and the draft would overwrite it later.
    return Duration(milliseconds(what.starts_with("marks on \"draft\"") ? 500 : 10));
  };
  auto cubit = std::make_shared<TaskDetailsCubit>(f.task(), f.deps());
  cubit->updateNote("draft");
  cubit->toggleFollowUpTag();  // carries "draft"
  cubit->updateNote("ask about the essay plan");
  cubit->saveNote();
  // The newer note is announced right away, while the draft's sync is still waiting.
  EXPECT_EQ(f.metadata->noteOverrides().at("entry-1"), "ask about the essay plan");
  f.tester.clock().advance(milliseconds(2000));
  ASSERT_FALSE(f.backend->done.empty());
  // The last marks request to finish is the one whose note remains on the server, so only that one
  // is compared.
  std::string lastMarks;
  for (const auto& what : f.backend->done)
    if (what.starts_with("marks")) lastMarks = what;
  EXPECT_EQ(lastMarks, "marks on \"ask about the essay plan\" by Mum");
  cubit->close();
}

TEST(EntryDetailCubits, LeavingWithAnEditedNoteSavesItEvenWithoutLosingFocus) {
  Fixture f;
  auto cubit = std::make_shared<TaskDetailsCubit>(f.task(), f.deps());
  cubit->updateNote("check the reading log");
  // finish() answers at once; the save it queued runs in runAsync below.
  const TaskDetailsResult result = cubit->finish();
  EXPECT_EQ(result, (TaskDetailsResult{.isTagged = false, .noteText = "check the reading log"}));
  f.tester.runAsync();
  // Saving a note sends the marks alone: the tag has not changed, so neither a follow-up request
  // nor a count is expected.
  EXPECT_EQ(f.backend->done, (std::vector<std::string>{"marks off \"check the reading log\" by Mum"}));
  EXPECT_EQ(f.metadata->noteOverrides().at("entry-1"), "check the reading log");
  // Leaving again with nothing new sends nothing.
  cubit->finish();
  f.tester.runAsync();
  // The first finish() recorded the note as sent, so the second finds no difference.
  EXPECT_EQ(f.backend->done.size(), 1u);
  cubit->close();
}

TEST(EntryDetailCubits, WithoutAnEntryIdNothingIsSentOrAnnouncedButTheResultKeepsThePagesValues) {
  Fixture f;
  // Relies on the sample exam having no entry id.
  auto cubit = std::make_shared<ExamDetailsCubit>(ExamDetailsData::sample(), f.deps());
  cubit->toggleFollowUpTag();
  cubit->updateNote("well done");
  cubit->saveNote();
  // The tag and note changed on the page although neither left it.
  EXPECT_EQ(cubit->finish(), (TaskDetailsResult{.isTagged = true, .noteText = "well done"}));
  f.tester.runAsync();
  EXPECT_TRUE(f.backend->done.empty());
  EXPECT_TRUE(f.metadata->followUpOverrides().empty());
  EXPECT_TRUE(f.metadata->noteOverrides().empty());
  cubit->close();
}

TEST(EntryDetailCubits, AFailingStepIsDroppedAndTheQueueGoesOnAfterThePageCloses) {
  Fixture f;
  // Only the first tap's tag request fails; the second tap's requests all succeed.
  f.backend->throws = [](const std::string& what) { return what == "follow-up on"; };
  // A stale value that differs from the expected 0, so the final check proves that a fresh count
  // reached the badge.
  f.badge->setValue(4);
  f.backend->openFollowUps = 1;  // marked on another phone earlier
  {
    auto cubit = std::make_shared<ClassDetailsCubit>(
        ClassDetailsData{.followUp = {.entryId = "class-1", .parentName = "Dad"}}, f.deps());
    // The failing "on" throws before it can add 1, so the count goes from 1 to 0 through the
    // second tap alone.
    cubit->toggleFollowUpTag();
    cubit->toggleFollowUpTag();
    cubit->close();  // the page goes; its queue does not
  }
  f.tester.runAsync();
  // The failure also drops the marks and count that belonged to the same tap, so only the second
  // tap's three requests are listed.
  EXPECT_EQ(f.backend->done, (std::vector<std::string>{"follow-up off", "marks off \"\" by Dad", "count"}));
  EXPECT_EQ(f.badge->value(), 0);
}

// The texts have no zone offset, so the pinned zone and the tester's clock decide each result.
TEST(EntryDetailCubits, ClassStatusByTheClock) {
  ui::WidgetTester tester;  // now: 10:00
  ZonePin zone("UTC");
  struct Case {
    const char* note;
    const char* start;
    const char* end;
    ClassSessionStatus want;
  } cases[] = {
      {"no start", "", "2025-03-10T11:00:00", ClassSessionStatus::upcoming},
      {"later today", "2025-03-10T11:00:00", "2025-03-10T12:00:00", ClassSessionStatus::upcoming},
      {"running", "2025-03-10T09:30:00", "2025-03-10T10:30:00", ClassSessionStatus::now},
      {"ended, whatever its start", "2025-03-10T11:00:00", "2025-03-10T09:00:00", ClassSessionStatus::completed},
      {"started, no end", "2025-03-10T09:00:00", "", ClassSessionStatus::now},
  };
  for (const Case& c : cases) {
    // Names the failing row in the test output.
    SCOPED_TRACE(c.note);
    EXPECT_EQ(classSessionStatusFor(c.start, c.end), c.want);
  }
}

// 2/3 is 66.7 percent and must read 67, which shows rounding rather than cutting off. The empty
// list must give 0 instead of dividing by zero.
TEST(EntryDetailCubits, ProgressLabelsAndLogisticsTicks) {
  struct Case {
    std::vector<bool> done;
    double progress;
    const char* label;
  } cases[] = {{{true, false, false}, 1.0 / 3, "33% done"},
               {{true, true, false}, 2.0 / 3, "67% done"},
               {{false, false, false}, 0, "0% done"},
               {{}, 0, "0% done"}};
  for (const Case& c : cases) {
    ExamDetailsData exam;
    for (bool d : c.done) exam.revisionTasks.push_back({"t", d});
    EXPECT_DOUBLE_EQ(exam.revisionProgress(), c.progress);
    EXPECT_EQ(exam.revisionProgressLabel(), c.label);
  }
  Fixture f;
  XtraDetailsData xtra = XtraDetailsData::sample();
  xtra.logistics = {{"Kit", "", false}, {"Lift home", "Dad at 5", true}};
  auto cubit = std::make_shared<XtraDetailsCubit>(xtra, f.deps());
  cubit->toggleLogistics(0);
  EXPECT_TRUE(cubit->state().logistics[0].ticked);
  cubit->toggleLogistics(0);
  cubit->toggleLogistics(7);  // not an item: nothing
  // Two toggles of item 0 cancel out and index 7 lies outside the two items, so the list equals
  // the original.
  EXPECT_EQ(cubit->state().logistics, xtra.logistics);
  f.tester.runAsync();
  // Ticks belong to the page, so even after the queue has had its chance to run nothing was
  // requested.
  EXPECT_TRUE(f.backend->done.empty());
  cubit->close();
}

}  // namespace
}  // namespace entry_detail_cubits_test
}  // namespace plannora
