#pragma once
// WidgetSettingsCubit: the state holder of the four widget-settings screens. Its state is the
// whole widget settings document. Each change replaces one field, is shown at once and saved
// (the whole document) without the screen waiting; a save's result is not shown.
//
// Saves go one at a time: a change made while a save runs is saved when it ends, with the
// document of that moment (several such changes become one save), so the last change is the
// one left stored even though the saves take a while.
//
// The cubit starts from the stored document (given by its scope), so a detail screen opened on
// its own shows and edits what is stored, never defaults.
//
// Lifetime: one per widget-settings scope; close() drops a waiting save (one running ends on
// its own). Threading: UI loop only.
#include <functional>
#include <memory>
#include <string>

#include "lib/features/notifications/widget_settings/widget_settings_services.h"
#include "platform/core/cubit.h"

namespace plannora {

enum class PinWidgetResult { unsupported, unavailable };

struct WidgetSettingsState {
  WidgetSettingsModel settings = WidgetSettingsModel::initial;
  bool operator==(const WidgetSettingsState&) const = default;
};

class WidgetSettingsCubit final : public Cubit<WidgetSettingsState> {
 public:
  WidgetSettingsCubit(std::shared_ptr<IUseCase<WidgetSettingsModel, NoParams>> getSettings,
                      std::shared_ptr<IUseCase<void, WidgetSettingsParams>> setSettings,
                      WidgetSettingsModel initial = WidgetSettingsModel::initial);

  void onInit();

  void onAppearanceChanged(const std::string& v);
  void onTintToSubjectColourChanged(bool v);
  void onLiveActivityChanged(bool v);
  void onTimeFormatChanged(const std::string& v);
  void onHideDetailsOnLockScreenChanged(bool v);

  void onCurrentClassSizeChanged(const std::string& v);
  void onCurrentClassShowRoomChanged(bool v);
  void onCurrentClassShowTeacherChanged(bool v);
  void onCurrentClassShowUpNextChanged(bool v);
  void onCurrentClassShowHandInReminderChanged(bool v);
  void onCurrentClassShowRestOfTodayChanged(bool v);
  void onCurrentClassHeaderLabelChanged(const std::string& v);
  void onCurrentClassWhenNoClassChanged(const std::string& v);
  void onCurrentClassSmallWidgetTapOpensChanged(const std::string& v);
  void onCurrentClassNowZoneTapOpensChanged(const std::string& v);

  void onTodoListSizeChanged(const std::string& v);
  void onTodoListShowTasksChanged(const std::string& v);
  void onTodoListOverdueOnlyChanged(bool v);
  void onTodoListIncludeOverdueChanged(bool v);
  void onTodoListIncludeExamRevisionChanged(bool v);
  void onTodoListIncludeCompletedChanged(bool v);
  void onTodoListSortByChanged(const std::string& v);
  void onTodoListCompleteFromWidgetChanged(bool v);
  void onTodoListShowDueCountChanged(bool v);

  void onTodayGlanceSizeChanged(const std::string& v);
  void onTodayGlanceIncludeClassesChanged(bool v);
  void onTodayGlanceIncludeActivitiesChanged(bool v);
  void onTodayGlanceIncludeTasksDueTodayChanged(bool v);
  void onTodayGlanceIncludeExamsChanged(bool v);
  void onTodayGlanceMediumLayoutChanged(const std::string& v);
  void onTodayGlanceShowRoomChanged(bool v);
  void onTodayGlanceShowHandInsPerClassChanged(bool v);
  void onTodayGlanceHidePastEventsChanged(bool v);
  void onTodayGlanceAfterLastClassChanged(const std::string& v);
  void onTodayGlanceShowDoneForTodayChanged(bool v);

  // Widgets cannot be pinned from the app on this platform.
  PinWidgetResult pinCurrentClassWidget() const { return PinWidgetResult::unavailable; }

 private:
  void change(const std::function<void(WidgetSettingsModel&)>& edit);
  Task<void> load();
  Task<void> save();

  std::shared_ptr<IUseCase<WidgetSettingsModel, NoParams>> getSettings_;
  std::shared_ptr<IUseCase<void, WidgetSettingsParams>> setSettings_;
  bool saving_ = false;
  bool saveWaiting_ = false;
  bool changedSinceLoad_ = false;
};

}  // namespace plannora
