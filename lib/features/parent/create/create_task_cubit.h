#pragma once
// CreateTaskCubit: the parent's task form for one linked student: a one-off task with a title,
// a subject, a kind, a due date and time, and optional details, added to the student's
// planner with the parent's name and e-mail.
//
// Lifecycle:
//   create(deps, args)  the state from the arguments (due tomorrow at 23:00 unless a date was
//                       given); starts loading the student's subjects
//   changeChild(child)  another student: the chosen subject is emptied, subjects load again
//   validate()          the first problem as the message shown, or none
//   submit()            validates, sends, and answers whether the task was created; a created
//                       task signals ParentScheduleChangedNotifier so the portal's views reload
//   close()             work in flight is dropped
//
// Lifetime: owned by its page, closed when the page goes. Threading: UI loop only.
//
//   auto cubit = CreateTaskCubit::create(deps, args);
//   cubit->updateTitle("Practice set 9");
//   bool created = co_await cubit->submit();
#include <memory>
#include <optional>
#include <string>

#include "lib/entries/task_params.h"
#include "lib/features/parent/create/subject_choice.h"
#include "lib/model/core/parent_notifiers.h"
#include "lib/model/records/schedule_item.h"
#include "platform/core/cubit.h"

namespace plannora {

class IAnalyticsService;

enum class ParentTaskType { assignment, reminder, revision, essay, groupProject, reading, meeting };
inline constexpr ParentTaskType kParentTaskTypes[] = {
    ParentTaskType::assignment, ParentTaskType::reminder, ParentTaskType::revision, ParentTaskType::essay,
    ParentTaskType::groupProject, ParentTaskType::reading, ParentTaskType::meeting};
// "Assignment" .. "Meeting".
std::string_view parentTaskTypeLabel(ParentTaskType type);
// "assignment" .. "meeting" ("groupProject").
std::string_view parentTaskTypeWire(ParentTaskType type);

struct CreateTaskState {
  std::string childId;
  std::string studentName;
  std::string grade;
  std::string title;
  std::string details;
  SubjectChoice subjectChoice;
  ParentTaskType taskType = ParentTaskType::assignment;
  DateTime dueDate;
  TimeOfDay dueTime{23, 0};
  bool isSaving = false;
  std::string errorMessage;

  bool operator==(const CreateTaskState&) const = default;
};

class CreateTaskCubit final : public Cubit<CreateTaskState> {
 public:
  struct Deps {
    std::shared_ptr<GetStudentSubjects> getSubjects;
    std::shared_ptr<IUseCase<ScheduleItem, TasksParams>> addTasks;
    std::shared_ptr<IAnalyticsService> analytics;                  // none: nothing is logged
    std::shared_ptr<ParentScheduleChangedNotifier> scheduleChanged;  // none: nobody is told
  };
  static std::shared_ptr<CreateTaskCubit> create(Deps deps, const CreateFormArgs& args);
  CreateTaskCubit(Deps deps, const CreateFormArgs& args);

  void loadSubjects();
  void changeChild(const Children& child);
  void updateTitle(std::string title);
  void updateDetails(std::string details);
  void selectSubject(const SubjectOption& subject);
  void selectTaskType(ParentTaskType type);
  void updateDueDate(const DateTime& date);
  void updateDueTime(TimeOfDay time);

  std::optional<std::string> validate() const;
  // The request a save sends now.
  TasksParams buildParams() const;
  Task<bool> submit();

 private:
  Deps deps_;
  std::string parentName_;
  std::string parentEmail_;
};

}  // namespace plannora
