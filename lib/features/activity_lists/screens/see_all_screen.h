#pragma once
// SeeAllScreen: every entry of one group of a list on a page of its own, where tasks can be
// ticked off. The page reads SeeAllScreenParams from its route's extra object (any other extra
// leaves it empty: the title " - " and no rows). The entries are the page's own copy: a tick
// is sent to the backend and, when it succeeds, flips the entry here without reloading;
// nothing is carried back to the list that opened the page. While a tick runs a dark veil
// with a spinner covers the page; a failed tick only removes it.
//
//   GoRoute{.path = "see-all-screen", .builder = [](BuildContext&, const GoRouterState& s) -> Widget {
//     return SeeAllScreen{.routePath = s.matchedLocation, .extra = s.extra};
//   }}
//
// The ticks use the use cases registered as "SeeAllScreen::CompleteTask" and
// "SeeAllScreen::InCompleteTask" (a tick does nothing while they are not registered).
// Lifetime: the page's state lives as long as its route; its tick is cancelled with it.
// Threading: UI loop only.
#include <any>
#include <string>
#include <vector>

#include "lib/model/records/schedule_item.h"
#include "platform/ui/state.h"

namespace plannora {

class SeeAllScreenState;

struct SeeAllScreen {
  ui::Key key;
  std::string routePath;  // the page's own full path, the origin of the entries it opens
  std::any extra;
  using State = SeeAllScreenState;
};

class SeeAllScreenState : public ui::State<SeeAllScreen> {
 public:
  void initState() override;
  ui::Widget build(ui::BuildContext& context) override;

  const std::vector<ScheduleItem>& items() const { return items_; }
  bool busy() const { return busy_; }

 private:
  void onTaskCheck(const ScheduleItem& item);
  Task<void> tick(ScheduleItem item);

  std::vector<ScheduleItem> items_;
  std::string screenTitle_;
  std::string groupTitle_;
  bool busy_ = false;
};

}  // namespace plannora
