/*
 * Keeps the whole settings document as one state and writes it back in the background after every
 * edit. Each public setter goes through change(), which edits a copy, emits it and then either
 * starts save() or flags the running one to go round again. save() takes the document from the
 * state at the start of each round, so no edit has to be queued. The three flags need no lock
 * because everything runs on the UI loop and coroutines switch only at an await.
 */
#include "lib/features/notifications/widget_settings/widget_settings_cubit.h"

#include "platform/core/log.h"

namespace plannora {

// The given document is the state from the start, and nothing is read here. A cubit whose onInit()
// is not called still works, from that document.
WidgetSettingsCubit::WidgetSettingsCubit(std::shared_ptr<IUseCase<WidgetSettingsModel, NoParams>> getSettings,
                                         std::shared_ptr<IUseCase<void, WidgetSettingsParams>> setSettings,
                                         WidgetSettingsModel initial)
    : Cubit(WidgetSettingsState{std::move(initial)}),
      getSettings_(std::move(getSettings)),
      setSettings_(std::move(setSettings)) {}

void WidgetSettingsCubit::onInit() { launch("widget settings: load", load()); }

// Launched by the cubit, which cancels it on close: `this` is alive whenever it resumes.
Task<void> WidgetSettingsCubit::load() {
  const NoParams none;  // lives across the await
  auto reading = getSettings_->call(none);
  const Result<WidgetSettingsModel> stored = co_await std::move(reading);
  // A change made while reading is newer than what was read.
  if (stored && !changedSinceLoad_) emit(WidgetSettingsState{*stored});
}

// Calls edit once, before returning, so the callers' lambdas may capture by reference. With three
// quick changes, the first starts a save and the other two only set saveWaiting_; one more round
// then stores the third document, which contains all three.
void WidgetSettingsCubit::change(const std::function<void(WidgetSettingsModel&)>& edit) {
  WidgetSettingsModel next = state().settings;
  edit(next);
  changedSinceLoad_ = true;
  emit(WidgetSettingsState{std::move(next)});
  if (saving_) {
    saveWaiting_ = true;
    return;
  }
  // Set before the launch: if save() ran to its end at once, setting it afterwards would leave it
  // true, and later changes would wait for a save that is no longer running.
  saving_ = true;
  launch("widget settings: save", save());
}

Task<void> WidgetSettingsCubit::save() {
  do {
    // Cleared before the state is read, so a change arriving during the await sets it again and
    // gets another round. Clearing it after the await would lose that change.
    saveWaiting_ = false;
    const WidgetSettingsParams params{.settings = state().settings};  // lives across the await
    auto saving = setSettings_->call(params);
    const Result<void> saved = co_await std::move(saving);
    // A failed save is not retried and the state is not rolled back. The next change sends the
    // whole document again, including the edit that failed.
    if (!saved) log::debug("the widget settings were not saved: {}", saved.error().message());
  } while (saveWaiting_);
  // There is no await between the loop's last test and this line, so no change can slip in between
  // and be left unsaved.
  saving_ = false;
}

#define PLANNORA_WIDGET_SETTING(name, Type, part, field) \
  void WidgetSettingsCubit::name(Type v) {               \
    change([&](WidgetSettingsModel& s) { s.part.field = v; }); \
  }

// Values are stored as given, with no check that a string is a known choice. Some field names
// occur in several parts, such as size and showRoom, so a wrong part here would still compile and
// change another widget.
PLANNORA_WIDGET_SETTING(onAppearanceChanged, const std::string&, shared, appearance)
PLANNORA_WIDGET_SETTING(onTintToSubjectColourChanged, bool, shared, tintToSubjectColour)
PLANNORA_WIDGET_SETTING(onLiveActivityChanged, bool, shared, liveActivityDuringClass)
PLANNORA_WIDGET_SETTING(onTimeFormatChanged, const std::string&, shared, timeFormat)
PLANNORA_WIDGET_SETTING(onHideDetailsOnLockScreenChanged, bool, shared, hideDetailsOnLockScreen)

PLANNORA_WIDGET_SETTING(onCurrentClassSizeChanged, const std::string&, currentClass, size)
PLANNORA_WIDGET_SETTING(onCurrentClassShowRoomChanged, bool, currentClass, showRoom)
PLANNORA_WIDGET_SETTING(onCurrentClassShowTeacherChanged, bool, currentClass, showTeacher)
PLANNORA_WIDGET_SETTING(onCurrentClassShowUpNextChanged, bool, currentClass, showUpNext)
PLANNORA_WIDGET_SETTING(onCurrentClassShowHandInReminderChanged, bool, currentClass, showHandInReminder)
PLANNORA_WIDGET_SETTING(onCurrentClassShowRestOfTodayChanged, bool, currentClass, showRestOfToday)
PLANNORA_WIDGET_SETTING(onCurrentClassHeaderLabelChanged, const std::string&, currentClass, headerLabel)
PLANNORA_WIDGET_SETTING(onCurrentClassWhenNoClassChanged, const std::string&, currentClass, whenNoClass)
PLANNORA_WIDGET_SETTING(onCurrentClassSmallWidgetTapOpensChanged, const std::string&, currentClass, smallWidgetTapOpens)
PLANNORA_WIDGET_SETTING(onCurrentClassNowZoneTapOpensChanged, const std::string&, currentClass, nowZoneTapOpens)

PLANNORA_WIDGET_SETTING(onTodoListSizeChanged, const std::string&, todoList, size)
PLANNORA_WIDGET_SETTING(onTodoListShowTasksChanged, const std::string&, todoList, showTasks)
PLANNORA_WIDGET_SETTING(onTodoListOverdueOnlyChanged, bool, todoList, overdueOnly)
PLANNORA_WIDGET_SETTING(onTodoListIncludeOverdueChanged, bool, todoList, includeOverdue)
PLANNORA_WIDGET_SETTING(onTodoListIncludeExamRevisionChanged, bool, todoList, includeExamRevision)
PLANNORA_WIDGET_SETTING(onTodoListIncludeCompletedChanged, bool, todoList, includeCompleted)
PLANNORA_WIDGET_SETTING(onTodoListSortByChanged, const std::string&, todoList, sortBy)
PLANNORA_WIDGET_SETTING(onTodoListCompleteFromWidgetChanged, bool, todoList, completeFromWidget)
PLANNORA_WIDGET_SETTING(onTodoListShowDueCountChanged, bool, todoList, showDueCount)

PLANNORA_WIDGET_SETTING(onTodayGlanceSizeChanged, const std::string&, todayGlance, size)
PLANNORA_WIDGET_SETTING(onTodayGlanceIncludeClassesChanged, bool, todayGlance, includeClasses)
PLANNORA_WIDGET_SETTING(onTodayGlanceIncludeActivitiesChanged, bool, todayGlance, includeActivities)
PLANNORA_WIDGET_SETTING(onTodayGlanceIncludeTasksDueTodayChanged, bool, todayGlance, includeTasksDueToday)
PLANNORA_WIDGET_SETTING(onTodayGlanceIncludeExamsChanged, bool, todayGlance, includeExams)
PLANNORA_WIDGET_SETTING(onTodayGlanceMediumLayoutChanged, const std::string&, todayGlance, mediumLayout)
PLANNORA_WIDGET_SETTING(onTodayGlanceShowRoomChanged, bool, todayGlance, showRoom)
PLANNORA_WIDGET_SETTING(onTodayGlanceShowHandInsPerClassChanged, bool, todayGlance, showHandInsPerClass)
PLANNORA_WIDGET_SETTING(onTodayGlanceHidePastEventsChanged, bool, todayGlance, hidePastEvents)
PLANNORA_WIDGET_SETTING(onTodayGlanceAfterLastClassChanged, const std::string&, todayGlance, afterLastClass)
PLANNORA_WIDGET_SETTING(onTodayGlanceShowDoneForTodayChanged, bool, todayGlance, showDoneForToday)

#undef PLANNORA_WIDGET_SETTING

}  // namespace plannora
