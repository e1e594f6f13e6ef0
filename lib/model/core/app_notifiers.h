#pragma once
// The app-wide notifiers through which screens and state holders that do not know each other
// exchange change signals. The service locator holds one instance of each (registered at
// start-up). A writer sets a new value after a successful change; listeners refetch or
// rebuild. Setting a value equal to the current one notifies nobody, except for the pulse
// notifiers (ScheduleUpdateNotifier, AcademicYearNotifier), which notify on every write.
//
// Lifetime: the whole run. Threading: UI loop only.
#include <optional>
#include <string>
#include <vector>

#include "lib/model/core/pulse_notifier.h"
#include "lib/model/enums/schedule_item_type.h"
#include "lib/model/records/date_format_model.h"
#include "lib/model/records/deep_link_data.h"
#include "lib/model/records/global_settings_data.h"
#include "lib/model/records/subject_model.h"
#include "lib/model/records/user_model.h"
#include "platform/core/date_time.h"
#include "platform/core/value_notifier.h"

namespace plannora {

// Which lists must reload after an entry was created, changed or deleted.
enum class ScheduleUpdateNotifierEnum { all, classes, exam, tasks, holiday, extra, none };

template <>
struct EnumTraits<ScheduleUpdateNotifierEnum> {
  using E = ScheduleUpdateNotifierEnum;
  static constexpr std::array<EnumEntry<E>, 7> entries{{
      {E::all, "all", ""}, {E::classes, "classes", ""}, {E::exam, "exam", ""}, {E::tasks, "tasks", ""},
      {E::holiday, "holiday", ""}, {E::extra, "extra", ""}, {E::none, "none", ""},
  }};
};

// What must reload.
enum class RefreshModes { profile, dashboard, both, settings, none };

template <>
struct EnumTraits<RefreshModes> {
  using E = RefreshModes;
  static constexpr std::array<EnumEntry<E>, 5> entries{{
      {E::profile, "profile", ""}, {E::dashboard, "dashboard", ""}, {E::both, "both", ""},
      {E::settings, "settings", ""}, {E::none, "none", ""},
  }};
};

struct ScheduleNotifierModel {
  ScheduleUpdateNotifierEnum kind = ScheduleUpdateNotifierEnum::none;
};

class ScheduleUpdateNotifier : public PulseNotifier<ScheduleNotifierModel> {
 public:
  ScheduleUpdateNotifier() : PulseNotifier(ScheduleNotifierModel{}) {}
};

class RefreshNotifyModel : public ValueNotifier<RefreshModes> {
 public:
  RefreshNotifyModel() : ValueNotifier(RefreshModes::none) {}
};

// The moment of the last change the calendar must pick up.
class CalendarRefreshNotifyModel : public ValueNotifier<std::optional<DateTime>> {};
// The moment the calendar tab was last selected.
class CalendarTabActivatedNotifier : public ValueNotifier<std::optional<DateTime>> {};

class SettingsDataNotifier : public ValueNotifier<GlobalSettingsData> {
 public:
  SettingsDataNotifier() : ValueNotifier(GlobalSettingsData::makeEmpty()) {}
  // The labels of the chosen holiday name and class name options.
  std::string getDayOffName() const { return value().daysOffName.label; }
  std::string getTaughtSessionName() const { return value().taughtSessionName.label; }
};

struct PersonalizedSettingsNotifierModel {
  DaysOffModel daysOffName = defaultDaysOff();
  TaughtSessionsModel taughtSessionName = defaultTaughtSessions();
  int noOfWeeks = 1;
  bool operator==(const PersonalizedSettingsNotifierModel&) const = default;

  // "Holiday", "Classes", 1 week.
  static PersonalizedSettingsNotifierModel empty() { return {}; }
};

class PersonalizedSettingsNotifier : public ValueNotifier<PersonalizedSettingsNotifierModel> {
 public:
  PersonalizedSettingsNotifier() : ValueNotifier(PersonalizedSettingsNotifierModel::empty()) {}
};

class UserDataModelNotifier : public ValueNotifier<UserModel> {};
class UsersSubjectsListNotifier : public ValueNotifier<std::vector<SubjectModel>> {};

// Academic years or terms changed; a fresh model on every write.
struct AcademicYearNotifierModel {};
class AcademicYearNotifier : public PulseNotifier<AcademicYearNotifierModel> {};

class HomeFilterNotifier : public ValueNotifier<DashboardScreenFiltersEnum> {
 public:
  HomeFilterNotifier() : ValueNotifier(DashboardScreenFiltersEnum::none) {}
};

// A title typed in the dashboard's quick capture that the new-task form pre-fills.
class PendingQuickCaptureTitleNotifier : public ValueNotifier<std::optional<std::string>> {};
// Where the new-entry flow was opened from (a route path).
class CreateFlowOriginNotifier : public ValueNotifier<std::optional<std::string>> {};
// The last deep link the running app received; the empty link once a handler acted on it.
class DeepLinkNotifierModel : public ValueNotifier<DeepLinkData> {};
class RefreshProfileNotifier : public ValueNotifier<bool> {};
// Focus-timer settings changed; registered by the focus-timer scope when not yet registered.
class PomodoroSettingsNotifier : public ValueNotifier<bool> {};

}  // namespace plannora
