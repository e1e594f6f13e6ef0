#pragma once
// ExportPDFScreenCubit: the PDF export's choices (monthly or weekly, year, month, first day of
// the week, the week) and the export itself.
//
//   construction               the current year, January, Monday, the weeks of that month and
//                              the first of them
//   onTimeFilterChanged / onYearNameChanged / onMonthNameChanged
//                              store the choice, status initial, recompute the weeks, select the first
//   onDayOfWeekNameChanged     stores the start day, status initial, recomputes the weeks and
//                              selects the one holding the first day of the week chosen before
//   onWeekRangeChanged         stores the chosen week
//   exportPDF()                status loading; downloads the period's PDF, opens it in the
//                              system's viewer, then status success with the saved path in
//                              errorMessage; any failure is status error with "Schedules not
//                              found for the selected dates". A second call while one runs does
//                              nothing.
//
// Lifetime: registered by the export route's scope while the screen is shown; work in flight
// stops when it is closed (nothing is opened or emitted afterwards).
// Threading: UI loop only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/features/export_pdf/export_pdf_periods.h"
#include "lib/model/core/use_case.h"
#include "platform/core/cubit.h"

namespace plannora {

enum class ExportPDFScreenStatus { initial, loading, error, success };

inline constexpr const char* kExportFailedMessage = "Schedules not found for the selected dates";

struct ExportPDFScreenState {
  std::string errorMessage;
  ExportPDFScreenStatus status = ExportPDFScreenStatus::initial;
  ExportPDFScreenTimeFilter selectedTimeFilter = ExportPDFScreenTimeFilter::monthly;
  std::string selectedYearName;
  std::string selectedMonthName = "January";
  DayOfWeekModel selectedDayOfWeekName = firstDayOfWeekList().front();
  std::vector<WeekRangeModel> weekRanges;
  std::optional<WeekRangeModel> selectedWeekRange;
  bool operator==(const ExportPDFScreenState&) const = default;
};

class ExportPDFScreenCubit final : public Cubit<ExportPDFScreenState> {
 public:
  struct Deps {
    std::shared_ptr<IUseCase<std::string, ExportPDFParams>> exportPDF;
    // Shows the saved file in the system's viewer; true when it was shown. None: nothing opens.
    std::function<Task<bool>(std::string path)> openFile;
    // The year the screen starts on and the middle of its year choices.
    int currentYear = 2025;
  };
  explicit ExportPDFScreenCubit(Deps deps);

  // The years offered: around the current year.
  const std::vector<ExportYearModel>& yearChoices() const { return years_; }

  void onTimeFilterChanged(ExportPDFScreenTimeFilter kind);
  void onYearNameChanged(const std::string& year);
  void onMonthNameChanged(const std::string& month);
  void onDayOfWeekNameChanged(const DayOfWeekModel& day);
  void onWeekRangeChanged(const WeekRangeModel& week);
  std::vector<WeekRangeModel> generateWeekRangesForMonth(const DayOfWeekModel& startDay, const std::string& month,
                                                         const std::string& year) const;
  void exportPDF();

 private:
  // Status initial, the weeks of the state's month with its start day, the first selected.
  ExportPDFScreenState withFreshWeeks(ExportPDFScreenState next) const;
  Task<void> download(ExportPDFParams params);

  Deps deps_;
  std::vector<ExportYearModel> years_;
};

}  // namespace plannora
