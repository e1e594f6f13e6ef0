#pragma once
// ExamsScreenCubit: the form that creates an exam (the exam tab of the new-entry sheet), and
// ExamUpdateScreenCubit: the screen that changes or deletes one.
//
//   ExamsScreenCubit::onSubmit(formKey)      validates and creates the exam
//   ExamUpdateScreenCubit::onSetData(e, id)  fills the screen from the stored exam
//   ExamUpdateScreenCubit::onSubmit(formKey) sends only the parts that changed, and nothing
//                                            at all when nothing did
// A second save or delete while one is in flight does nothing.
//
// Lifetime: registered by their screens' dependency scopes and closed with them; work in
// flight emits nothing after close. Threading: UI loop only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/entries/entry_save.h"
#include "lib/entries/delete_schedule_params.h"
#include "lib/entries/entry_response_models.h"
#include "lib/features/editors/exam_form_rules.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/model/core/use_case.h"
#include "lib/model/enums/date_format_enum.h"
#include "lib/model/records/global_settings_data.h"
#include "platform/core/cubit.h"
#include "platform/ui/form.h"
#include "platform/ui/key.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

// The six text fields of both exam forms.
struct ExamTextControllers {
  ui::TextEditingController module, room, seat, meetingLink, platformName, note;
  ExamFormTexts texts() const;
  void clear();
};

enum class ExamsScreenStateEnum { inProgress, success, failed, none };

struct ExamsScreenState {
  CustomSubjectModel selectedSubject = CustomSubjectModel::empty;
  std::vector<CustomSubjectModel> allSubjects;
  GlobalSettingsData settingsData = GlobalSettingsData::makeEmpty();
  ExamTypeModel selectedExamType = examTypeList().front();
  ModeTypeModel selectedModeType = inPersonMode();
  std::optional<DateTime> selectedDate;
  std::optional<DateTime> endTime;  // the exam's start time (the "Time" field)
  int examDuration = 60;
  ExamsScreenStateEnum stateEnum = ExamsScreenStateEnum::none;
  std::string message;
  bool hasAttemptedSubmit = false;
  std::optional<ScheduleItem> savedItem;
  TimeFormatEnum timeFormat = TimeFormatEnum::jm;

  // A field left out keeps its value, except message, which falls back to empty.
  struct Changes {
    std::optional<CustomSubjectModel> selectedSubject;
    std::optional<std::vector<CustomSubjectModel>> allSubjects;
    std::optional<GlobalSettingsData> settingsData;
    std::optional<ExamTypeModel> selectedExamType;
    std::optional<ModeTypeModel> selectedModeType;
    std::optional<std::optional<DateTime>> selectedDate;
    std::optional<std::optional<DateTime>> endTime;
    std::optional<int> examDuration;
    std::optional<ExamsScreenStateEnum> stateEnum;
    std::optional<std::string> message;
    std::optional<bool> hasAttemptedSubmit;
    std::optional<std::optional<ScheduleItem>> savedItem;
    std::optional<TimeFormatEnum> timeFormat;
  };
  ExamsScreenState copyWith(const Changes& c) const;
  bool operator==(const ExamsScreenState&) const = default;
};

class ExamsScreenCubit final : public Cubit<ExamsScreenState> {
 public:
  struct Deps {
    std::shared_ptr<IUseCase<ScheduleItem, ExamsParams>> addExams;
    std::shared_ptr<IUseCase<TimeFormatEnum, NoParams>> getTimeFormat;  // optional
    ScheduleChangeNotifiers notifiers;
  };
  explicit ExamsScreenCubit(Deps deps) : Cubit(ExamsScreenState{}), deps_(std::move(deps)) {}

  ExamTextControllers fields;

  void onInit();
  // Clears the texts; the state returns to its initial value with the subjects and settings.
  void reset();
  // Clears the texts and the whole state, subjects and settings included.
  void onClearState();
  void setSettingsData(const GlobalSettingsData& data);
  void setSubjectsList(const std::vector<SubjectModel>& subjects);
  void onSubjectChangeListener(const CustomSubjectModel& subject);
  void onExamTypeChangeListener(const ExamTypeModel& type);
  void onModeTypeChangeListener(const ModeTypeModel& mode);
  void onDateChangeListener(const DateTime& date);
  void onEndTimeChangeListener(const DateTime& time);
  void onExamDurationChange(int minutes);
  bool validateForm(ui::GlobalKey<ui::FormState>& formKey);
  void onSubmit(ui::GlobalKey<ui::FormState>& formKey);
  bool isOnlineModeSelect() const { return state().selectedModeType.value == ModesListEnum::online; }

  ExamsParams buildParams() const;

 private:

  Deps deps_;
};

enum class ExamUpdateScreenStateEnum { inProgress, success, failed, deleteInProgress, deleted, deleteFailed, none };

struct ExamUpdateScreenState {
  ScheduleItem item = ScheduleItem::empty;
  std::string childId;
  CustomSubjectModel selectedSubject = CustomSubjectModel::empty;
  std::vector<CustomSubjectModel> allSubjects;
  GlobalSettingsData settingsData = GlobalSettingsData::makeEmpty();
  ExamTypeModel selectedExamType = examTypeList().front();
  ModeTypeModel selectedModeType = inPersonMode();
  std::optional<DateTime> selectedDate;
  std::optional<DateTime> endTime;
  int examDuration = 60;
  NumberOfDaysModel selectedExamDuration = examDurationOf(-1);
  bool isResitEnable = false;
  ExamUpdateScreenStateEnum stateEnum = ExamUpdateScreenStateEnum::none;
  std::string message;
  TimeFormatEnum timeFormat = TimeFormatEnum::jm;

  // A field left out keeps its value, except message, which falls back to empty.
  struct Changes {
    std::optional<ScheduleItem> item;
    std::optional<std::string> childId;
    std::optional<CustomSubjectModel> selectedSubject;
    std::optional<std::vector<CustomSubjectModel>> allSubjects;
    std::optional<GlobalSettingsData> settingsData;
    std::optional<ExamTypeModel> selectedExamType;
    std::optional<ModeTypeModel> selectedModeType;
    std::optional<std::optional<DateTime>> selectedDate;
    std::optional<std::optional<DateTime>> endTime;
    std::optional<int> examDuration;
    std::optional<NumberOfDaysModel> selectedExamDuration;
    std::optional<bool> isResitEnable;
    std::optional<ExamUpdateScreenStateEnum> stateEnum;
    std::optional<std::string> message;
    std::optional<TimeFormatEnum> timeFormat;
  };
  ExamUpdateScreenState copyWith(const Changes& c) const;
  bool operator==(const ExamUpdateScreenState&) const = default;
};

class ExamUpdateScreenCubit final : public Cubit<ExamUpdateScreenState> {
 public:
  struct Deps {
    std::shared_ptr<IUseCase<ExamsResponseModel, ExamsUpdateParams>> updateExams;
    std::shared_ptr<IUseCase<bool, DeleteScheduleParams>> deleteSchedule;
    std::shared_ptr<IUseCase<TimeFormatEnum, NoParams>> getTimeFormat;  // optional
    std::shared_ptr<SettingsDataNotifier> settings;                     // optional
    std::shared_ptr<UsersSubjectsListNotifier> subjects;                // optional
    ScheduleChangeNotifiers notifiers;
  };
  explicit ExamUpdateScreenCubit(Deps deps) : Cubit(ExamUpdateScreenState{}), deps_(std::move(deps)) {}

  ExamTextControllers fields;

  void onInit();
  void getGeneralSettings();
  void onSetData(const ScheduleItem& entry, const std::string& childId);
  void setSubjectsList(const std::vector<SubjectModel>& subjects);
  void onSubjectChangeListener(const CustomSubjectModel& subject);
  void onExamTypeChangeListener(const ExamTypeModel& type);
  void onModeTypeChangeListener(const ModeTypeModel& mode);
  void onDateChangeListener(const DateTime& date);
  void onEndTimeChangeListener(const DateTime& time);
  void onExamDurationChange(int minutes);
  void onSubmit(ui::GlobalKey<ui::FormState>& formKey);
  void onDeleteSchedule();
  void reset();
  bool isOnlineModeSelect() const { return state().selectedModeType.value == ModesListEnum::online; }

  // The update the screen would send now, or nothing when nothing changed.
  std::optional<ExamsUpdateParams> buildParams() const;

 private:
  bool busy() const;
  void onUpdated(const ExamsResponseModel& answer);

  Deps deps_;
};

}  // namespace plannora
