#pragma once
// FollowUpSync: sends one entry's parent marks to the backend strictly in the order the parent
// made them. A tag change is three requests one after the other (the follow-up flag, the flag
// with the note, the badge count); a note save is one (the flag with the note). Both go through
// the same queue, so an older note can never land after a newer one, and the server sees the
// flags in the order they were set. A step that fails is dropped and the queue goes on; no
// failure is shown.
//
// Lifetime: shared by the page's cubit and by the running queue, which keeps it (and the use
// cases and notifier it holds) alive until the last step is done: leaving the page does not
// stop a save that is under way. Threading: UI loop only.
//
//   auto sync = FollowUpSync::create(deps, "entry-1", "Mum", "mum@example.com");
//   sync->syncFollowUp(true, "ask about it");
//   sync->saveNote(true, "ask about it tonight");
#include <deque>
#include <memory>
#include <string>

#include "lib/model/core/parent_notifiers.h"
#include "lib/model/core/use_case.h"
#include "lib/model/parent/parent_request_params.h"
#include "platform/core/task.h"

namespace plannora {

struct EntryDetailDeps {
  std::shared_ptr<IUseCase<bool, UpdateParentMetadataParams>> updateParentMetadata;
  std::shared_ptr<IUseCase<bool, SetFollowUpParams>> setFollowUp;
  std::shared_ptr<IUseCase<int, NoParams>> getFollowUpCount;
  std::shared_ptr<ParentMetadataChangedNotifier> parentMetadata;
  std::shared_ptr<FollowUpBadgeNotifier> followUpBadge;
};

class FollowUpSync : public std::enable_shared_from_this<FollowUpSync> {
 public:
  static std::shared_ptr<FollowUpSync> create(EntryDetailDeps deps, std::string entryId, std::string parentName,
                                              std::string parentEmail);
  FollowUpSync(EntryDetailDeps deps, std::string entryId, std::string parentName, std::string parentEmail);

  void syncFollowUp(bool flag, std::string note);
  void saveNote(bool flag, std::string note);
  // No step waits or runs.
  bool idle() const { return !running_ && pending_.empty(); }

 private:
  struct Step {
    bool tagChanged = false;
    bool flag = false;
    std::string note;
  };
  void push(Step step);
  static Task<void> drain(std::shared_ptr<FollowUpSync> self);
  Task<void> run(Step step);

  EntryDetailDeps deps_;
  std::string entryId_, parentName_, parentEmail_;
  std::deque<Step> pending_;
  bool running_ = false;
};

}  // namespace plannora
