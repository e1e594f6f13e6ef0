#pragma once
// SchedulePage: the parent portal's schedule tab. It creates one ScheduleCubit when entered
// (dependencies from the portal's scope), starts loading at once and closes the cubit when it
// goes. Top to bottom: the app bar (the shown day, week or month with its steps, "Today" while
// away from it, the add button), the Day/Week/Month switch with the student filter chip (it
// opens the student picker), then the content of the view or its loading, error, empty or
// no-student state, refreshed by pulling.
//
// The first time the day view shows with a linked student, a parent who has not seen the tour
// is offered it (the seen flag outlives the run).
//
// Lifetime: its State lives while the tab's page is shown. Threading: UI loop only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "lib/features/parent/schedule/schedule_cubit.h"
#include "lib/features/parent/schedule/widgets/schedule_tour.h"
#include "platform/ui/state.h"

namespace plannora {

class SchedulePageState;

struct SchedulePage {
  ui::Key key;
  // For tests: the cubit to show (none: one is made from the service locator).
  std::shared_ptr<ScheduleCubit> cubit;
  // The add buttons: add something for a student (none: nobody chosen) on a date (none: today).
  std::function<void(ui::BuildContext&, std::optional<std::string> studentId, std::string label,
                     std::optional<std::string> date)>
      onCreate;
  using State = SchedulePageState;
};

class SchedulePageState : public ui::State<SchedulePage> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  void open(const ScheduleEventData& event);
  void offerTour(const ScheduleState& state);
  void startTour();
  ui::Widget body(ui::BuildContext& context, const ScheduleState& state);

  std::shared_ptr<ScheduleCubit> cubit_;
  bool ownsCubit_ = false;
  bool tourChecked_ = false;
  std::shared_ptr<ScheduleTourKeys> tourKeys_ = std::make_shared<ScheduleTourKeys>();
  std::shared_ptr<ui::TourController> tour_;
};

// The schedule cubit over the portal's registered use cases and notifiers.
std::shared_ptr<ScheduleCubit> makeScheduleCubit();

}  // namespace plannora
