/*
 * Shows an info mark that opens and closes a tip bubble in an overlay anchored above it. A tap on
 * the mark reaches toggle(), which closes an open bubble or opens a new one; the overlay's onClose
 * then rebuilds the mark, so that its expanded state for assistive technology stays true. The
 * state owns the overlay, while the overlay's callbacks hold only weak handles back to the state.
 */
#include "lib/features/parent/schedule/widgets/fw_info_tip.h"

#include <algorithm>

#include "lib/design/font_utils_ex.h"
#include "lib/design/parent_portal_colors.h"
#include "platform/ui/container.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/icon.h"
#include "platform/ui/media_query.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "platform/ui/material_icons.h"

namespace plannora {

using namespace ui;

namespace {
constexpr int kInfoOutline = ui::material_icons::kInfoOutline;
constexpr double kMaxWidth = 240;
constexpr double kEdge = 16;
}  // namespace

void FwInfoTipState::dispose() { bubble_.reset(); }

void FwInfoTipState::toggle() {
  if (isOpen()) {
    bubble_->close();
    return;
  }
  const double width = std::min(kMaxWidth, MediaQuery::of(context()).size.width - 2 * kEdge);
  // A strong handle in the callbacks would make a cycle, since this state owns the bubble they are
  // given to; with a weak one each callback has to check that the state still exists.
  auto weak = weakHandle(this);
  // Copied at opening, so an open bubble keeps this text even if a rebuild gives the mark another
  // tip.
  const std::string tip = widget().tip;
  bubble_ = AnchoredOverlay::open(
      context(),
      {.placement = {.side = AnchorSide::above, .offset = Offset{0, -6}, .width = width, .margin = kEdge},
       .builder = [weak, tip](BuildContext& ctx) -> Widget {
         const ParentPortalColors& c = parentPortalColors(ctx);
         return GestureDetector{
             .behavior = HitTestBehavior::opaque,
             .onTap = [weak] {
               if (auto self = weak.lock(); self && self->bubble_) self->bubble_->close();
             },
             .child = Container{.key = ValueKey<std::string>("fw_info_tip_bubble"),
                                .padding = EdgeInsets::symmetric(12, 10),
                                .decoration = BoxDecoration{.color = c.ink, .borderRadius = BorderRadius::circular(12)},
                                .child = Text{.data = tip,
                                              .style = themedFontStyle(ctx, "Poppins", FontWeight::w500, 12).merge({.color = c.onAccent})}}};
       },
       .onClose = [weak] {
         // The bubble can close while the state is going away, so the state must still be mounted
         // before it is rebuilt.
         if (auto self = weak.lock(); self && self->mounted()) self->setState();
       }});
  setState();
}

Widget FwInfoTipState::build(BuildContext& context) {
  const ParentPortalColors& c = parentPortalColors(context);
  auto weak = weakHandle(this);
  return Semantics{.label = widget().label,
                   .role = SemanticsRole::button,
                   .expanded = isOpen(),
                   .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                                            .onTap = [weak] {
                                              if (auto self = weak.lock(); self && self->mounted()) self->toggle();
                                            },
                                            .child = Icon{.icon = IconData{kInfoOutline}, .size = widget().size, .color = c.inkMuted}}};
}

}  // namespace plannora
