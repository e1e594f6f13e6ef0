/*
 * Holds the tag and note of a detail page and passes changes on in two ways: parentMetadata is
 * told at once, and FollowUpSync queues the requests. Edits to the note only change the state;
 * lastSentNote_ remembers the text last handed to the queue, and finish() compares against it to
 * decide whether a save is still due.
 */
#include "lib/features/parent/details/entry_detail_cubits.h"

#include "platform/core/date_time.h"

namespace plannora {

ClassSessionStatus classSessionStatusFor(const std::string& start, const std::string& end) {
  auto from = DateTime::tryParse(start);
  if (!from) return ClassSessionStatus::upcoming;
  const DateTime now = DateTime::now();
  // The end is tested before the start, so a past end gives completed even when the start lies
  // later. An end that does not parse can never complete the class.
  if (auto to = DateTime::tryParse(end); to && now.isAfter(*to)) return ClassSessionStatus::completed;
  if (now.isBefore(*from)) return ClassSessionStatus::upcoming;
  // The comparisons are strict, so the exact start and end moments both count as now.
  return ClassSessionStatus::now;
}

// deps_ takes a copy before sync_ moves the argument away. This depends on deps_ being declared
// before sync_ in the class.
template <class State>
EntryDetailCubit<State>::EntryDetailCubit(State initial, const DetailFollowUp& followUp, EntryDetailDeps deps)
    : Cubit<State>(std::move(initial)), entryId_(followUp.entryId), deps_(deps),
      sync_(FollowUpSync::create(std::move(deps), followUp.entryId, followUp.parentName, followUp.parentEmail)),
      lastSentNote_(followUp.note) {}

template <class State>
void EntryDetailCubit<State>::toggleFollowUpTag() {
  const bool flag = !this->state().isTagged;
  // The page flips before the id check, so the tag also works for an entry without an id.
  this->emit(this->state().copyWith({.isTagged = flag}));
  if (entryId_.empty()) return;
  const std::string note = this->state().noteText;
  if (deps_.parentMetadata) deps_.parentMetadata->update(entryId_, flag, note);
  sync_->syncFollowUp(flag, note);
  // The tag's sync carries the current note, so finish() need not send it again.
  lastSentNote_ = note;
}

template <class State>
void EntryDetailCubit<State>::updateNote(std::string text) {
  this->emit(this->state().copyWith({.noteText = std::move(text)}));
}

template <class State>
void EntryDetailCubit<State>::queueNoteSave() {
  if (entryId_.empty()) return;
  const std::string note = this->state().noteText;
  sync_->saveNote(this->state().isTagged, note);
  lastSentNote_ = note;
  if (deps_.parentMetadata) deps_.parentMetadata->update(entryId_, this->state().isTagged, note);
}

template <class State>
void EntryDetailCubit<State>::saveNote() {
  queueNoteSave();
}

template <class State>
TaskDetailsResult EntryDetailCubit<State>::finish() {
  // lastSentNote_ starts as the record's own note, so a page left without an edit sends nothing.
  if (this->state().noteText != lastSentNote_) queueNoteSave();
  return result();
}

// The member bodies live only in this file, so a new state type needs a line here and its extern
// twin in the header.
template class EntryDetailCubit<ClassDetailsState>;
template class EntryDetailCubit<ExamDetailsState>;
template class EntryDetailCubit<TaskDetailsState>;
template class EntryDetailCubit<XtraDetailsState>;

ClassDetailsCubit::ClassDetailsCubit(const ClassDetailsData& data, EntryDetailDeps deps)
    : EntryDetailCubit({data.followUp.isTagged, data.followUp.note}, data.followUp, std::move(deps)) {}

ExamDetailsCubit::ExamDetailsCubit(const ExamDetailsData& data, EntryDetailDeps deps)
    : EntryDetailCubit({data.followUp.isTagged, data.followUp.note}, data.followUp, std::move(deps)) {}

TaskDetailsCubit::TaskDetailsCubit(const TaskDetailsData& data, EntryDetailDeps deps)
    : EntryDetailCubit({data.followUp.isTagged, data.followUp.note}, data.followUp, std::move(deps)) {}

XtraDetailsCubit::XtraDetailsCubit(const XtraDetailsData& data, EntryDetailDeps deps)
    : EntryDetailCubit({data.followUp.isTagged, data.followUp.note, data.logistics}, data.followUp, std::move(deps)) {}

void XtraDetailsCubit::toggleLogistics(std::size_t index) {
  auto items = state().logistics;
  // An index past the end is ignored and emits nothing.
  if (index >= items.size()) return;
  items[index] = items[index].copyWith(!items[index].ticked);
  emit(state().copyWith({.logistics = std::move(items)}));
}

}  // namespace plannora
