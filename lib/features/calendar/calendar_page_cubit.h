#pragma once
// CalendarPageCubit: the calendar's state holder. It fetches the server-expanded entries of a
// window around the visible period, makes every entry drawable, overlays the user's iCal
// events, keeps the kind filters (on the phone) and the subject choice, knows how many
// calendars are connected, moves dropped entries and ticks tasks off.
//
// Lifecycle:
//   create()                  starts from the initial state, listens to the calendar refresh,
//                             app refresh and settings notifiers, then loads the filters, the
//                             settings and the connected calendars (not awaited)
//   changeCalendarView()      fetches entries, then iCal events; each kind has a request
//                             counter, and an answer overtaken by a newer fetch is dropped
//   updateSchedule()          moves one occurrence at once in the list and sends the update; a
//                             refused move puts the entry back where it was
//   markTaskAsComplete()      ticks a task at once; a refused tick puts it back
//   close()                   removes the listeners and cancels all work
//
// A fetch that fails leaves the previous lists on screen and shows nothing. An entry that
// cannot be drawn (a start or end that does not parse) is left out and logged; the rest of the
// answer is shown.
//
// Threading: UI loop only.
//
//   auto cubit = CalendarPageCubit::create({.getCalendarData = ..., ...});
//   cubit->updateCalendarView(CalendarPageEnum::month);
//   cubit->changeCalendarView(DateTime::now());
#include <memory>
#include <optional>
#include <string>

#include "lib/entries/entry_response_models.h"
#include "lib/features/calendar/calendar_page_state.h"
#include "lib/features/calendar/calendar_reschedule.h"
#include "lib/features/calendar/services/get_calendar_data_use_case.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/model/core/use_case.h"
#include "lib/model/records/ical_data.h"
#include "lib/services/shared_preference_service.h"
#include "platform/core/cubit.h"

namespace plannora {

class CalendarPageCubit final : public Cubit<CalendarPageInitial> {
 public:
  struct Collaborators {
    std::shared_ptr<IUseCase<CalendarEventsDataModel, CalendarPageParam>> getCalendarData;
    std::shared_ptr<CalendarRefreshNotifyModel> calendarRefreshNotifier;
    std::shared_ptr<RefreshNotifyModel> refreshNotifyModel;
    std::shared_ptr<SettingsDataNotifier> settingsDataNotifier;
    std::shared_ptr<ScheduleUpdateNotifier> scheduleUpdateNotifier;  // raised after a move
    std::shared_ptr<IUseCase<ICalDataResponseModel, GetICalDataParams>> getIcalData;
    std::shared_ptr<IUseCase<ICalUrlListResponseModel, NoParams>> getIcalUrls;
    std::shared_ptr<ISharedPreferenceService> preferences;
    std::shared_ptr<IUseCase<DataFilters, NoParams>> getDataFilters;
    std::shared_ptr<IUseCase<bool, DataFilters>> setDataFilters;
    std::shared_ptr<IUseCase<CreateResponseModel, UpdateClassParams>> updateClass;
    std::shared_ptr<IUseCase<ExamsResponseModel, ExamsUpdateParams>> updateExams;
    std::shared_ptr<IUseCase<TaskResponseModel, UpdateTasksParams>> updateTasks;
    std::shared_ptr<IUseCase<HolidayUpdateResponseModel, UpdateHolidayParams>> updateHoliday;
    std::shared_ptr<IUseCase<bool, UpdateXtraParams>> updateXtra;
    std::shared_ptr<IUseCase<bool, std::string>> completeTask;
  };

  static std::shared_ptr<CalendarPageCubit> create(Collaborators collaborators);
  explicit CalendarPageCubit(Collaborators collaborators);

  // Fetches entries, then iCal events. Without `end` the window is the one of the current view
  // around `date`; with it the views' own window: `date` at 00:00 of its hour-cleared day part
  // to `end` as given.
  void changeCalendarView(const DateTime& date, std::optional<DateTime> end = std::nullopt);
  void setSelectedDate(const DateTime& date);
  void updateCalendarView(CalendarPageEnum view);
  // Stores the linked child's id, then fetches the window around now.
  void setChildId(const std::string& id);
  void getDataFilters();
  void setDataFilter(const DataFilterItem& item);
  void toggleSubjectFilter(const std::string& subjectName);
  void fetchConnectedCalendars(int attempt = 0);
  void onReturnedFromCalendarSync(const std::string& providerTitle);
  void fetchGeneralData();

  // Moves the entry to [start, end] for this occurrence only (see the header).
  void updateSchedule(const ScheduleItem& entry, const DateTime& start, const DateTime& end);
  void markTaskAsComplete(const ScheduleItem& entry);

  void close() override;

 private:
  Task<void> fetchAll(DateTime date, std::optional<DateTime> end);
  Task<void> fetchCalendarData(DateTime date, std::optional<DateTime> end);
  Task<void> fetchICalData(DateTime date, std::optional<DateTime> end);
  Task<void> loadFilters();
  Task<void> loadConnectedCalendars(int attempt);
  Task<void> refreshAfterSignal();
  Task<void> sendMove(ScheduleItem before, CalendarMove move);
  Task<void> sendCompletion(ScheduleItem before);
  template <class R, class P>
  Task<bool> ask(std::shared_ptr<IUseCase<R, P>> useCase, P params);
  void replaceEvent(const ScheduleItem& entry);

  Collaborators c_;
  int entriesRequest_ = 0;
  // A refused window is read again in at most this many requests (halves, down to days).
  static constexpr int kMaxWindowPieces = 16;
  int iCalRequest_ = 0;
  std::optional<ListenerId> calendarListener_, refreshListener_, settingsListener_;
};

}  // namespace plannora
