#pragma once
// FollowUpsPage: the parent portal's Follow-ups tab. It makes its FollowUpsCubit from the
// portal's registered services (or takes `cubit`, for the tester), loads at once and closes the
// cubit when it goes. It shows, in this order of precedence: a skeleton while the first answer
// is on its way, the red load error ("Try again", "Contact support"), "No students connected"
// ("Invite your child"), "All caught up"; else the student chooser, "Follow-ups" with its
// summary, the filter chips and one section per student (or the filter's own empty card with
// "Clear filter"). Pulling the list down refreshes it; a tap on a task opens its detail page,
// and what the page hands back shows in the list at once.
//
// Lifetime: its State lives while the tab's page is shown. Threading: UI loop only.
#include <memory>

#include "lib/features/parent/follow_ups/follow_ups_cubit.h"
#include "platform/core/task.h"
#include "platform/ui/go_router.h"
#include "platform/ui/state.h"

namespace plannora {

class FollowUpsPageState;

struct FollowUpsPage {
  ui::Key key;
  std::shared_ptr<FollowUpsCubit> cubit;  // none: made from the registered services
  using State = FollowUpsPageState;
};

class FollowUpsPageState : public ui::State<FollowUpsPage> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  void open(const FollowUpTask& task, const StudentFollowUpsData& student);
  Task<void> openDetails(std::string location, std::any record, std::string entryId);
  ui::Widget content(ui::BuildContext& context, const FollowUpsState& s);

  std::shared_ptr<FollowUpsCubit> cubit_;
  bool ownsCubit_ = false;
  // The router, followed to tell the cubit whether the tab is on screen.
  ui::GoRouter* router_ = nullptr;
  std::string tabPath_;
  ListenerId routerListener_ = 0;
};

// The follow-ups cubit over the portal's registered use cases and notifiers.
std::shared_ptr<FollowUpsCubit> makeFollowUpsCubit();

}  // namespace plannora
