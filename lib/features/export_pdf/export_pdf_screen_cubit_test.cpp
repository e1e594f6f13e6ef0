// The export's state holder: it starts on this year's January with its weeks, recomputes the
// weeks on a change of kind, year or month but not of the start day alone, sends the period's
// query once however often Export is tapped, opens the saved file before it reports success,
// turns every failure into one message, and neither opens nor reports anything once closed.
// Last, the whole path against the stand-in backend: a month's PDF saved and shown.
#include "lib/features/export_pdf/export_pdf_screen_cubit.h"

#include <gtest/gtest.h>

#include <fstream>

#include "lib/network/api_paths.h"
#include "lib/network/network_stack_testing.h"
#include "lib/network/one_shot.h"
#include "platform/core/test_loop.h"
#include "platform/core/zone_pin_testing.h"
#include "platform/device/document_viewer.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace export_pdf_screen_cubit_test {
namespace {

class RecordedExport : public IUseCase<std::string, ExportPDFParams> {
 public:
  // Filled before the gate is awaited, so a request counts as sent while its answer is still held.
  std::vector<ExportPDFParams> sent;
  // Read after the gate opens, and returned again on later calls until a test replaces it.
  Result<std::string> answer = std::string("/data/Documents/schedule_1741600000000.pdf");
  // When set, the answer waits until it is released.
  std::shared_ptr<OneShot<bool>> gate;
  Task<Result<std::string>> call(ExportPDFParams params) override {
    sent.push_back(params);
    if (gate) {
      // The coroutine keeps its own reference, so the OneShot outlives the wait even if the test
      // swaps or clears gate meanwhile.
      const auto held = gate;
      co_await held->wait();
    }
    co_return answer;
  }
};

// Takes the model from the list the state's default start day comes from, so a test can name a day
// by its enum value. A value missing from the list gives noneDayOfWeek().
DayOfWeekModel day(DayOfWeekEnum value) {
  for (const DayOfWeekModel& d : firstDayOfWeekList())
    if (d.value == value) return d;
  return noneDayOfWeek();
}

// The viewer callback captures this fixture's address, so an Export has to stay where it was
// built; each test makes it as a local.
struct Export {
  ui::WidgetTester tester;
  std::shared_ptr<RecordedExport> exporter = std::make_shared<RecordedExport>();
  std::vector<std::string> opened;
  // The status the screen had when the viewer was asked: the file opens before success.
  std::vector<ExportPDFScreenStatus> statusWhenOpened;
  std::shared_ptr<ExportPDFScreenCubit> cubit;
  Export() {
    // The callback reads cubit, which is still null while the constructor's argument is built.
    // That works because openFile is first called from a download, long after the assignment.
    cubit = std::make_shared<ExportPDFScreenCubit>(ExportPDFScreenCubit::Deps{
        .exportPDF = exporter,
        .openFile = [this](std::string path) -> Task<bool> {
          opened.push_back(path);
          statusWhenOpened.push_back(cubit->state().status);
          co_return true;
        },
        .currentYear = 2026});
  }
  // Closing cancels a download still in flight before the vectors its callback writes to are
  // destroyed.
  ~Export() { cubit->close(); }
  std::vector<std::string> weekLabels() const {
    std::vector<std::string> out;
    for (const auto& w : cubit->state().weekRanges) out.push_back(w.label);
    return out;
  }
};

TEST(ExportPDFScreenCubit, StartsOnJanuaryOfTheCurrentYearWithItsFirstWeek) {
  Export e;
  const ExportPDFScreenState& s = e.cubit->state();
  EXPECT_EQ(s.status, ExportPDFScreenStatus::initial);
  EXPECT_EQ(s.errorMessage, "");
  EXPECT_EQ(s.selectedTimeFilter, ExportPDFScreenTimeFilter::monthly);
  EXPECT_EQ(s.selectedYearName, "2026");
  EXPECT_EQ(s.selectedMonthName, "January");
  EXPECT_EQ(s.selectedDayOfWeekName, day(DayOfWeekEnum::mon));
  // 1 January 2026 is a Thursday, so its Monday week starts on Dec 29. The last week runs to
  // Sunday, Feb 1, which makes five rows.
  EXPECT_EQ(e.weekLabels(), (std::vector<std::string>{"Dec 29 - Jan 4", "Jan 5 - Jan 11", "Jan 12 - Jan 18",
                                                      "Jan 19 - Jan 25", "Jan 26 - Feb 1"}));
  ASSERT_TRUE(s.selectedWeekRange);
  EXPECT_EQ(s.selectedWeekRange->label, "Dec 29 - Jan 4");
  // For 2026 the choices run from two years before to five years after, 2024 to 2031.
  ASSERT_EQ(e.cubit->yearChoices().size(), 8u);
  EXPECT_EQ(e.cubit->yearChoices().front().label, "2024");
  EXPECT_EQ(e.cubit->yearChoices().back().label, "2031");
}

// The weeks always start on the chosen start day: changing it lists its weeks at once (a week
// kept from the old start day would export Monday weeks for a Sunday start), and so does every
// change of kind, year or month.
TEST(ExportPDFScreenCubit, TheWeeksFollowTheStartDayAndEveryOtherChange) {
  Export e;
  e.cubit->onMonthNameChanged("March");
  e.cubit->onYearNameChanged("2025");
  EXPECT_EQ(e.weekLabels().front(), "Feb 24 - Mar 2");
  // The Monday weeks of March 2025 start on Feb 24, Mar 3, Mar 10 and Mar 17, so index 3 is the
  // week of the 17th.
  e.cubit->onWeekRangeChanged(e.cubit->state().weekRanges[3]);
  EXPECT_EQ(e.cubit->state().selectedWeekRange->label, "Mar 17 - Mar 23");

  e.cubit->onDayOfWeekNameChanged(day(DayOfWeekEnum::sun));
  // 1 March 2025 is a Saturday, so the first Sunday week touches the month with that one day. The
  // 30th and 31st need a sixth week, which runs to Apr 5.
  EXPECT_EQ(e.weekLabels(), (std::vector<std::string>{"Feb 23 - Mar 1", "Mar 2 - Mar 8", "Mar 9 - Mar 15",
                                                      "Mar 16 - Mar 22", "Mar 23 - Mar 29", "Mar 30 - Apr 5"}));
  EXPECT_EQ(e.cubit->state().selectedWeekRange->label, "Mar 16 - Mar 22") << "the week holding Monday 17";
  // Going back does not restore Mar 17 - Mar 23. The selection now starts on Sunday 16, the last
  // day of a Monday week, and the cubit's test "start before endDate plus one day" (16 < 17) still
  // counts it as inside.
  e.cubit->onDayOfWeekNameChanged(day(DayOfWeekEnum::mon));
  EXPECT_EQ(e.weekLabels().front(), "Feb 24 - Mar 2");
  EXPECT_EQ(e.cubit->state().selectedWeekRange->label, "Mar 10 - Mar 16") << "the week holding Sunday 16";
  // The first weeks expected in the steps below are Sunday weeks.
  e.cubit->onDayOfWeekNameChanged(day(DayOfWeekEnum::sun));

  struct Step {
    const char* note;
    std::function<void()> change;
    const char* firstWeek;
  };
  // The steps build on each other, so their order matters: March 2025, then June 2025, whose 1st
  // is a Sunday, then June 2026, whose 1st is a Monday and so belongs to the week of May 31.
  const Step steps[] = {
      {"the kind", [&] { e.cubit->onTimeFilterChanged(ExportPDFScreenTimeFilter::weekly); }, "Feb 23 - Mar 1"},
      {"the month", [&] { e.cubit->onMonthNameChanged("June"); }, "Jun 1 - Jun 7"},
      {"the year", [&] { e.cubit->onYearNameChanged("2026"); }, "May 31 - Jun 6"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.note);
    // Moves the selection off the first week; otherwise the check that a change selects the first
    // week again could pass without any reset.
    e.cubit->onWeekRangeChanged(e.cubit->state().weekRanges[1]);
    step.change();
    EXPECT_EQ(e.weekLabels().front(), step.firstWeek);
    EXPECT_EQ(e.cubit->state().selectedWeekRange->label, step.firstWeek);
    EXPECT_EQ(e.cubit->state().status, ExportPDFScreenStatus::initial);
  }
}

TEST(ExportPDFScreenCubit, SendsThePeriodOnceOpensTheFileThenReportsItsPath) {
  struct Row {
    const char* note;
    std::function<void(ExportPDFScreenCubit&)> choose;
    // What the use case must receive: first and last moment of the period, its kind, and the short
    // name of the start day.
    ExportPDFParams query;
  };
  // February 2028 tests a leap year, hence the 29th. A monthly query still carries the start day,
  // here the default Monday.
  const Row rows[] = {
      {"the month", [](ExportPDFScreenCubit& c) {
         c.onYearNameChanged("2028");
         c.onMonthNameChanged("February");
       },
       {"2028-02-01 00:00:00.000", "2028-02-29 23:59:59.000", "MONTHLY", "Mon"}},
      {"a chosen week with its start day", [](ExportPDFScreenCubit& c) {
         c.onTimeFilterChanged(ExportPDFScreenTimeFilter::weekly);
         c.onYearNameChanged("2025");
         c.onDayOfWeekNameChanged(DayOfWeekModel{"Sunday", DayOfWeekEnum::sun});
         c.onMonthNameChanged("March");
         // Chosen last because a change of kind, year or month selects the first week again. The
         // last Sunday week of March 2025 ends on Apr 5, so the query reaches past the chosen
         // month.
         c.onWeekRangeChanged(c.state().weekRanges.back());
       },
       {"2025-03-30 00:00:00.000", "2025-04-05 23:59:59.000", "WEEKLY", "Sun"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.note);
    Export e;
    row.choose(*e.cubit);
    // Set before the export starts, so the answer cannot arrive before the second tap.
    e.exporter->gate = std::make_shared<OneShot<bool>>();
    e.cubit->exportPDF();
    // exportPDF() emits loading before it launches the download, so this holds before the loop has
    // run at all. The second call below returns early on that status.
    EXPECT_EQ(e.cubit->state().status, ExportPDFScreenStatus::loading);
    e.tester.runAsync();
    e.cubit->exportPDF();  // a second tap while it runs
    e.tester.runAsync();
    e.exporter->gate->set(true);
    e.tester.runAsync();
    ASSERT_EQ(e.exporter->sent.size(), 1u);
    EXPECT_EQ(e.exporter->sent.front(), row.query);
    EXPECT_EQ(e.opened, std::vector<std::string>{"/data/Documents/schedule_1741600000000.pdf"});
    EXPECT_EQ(e.statusWhenOpened, std::vector<ExportPDFScreenStatus>{ExportPDFScreenStatus::loading});
    EXPECT_EQ(e.cubit->state().status, ExportPDFScreenStatus::success);
    // On success errorMessage carries the saved path, not an error.
    EXPECT_EQ(e.cubit->state().errorMessage, "/data/Documents/schedule_1741600000000.pdf");
  }
}

TEST(ExportPDFScreenCubit, EveryFailureIsOneMessageAndTheChoicesStay) {
  const Failure failures[] = {NetworkFailure(), ServerFailure("Empty file received from server"),
                              ServerFailure("\"type\" must be MONTHLY or WEEKLY")};
  for (const Failure& failure : failures) {
    SCOPED_TRACE(failure.message());
    Export e;
    e.cubit->onMonthNameChanged("May");
    // The three failures differ in type and text, yet download() logs the text and puts the same
    // fixed message in the state.
    e.exporter->answer = std::unexpected(failure);
    e.cubit->exportPDF();
    e.tester.runAsync();
    EXPECT_EQ(e.cubit->state().status, ExportPDFScreenStatus::error);
    EXPECT_EQ(e.cubit->state().errorMessage, "Schedules not found for the selected dates");
    // download() copies the current state and changes just status and message, so the form's
    // choices survive a failure.
    EXPECT_EQ(e.cubit->state().selectedMonthName, "May");
    EXPECT_TRUE(e.opened.empty());
    e.exporter->answer = std::string("/data/Documents/schedule_2.pdf");  // and it can export again
    e.cubit->exportPDF();
    e.tester.runAsync();
    EXPECT_EQ(e.cubit->state().status, ExportPDFScreenStatus::success);
    EXPECT_EQ(e.exporter->sent.size(), 2u);
  }
}

TEST(ExportPDFScreenCubit, AnUnreadablePeriodIsNotSent) {
  Export e;
  // With this year the query's start date is empty, and exportPDF() goes straight to error without
  // passing through loading or launching a task.
  e.cubit->onYearNameChanged("twenty");
  e.cubit->exportPDF();
  e.tester.runAsync();
  EXPECT_TRUE(e.exporter->sent.empty());
  EXPECT_EQ(e.cubit->state().status, ExportPDFScreenStatus::error);
  EXPECT_EQ(e.cubit->state().errorMessage, "Schedules not found for the selected dates");
}

TEST(ExportPDFScreenCubit, ClosedWhileDownloadingOpensAndReportsNothing) {
  Export e;
  e.exporter->gate = std::make_shared<OneShot<bool>>();
  e.cubit->exportPDF();
  e.tester.runAsync();
  e.cubit->close();
  e.exporter->gate->set(true);
  e.tester.runAsync();
  EXPECT_TRUE(e.opened.empty());
  // close() cancels the task waiting at the gate, so releasing it emits nothing and the state
  // stays at the last one before closing.
  EXPECT_EQ(e.cubit->state().status, ExportPDFScreenStatus::loading);
}

// The real path: the global export use case over the foreground stack, against plannora-backend
// in this process, with the headless viewer.
TEST(ExportPDFScreenCubitAgainstBackend, SavesTheMonthsPdfAndShowsIt) {
  ZonePin zone("Europe/Berlin");
  testing::InProcessBackend backend;
  testing::NetworkStack stack(backend.baseUrl());
  // Fixes the time at 9:00 on 10 March 2025. The zone is pinned first because DateTime::local
  // depends on it.
  ScopedClockForTesting clock(std::make_shared<ManualClock>(stack.io, DateTime::local(2025, 3, 10, 9).microsecondsSinceEpoch()));
  stack.signInAsGuest("guest-export");
  // The due date lies in March, the month exported below, so the period has a task in it.
  auto created = stack.run(stack.wrapper->onPost(
      APIPaths::addNewTasks(),
      boost::json::value(boost::json::object{{"entity_type", "TASK"}, {"type", "ONCE"},
                                             {"due_date", "2025-03-12T17:00:00.000"}, {"task_has_time", true},
                                             {"meta_data", {{"title", "Lab report"}}}})));
  ASSERT_TRUE(created) << created.error().message();

  auto viewer = std::make_shared<HeadlessDocumentViewer>();
  auto cubit = std::make_shared<ExportPDFScreenCubit>(ExportPDFScreenCubit::Deps{
      .exportPDF = std::make_shared<ExportPDFUseCase>(stack.repository),
      .openFile = [viewer](std::string path) -> Task<bool> { co_return co_await viewer->open(std::move(path)); },
      .currentYear = 2025});
  cubit->onMonthNameChanged("March");
  cubit->exportPDF();
  // Measured in real time, since the manual clock does not move by itself. A download that hangs
  // ends in a failed assertion after 20 seconds, not an endless loop.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // An io_context that ran out of work stays stopped, and run_one_for would return at once without
  // this restart. The guard then keeps it from stopping again between handlers.
  stack.io.restart();
  auto guard = boost::asio::make_work_guard(stack.io);
  while (cubit->state().status == ExportPDFScreenStatus::loading && std::chrono::steady_clock::now() < deadline)
    stack.io.run_one_for(std::chrono::milliseconds(50));
  ASSERT_EQ(cubit->state().status, ExportPDFScreenStatus::success) << cubit->state().errorMessage;
  const std::filesystem::path saved = cubit->state().errorMessage;
  EXPECT_EQ(saved.parent_path(), stack.documents);
  // rfind with position 0 can match at the start alone, so this is a prefix test.
  EXPECT_EQ(saved.filename().string().rfind("schedule_", 0), 0u);
  EXPECT_EQ(saved.extension(), ".pdf");
  std::ifstream in(saved, std::ios::binary);
  // Five zero bytes to begin with, so a missing or shorter file fails the comparison with the PDF
  // signature.
  std::string head(5, '\0');
  in.read(head.data(), 5);
  EXPECT_EQ(head, "%PDF-");
  EXPECT_EQ(viewer->opened(), std::vector<std::string>{saved.string()});
  cubit->close();
}

}  // namespace
}  // namespace export_pdf_screen_cubit_test
}  // namespace plannora
