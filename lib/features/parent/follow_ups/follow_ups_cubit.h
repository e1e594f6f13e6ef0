#pragma once
// FollowUpsCubit: the parent's Follow-ups tab: the linked students, then the entries the parent
// tagged to check on, for all students or one, under one filter (tonight, tomorrow, this week,
// overdue, or all).
//
// Lifecycle:
//   create(deps)           listens to the child-data (refresh), metadata (copy the overrides),
//                          badge (refresh when the count of open follow-ups grows) and colour
//                          (redraw) notifiers
//   load()                 students, then the follow-ups; a load that went well clears the tab's
//                          badge (viewing the tab counts as seeing them)
//   refresh()              the same without the loading state (pull to refresh)
//   selectFilter / clearFilter / selectStudentViewOption   change the view and fetch it
//   updateEventMetadata    what a detail page handed back, announced to every open page
//   close()                removes the listeners; no answer is applied after it
//
// Requests: a follow-ups request identical to the one in flight (same student and filter) is
// not sent again. Only the answer to the newest request sent is applied: answers to earlier
// ones (another chip or student chosen since, which may come in after the newer answer) are
// dropped, failures included. A fetch that went well empties the tag and note overrides, which
// the answer now holds.
//
// Lifetime: created by the follow-ups page, closed when it goes. Threading: UI loop only.
//
//   auto cubit = FollowUpsCubit::create(deps);
//   cubit->load();
//   cubit->selectFilter(FilterOption::tonight);
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lib/features/parent/follow_ups/follow_ups_state.h"
#include "lib/model/core/parent_notifiers.h"
#include "lib/model/core/use_case.h"
#include "lib/model/parent/parent_request_params.h"
#include "platform/core/cubit.h"
#include "platform/core/listenable.h"

namespace plannora {

class IAnalyticsService;
class Failure;

class FollowUpsCubit final : public Cubit<FollowUpsState> {
 public:
  // A missing use case or notifier is not called: a missing student list reads as a load error.
  struct Deps {
    std::shared_ptr<IAnalyticsService> analytics;
    std::shared_ptr<IUseCase<ParentChildrenData, NoParams>> getAllChildren;
    std::shared_ptr<IUseCase<ParentFollowUps, GetFollowUpsParams>> getParentFollowUps;
    std::shared_ptr<ChildDataChangedNotifier> childData;
    std::shared_ptr<ParentMetadataChangedNotifier> parentMetadata;
    std::shared_ptr<FollowUpBadgeNotifier> followUpBadge;
    std::shared_ptr<StudentColorChangedNotifier> studentColors;
  };

  static std::shared_ptr<FollowUpsCubit> create(Deps deps);
  explicit FollowUpsCubit(Deps deps);

  void load();
  void refresh();
  void selectFilter(FilterOption filter);
  void clearFilter() { selectFilter(FilterOption::all); }
  // A choice of the student dropdown: its label, and the student's id (none: all students).
  void selectStudentViewOption(const std::string& label, std::optional<std::string> studentId);
  void updateEventMetadata(const std::string& entryId, bool followUp, const std::string& note);
  // Whether the tab is on screen (it is when the cubit is made). While it is, the badge stays
  // cleared: coming back clears it, and a count that rises meanwhile is fetched and cleared.
  void setShown(bool shown);
  void close() override;

 private:
  Task<void> loadAll();
  Task<void> refreshAll();
  Task<void> fetchStudents();
  // One follow-ups request: its key "<student id>:<filter>", what is sent, and its number.
  struct FollowUpsRequest {
    std::string key;
    GetFollowUpsParams params;
    int number = 0;
  };
  // The request for the shown student and filter, now in flight and the newest; none when that
  // very request is already in flight.
  std::optional<FollowUpsRequest> nextFetch();
  void fetchFollowUps();
  Task<void> followUpsFetch(FollowUpsRequest request);
  void logLoadError(const Failure& failure);

  Deps deps_;
  std::optional<std::string> keyInFlight_;
  // The number of the newest request sent; an answer carrying an older one is dropped.
  int newestRequest_ = 0;
  int badgeSeen_ = 0;
  bool shown_ = true;
  void clearBadgeWhenShown();
  std::vector<std::pair<std::shared_ptr<Listenable>, ListenerId>> listeners_;
};

}  // namespace plannora
