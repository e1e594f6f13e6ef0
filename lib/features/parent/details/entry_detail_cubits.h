#pragma once
// The state holders of the four entry detail pages (class, exam, task, activity). Each shows
// its record and keeps the parent's follow-up tag and private note for the entry:
//
//   toggleFollowUpTag()  flips the tag; with an entry id, announces the change at once
//                        (ParentMetadataChangedNotifier) and queues its sync (FollowUpSync)
//   updateNote(text)     edits the note on the page; nothing is sent
//   saveNote()           queues the note's save behind any tag sync and announces it
//   finish()             the page is closing: saves a note that was edited but never saved
//                        (the field may still have the focus), then answers the result
//
// Without an entry id nothing is sent or announced; the result still carries the page's values.
// Failures are not shown: the page keeps what the parent set.
//
// Lifetime: one per page, closed with it; its FollowUpSync outlives it until the queue is done.
// Threading: UI loop only.
//
//   auto cubit = std::make_shared<TaskDetailsCubit>(record, deps);
//   cubit->toggleFollowUpTag();
//   TaskDetailsResult result = cubit->finish();
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/features/parent/details/entry_detail_records.h"
#include "lib/features/parent/details/follow_up_sync.h"
#include "platform/core/cubit.h"

namespace plannora {

// The state of the class, exam and task pages: the tag and the note. One template, so that
// each page keeps a state type of its own name.
template <class Kind>
struct FollowUpState {
  bool isTagged = false;
  std::string noteText;
  struct Changes {
    std::optional<bool> isTagged;
    std::optional<std::string> noteText;
  };
  FollowUpState copyWith(const Changes& c) const { return {c.isTagged.value_or(isTagged), c.noteText.value_or(noteText)}; }
  bool operator==(const FollowUpState&) const = default;
};
using ClassDetailsState = FollowUpState<ClassDetailsData>;
using ExamDetailsState = FollowUpState<ExamDetailsData>;
using TaskDetailsState = FollowUpState<TaskDetailsData>;

struct XtraDetailsState {
  bool isTagged = false;
  std::string noteText;
  std::vector<LogisticsItem> logistics;
  struct Changes {
    std::optional<bool> isTagged;
    std::optional<std::string> noteText;
    std::optional<std::vector<LogisticsItem>> logistics;
  };
  XtraDetailsState copyWith(const Changes& c) const {
    return {c.isTagged.value_or(isTagged), c.noteText.value_or(noteText), c.logistics.value_or(logistics)};
  }
  bool operator==(const XtraDetailsState&) const = default;
};

// The class's state now: no start is upcoming; past its end completed; before its start
// upcoming; else now. Both texts are ISO date-times read as local time.
ClassSessionStatus classSessionStatusFor(const std::string& start, const std::string& end);

template <class State>
class EntryDetailCubit : public Cubit<State> {
 public:
  EntryDetailCubit(State initial, const DetailFollowUp& followUp, EntryDetailDeps deps);

  void toggleFollowUpTag();
  void updateNote(std::string text);
  void saveNote();
  TaskDetailsResult finish();
  TaskDetailsResult result() const { return {this->state().isTagged, this->state().noteText}; }

 private:
  void queueNoteSave();

  std::string entryId_;
  EntryDetailDeps deps_;
  std::shared_ptr<FollowUpSync> sync_;
  std::string lastSentNote_;
};

class ClassDetailsCubit final : public EntryDetailCubit<ClassDetailsState> {
 public:
  ClassDetailsCubit(const ClassDetailsData& data, EntryDetailDeps deps);
};
class ExamDetailsCubit final : public EntryDetailCubit<ExamDetailsState> {
 public:
  ExamDetailsCubit(const ExamDetailsData& data, EntryDetailDeps deps);
};
class TaskDetailsCubit final : public EntryDetailCubit<TaskDetailsState> {
 public:
  TaskDetailsCubit(const TaskDetailsData& data, EntryDetailDeps deps);
};
class XtraDetailsCubit final : public EntryDetailCubit<XtraDetailsState> {
 public:
  XtraDetailsCubit(const XtraDetailsData& data, EntryDetailDeps deps);
  // Ticks or unticks one logistics item on the page; nothing is sent or stored.
  void toggleLogistics(std::size_t index);
};

extern template class EntryDetailCubit<ClassDetailsState>;
extern template class EntryDetailCubit<ExamDetailsState>;
extern template class EntryDetailCubit<TaskDetailsState>;
extern template class EntryDetailCubit<XtraDetailsState>;

}  // namespace plannora
