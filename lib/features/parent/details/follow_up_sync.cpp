/*
 * Queues a page's follow-up changes and sends them one at a time from a single background task.
 * Both public calls end in push, which starts a drain only when none is running; the drain then
 * takes steps until the queue is empty. The queue and the running flag are plain members without a
 * lock, so everything must stay on one loop.
 */
#include "lib/features/parent/details/follow_up_sync.h"

#include "platform/core/clock.h"
#include "platform/core/log.h"

namespace plannora {

std::shared_ptr<FollowUpSync> FollowUpSync::create(EntryDetailDeps deps, std::string entryId, std::string parentName,
                                                   std::string parentEmail) {
  return std::make_shared<FollowUpSync>(std::move(deps), std::move(entryId), std::move(parentName),
                                        std::move(parentEmail));
}

FollowUpSync::FollowUpSync(EntryDetailDeps deps, std::string entryId, std::string parentName, std::string parentEmail)
    : deps_(std::move(deps)), entryId_(std::move(entryId)), parentName_(std::move(parentName)),
      parentEmail_(std::move(parentEmail)) {}

void FollowUpSync::syncFollowUp(bool flag, std::string note) { push({true, flag, std::move(note)}); }
void FollowUpSync::saveNote(bool flag, std::string note) { push({false, flag, std::move(note)}); }

void FollowUpSync::push(Step step) {
  pending_.push_back(std::move(step));
  if (running_) return;
  // Set before the spawn, so a second push made before the drain gets its first turn only adds to
  // the queue.
  running_ = true;
  // Unowned on purpose: the queue outlives the page. The task holds the sync (and through it
  // the use cases and notifiers) until the queue is empty.
  spawn(clock().executor(), drain(shared_from_this()), "follow-up sync");
}

// Static, with the owner passed by value: the coroutine frame keeps that pointer, while a member
// coroutine would hold only a bare this.
Task<void> FollowUpSync::drain(std::shared_ptr<FollowUpSync> self) {
  while (!self->pending_.empty()) {
    // The step leaves the queue before it runs, so a failed one isn't tried again. While it is
    // under way only running_ keeps idle() false.
    Step step = std::move(self->pending_.front());
    self->pending_.pop_front();
    try {
      co_await self->run(std::move(step));
    } catch (const std::exception& e) {
      log::warn("follow-up sync: a step failed: {}", e.what());
    }
  }
  // Nothing is awaited between the last empty check and this line, so no push on the same loop can
  // slip in between and be left waiting.
  self->running_ = false;
}

Task<void> FollowUpSync::run(Step step) {
  // A use case the portal did not register is skipped (a page opened outside the portal).
  if (step.tagChanged && deps_.setFollowUp) {
    const SetFollowUpParams flag{.calendarId = entryId_, .followUp = step.flag};
    // The result is not looked at, so only an exception stops the step; the requests after it are
    // then skipped too.
    co_await deps_.setFollowUp->call(flag);
  }
  const UpdateParentMetadataParams marks{.calendarId = entryId_, .followUp = step.flag, .note = step.note,
                                         .name = parentName_, .email = parentEmail_};
  if (deps_.updateParentMetadata) co_await deps_.updateParentMetadata->call(marks);
  if (!step.tagChanged || !deps_.getFollowUpCount) co_return;
  const NoParams none;
  auto count = co_await deps_.getFollowUpCount->call(none);
  // A count that came back without a value leaves the badge as it was.
  if (count && deps_.followUpBadge) deps_.followUpBadge->setValue(*count);
}

}  // namespace plannora
