#pragma once
// The "Schedule" screen: the classes and holidays tabs of ScheduleScreenCubit with the
// segmented selector, the set-up menu (schedule set-up, subjects, academic years), the
// "Add <tab>" button that opens the new-entry page on the tab's form, pull to refresh, the
// empty views and the grouped list with "See all" links.
//
// ScheduleScreenV2 makes the state holder (with the class and holiday list use cases and the
// schedule-updated notifier from the service locator) and provides it to
// ScheduleScreenWidgetV2, which owns the scroll controller, follows the settings' words for
// the two tab labels, and after its first frame loads page 1 of both tabs.
//
//   GoRoute{.path = "schedule-screen", .builder = [](auto&, auto&) -> Widget { return ScheduleScreenV2{}; }}
//
// Lifetime: the state holder lives as long as the provider (closed with it). Threading: UI loop.
#include <memory>
#include <optional>

#include "lib/features/activity_lists/schedule_screen_cubit.h"
#include "platform/ui/state.h"

namespace plannora {

struct ScheduleScreenV2 {
  ui::Key key;
  ui::Widget build(ui::BuildContext& context) const;
};

class ScheduleScreenWidgetV2State;
struct ScheduleScreenWidgetV2 {
  ui::Key key;
  using State = ScheduleScreenWidgetV2State;
};

class ScheduleScreenWidgetV2State : public ui::State<ScheduleScreenWidgetV2> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  void onSettingsChanged();
  ui::Widget content(ui::BuildContext& context, const ScheduleScreenState& state);

  std::shared_ptr<ScheduleScreenCubit> cubit_;
  ui::ScrollController controller_;
  std::optional<ListenerId> scrollListener_;
  std::optional<ListenerId> settingsListener_;
};

// The empty views of the two tabs.
struct EmptyClassView {
  ui::Key key;
  ui::Widget build(ui::BuildContext& context) const;
};
struct EmptyHolidayView {
  ui::Key key;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
