/*
 * Composes the page frame, app bar, surface, indexed stack and tooltip from simpler layout
 * widgets. All but the tooltip are plain functions of their fields and the context. The tooltip
 * keeps state: a gesture calls show(), which opens a bubble in an overlay, or in the control's own
 * stack where there is none, and starts a timer that calls hide(). The timer and the bubble must
 * end together, so closing the bubble also cancels the timer.
 */
#include "platform/ui/scaffold.h"

#include <algorithm>

#include "platform/core/timer.h"
#include "platform/ui/anchored_overlay.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/media_query.h"
#include "platform/ui/navigator.h"
#include "platform/ui/paint_effects.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/semantics.h"
#include "platform/ui/state.h"
#include "platform/ui/text.h"
#include "platform/ui/text_editing_controller.h"
#include "platform/ui/theme.h"

namespace plannora::ui {

// Nests from the inside out: body and floating button, then the app bar, then the bottom bar, then
// the keyboard padding. The padding is outermost, so the bottom bar rises above the keyboard too.
Widget Scaffold::build(BuildContext& context) const {
  const ThemeData& theme = Theme::of(context);
  const MediaQueryData* media = MediaQuery::maybeOf(context);
  double keyboard = media && resizeToAvoidBottomInset ? media->viewInsets.bottom : 0;

  std::vector<Widget> bodyLayers;
  if (body) bodyLayers.push_back(Positioned::fill(body));
  // Placed in the content, not the page, so the 16 is measured from the content's lower edge,
  // which lies above the bottom bar unless extendBody is set.
  if (floatingActionButton)
    bodyLayers.push_back(Positioned{.right = 16, .bottom = 16, .child = floatingActionButton});
  Widget content = Stack{.fit = StackFit::expand, .children = std::move(bodyLayers)};

  std::vector<Widget> layers;
  // When the bar overlaps the body it is pushed last, so it paints on top. Otherwise a column
  // gives the bar its own height and the content the rest.
  if (extendBodyBehindAppBar || !appBar) {
    layers.push_back(Positioned::fill(content));
    if (appBar) layers.push_back(Positioned{.left = 0, .top = 0, .right = 0, .child = appBar});
  } else {
    layers.push_back(Positioned::fill(Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                             .children = {appBar, Expanded{.child = content}}}));
  }
  Widget page = Stack{.fit = StackFit::expand, .children = std::move(layers)};
  if (bottomNavigationBar) {
    // extendBody lays the bar over a full-height page; without it the page ends where the bar
    // begins.
    page = extendBody ? Widget(Stack{.fit = StackFit::expand,
                                     .children = {Positioned::fill(page),
                                                  Positioned{.left = 0, .right = 0, .bottom = 0, .child = bottomNavigationBar}}})
                      : Widget(Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                      .children = {Expanded{.child = page}, bottomNavigationBar}});
  }
  return Container{.padding = {0, 0, 0, keyboard},
                   .color = backgroundColor.value_or(theme.scaffoldBackgroundColor),
                   .child = page};
}

Widget AppBar::build(BuildContext& context) const {
  const ThemeData& theme = Theme::of(context);
  Color fg = foregroundColor.value_or(theme.textColor);
  TextStyle titleStyle = TextStyle{.fontSize = 18, .fontWeight = FontWeight::w500, .color = fg}.merge(titleTextStyle.value_or(TextStyle{}));
  Widget titleWidget = title ? Widget(DefaultTextStyle{.style = titleStyle, .child = title}) : Widget{};
  std::vector<Widget> row;
  if (leading) row.push_back(SizedBox{.width = 56, .child = Center{.child = leading}});
  else row.push_back(SizedBox{.width = 16});
  // Added even without a title, because it pushes the actions to the far end. A centred title is
  // centred in the space left between the leading slot and the actions, not across the whole bar.
  row.push_back(Expanded{.child = centerTitle ? Widget(Center{.child = titleWidget})
                                               : Widget(Align{.alignment = Alignment::centerLeft(), .child = titleWidget})});
  for (const Widget& a : actions) row.push_back(a);
  // toolbarHeight fixes only this row; `bottom` and the safe-area inset add to the bar's total
  // height.
  std::vector<Widget> column{SizedBox{.height = toolbarHeight, .child = Row{.children = std::move(row)}}};
  if (bottom) column.push_back(bottom);
  // The decoration sits outside the SafeArea, so the bar's colour also fills the area behind the
  // status bar. An elevation of 4 gives a shadow 2 down with a blur of 8.
  return Container{
      .decoration = BoxDecoration{.color = backgroundColor.value_or(theme.scaffoldBackgroundColor),
                                  .boxShadow = elevation > 0 ? std::vector<BoxShadow>{BoxShadow{.offset = {0, elevation / 2},
                                                                                                .blurRadius = elevation * 2}}
                                                             : std::vector<BoxShadow>{}},
      .child = SafeArea{.bottom = false,
                        .child = Semantics{.role = SemanticsRole::header,
                                           .child = Column{.mainAxisSize = MainAxisSize::min,
                                                           .crossAxisAlignment = CrossAxisAlignment::stretch,
                                                           .children = std::move(column)}}}};
}

// As in AppBar, the shadow grows with the elevation, and at zero or below there is none.
Widget Material::build(BuildContext&) const {
  BoxDecoration d{.color = color, .borderRadius = borderRadius};
  if (elevation > 0)
    d.boxShadow = {BoxShadow{.color = shadowColor.value_or(Color{0x33000000}), .offset = {0, elevation / 2}, .blurRadius = elevation * 2}};
  return Container{.decoration = d, .clipBehavior = clipBehavior, .child = child};
}

// The keys are positions, so state belongs to a slot and survives a change of index. An index
// outside the list leaves every child offstage.
Widget IndexedStack::build(BuildContext&) const {
  std::vector<Widget> layers;
  layers.reserve(children.size());
  for (std::size_t i = 0; i < children.size(); ++i) {
    // Every child keeps its element (and state); only the shown one is on stage.
    layers.push_back(Offstage{.key = ValueKey(static_cast<int>(i)), .offstage = static_cast<int>(i) != index, .child = children[i]});
  }
  return Stack{.alignment = alignment, .fit = sizing, .children = std::move(layers)};
}

namespace {

// The bubble's look (the platform's own tooltip: dark grey, white 12-point text).
Widget tooltipBubble(const std::string& message) {
  return Container{.padding = EdgeInsets::symmetric(8, 4),
                   .decoration = BoxDecoration{.color = Color{0xE6616161}, .borderRadius = BorderRadius::circular(4)},
                   .child = Text{.data = message, .style = {.fontSize = 12, .color = Colors::white}}};
}

// Room kept between the bubble and the screen's sides, and above the control.
constexpr double kTooltipMargin = 8;
constexpr double kTooltipGap = 4;

}  // namespace

// The timer's callback holds a plain `this`, so it must be cancelled before the state goes away.
void TooltipState::dispose() {
  hide_.cancel();
  if (auto bubble = std::move(bubble_)) bubble->close();
}

// bubble_ can still be set after the overlay was closed from elsewhere, hence the isOpen() check.
bool TooltipState::showing() const { return showingInPlace_ || (bubble_ && bubble_->isOpen()); }

Widget TooltipState::build(BuildContext&) {
  const Tooltip& w = widget();
  const bool onTap = w.triggerMode == TooltipTriggerMode::tap;
  std::vector<Widget> layers{Semantics{.label = w.message, .role = onTap ? SemanticsRole::button : SemanticsRole::none,
                                       .child = w.child}};
  // The bubble starts at the control's lower edge and moves up by 1.1 times its own height: one 20
  // high ends up 22 above that edge. Clip::none on the stack lets it show outside the control, and
  // IgnorePointer lets touches through.
  if (showingInPlace_) {
    layers.push_back(Positioned{
        .bottom = 0,
        .child = FractionalTranslation{.translation = {0, -1.1}, .child = IgnorePointer{.child = tooltipBubble(w.message)}}});
  }
  // A weak handle, so a gesture that arrives after the state is gone does nothing.
  auto weak = weakHandle(this);
  auto trigger = [weak] {
    if (auto self = weak.lock(); self && self->mounted()) self->show();
  };
  return GestureDetector{.behavior = HitTestBehavior::opaque,
                         .onTap = onTap ? std::function<void()>(trigger) : nullptr,
                         .onLongPress = onTap ? nullptr : std::function<void()>(trigger),
                         .child = Stack{.clipBehavior = Clip::none, .children = std::move(layers)}};
}

// Calling this while the bubble is up does not open a second one; it only restarts the countdown.
void TooltipState::show() {
  hide_.cancel();
  if (!showing()) {
    BuildContext& anchor = context();
    const bool hasOverlay = Overlay::maybeOf(anchor) || Navigator::maybeOf(anchor);
    if (hasOverlay) {
      // As wide as the message's one line needs (an estimate a little over a 12-point letter's
      // average width: the bubble centres the text in it), at most the screen less its margins,
      // centred over the control and moved in where an edge would cut it.
      const double screen = MediaQuery::of(anchor).size.width;
      // Twenty letters give 148.8, and the bubble's side padding of 8 + 8 makes 164.8. On a screen
      // 360 wide the limit is 344.
      const double line = utf8Length(widget().message) * 12 * 0.62;
      const double width = std::min(screen - 2 * kTooltipMargin, line + 16);
      const Rect at = anchor.globalRect();
      // The width limit keeps the upper bound from falling below the lower one, as clamp requires.
      // A control at 340, 20 wide, would centre a 164.8 bubble at 267.6; on a 360 screen it is
      // moved in to 187.2.
      const double left = std::clamp(at.left + at.width / 2 - width / 2, kTooltipMargin, screen - kTooltipMargin - width);
      auto weak = weakHandle(this);
      // Copied for the builder, which therefore needs nothing from this state; an open bubble
      // keeps the text it was opened with.
      const std::string message = widget().message;
      // The offset counts from the control's left edge, so the example above passes 187.2 - 340 =
      // -152.8. The negative gap lifts the bubble 4 clear of the control.
      bubble_ = AnchoredOverlay::open(
          anchor, {.placement = {.side = AnchorSide::above, .offset = Offset{left - at.left, -kTooltipGap}, .width = width,
                                 .margin = kTooltipMargin},
                   .builder = [message, width](BuildContext&) -> Widget {
                     // Held to the panel's width, so a long message wraps there (the page would
                     // otherwise draw it on one line, past the screen's edges).
                     return Align{.alignment = Alignment::bottomCenter(),
                                  .heightFactor = 1,
                                  .child = ConstrainedBox{.constraints = BoxConstraints{.maxWidth = width},
                                                          .child = tooltipBubble(message)}};
                   },
                   .onClose = [weak] {
                     if (auto self = weak.lock()) self->hide_.cancel();
                   }});
    } else {
      setState([&] { showingInPlace_ = true; });
    }
  }
  // Capturing `this` relies on dispose() cancelling the timer.
  hide_ = Timer::once(widget().showDuration, [this] { hide(); });
}

// bubble_ is emptied before close() runs, so the state no longer counts as showing during the
// close. Both forms are handled, and calling this with nothing shown has no effect.
void TooltipState::hide() {
  if (auto bubble = std::move(bubble_)) bubble->close();
  if (showingInPlace_ && mounted()) setState([&] { showingInPlace_ = false; });
}

}  // namespace plannora::ui
