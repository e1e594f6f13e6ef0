/*
 * Lays the card out as a stack of one or two layers inside a tappable ink well: the picture, if
 * there is one, and the text block painted over it. Whether `image` is empty decides both if the
 * picture layer exists and how far the text block reaches. Colours, unit scaling and width are
 * read from the context on each build, and one `radius` rounds the picture, the text block and the
 * ink well alike.
 */
#include "lib/design/widgets/list_items/schedule_item_view.h"

#include "lib/design/dimensions.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/screen_units.h"
#include "lib/design/spacing.h"
#include "lib/design/widgets/common/custom_image_view.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/design/widgets/widget_look.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

Widget ScheduleItemView::build(BuildContext& context) const {
  const WidgetLook look = WidgetLook::of(context);
  const ScreenUnits u = ScreenUnits::of(context);
  const double sw = getAvailableWidth(context);
  const BorderRadius radius = kRadiusAll(u.r(12));
  std::vector<Widget> layers;
  // An empty path adds no layer at all, so the image view is never built without a path.
  if (!image.empty()) {
    layers.push_back(Positioned{.top = 0,
                                .right = 0,
                                .width = 0.6 * sw,
                                .height = u.h(54),
                                .child = CustomImageView{.imagePath = image,
                                                         .width = 0.6 * sw,
                                                         .height = u.h(54),
                                                         .fit = BoxFit::cover,
                                                         .radius = radius}});
  }
  // Added last so that it paints over the picture. On a 393 wide screen the picture starts at
  // 157.2 and the text block ends at 314.4, which leaves the last 78.6 of the picture uncovered.
  // The Spacer takes the height left under the two lines.
  layers.push_back(Positioned{
      .left = 0,
      .top = 0,
      .right = image.empty() ? 0 : 0.2 * sw,
      .bottom = 0,
      .child = Container{.padding = EdgeInsets{.left = u.w(12), .top = u.h(8), .bottom = u.h(5)},
                         .decoration = BoxDecoration{.color = look.cardColor, .borderRadius = radius},
                         .child = Column{.crossAxisAlignment = CrossAxisAlignment::start,
                                         .children = {Text{.data = title,
                                                           .style = poppinsMedium15(context).merge({.color = kAccentBlue}),
                                                           .maxLines = 1,
                                                           .overflow = TextOverflow::ellipsis},
                                                      Text{.data = subtitle,
                                                           .style = poppinsMedium12(context),
                                                           .maxLines = 1,
                                                           .overflow = TextOverflow::ellipsis},
                                                      Spacer{}}}}});
  // The height repeats the picture's u.h(54); change both together, or the picture no longer fills
  // the card from top to bottom.
  return CustomInkWell{
      .onTap = onTap,
      .height = u.h(54),
      .color = look.cardColor,
      .borderRadius = radius,
      .boxShadow = {BoxShadow{.color = ui::Color{0xFF9E9E9E}.withOpacity(0.2), .blurRadius = 2, .spreadRadius = 2}},
      .bounce = true,
      .child = Stack{.children = std::move(layers)}};
}

}  // namespace plannora
