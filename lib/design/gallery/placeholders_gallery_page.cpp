/*
 * Shows loading placeholders, empty states and a replayable pop-in panel as one scrolling list.
 * Apart from the pop-in, the samples are constant widgets. The pop-in is driven by a counter in
 * the state: the replay button raises it inside setState, and the following build makes a panel
 * with a new number in its text. The section layout comes from the gallery's shared helper.
 */
#include "lib/design/gallery/placeholders_gallery_page.h"

#include "lib/design/dimensions.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/gallery/widget_gallery.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/design/widgets/common/empty_state_widget.h"
#include "lib/design/widgets/common/loading_placeholders.h"
#include "lib/design/widgets/common/popup_widget.h"
#include "lib/design/widgets/widget_look.h"
#include "platform/ui/container.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

// The replay button and the panel are built first as named widgets because they belong to the same
// section at the end of the list; the button reaches the panel through popups_ alone and holds no
// link to it.
Widget PlaceholdersGalleryPageState::build(BuildContext& context) {
  const WidgetLook look = WidgetLook::of(context);
  // The tap handler outlives this call, so it keeps a weak handle instead of a plain this.
  auto weak = weakHandle(this);
  Widget replay = CustomInkWell{.onTap =
                                    [weak] {
                                      // Nothing happens if the state is gone or no longer mounted.
                                      // Raising the counter outside setState would change the
                                      // number without asking for the rebuild that shows it.
                                      if (auto self = weak.lock(); self && self->mounted())
                                        self->setState([&] { ++self->popups_; });
                                    },
                                .padding = EdgeInsets::symmetric(12, 8),
                                .color = look.accentTintColor,
                                .borderRadius = kRadiusAll(10),
                                .bounce = true,
                                .child = Text{.data = "Replay the pop-in",
                                              .style = poppinsMedium13(context).merge({.color = kAccentBlue})}};
  // The counter starts at 0 and is shown plus one, so the first panel reads Pop-in #1 and one tap
  // on replay gives Pop-in #2. The changed text is what makes the new panel differ from the old
  // one.
  Widget panel = PopupWidget{.child = Container{
                                 .padding = EdgeInsets::all(16),
                                 .decoration = BoxDecoration{.color = look.cardColor,
                                                             .borderRadius = kRadiusAll(12),
                                                             .boxShadow = {shadowBlack}},
                                 .child = Text{.data = "Pop-in #" + std::to_string(popups_ + 1),
                                               .style = poppinsMedium14(context).merge({.color = look.textColor})}}};
  // The fields of the second empty state whose names end in Key are given plain sentences here.
  // replay stands before panel, so the button sits above the panel it restarts.
  return ListView{.children = {
                      gallerySection(context, "List loading", {GenericListItemShimmer{}}),
                      gallerySection(context, "Dashboard header", {HomePageShimmer{}}),
                      gallerySection(context, "iCal row", {ICalItemShimmer{}}),
                      gallerySection(context, "Profile", {ProfilePageShimmer{}}),
                      gallerySection(context, "Empty state", {EmptyStateWidget{.message = "Nothing scheduled yet"}}),
                      gallerySection(context, "Empty state V2",
                                     {EmptyStateV2Widget{.image = "assets/images/pnr_blue_icon.svg",
                                                         .titleKey = "No tasks yet",
                                                         .descriptionKey = "Tasks you add show up here.",
                                                         .tipKey = "Tip: give a task a due date to see it on the calendar.",
                                                         .buttonLabelKey = "Add task",
                                                         .onButtonTap = [] {}}}),
                      gallerySection(context, "Pop-in", {replay, panel}),
                  }};
}

}  // namespace plannora
