#pragma once
// SubjectAddFormScreenCubit: the subject sheet (create, edit, delete one subject).
//
//   onUpdateItem(subject)            edit that subject: name, icon, photo, colour, and its usage
//   initialiseColourForNewSubject()  a new subject takes the next free palette colour
//   onPrefillName(name)              a new subject named by the opener
//   onNameChanged(text)              tracks the name and another subject of the same name
//   onColorChangeListener(colour)    the colour and another subject that already uses it
//   onIconChanged(icon)              picks an icon; the picked one again clears it
//   onSavePressed()                  an empty or duplicate name is refused (and logged); else
//                                    onUpdate() when editing, onSubmit() when new
//   deleteSubject()                  deletes the edited subject (the sheet asks first)
//   stateDispose()                   clears the sheet for its next opening
// Every saved change is published on UsersSubjectsListNotifier and raises the dashboard,
// schedule and calendar refreshes.
//
// Lifetime: registered by SubjectAddFormScreenDependencies while the sheet is open; work in
// flight emits nothing once it is closed. Threading: UI loop only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "lib/features/manage_subject/services/subject_services.h"
#include "lib/managers/analytics_service.h"
#include "lib/model/enums/pomodoro_mode.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/model/records/route_arguments.h"
#include "lib/services/shared_preference_service.h"
#include "platform/core/cubit.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

enum class UpdateSubjectStateEnum { deleteInProgress, updateInProgress, deleteSuccess, updateSuccess, createSuccess, failed, none };


inline constexpr const char* kDuplicateSubjectMessage = "A subject with this name already exists";

struct SubjectAddFormScreenState {
  UpdateSubjectStateEnum updateSubjectStateEnum = UpdateSubjectStateEnum::none;
  SubjectModel updateData;
  std::string subjectName;
  std::string duplicateSubjectName;
  SubjectColor selectedColor;
  std::string colourUsedBy;
  std::string selectedIcon;
  std::string selectedImage;
  std::optional<SubjectUsageModel> usage;
  std::string errorMessage;

  bool canSave() const;

  struct Changes {
    std::optional<UpdateSubjectStateEnum> updateSubjectStateEnum;
    std::optional<SubjectModel> updateData;
    std::optional<std::string> subjectName;
    std::optional<std::string> duplicateSubjectName;
    std::optional<SubjectColor> selectedColor;
    std::optional<std::string> colourUsedBy;
    std::optional<std::string> selectedIcon;
    std::optional<std::string> selectedImage;
    std::optional<std::optional<SubjectUsageModel>> usage;
    std::optional<std::string> errorMessage;
  };
  // Fields left out keep their values, except the state enum, which falls back to none.
  SubjectAddFormScreenState copyWith(const Changes& c) const;
  bool operator==(const SubjectAddFormScreenState&) const = default;
};

class SubjectAddFormScreenCubit final : public Cubit<SubjectAddFormScreenState> {
 public:
  struct Deps {
    std::shared_ptr<AddSubjectCall> add;
    std::shared_ptr<UpdateSubjectCall> update;
    std::shared_ptr<DeleteSubjectCall> remove;
    std::shared_ptr<SubjectUsageCall> usage;
    std::shared_ptr<UsersSubjectsListNotifier> subjects;
    std::shared_ptr<RefreshNotifyModel> refresh;
    std::shared_ptr<CalendarRefreshNotifyModel> calendarRefresh;
    std::shared_ptr<ScheduleUpdateNotifier> scheduleUpdate;
    std::shared_ptr<ISharedPreferenceService> preferences;
    std::shared_ptr<IAnalyticsService> analytics;
    // The photo of a new subject without one.
    std::function<std::string()> defaultImageUrl;
  };
  explicit SubjectAddFormScreenCubit(Deps deps) : Cubit(SubjectAddFormScreenState{}), deps_(std::move(deps)) {}

  ui::TextEditingController nameController;

  void setSource(std::optional<SubjectCreatedSource> source) { source_ = source; }
  bool isUpdate() const { return isUpdate_; }

  void onUpdateItem(const SubjectModel& subject);
  void initialiseColourForNewSubject();
  void onPrefillName(const std::string& name);
  void onNameChanged(const std::string& text);
  void onColorChangeListener(const SubjectColor& colour);
  void onIconChanged(const std::string& icon);
  void onSavePressed();
  void onSubmit();
  void onUpdate();
  void deleteSubject();
  void stateDispose();

 private:
  std::vector<SubjectModel> knownSubjects() const;
  void publish(std::vector<SubjectModel> subjects);
  void log(const std::string& event, boost::json::object parameters = {});
  Task<void> loadUsage(std::string id);
  Task<void> create(AddSubjectParams params);
  Task<void> sendUpdate(UpdateSubjectParams params);
  Task<void> sendDelete(std::string id);

  Deps deps_;
  bool isUpdate_ = false;
  std::optional<SubjectCreatedSource> source_;
};

}  // namespace plannora
