/*
 * Builds the widget trees for a switch, a checkbox, a slider and a segmented control. A build
 * reads the value the caller passed in, draws it, and wires gestures to report the value that
 * should come next; nothing here stores that new value, so the picture changes only once the
 * caller rebuilds with it. An empty onChanged leaves the gesture handlers empty. The slider alone
 * has a State object, because turning a finger position into a value needs the laid-out width,
 * which is known only after layout.
 */
#include "platform/ui/toggles.h"

#include <cmath>

#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "platform/ui/theme.h"

namespace plannora::ui {

// The sizes fit together: the track is 31 high with 2 of padding on both sides, which leaves
// exactly 27 for the round thumb. Across, 51 - 4 - 27 = 20 is the distance the thumb moves between
// the left (off) and right (on) alignment. Change one of these numbers and the others have to
// follow.
Widget Switch::build(BuildContext& context) const {
  const ThemeData& theme = Theme::of(context);
  const Color on = activeColor.value_or(Color{0xFF34C759});
  const Color off = trackColor.value_or(Color{0xFFE9E9EA});
  // The tap handler captures copies of the callback and the value, so it does not depend on this
  // Switch object still existing when the tap comes. It reports the opposite of the value that was
  // drawn.
  auto onChanged = this->onChanged;
  bool v = value;
  (void)theme;
  return Semantics{
      .role = SemanticsRole::toggle,
      .enabled = static_cast<bool>(onChanged),
      .checked = value,
      .child = GestureDetector{
          .behavior = HitTestBehavior::opaque,
          .onTap = onChanged ? std::function<void()>([onChanged, v] { onChanged(!v); }) : std::function<void()>{},
          .child = Container{
              .alignment = value ? Alignment::centerRight() : Alignment::centerLeft(),
              .padding = EdgeInsets::all(2),
              .decoration = BoxDecoration{.color = value ? on : off, .borderRadius = BorderRadius::circular(16)},
              .width = 51,
              .height = 31,
              .child = Container{.decoration = BoxDecoration{.color = thumbColor.value_or(Colors::white),
                                                             .boxShadow = {BoxShadow{.color = Color{0x26000000},
                                                                                     .offset = {0, 2},
                                                                                     .blurRadius = 4}},
                                                             .shape = BoxShape::circle},
                                 .width = 27,
                                 .height = 27}}}};
}

Widget Checkbox::build(BuildContext& context) const {
  const ThemeData& theme = Theme::of(context);
  // The mixed state (no value) counts as unchecked here, which is also what the semantics node
  // reports; the drawing below tells the two apart by looking at the optional itself.
  const bool checked = value.value_or(false);
  const Color fill = activeColor.value_or(theme.primaryColor);
  auto onChanged = this->onChanged;
  // What a tap asks for: false gives true, mixed gives false, and true gives mixed when tristate
  // is set or false when it is not. With tristate the cycle is therefore false, true, mixed,
  // false. Comparing an empty optional with true or false yields false, so the mixed state falls
  // through to the last branch.
  std::optional<bool> next = value == true ? (tristate ? std::nullopt : std::optional<bool>(false))
                             : value == false ? std::optional<bool>(true)
                                              : std::optional<bool>(false);
  // Stays an empty widget when the value is false. Otherwise the icon is 4 smaller than the box,
  // the room the 2-wide border takes on both sides: 14 for the default size of 18.
  Widget mark;
  // Material icon code points: check (a tick) and remove (a dash).
  if (value.has_value() && checked) mark = Icon{.icon = {0xe5ca}, .size = size - 4, .color = checkColor.value_or(Colors::white)};
  else if (!value.has_value()) mark = Icon{.icon = {0xe15b}, .size = size - 4, .color = checkColor.value_or(Colors::white)};
  // The fill and border test for "not false", which holds for true and for mixed alike, so both
  // get the active colour and only the icon differs.
  return Semantics{
      .role = SemanticsRole::toggle,
      .enabled = static_cast<bool>(onChanged),
      .checked = checked,
      .child = GestureDetector{
          .behavior = HitTestBehavior::opaque,
          .onTap = onChanged ? std::function<void()>([onChanged, next] { onChanged(next); }) : std::function<void()>{},
          .child = Container{
              .alignment = Alignment::center(),
              .decoration = BoxDecoration{.color = value != false ? std::optional<Color>(fill) : std::nullopt,
                                          .border = Border::all(value != false ? fill : Color{0xFF8A8A8E}, 2),
                                          .borderRadius = BorderRadius::circular(3)},
              .width = size,
              .height = size,
              .child = mark}}};
}

// Maps an x inside the slider to a value. For example, with min 0, max 10, 5 divisions and a width
// of 200, x = 70 gives t = 0.35 and v = 3.5; the step is 2, 3.5 / 2 rounds to 2, and the result is
// 4.
double SliderState::valueAt(double localX) const {
  const Slider& w = widget();
  double width = context().size().width;
  // A drag can leave the box, so the fraction is held within 0 to 1. A width of zero gives the
  // minimum instead of a division by zero.
  double t = width > 0 ? std::clamp(localX / width, 0.0, 1.0) : 0;
  double v = w.min + t * (w.max - w.min);
  if (w.divisions && *w.divisions > 0) {
    double step = (w.max - w.min) / *w.divisions;
    // Rounding is done on the distance from min, so the stops start at min even when min is not a
    // multiple of the step.
    v = w.min + std::round((v - w.min) / step) * step;
  }
  return v;
}

Widget SliderState::build(BuildContext& context) {
  const Slider& w = widget();
  const ThemeData& theme = Theme::of(context);
  // An empty or reversed range gives 0 rather than dividing by zero, and a value outside the range
  // is drawn at the nearer end.
  double t = w.max > w.min ? std::clamp((w.value - w.min) / (w.max - w.min), 0.0, 1.0) : 0;
  const bool enabled = static_cast<bool>(w.onChanged);
  // Reads the widget when the gesture happens, not when it was built, so a rebuild in the middle
  // of a drag takes effect at once. That is why onChanged is tested again here.
  auto change = [this](double localX) {
    if (widget().onChanged) widget().onChanged(valueAt(localX));
  };
  // A tap reports through onChanged alone; the start and end hooks belong to drags. The end hook
  // passes the value the caller last supplied. The two bars share the width by flex in
  // thousandths: t = 0.25 gives 250 and 750. Flex is at least 1, so at t = 0 the active bar still
  // has a sliver of 1 against 1000.
  return Semantics{
      .value = std::to_string(w.value),
      .role = SemanticsRole::slider,
      .enabled = enabled,
      .child = GestureDetector{
          .behavior = HitTestBehavior::opaque,
          .onTapUp = enabled ? std::function<void(const TapDetails&)>([change](const TapDetails& d) { change(d.localPosition.dx); })
                             : std::function<void(const TapDetails&)>{},
          .onHorizontalDragStart =
              enabled ? std::function<void(const DragStartDetails&)>([this](const DragStartDetails& d) {
                if (widget().onChangeStart) widget().onChangeStart(valueAt(d.localPosition.dx));
              })
                      : std::function<void(const DragStartDetails&)>{},
          .onHorizontalDragUpdate =
              enabled ? std::function<void(const DragUpdateDetails&)>([change](const DragUpdateDetails& d) { change(d.localPosition.dx); })
                      : std::function<void(const DragUpdateDetails&)>{},
          .onHorizontalDragEnd = enabled ? std::function<void(const DragEndDetails&)>([this](const DragEndDetails&) {
            if (widget().onChangeEnd) widget().onChangeEnd(widget().value);
          })
                                         : std::function<void(const DragEndDetails&)>{},
          .child = SizedBox{
              .height = 32,
              .child = Row{.children = {Expanded{.flex = std::max(1, static_cast<int>(std::lround(t * 1000))),
                                                 .child = Container{.color = w.activeColor.value_or(theme.primaryColor), .height = 4}},
                                        Expanded{.flex = std::max(1, static_cast<int>(std::lround((1 - t) * 1000))),
                                                 .child = Container{.color = w.inactiveColor.value_or(Color{0x3D000000}),
                                                                    .height = 4}}}}}}};
}

Widget SegmentedToggle::build(BuildContext& context) const {
  const ThemeData& theme = Theme::of(context);
  std::vector<Widget> items;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    // An index outside the list matches no segment, so nothing is highlighted and each segment can
    // be tapped.
    const bool selected = static_cast<int>(i) == selectedIndex;
    auto onChanged = this->onChanged;
    int index = static_cast<int>(i);
    // The selected segment gets an empty handler, so onChanged reports only real changes. Its
    // style is built in order: labelStyle, then the w600 weight, then selectedLabelStyle.
    items.push_back(Expanded{
        .child = Semantics{
            .label = segments[i],
            .role = SemanticsRole::tab,
            .selected = selected,
            .child = GestureDetector{
                .behavior = HitTestBehavior::opaque,
                .onTap = onChanged && !selected ? std::function<void()>([onChanged, index] { onChanged(index); })
                                                : std::function<void()>{},
                .child = Container{
                    .alignment = Alignment::center(),
                    .decoration = selected ? std::optional<BoxDecoration>(BoxDecoration{
                                                 .color = thumbColor.value_or(Colors::white),
                                                 .borderRadius = BorderRadius::circular(7),
                                                 .boxShadow = {BoxShadow{.color = Color{0x1F000000}, .offset = {0, 3}, .blurRadius = 8}}})
                                           : std::nullopt,
                    .child = Text{.data = segments[i],
                                  .style = selected ? labelStyle.merge(TextStyle{.fontWeight = FontWeight::w600}).merge(selectedLabelStyle)
                                                    : labelStyle,
                                  .maxLines = 1,
                                  .overflow = TextOverflow::ellipsis}}}}});
  }
  (void)theme;
  // The outer radius of 9 less the padding of 2 gives the 7 used for the thumb, which keeps the
  // two curves parallel.
  return Container{.padding = EdgeInsets::all(2),
                   .decoration = BoxDecoration{.color = backgroundColor.value_or(Color{0x1F767680}),
                                               .borderRadius = BorderRadius::circular(9)},
                   .height = height,
                   .child = Row{.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(items)}};
}

}  // namespace plannora::ui
