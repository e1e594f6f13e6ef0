/*
 * Draws the offline strip as one fixed-height row: a plane icon, two lines of text that take the
 * free width, and a "Retry" button at the right end. The widget keeps no state and does no
 * checking itself; the label and the retry action are handed in, and `subtitleFor` turns the label
 * into the second line.
 */
#include "lib/design/widgets/offline_banner/offline_banner.h"

#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/widgets/widget_look.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {
// Used for the fill and, at 0.18 opacity, for the shadow, so both keep the same hue.
constexpr ui::Color kNavy{0xFF15264A};
}

std::string OfflineBanner::subtitleFor(const std::string& lastSyncedLabel) {
  // The empty label has its own sentence, since the other one would end in a dangling "at ".
  if (lastSyncedLabel.empty()) return "Showing what we last synced.";
  return "Showing what we last synced at " + lastSyncedLabel;
}

Widget OfflineBanner::build(BuildContext& context) const {
  TextStyle title = poppinsSemiBold13(context).merge({.color = Colors::white});
  // A multiple of the font size, not pixels: 13 * 1.25 = 16.25 for the title and 11 * 1.25 = 13.75
  // for the subtitle, about 30 of the strip's 58.
  title.height = 1.25;
  TextStyle subtitle = poppinsRegular11(context).merge({.color = ui::Color{0xFFB9BEC9}});
  subtitle.height = 1.25;
  TextStyle retry = poppinsSemiBold13(context).merge({.color = ui::Color{0xFFC7D6EE}});
  retry.height = 1.2;
  // There is padding on the left only, because the button brings its own 18 on each side and so
  // stays tappable up to the right edge. It also takes the full kHeight, which makes the target as
  // tall as the strip. Expanded bounds the text's width, so a long subtitle is cut with an
  // ellipsis instead of pushing the button out.
  return Container{
      .padding = EdgeInsets{.left = 16},
      .decoration = BoxDecoration{.color = kNavy,
                                  .borderRadius = BorderRadius::circular(18),
                                  .boxShadow = {BoxShadow{.color = kNavy.withOpacity(0.18), .offset = {0, 6}, .blurRadius = 16}}},
      .height = kHeight,
      .child = Row{.children = {
                       Image{.source = ImageSource::asset("assets/icons/v3/offline_plane.svg"),
                             .width = 18,
                             .height = 18,
                             .color = Colors::white},
                       SizedBox{.width = 12},
                       Expanded{.child = Column{.mainAxisAlignment = MainAxisAlignment::center,
                                                .crossAxisAlignment = CrossAxisAlignment::start,
                                                .children = {Text{.data = "You're offline", .style = title},
                                                             Text{.data = subtitleFor(lastSyncedLabel),
                                                                  .style = subtitle,
                                                                  .maxLines = 1,
                                                                  .overflow = TextOverflow::ellipsis}}}},
                       CustomInkWell{.onTap = onRetry,
                                     .height = kHeight,
                                     .padding = EdgeInsets::symmetric(18, 0),
                                     .alignment = Alignment::center(),
                                     .color = Colors::transparent,
                                     .child = Text{.data = "Retry", .style = retry}},
                   }}};
}

}  // namespace plannora
