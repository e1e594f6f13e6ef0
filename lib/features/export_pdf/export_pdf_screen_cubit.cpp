#include "lib/features/export_pdf/export_pdf_screen_cubit.h"

#include "platform/core/log.h"

namespace plannora {

ExportPDFScreenCubit::ExportPDFScreenCubit(Deps deps)
    : Cubit(ExportPDFScreenState{}), deps_(std::move(deps)), years_(exportYearChoices(deps_.currentYear)) {
  ExportPDFScreenState initial = state();
  initial.selectedYearName = std::to_string(deps_.currentYear);
  emit(withFreshWeeks(std::move(initial)));
}

std::vector<WeekRangeModel> ExportPDFScreenCubit::generateWeekRangesForMonth(const DayOfWeekModel& startDay,
                                                                             const std::string& month,
                                                                             const std::string& year) const {
  return plannora::generateWeekRangesForMonth(startDay, month, year);
}

ExportPDFScreenState ExportPDFScreenCubit::withFreshWeeks(ExportPDFScreenState next) const {
  next.status = ExportPDFScreenStatus::initial;
  next.weekRanges = generateWeekRangesForMonth(next.selectedDayOfWeekName, next.selectedMonthName, next.selectedYearName);
  next.selectedWeekRange = next.weekRanges.empty() ? std::nullopt : std::optional(next.weekRanges.front());
  return next;
}

void ExportPDFScreenCubit::onTimeFilterChanged(ExportPDFScreenTimeFilter kind) {
  ExportPDFScreenState next = state();
  next.selectedTimeFilter = kind;
  emit(withFreshWeeks(std::move(next)));
}

void ExportPDFScreenCubit::onYearNameChanged(const std::string& year) {
  ExportPDFScreenState next = state();
  next.selectedYearName = year;
  emit(withFreshWeeks(std::move(next)));
}

void ExportPDFScreenCubit::onMonthNameChanged(const std::string& month) {
  ExportPDFScreenState next = state();
  next.selectedMonthName = month;
  emit(withFreshWeeks(std::move(next)));
}

void ExportPDFScreenCubit::onDayOfWeekNameChanged(const DayOfWeekModel& day) {
  // The weeks follow the start day at once: a week kept from the old start day would send its
  // dates with the new one (Monday weeks for a Sunday start). The new selection is the week
  // holding the first day of the one chosen before.
  const std::optional<WeekRangeModel> chosen = state().selectedWeekRange;
  ExportPDFScreenState next = state();
  next.selectedDayOfWeekName = day;
  next = withFreshWeeks(std::move(next));
  if (chosen)
    for (const WeekRangeModel& week : next.weekRanges)
      if (!(chosen->startDate < week.startDate) && chosen->startDate < week.endDate.addDays(1)) next.selectedWeekRange = week;
  emit(std::move(next));
}

void ExportPDFScreenCubit::onWeekRangeChanged(const WeekRangeModel& week) {
  ExportPDFScreenState next = state();
  next.selectedWeekRange = week;
  emit(std::move(next));
}

void ExportPDFScreenCubit::exportPDF() {
  if (isClosed() || state().status == ExportPDFScreenStatus::loading || !deps_.exportPDF) return;
  const ExportPDFScreenState& s = state();
  ExportPDFParams params =
      exportQuery(s.selectedTimeFilter, s.selectedWeekRange, s.selectedMonthName, s.selectedYearName, s.selectedDayOfWeekName);
  ExportPDFScreenState next = state();
  if (params.startDate.empty()) {  // no readable period: nothing to ask the server for
    next.status = ExportPDFScreenStatus::error;
    next.errorMessage = kExportFailedMessage;
    emit(std::move(next));
    return;
  }
  next.status = ExportPDFScreenStatus::loading;
  emit(std::move(next));
  launch("export: download pdf", download(std::move(params)));
}

// Launched by the cubit, which cancels it on close: `this` is alive whenever it resumes, and a
// screen closed meanwhile gets neither the viewer nor a state.
Task<void> ExportPDFScreenCubit::download(ExportPDFParams params) {
  Result<std::string> saved = co_await deps_.exportPDF->call(params);
  ExportPDFScreenState next = state();
  if (!saved) {
    log::warn("pdf export failed: {}", saved.error().message());
    next.status = ExportPDFScreenStatus::error;
    next.errorMessage = kExportFailedMessage;
    emit(std::move(next));
    co_return;
  }
  if (deps_.openFile && !co_await deps_.openFile(*saved)) log::warn("the saved pdf could not be shown");
  next = state();
  next.status = ExportPDFScreenStatus::success;
  next.errorMessage = *saved;
  emit(std::move(next));
}

}  // namespace plannora
