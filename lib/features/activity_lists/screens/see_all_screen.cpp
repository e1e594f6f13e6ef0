/*
 * Renders a group's entries from the state's own list and lets a task be toggled. initState()
 * fills that list from the route's extra, build() draws it, and a tick goes from the row through
 * onTaskCheck() into the tick() coroutine, which writes the outcome back. busy_ links these steps:
 * it is set before the request, blocks further ticks, adds the veil, and is cleared in the same
 * setState() that applies the result.
 */
#include "lib/features/activity_lists/screens/see_all_screen.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/screen_units.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/list_items/custom_study_items_sliver_list.h"
#include "lib/design/widgets/other/pnr_custom_animated_toggle_switch.h"
#include "lib/design/widgets/other/simple_app_bar_view.h"
#include "lib/features/activity_lists/see_all_screen_params.h"
#include "lib/features/activity_lists/services/activities_dependencies.h"
#include "lib/features/activity_lists/services/activities_use_cases.h"
#include "lib/features/common/entry_navigation.h"
#include "platform/core/service_locator.h"
#include "platform/ui/container.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/refresh_indicator.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

void SeeAllScreenState::initState() {
  if (const auto* params = std::any_cast<SeeAllScreenParams>(&widget().extra)) {
    items_ = params->items;
    screenTitle_ = params->screenTitle;
    groupTitle_ = params->groupTitle;
  }
}

void SeeAllScreenState::onTaskCheck(const ScheduleItem& item) {
  // Only one tick runs at a time; a second one arriving meanwhile is dropped, not queued.
  if (busy_) return;
  launch("see-all tick", tick(item));
}

// Takes the item by value because the coroutine outlives the caller's reference, and items_ may be
// changed before it resumes.
Task<void> SeeAllScreenState::tick(ScheduleItem item) {
  // Both use cases must be registered, even though a tick needs just one. The check comes before
  // busy_ is set, so leaving early cannot strand the veil.
  const bool canComplete = sl().isRegistered<CompleteTask>(kSeeAllCompleteTaskName) &&
                           sl().isRegistered<InCompleteTask>(kSeeAllInCompleteTaskName);
  if (!canComplete) co_return;
  setState([&] { busy_ = true; });
  Task<Result<bool>> request = item.completed ? sl().get<InCompleteTask>(kSeeAllInCompleteTaskName)->call(item.id)
                                              : sl().get<CompleteTask>(kSeeAllCompleteTaskName)->call(item.id);
  Result<bool> done = co_await std::move(request);
  setState([&] {
    // Cleared before the result is examined, so a failed request also removes the veil and leaves
    // the entries untouched.
    busy_ = false;
    if (!done) return;
    // Matches by id, not position, and flips relative to the item as it was when ticked: an entry
    // sent with completed false becomes true.
    for (ScheduleItem& entry : items_)
      if (entry.id == item.id) entry = entry.copyWith({.completed = !item.completed});
  });
}

Widget SeeAllScreenState::build(BuildContext& context) {
  const ScreenUnits units = ScreenUnits::of(context);
  const std::string origin = widget().routePath;
  BuildContext* screen = &context;
  std::vector<Widget> slivers{SliverToBoxAdapter{.child = SizedBox{.height = units.h(21)}}};
  // An empty list shows neither heading nor rows. Otherwise the heading joins count and title, for
  // example "3 Exams".
  if (!items_.empty()) {
    slivers.push_back(SliverToBoxAdapter{
        .child = Padding{.padding = EdgeInsets{units.w(22), 0, 0, 0},
                         .child = Text{.data = std::to_string(items_.size()) + " " + screenTitle_,
                                       .style = poppinsBold14(context).merge({.color = newDesignSystemColor(context).textColor})}}});
    slivers.push_back(SliverToBoxAdapter{.child = SizedBox{.height = units.h(21)}});
    auto self = weakHandle(this);
    slivers.push_back(CustomStudyItemsSliverList{
        .items = items_,
        .onItemTap = [screen, origin](const ScheduleItem& item) { openEntry(*screen, item, origin); },
        .onTaskCheck = [self](const ScheduleItem& item) {
          if (auto s = self.lock(); s && s->mounted()) s->onTaskCheck(item);
        }});
  }
  slivers.push_back(SliverToBoxAdapter{.child = SizedBox{.height = units.h(50)}});

  std::vector<Widget> layers{CustomScrollView{.physics = ScrollPhysics::always, .slivers = std::move(slivers)}};
  // Added last so that the stack paints it over the list.
  if (busy_) {
    layers.push_back(Positioned::fill(Container{
        .color = Colors::black.withOpacity(0.38),
        .child = Center{.child = CircularProgressIndicator{.color = Color{0xFF005ED3}}}}));
  }
  return Scaffold{.appBar = SimpleAppBarView{.title = screenTitle_ + " - " + groupTitle_},
                  .body = Stack{.fit = StackFit::expand, .children = std::move(layers)}};
}

}  // namespace plannora
