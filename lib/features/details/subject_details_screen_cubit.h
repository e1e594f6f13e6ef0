#pragma once
// SubjectDetailsScreenCubit: the state of the class and exam details page: the shown
// occurrence (reloaded from the calendar, -7 .. +70 days around it), the subject's upcoming
// tasks, the user's word for a class, and the exam score save.
//
// Only the newest reload applies: an answer that a newer reload has overtaken is dropped, so a
// slow first reload never replaces the entry a later one showed.
//
// Lifetime: registered by SubjectDetailsScreenDependencies under the page's tag and closed with
// it; its requests run in its task scope. Threading: UI loop only.
#include <memory>
#include <string>
#include <vector>

#include "lib/entries/entry_response_models.h"
#include "lib/entries/exam_params.h"
#include "lib/features/calendar/services/calendar_page_param.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/model/core/use_case.h"
#include "lib/model/records/activities_model.h"
#include "lib/model/records/mode_type_model.h"
#include "lib/model/records/schedule_item.h"
#include "lib/services/get_activities_tasks_list_params.h"
#include "platform/core/cubit.h"

namespace plannora {

enum class SubjectDetailsStateEnum { inProgress, failure, none };

struct SubjectDetailsScreenState {
  ScheduleItem subjectItem = ScheduleItem::empty;
  SubjectDetailsStateEnum stateEnum = SubjectDetailsStateEnum::none;
  bool isRefreshingOccurrence = false;
  std::string taughtSessionName;
  std::vector<ScheduleItem> todayTasks;
  std::string score;
  ScoreTypeModel selectedScoreType = noneScoreType();

  // A field not given keeps its value, except stateEnum, which falls back to none.
  struct Changes {
    std::optional<ScheduleItem> subjectItem;
    std::optional<SubjectDetailsStateEnum> stateEnum;
    std::optional<bool> isRefreshingOccurrence;
    std::optional<std::string> taughtSessionName;
    std::optional<std::vector<ScheduleItem>> todayTasks;
    std::optional<std::string> score;
    std::optional<ScoreTypeModel> selectedScoreType;
  };
  SubjectDetailsScreenState copyWith(const Changes& c) const;
  bool operator==(const SubjectDetailsScreenState&) const = default;
};

// The exam metadata a score save sends: the stored details unchanged, the new score and type.
CustomExamMetaData examMetaDataWithScore(const PNRScheduleMetaData& stored, ScoreType type, const std::string& score);

class SubjectDetailsScreenCubit final : public Cubit<SubjectDetailsScreenState> {
 public:
  struct Deps {
    std::shared_ptr<IUseCase<CalendarEventsDataModel, CalendarPageParam>> getCalendarData;
    std::shared_ptr<IUseCase<ActivitiesModel, GetActivitiesTasksListParams>> getTasks;
    std::shared_ptr<IUseCase<ExamsResponseModel, ExamsUpdateParams>> updateExams;
    // Optional app-wide signals and settings.
    std::shared_ptr<ScheduleUpdateNotifier> scheduleUpdate;
    std::shared_ptr<RefreshNotifyModel> refresh;
    std::shared_ptr<CalendarRefreshNotifyModel> calendarRefresh;
    std::shared_ptr<SettingsDataNotifier> settings;
  };
  explicit SubjectDetailsScreenCubit(Deps deps) : Cubit(SubjectDetailsScreenState{}), deps_(std::move(deps)) {}
  void close() override;

  void getPersonalisedSettingsNameInitialValue();
  void onScheduleItem(const ScheduleItem& item);
  void getData();
  // Reloads the tasks when tasks, classes or everything changed.
  void initSubjectDetailsUpdateListener();
  void onRefresh() { getData(); }
  void onScoreSave(const ScoreTypeModel& type, const std::string& gradeLabel, const std::string& score,
                   const std::string& total);

 private:
  Task<void> refreshScheduleItem(ScheduleItem opened, int generation);
  Task<void> loadTasks(GetActivitiesTasksListParams params);
  Task<void> saveScore(ScoreTypeModel type, std::string text);

  Deps deps_;
  int generation_ = 0;
  std::function<void()> unlisten_;
};

}  // namespace plannora
