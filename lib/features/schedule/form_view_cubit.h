#pragma once
// FormViewCubit: what the new-entry hub hands every create form: the user's general settings
// and subjects, kept current while the hub is open (a subject added elsewhere, or a renamed
// class or holiday word, shows at once).
//
// Lifecycle:
//   1. built with the settings and subjects notifiers (either may be absent in tests);
//      copies their current values and listens to both;
//   2. every change copies the new value in again;
//   3. close() removes both listeners.
//
// Threading: UI loop only.
#include <memory>
#include <optional>
#include <vector>

#include "lib/model/core/app_notifiers.h"
#include "lib/model/records/global_settings_data.h"
#include "lib/model/records/subject_model.h"
#include "platform/core/cubit.h"

namespace plannora {

// The loading marker of the hub; nothing moves it from `none`.
enum class GetGeneralSettingsStateEnum { inProgress, success, failure, none };

struct FormViewState {
  GlobalSettingsData generalSettingsData = GlobalSettingsData::empty;
  GetGeneralSettingsStateEnum stateEnum = GetGeneralSettingsStateEnum::none;
  std::vector<SubjectModel> subjectData;

  struct Changes {
    std::optional<GlobalSettingsData> generalSettingsData;
    std::optional<std::vector<SubjectModel>> subjectData;
  };
  FormViewState copyWith(const Changes& changes) const;
  bool operator==(const FormViewState&) const = default;
};

class FormViewCubit final : public Cubit<FormViewState> {
 public:
  FormViewCubit(std::shared_ptr<SettingsDataNotifier> settings, std::shared_ptr<UsersSubjectsListNotifier> subjects);
  ~FormViewCubit() override;
  void close() override;

 private:
  void removeListeners();
  std::shared_ptr<SettingsDataNotifier> settings_;
  std::shared_ptr<UsersSubjectsListNotifier> subjects_;
  std::optional<ListenerId> settingsListener_;
  std::optional<ListenerId> subjectsListener_;
};

}  // namespace plannora
