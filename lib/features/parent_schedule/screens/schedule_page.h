#pragma once
// SchedulePage: the parent portal's schedule tab. It creates one ScheduleCubit when entered
// (dependencies from the portal's scope), starts loading at once and closes the cubit when it
// goes. It shows the day or the week of the selected students: a header with the date and its
// steps, a chip per linked student (tap to show or hide, up to three at once), a Day/Week choice,
// then the day view or the week view.
//
// Lifetime: its State lives while the tab's page is shown. Threading: UI loop only.
#include <memory>

#include "lib/features/parent_schedule/entry_detail_openers.h"
#include "lib/features/parent_schedule/schedule_cubit.h"
#include "platform/core/task.h"
#include "platform/ui/state.h"

namespace plannora {

class SchedulePageState;

struct SchedulePage {
  ui::Key key;
  // For tests: the cubit to show (none: one is made from the service locator).
  std::shared_ptr<ScheduleCubit> cubit;
  using State = SchedulePageState;
};

class SchedulePageState : public ui::State<SchedulePage> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  void open(ui::BuildContext& context, const ScheduleEventData& event);
  Task<void> openDetails(ui::BuildContext* context, DetailRoute route, std::string entryId);
  std::shared_ptr<ScheduleCubit> cubit_;
  bool ownsCubit_ = false;
};

// The schedule cubit over the portal's registered use cases and notifiers.
std::shared_ptr<ScheduleCubit> makeScheduleCubit();

}  // namespace plannora
