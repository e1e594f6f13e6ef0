/*
 * Builds the part of a dropdown that does not depend on the item type: the default trigger, the
 * frame around the rows and the overlay that shows them. One controller drives both the trigger's
 * arrow and the panel's height, so the two move together. Opening places the overlay, sets open_
 * and runs the controller forward; closing runs it back, and the callback at its end takes the
 * overlay down and clears open_. The overlay and animation callbacks hold a weak handle to the
 * owning state and lock it before they touch a member.
 */
#include "lib/design/widgets/dropdown/custom_dropdown.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/ui/container.h"
#include "platform/ui/curves.h"
#include "platform/ui/icon.h"
#include "platform/ui/implicit_animations.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/layout_builder.h"
#include "platform/ui/media_query.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/scrollable.h"
#include "platform/ui/text.h"
#include "lib/design/icon_points.h"

namespace plannora {

using namespace ui;

namespace {

// Keeps `hold` alive while this part of the tree is mounted: the panel's transition listens to
// the dropdown's animation, and the panel may be taken down after the dropdown's state.
struct SharedHold {
  std::shared_ptr<void> hold;
  Widget child;
  Widget build(BuildContext&) const { return child; }
};
}  // namespace

// Creates the controller on first use and returns the same one from then on, which is what ties
// the arrow to the panel. Callers that keep its address need animation_ or a SharedHold to keep
// the object alive.
AnimationController& CustomDropdownCore::animation() {
  if (!animation_) animation_ = std::make_shared<AnimationController>(std::chrono::milliseconds(200));
  return *animation_;
}

Widget CustomDropdownCore::defaultButton(const Parts& parts, std::function<void()> toggle) {
  const DropdownButtonStyle& style = parts.buttonStyle;
  std::vector<Widget> children;
  if (parts.leading) children.push_back(parts.leading);
  // The label takes the width left between the leading widget and the arrow. Without a child it
  // shows the count, so two selected items read "2 selected".
  children.push_back(Expanded{.child = parts.child ? parts.child
                                                   : Widget(Text{.data = std::to_string(parts.selectedCount) + " selected"})});
  children.push_back(RotationTransition{.turns = &animation(),
                                        .begin = 0,
                                        .end = 0.5,
                                        .child = Icon{.icon = IconData{icon_points::kKeyboardArrowDown}, .size = 16, .color = style.iconColor}});
  return GestureDetector{
      .behavior = HitTestBehavior::opaque,
      .onTap = std::move(toggle),
      .child = Container{.padding = style.padding.value_or(EdgeInsets::symmetric(16, 0)),
                         .decoration = BoxDecoration{.color = style.backgroundColor, .borderRadius = style.borderRadius},
                         .width = style.width,
                         .height = style.height,
                         .child = Row{.mainAxisAlignment = style.mainAxisAlignment,
                                      .spacing = 10,
                                      .children = std::move(children)}}};
}

Widget CustomDropdownCore::panelFrame(const Parts& parts, Widget list) {
  const DropdownStyle& style = parts.dropdownStyle;
  animation();
  Widget panel = Material{.color = style.color,
                          .elevation = style.elevation,
                          .borderRadius = style.borderRadius,
                          .clipBehavior = Clip::antiAlias,
                          .child = SizeTransition{
                              .sizeFactor = &animation(),
                              // The list hugs its rows up to the room the panel gets, then scrolls
                              // (in the page as in layout).
                              .child = LayoutBuilder{.builder = [list, padding = style.padding.value_or(EdgeInsets{})](
                                                                    BuildContext&, const BoxConstraints& c) -> Widget {
                                // A bounded height becomes the list's cap and taller content
                                // scrolls; an unbounded one sets no cap. The padding lies inside
                                // the scrolled content, so it moves with the rows.
                                return Scrollable{
                                    .shrinkWrap = true,
                                    .maxExtent = c.hasBoundedHeight() ? std::optional<double>(c.maxHeight) : std::nullopt,
                                    .children = {Padding{.padding = padding, .child = list}}};
                              }}}};
  if (style.border) {
    panel = Container{.decoration = BoxDecoration{.border = Border::all(style.border->color, style.border->width),
                                                  .borderRadius = style.borderRadius},
                      .child = std::move(panel)};
  }
  return SharedHold{.hold = animation_, .child = std::move(panel)};
}

void CustomDropdownCore::openPanel(StateBase& owner, BuildContext& anchor, const DropdownStyle& style,
                                   std::function<Widget(BuildContext&)> buildList) {
  // open_ stays set until the closing animation has ended, so a call made while the panel is still
  // shrinking is ignored as well.
  if (!owner.mounted() || open_) return;
  try {
    animation();
    Rect rect = anchor.globalRect();
    Size screen = MediaQuery::of(anchor).size;
    auto weak = owner.weakHandle(&owner);
    // With the trigger's top at 100 on a screen 852 high, the room is 852 - 100 - 15 = 737. A
    // style maxHeight of 300 would win over that; with none given, infinity loses to 737.
    panel_ = AnchoredOverlay::open(
        anchor, {.placement = {.offset = style.offset,
                               .width = style.width,
                               .height = style.height,
                               .maxHeight = std::min(screen.height - rect.top - 15,
                                                     style.maxHeight.value_or(kInfinity))},
                 .builder = std::move(buildList),
                 .onClose =
                     [weak, this] {
                       // Closed from outside (the overlay went): the flag follows.
                       if (auto self = weak.lock(); self && self->mounted() && open_) self->setState([this] { open_ = false; });
                     },
                 .onTapOutside =
                     [weak, this] {
                       // Goes through closePanel(), so a tap outside shrinks the panel instead of
                       // removing it at once.
                       if (auto self = weak.lock(); self && self->mounted()) closePanel(*self);
                     }});
    owner.setState([this] { open_ = true; });
    animation().forward();
  } catch (const std::exception& e) {
    log::debug("Error opening dropdown: {}", e.what());
    // A failed open ends as closed: a panel already stored is taken down, and clearing open_ lets
    // the next tap try again.
    disposePanel();
    open_ = false;
  }
}

// Only starts the closing. The panel stays up and open_ stays set until the callback passed to
// reverse() runs.
void CustomDropdownCore::closePanel(StateBase& owner) {
  if (!panel_) return;
  try {
    AnimationController& a = animation();
    a.stop();
    auto weak = owner.weakHandle(&owner);
    a.reverse([weak, this] {
      auto self = weak.lock();
      // This core is a base of the owner, so once the lock fails `this` must not be used either.
      if (!self) return;
      if (panel_) {
        // Emptying panel_ before close() means that code run by the close finds no panel left to
        // close, while the local pointer keeps the overlay object alive until the call returns.
        std::shared_ptr<AnchoredOverlay> panel = std::move(panel_);
        panel->close();
      }
      if (self->mounted()) self->setState([this] { open_ = false; });
    });
  } catch (const std::exception& e) {
    log::debug("Error reversing animation: {}", e.what());
    disposePanel();
    open_ = false;
  }
}

void CustomDropdownCore::markPanelNeedsBuild() {
  if (panel_) panel_->markNeedsBuild();
}

// Takes the panel down at once, without the reverse animation. Repeated calls find panel_ empty
// and close nothing more. open_ is left alone, so the error paths above clear it themselves.
void CustomDropdownCore::disposePanel() {
  // The controller itself stays until the state goes: the trigger's arrow still listens to it
  // until the trigger is unmounted, after this.
  try {
    if (animation_) animation_->stop();
  } catch (const std::exception& e) {
    log::debug("Error disposing animation controller: {}", e.what());
  }
  try {
    if (panel_) {
      std::shared_ptr<AnchoredOverlay> panel = std::move(panel_);
      panel->close();
    }
  } catch (const std::exception& e) {
    log::debug("Error removing overlay entry: {}", e.what());
  }
}

}  // namespace plannora
