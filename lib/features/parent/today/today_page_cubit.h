#pragma once
// TodayPageCubit: the parent's Today tab. It loads the linked students, then today's dashboard
// (what needs the parent, one summary per student) and today's parent schedule, for all
// students or for the one chosen in the header's dropdown.
//
// Lifecycle:
//   create(deps)            listens to the child-data (full reload), connectivity (offline flag;
//                           back online: quiet reload), metadata (copy the overrides),
//                           schedule-changed (quiet reload) and student-colour (redraw)
//                           notifiers; sends the time zone
//   getAllChildren()        full load: isLoading until the dashboard answers
//   refreshChildren()       quiet reload (pull to refresh, back online, schedule changed)
//   selectStudentViewOption(o)  all students or one: isDashboardRefreshing until it answers
//   close()                 removes the listeners; no answer is applied after it
//
// Requests: the newest request wins. An answer to an older dashboard, schedule or student-list
// request that arrives after a newer one started is dropped, so a slow answer for the student
// the parent left never replaces the one they chose last.
//
// Lifetime: created by TodayPage, closed when it goes. Threading: UI loop only.
//
//   auto cubit = TodayPageCubit::create(deps);
//   cubit->getAllChildren();
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/design/widgets/parent_portal/student_view_dropdown.h"
#include "lib/features/parent/today/today_page_state.h"
#include "lib/model/core/parent_notifiers.h"
#include "lib/model/core/use_case.h"
#include "lib/model/parent/parent_request_params.h"
#include "lib/services/global_use_cases.h"
#include "platform/core/cubit.h"

namespace plannora {

class IAnalyticsService;
class ConnectivityStatusNotifier;
class StudentColorChangedNotifier;

class TodayPageCubit final : public Cubit<TodayPageState> {
 public:
  // A missing use case or notifier is not called: a missing student list reads as a load error.
  struct Deps {
    std::shared_ptr<IAnalyticsService> analytics;
    std::shared_ptr<IUseCase<ParentChildrenData, NoParams>> getAllChildren;
    std::shared_ptr<IUseCase<ParentDashboard, GetDashboardParams>> getDashboard;
    std::shared_ptr<IUseCase<ParentSchedule, GetParentScheduleParams>> getParentSchedule;
    std::shared_ptr<SetTimezoneUseCase> setTimezone;
    std::shared_ptr<ChildDataChangedNotifier> childData;
    std::shared_ptr<ConnectivityStatusNotifier> connectivity;
    std::shared_ptr<ParentMetadataChangedNotifier> parentMetadata;
    std::shared_ptr<ParentScheduleChangedNotifier> scheduleChanged;
    std::shared_ptr<StudentColorChangedNotifier> studentColors;  // none: colours by position
  };

  static std::shared_ptr<TodayPageCubit> create(Deps deps);
  explicit TodayPageCubit(Deps deps);

  void getAllChildren();
  void refreshChildren();
  void getDashboard(std::optional<std::string> studentId);
  void getParentSchedule(std::optional<std::string> childId);
  void selectStudentViewOption(const StudentViewOption& option);
  void close() override;

  // Today as "yyyy-MM-dd" (local).
  static std::string todayText();

 private:
  Task<void> loadAll();
  Task<void> refreshAll();
  Task<void> dashboardFetch(std::uint64_t sequence, GetDashboardParams params);
  Task<void> scheduleFetch(std::uint64_t sequence, GetParentScheduleParams params);
  Task<void> sendTimeZone();
  // The students of the newest list request; none on failure, when closed or overtaken.
  Task<std::optional<ParentChildrenData>> fetchStudents(bool fullLoad);
  std::optional<std::string> currentStudentId() const;
  void onConnectivity();
  std::map<std::string, int> colourSlotsOf(const std::vector<StudentsItem>& students) const;

  Deps deps_;
  std::uint64_t studentsSequence_ = 0;
  std::uint64_t dashboardSequence_ = 0;
  std::uint64_t scheduleSequence_ = 0;
  std::vector<std::pair<std::shared_ptr<Listenable>, ListenerId>> listeners_;
};

}  // namespace plannora
