#pragma once
// ScheduleCubit: the parent's schedule tab. It loads the linked students, selects up to three,
// and fetches the shown day (the parent-schedule request) or the shown week or month (the
// calendar request), each together with the students' iCal events.
//
// Lifecycle:
//   create(deps, selected)   listens to the child-data (load), schedule-changed (refresh),
//                            colour (redraw) and metadata (copy the overrides) notifiers
//   load()                   students, then the selected date's day; isLoading ends after both
//   getSchedule / selectViewMode / selectDate / navigate... / toggleStudentSelection
//                            change the view and fetch what it shows
//   close()                  removes the listeners; no answer is applied after it
//
// Requests: an identical request while one runs sends nothing. The newest request wins: an
// answer to an older request (another day, week, month or selection) that arrives after a
// newer request started is dropped, so a slow answer never replaces what the parent asked for
// last.
//
// Lifetime: created by the schedule screen, closed when it goes. Threading: UI loop only.
//
//   auto cubit = ScheduleCubit::create(deps);
//   cubit->load();
//   cubit->selectViewMode(ScheduleViewMode::week);
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/features/parent/schedule/schedule_state.h"
#include "lib/model/core/parent_notifiers.h"
#include "lib/model/core/use_case.h"
#include "lib/model/parent/parent_request_params.h"
#include "platform/core/cubit.h"

namespace plannora {

class IAnalyticsService;
class StudentColorChangedNotifier;

class ScheduleCubit final : public Cubit<ScheduleState> {
 public:
  // A missing use case or notifier is not called: a missing student list reads as a load error.
  struct Deps {
    std::shared_ptr<IAnalyticsService> analytics;  // none: events are not reported
    std::shared_ptr<IUseCase<ParentChildrenData, NoParams>> getAllChildren;
    std::shared_ptr<IUseCase<ParentSchedule, GetParentScheduleParams>> getParentSchedule;
    std::shared_ptr<IUseCase<UserCalendar, GetCalendarParams>> getCalendar;
    std::shared_ptr<IUseCase<ICalDataResponseModel, GetICalDataParams>> getIcalData;
    std::shared_ptr<ChildDataChangedNotifier> childData;
    std::shared_ptr<ParentMetadataChangedNotifier> parentMetadata;
    std::shared_ptr<ParentScheduleChangedNotifier> scheduleChanged;
    std::shared_ptr<StudentColorChangedNotifier> studentColors;
  };

  // `selected`: the students to show first (none: the first three listed).
  static std::shared_ptr<ScheduleCubit> create(Deps deps, std::vector<std::string> selected = {});
  ScheduleCubit(Deps deps, std::vector<std::string> selected);

  void load();
  void refresh();
  void getSchedule(std::optional<std::string> studentId = std::nullopt, std::optional<std::string> date = std::nullopt);
  void selectViewMode(ScheduleViewMode mode);
  void selectDate(const std::string& date);
  void openDayViewForStudent(const std::string& date, const std::string& studentId);
  void goToToday();
  void navigateDay(int steps);
  void navigateWeek(int steps);
  void navigateMonth(int steps);
  void toggleStudentSelection(const std::string& studentId);
  void updateEventMetadata(const std::string& entryId, bool followUp, const std::string& note);
  void close() override;

  // Today as "yyyy-MM-dd" (local).
  static std::string todayText();

 private:
  Task<void> loadAll();
  Task<void> refreshAll();
  Task<void> fetchStudents();
  // Starts a fetch when no identical one runs; answers the task to await, or none.
  std::optional<Task<void>> startDayFetch(std::optional<std::string> studentId, std::string date);
  std::optional<Task<void>> startRangeFetch(std::string start, std::string end);
  std::optional<Task<void>> startViewFetch();
  Task<void> dayFetch(std::string key, std::uint64_t sequence, GetParentScheduleParams params, GetICalDataParams ical);
  Task<void> rangeFetch(std::string key, std::uint64_t sequence, GetCalendarParams params, GetICalDataParams ical);
  std::optional<std::uint64_t> begin(const std::string& key);
  // After an answer: clears the in-flight key if it is still this request's, and says whether
  // the answer is still the newest.
  bool finish(const std::string& key, std::uint64_t sequence);
  void run(const char* name, std::optional<Task<void>> task);
  void logLoadError(const Failure& failure);

  Deps deps_;
  std::optional<std::string> inFlightKey_;
  std::uint64_t lastSequence_ = 0;
  std::vector<std::pair<std::shared_ptr<Listenable>, ListenerId>> listeners_;
};

}  // namespace plannora
