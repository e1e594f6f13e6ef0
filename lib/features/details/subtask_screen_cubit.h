#pragma once
// SubtaskScreenCubit: the state of the subtask form, the sheet that adds a subtask to a task or
// changes, completes or deletes one.
//
//   cubit.populateInitialData(everyOccurrence, std::nullopt);   // a new subtask
//   cubit.onTitleChange("Outline"); cubit.onDateChange(day); cubit.onTimeChange(time);
//   cubit.onSubmit(formKey, taskId);                             // POST "/sub-task/<task id>"
//
// A new subtask belongs to the occurrence ("OWNED") or to every occurrence ("SHARED"); an edited
// one keeps its type, including one the app does not know. The due moment sent is the date's
// day at the time's hour and minute. While a request is in flight another save, update or
// delete does nothing.
//
// Lifetime: registered by the task details page's scope and closed with it; the form resets
// it when it closes. Work in flight emits nothing after close. Threading: UI loop only.
#include <memory>
#include <optional>
#include <string>

#include "lib/features/details/services/subtask_services.h"
#include "lib/features/details/task_details_screen_cubit.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/model/core/use_case.h"
#include "platform/core/cubit.h"
#include "platform/ui/form.h"
#include "platform/ui/key.h"

namespace plannora {

enum class CreateSubtaskStateEnum {
  initial, loading, error, success, editLoading, editSuccess, deleteLoading, deleteSuccess, completeLoading
};

struct SubtaskScreenState {
  CreateSubtaskStateEnum enumState = CreateSubtaskStateEnum::initial;
  std::string title;
  std::optional<DateTime> date;
  std::optional<DateTime> time;
  bool isRepeating = false;
  std::optional<std::string> error;
  std::optional<SubtaskItemModel> subtaskItemModel;  // absent: a new subtask

  struct Changes {
    std::optional<CreateSubtaskStateEnum> enumState;
    std::optional<std::string> title;
    std::optional<std::optional<DateTime>> date;
    std::optional<std::optional<DateTime>> time;
    std::optional<bool> isRepeating;
    std::optional<std::optional<std::string>> error;
    std::optional<std::optional<SubtaskItemModel>> subtaskItemModel;
  };
  SubtaskScreenState copyWith(const Changes& c) const;
  bool operator==(const SubtaskScreenState&) const = default;
};

inline constexpr const char* kSubtaskTitleRequired = "Title is required";
inline constexpr const char* kSubtaskDateRequired = "Date is required";
inline constexpr const char* kSubtaskTimeRequired = "Time is required";

// The local ISO-8601 text of `date`'s day at `time`'s hour and minute; empty without both.
std::string subtaskDueDate(const std::optional<DateTime>& date, const std::optional<DateTime>& time);

class SubtaskScreenCubit final : public Cubit<SubtaskScreenState> {
 public:
  struct Deps {
    std::shared_ptr<IUseCase<SaveSubTaskModel, SubtaskUploadParams>> createSubtask;
    std::shared_ptr<IUseCase<SaveSubTaskModel, SubtaskUploadParams>> editSubtask;
    std::shared_ptr<IUseCase<bool, std::string>> deleteSubtask;
    std::shared_ptr<ScheduleUpdateNotifier> scheduleUpdate;  // optional
  };
  explicit SubtaskScreenCubit(Deps deps) : Cubit(SubtaskScreenState{}), deps_(std::move(deps)) {}

  ui::GlobalKey<ui::FormState> formKey;

  bool isEditing() const { return state().subtaskItemModel.has_value(); }
  void populateInitialData(bool repeating, const std::optional<SubtaskItemModel>& subtask);
  void onTitleChange(const std::string& title);
  void onDateChange(const DateTime& date);
  void onTimeChange(const DateTime& time);
  // Only a new subtask's choice can change.
  void onRepeatingChange(bool repeating);
  void onSubmit(const std::string& taskId);
  void onUpdateSubtask(bool completed = false);
  void markSubtaskAsComplete();
  void onDeletedSubtask();
  void reset();

  // The body a save would send now (the type an edited subtask keeps).
  SubtaskUploadParams buildParams(bool completed) const;

 private:
  bool busy() const;
  bool formValid();
  void announce();
  Task<void> create(SubtaskUploadParams params);
  Task<void> update(SubtaskUploadParams params);
  Task<void> remove(std::string id);

  Deps deps_;
};

}  // namespace plannora
