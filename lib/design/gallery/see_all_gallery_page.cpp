/*
 * Shows search result cards and a flat list of sample entries, with a button that starts a guided
 * tour on the list. The list and the tour meet in one key held by the state: build hands it to the
 * list as the tour target, and the tour step is made from the same key. The list therefore has to
 * be built before the tour can find its row, which holds because the button appears in the same
 * build.
 */
#include "lib/design/gallery/see_all_gallery_page.h"

#include "lib/design/dimensions.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/gallery/widget_gallery.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/design/widgets/list_items/custom_study_items_sliver_list.h"
#include "lib/design/widgets/list_items/schedule_item_view.h"
#include "lib/design/widgets/widget_look.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

// Makes a new controller for each run, and the assignment gives up this state's share of the
// earlier one. It uses the state's context, so the state must be mounted; the tap handler in build
// checks that first.
void SeeAllGalleryPageState::showTour() {
  tour_ = std::make_shared<TourController>();
  // The controller is stored in tour_ before it starts, so the state holds it while the tour runs;
  // a local pointer would give up its share when this method returns.
  tour_->start(context(), {seeAllTourStep(firstRow_, "Your entries", "Tap an entry to open it.")});
}

Widget SeeAllGalleryPageState::build(BuildContext& context) {
  const WidgetLook look = WidgetLook::of(context);
  auto weak = weakHandle(this);
  // The entries are made afresh in each build from the current time, so their dates move along
  // with the day.
  std::vector<ScheduleItem> entries = gallerySampleEntries(DateTime::now());
  Widget tourButton = CustomInkWell{.onTap =
                                        [weak] {
                                          // A tap that arrives after the page has gone is dropped,
                                          // which also keeps showTour from using the context of an
                                          // unmounted state.
                                          if (auto self = weak.lock(); self && self->mounted()) self->showTour();
                                        },
                                    .padding = EdgeInsets::symmetric(12, 8),
                                    .color = look.accentTintColor,
                                    .borderRadius = kRadiusAll(10),
                                    .bounce = true,
                                    .child = Text{.data = "Show the tour",
                                                  .style = poppinsMedium13(context).merge({.color = kAccentBlue})}};
  // The entry list is a sliver, so its side margin comes from SliverPadding; the box sections need
  // SliverToBoxAdapter instead.
  return CustomScrollView{
      .slivers = {
          SliverToBoxAdapter{.child = gallerySection(
                                 context, "Search results",
                                 {ScheduleItemView{.title = "Mathematics", .subtitle = "Subject", .image = "assets/images/book_image.png",
                                                   .onTap = [] {}},
                                  ScheduleItemView{.title = "Essay outline", .subtitle = "Task \u00b7 History", .onTap = [] {}}})},
          SliverToBoxAdapter{.child = gallerySection(context, "See all", {tourButton})},
          SliverPadding{.padding = EdgeInsets::symmetric(16, 0),
                        .sliver = CustomStudyItemsSliverList{.items = entries,
                                                             .onItemTap = [](const ScheduleItem&) {},
                                                             .onTaskCheck = [](const ScheduleItem&) {},
                                                             .tourTarget = firstRow_}},
          SliverToBoxAdapter{.child = SizedBox{.height = 24}},
      }};
}

}  // namespace plannora
