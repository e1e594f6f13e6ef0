#pragma once
// CreateEventCubit: the parent's event form for one linked student: an activity outside class
// (practice, meeting, trip), once on a date or every week on chosen days, with its times and
// an optional place, added to the student's planner as an extra activity. The event form
// loads no subjects.
//
// Lifecycle:
//   create(deps, args)  the state from the arguments (tomorrow unless a date was given)
//   changeChild(child)  the student changes; nothing else does
//   validate()          the first problem as the message shown, or none
//   submit()            validates, sends, and answers whether the event was created; a created
//                       event signals ParentScheduleChangedNotifier so the portal's views reload
//
// Lifetime: owned by its page, closed when the page goes. Threading: UI loop only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/entries/xtra_params.h"
#include "lib/features/parent/create/create_form_args.h"
#include "lib/model/core/parent_notifiers.h"
#include "lib/model/core/use_case.h"
#include "lib/model/records/schedule_item.h"
#include "platform/core/cubit.h"

namespace plannora {

class IAnalyticsService;

enum class EventCategory { academic, nonAcademic };
enum class EventOccurrence { once, repeating };

struct CreateEventState {
  std::string childId;
  std::string studentName;
  std::string grade;
  EventCategory category = EventCategory::nonAcademic;
  std::string name;
  std::string details;
  EventOccurrence occurrence = EventOccurrence::once;
  DateTime date;
  std::vector<RepeatDay> selectedDays;  // in the order they were switched on
  std::optional<DateTime> repeatStart;
  std::optional<DateTime> repeatEnd;
  TimeOfDay startTime{16, 30};
  TimeOfDay endTime{18, 0};
  std::string location;
  bool isSaving = false;
  std::string errorMessage;

  bool operator==(const CreateEventState&) const = default;
};

class CreateEventCubit final : public Cubit<CreateEventState> {
 public:
  struct Deps {
    std::shared_ptr<IUseCase<ScheduleItem, XtraParams>> addXtra;
    std::shared_ptr<IAnalyticsService> analytics;                  // none: nothing is logged
    std::shared_ptr<ParentScheduleChangedNotifier> scheduleChanged;  // none: nobody is told
  };
  static std::shared_ptr<CreateEventCubit> create(Deps deps, const CreateFormArgs& args);
  CreateEventCubit(Deps deps, const CreateFormArgs& args);

  void changeChild(const Children& child);
  void updateName(std::string name);
  void updateDetails(std::string details);
  void updateLocation(std::string location);
  void selectCategory(EventCategory category);
  void selectOccurrence(EventOccurrence occurrence);
  void toggleDay(RepeatDay day);
  void updateDate(const DateTime& date);
  void updateRepeatStart(const DateTime& date);
  void updateRepeatEnd(const DateTime& date);
  void clearRepeatEnd();
  void updateStartTime(TimeOfDay time);
  void updateEndTime(TimeOfDay time);

  std::optional<std::string> validate() const;
  // The request a save sends now.
  XtraParams buildParams() const;
  Task<bool> submit();

 private:
  template <class F>
  void change(F&& edit) {
    auto s = state();
    edit(s);
    emit(std::move(s));
  }

  Deps deps_;
  std::string parentName_;
  std::string parentEmail_;
};

}  // namespace plannora
