/*
 * Holds the state behind a details page for one schedule item. An opened item is shown at once,
 * then a calendar reload may replace it. Tasks load for whichever subject the shown item has, so
 * an item has to be set first. A score save builds its request from the shown item and writes the
 * score back only after the server accepts it. Launched requests share one state, so they build on
 * its current value when they resume, not on what they saw at the start.
 */
#include "lib/features/details/subject_details_screen_cubit.h"

#include "lib/entries/entry_save.h"
#include "lib/features/details/details_reload.h"
#include "lib/features/details/exam_score_rules.h"

namespace plannora {

// An empty optional means "not given", so a text or list is cleared by passing an empty one, not
// by leaving it out.
SubjectDetailsScreenState SubjectDetailsScreenState::copyWith(const Changes& c) const {
  return {.subjectItem = c.subjectItem.value_or(subjectItem),
          .stateEnum = c.stateEnum.value_or(SubjectDetailsStateEnum::none),
          .isRefreshingOccurrence = c.isRefreshingOccurrence.value_or(isRefreshingOccurrence),
          .taughtSessionName = c.taughtSessionName.value_or(taughtSessionName),
          .todayTasks = c.todayTasks.value_or(todayTasks),
          .score = c.score.value_or(score),
          .selectedScoreType = c.selectedScoreType.value_or(selectedScoreType)};
}

// A type or mode of none is sent as empty text rather than as the name of the none value. The
// score type comes from the argument, so the one stored in the metadata is replaced.
CustomExamMetaData examMetaDataWithScore(const PNRScheduleMetaData& m, ScoreType type, const std::string& score) {
  return CustomExamMetaData{
      .resit = m.resit,
      .type = m.type == AllScheduleTaskType::none ? std::string() : std::string(identifierName(m.type)),
      .mode = m.mode.value == ModesListEnum::none ? std::string() : std::string(identifierName(m.mode.value)),
      .module = m.module,
      .seat = m.seat,
      .room = m.room,
      .duration = m.duration,
      .onlineUrl = m.onlineUrl,
      .platformName = m.platformName,
      .scoreType = std::string(wireString(type)),
      .score = score,
      .note = m.note};
}

void SubjectDetailsScreenCubit::close() {
  // Empty when no listener was added; clearing it after use makes a second close skip the removal.
  if (unlisten_) {
    unlisten_();
    unlisten_ = nullptr;
  }
  Cubit::close();
}

// Reads the setting once, without listening, so a later change shows only after another call. With
// no settings notifier the word is emitted empty.
void SubjectDetailsScreenCubit::getPersonalisedSettingsNameInitialValue() {
  std::string name;
  if (deps_.settings) {
    switch (deps_.settings->value().taughtSessionName.value) {
      case TaughtSessionsEnum::lessons: name = "Lesson"; break;
      case TaughtSessionsEnum::classes: name = "Class"; break;
    }
  }
  emit(state().copyWith({.taughtSessionName = name}));
}

void SubjectDetailsScreenCubit::onScheduleItem(const ScheduleItem& item) {
  // Taken before the launch, so every earlier reload finds a different number when it resumes. Two
  // quick opens get 1 and 2; the answer for 1 then meets 2 and is dropped.
  const int generation = ++generation_;
  emit(state().copyWith({.subjectItem = item, .isRefreshingOccurrence = true}));
  launch("class details: reload", refreshScheduleItem(item, generation));
}

// The item is taken by value because the coroutine goes on after the caller's reference may be
// gone.
Task<void> SubjectDetailsScreenCubit::refreshScheduleItem(ScheduleItem opened, int generation) {
  // With neither id there is nothing to look for, so the refresh flag is lowered without a
  // request.
  const std::string matchId = opened.scheduleId.empty() ? opened.id : opened.scheduleId;
  if (matchId.empty()) {
    if (generation == generation_) emit(state().copyWith({.isRefreshingOccurrence = false}));
    co_return;
  }
  // The window is centred on the start time, else the recurrence start, else the creation time.
  std::string anchor = opened.createdAt;
  if (!opened.startTime.empty()) anchor = opened.startTime;
  else if (!opened.reoccuranceStart.empty()) anchor = opened.reoccuranceStart;
  // A start of 2025-05-20T09:00 asks for 2025-05-13T09:00 up to 2025-07-29T09:00.
  const CalendarPageParam window = reloadWindow(anchor, 7, 70);
  auto request = deps_.getCalendarData->call(window);
  Result<CalendarEventsDataModel> result = co_await std::move(request);
  if (generation != generation_) co_return;  // a newer reload owns the page now
  if (!result) {
    emit(state().copyWith({.isRefreshingOccurrence = false}));
    co_return;
  }
  // Read after the wait: if the answer holds no match, the item shown now stays, with any score
  // saved meanwhile.
  ScheduleItem working = state().subjectItem;
  if (const ScheduleItem* found = findOccurrence(result->data, opened.id, matchId)) working = *found;
  emit(state().copyWith({.subjectItem = working, .isRefreshingOccurrence = false}));
}

void SubjectDetailsScreenCubit::getData() {
  if (!deps_.getTasks) return;
  launch("class details: tasks", loadTasks({.subjectId = state().subjectItem.subjectId, .order = "present", .page = 1, .limit = 10}));
}

Task<void> SubjectDetailsScreenCubit::loadTasks(GetActivitiesTasksListParams params) {
  auto request = deps_.getTasks->call(params);
  Result<ActivitiesModel> result = co_await std::move(request);
  // A failed load emits nothing, so the previous list stays on the page.
  if (result) emit(state().copyWith({.todayTasks = result->data}));
}

void SubjectDetailsScreenCubit::initSubjectDetailsUpdateListener() {
  if (!deps_.scheduleUpdate || unlisten_) return;
  // Weak, because the cubit holds the notifier through unlisten_ and the notifier holds this
  // listener; a strong pointer would close the ring and keep both alive.
  std::weak_ptr<Cubit<SubjectDetailsScreenState>> weak = weak_from_this();
  auto notifier = deps_.scheduleUpdate;
  // The notifier calls this itself, so a plain pointer is enough; holding it would keep the
  // notifier alive through its own listener.
  const ListenerId id = notifier->addListener([weak, raw = notifier.get()] {
    auto self = std::static_pointer_cast<SubjectDetailsScreenCubit>(weak.lock());
    if (!self || self->isClosed()) return;
    const auto kind = raw->value().kind;
    // The exam kind that saveScore announces is not listed, so saving a score does not reload the
    // tasks.
    if (kind == ScheduleUpdateNotifierEnum::tasks || kind == ScheduleUpdateNotifierEnum::classes ||
        kind == ScheduleUpdateNotifierEnum::all)
      self->getData();
  });
  unlisten_ = [notifier, id] { notifier->removeListener(id); };
}

void SubjectDetailsScreenCubit::onScoreSave(const ScoreTypeModel& type, const std::string& gradeLabel,
                                            const std::string& score, const std::string& total) {
  // The state keeps the score as typed, while the request gets the combined text: a number score
  // of 18 with total 20 is held as "18" and sent as "18/20".
  emit(state().copyWith({.stateEnum = SubjectDetailsStateEnum::inProgress, .score = score, .selectedScoreType = type}));
  launch("exam details: score", saveScore(type, scoreText(type.value, gradeLabel, score, total)));
}

Task<void> SubjectDetailsScreenCubit::saveScore(ScoreTypeModel type, std::string text) {
  const ScheduleItem exam = state().subjectItem;
  const ExamsUpdateParams params{.id = exam.id,
                                 .entityType = "EXAM",
                                 .type = std::string(wireString(exam.occurrenceModel.value == GeneralOccurrenceListEnum::none
                                                                    ? GeneralOccurrenceListEnum::once
                                                                    : exam.occurrenceModel.value)),
                                 .metaData = examMetaDataWithScore(exam.metaData, type.value, text),
                                 .subjectId = exam.subjectId,
                                 .pinned = exam.pinned};
  auto request = deps_.updateExams->call(params);
  Result<ExamsResponseModel> result = co_await std::move(request);
  if (!result) {
    emit(state().copyWith({.stateEnum = SubjectDetailsStateEnum::failure}));
    co_return;
  }
  ScheduleChangeNotifiers{deps_.scheduleUpdate, deps_.refresh, deps_.calendarRefresh}.announce(
      ScheduleUpdateNotifierEnum::exam);
  // Read again because a reload may have replaced the item during the save; only the score and its
  // type are laid over the current metadata.
  const ScheduleItem current = state().subjectItem;
  emit(state().copyWith({.subjectItem = current.copyWith({.metaData = current.metaData.copyWith({.score = text, .scoreType = type})}),
                         .stateEnum = SubjectDetailsStateEnum::none}));
}

}  // namespace plannora
