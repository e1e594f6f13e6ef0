/*
 * Shows a card over a full-screen scrim, placed beside a given row of the screen.
 * showVexaIntroPopup packs the row and the two callbacks into an overlay entry, whose builder
 * creates the stateful body. The body needs two passes: the first build lays the card out fully
 * transparent because its height is unknown, then a post-frame callback measures it and rebuilds
 * with the card visible. resolveVexaIntroFit is plain arithmetic with no state, so every build can
 * run it again with the current screen size and safe-area insets. Taps only run the callbacks;
 * nothing here removes the entry.
 */
#include "lib/app/vexa_intro_popup.h"

#include <algorithm>

#include "lib/app/app_colors.h"
#include "lib/app/menu_widgets.h"
#include "platform/ui/binding.h"
#include "platform/ui/box_decoration.h"
#include "platform/ui/container.h"
#include "platform/ui/element.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/media_query.h"
#include "platform/ui/paint_effects.h"
#include "platform/ui/render_element.h"
#include "platform/ui/semantics.h"
#include "platform/ui/stack.h"
#include "platform/ui/state.h"
#include "platform/ui/text.h"
#include "platform/ui/theme.h"
#include "platform/ui/wrap.h"

namespace plannora {

using namespace ui;

namespace {

// Used both between the row and the card and between the card and the edges of the usable band.
constexpr double kGap = 12;
// Taken off both sides: on a screen 393 wide the card is 393 - 2 * 16 = 361 wide.
constexpr double kSideInset = 16;

// The corner radius and the picture scale with the tile, so its proportions hold at any size: 36
// gives a radius of about 10.3 and a picture of 21.6.
Widget vexaIconTile(double size) {
  return Container{.decoration = BoxDecoration{.gradient = LinearGradient{.begin = Alignment::topLeft(),
                                                                          .end = Alignment::bottomRight(),
                                                                          .colors = {Color{0xFF4FC3F7}, Color{0xFF1E88E5}}},
                                               .borderRadius = BorderRadius::circular(size / 3.5)},
                   .width = size,
                   .height = size,
                   .child = Center{.child = Image{.source = ImageSource::asset("assets/icons/ic_vexa.svg"),
                                                  .width = size * 0.6,
                                                  .height = size * 0.6,
                                                  .color = Colors::white}}};
}

// The result is an Expanded, so it has to sit directly in a Row, where the two choices share the
// width. textColor affects only the non-primary look, as the label colour and, at 25 % opacity,
// the outline; a primary button ignores it and uses white on a solid fill without a border.
Widget button(std::string text, bool primary, std::function<void()> onTap, Color textColor) {
  return Expanded{.child = Semantics{
                      .label = text,
                      .child = GestureDetector{
                          .behavior = HitTestBehavior::opaque,
                          .onTap = std::move(onTap),
                          .child = Container{
                              .padding = EdgeInsets::symmetric(12, 11),
                              .decoration = BoxDecoration{.color = primary ? Color{0xFF0093F4} : Colors::transparent,
                                                          .border = primary ? std::nullopt
                                                                            : std::optional(Border::all(textColor.withOpacity(0.25), 1)),
                                                          .borderRadius = BorderRadius::circular(12)},
                              .child = Center{.child = Text{.data = text,
                                                            .style = {.fontSize = 14,
                                                                      .fontWeight = FontWeight::w600,
                                                                      .color = primary ? Colors::white : textColor}}}}}}};
}

// The card: the assistant, what it does, three prompts to try and the two choices.
Widget vexaIntroCard(BuildContext& context, const std::function<void()>& onDismiss, const std::function<void()>& onTry) {
  const auto& menu = appColors(context).menuTabThemeDataV3;
  // The prompts are examples to read: each chip is a plain Container with no tap handler. They go
  // into a Wrap, so chips that do not fit on one line continue on the next and make the card
  // taller.
  std::vector<Widget> chips;
  for (const char* prompt : {"What's due this week?", "Build me a revision plan for Friday's test",
                             "Move my bio lab report to Thursday"})
    chips.push_back(Container{.padding = EdgeInsets::symmetric(10, 6),
                              .decoration = BoxDecoration{.color = Color{0xFF0093F4}.withOpacity(0.10),
                                                          .borderRadius = BorderRadius::circular(20)},
                              .child = Text{.data = prompt, .style = {.fontSize = 11, .color = menu.titleColor}}});
  // MainAxisSize::min keeps the card as tall as its content. The measured height depends on this,
  // since a column that filled the free space would report that space instead.
  return Container{
      .padding = EdgeInsets::all(16),
      .decoration = BoxDecoration{.color = menu.cardColor,
                                  .border = Border::all(menu.cardBorderColor, 1),
                                  .borderRadius = BorderRadius::circular(20),
                                  .boxShadow = {BoxShadow{Color{0x29000000}, {0, 10}, 30, 0}}},
      .child = Column{
          .mainAxisSize = MainAxisSize::min,
          .crossAxisAlignment = CrossAxisAlignment::stretch,
          .spacing = 10,
          .children = {Row{.spacing = 8, .children = {vexaIconTile(36), MenuBadgeWidget{.text = "New"}}},
                       Text{.data = "Meet Vexa", .style = {.fontSize = 18, .fontWeight = kFontBold, .color = menu.titleColor}},
                       Text{.data = "Your AI study partner. Ask about your schedule in plain English and Vexa will "
                                    "plan, reschedule and add things for you.",
                            .style = {.fontSize = 13, .color = menu.sectionLabelColor}},
                       Wrap{.spacing = 6, .runSpacing = 6, .children = std::move(chips)},
                       Row{.spacing = 10,
                           .children = {button("Not Now", false, onDismiss, menu.titleColor),
                                        button("Try Vexa", true, onTry, menu.titleColor)}}}}};
}

// Declared ahead because the widget names its State type, while the state class in turn derives
// from State of the widget.
class VexaIntroOverlayBodyState;

// The row is a fixed rectangle taken when the popup is created; it does not follow the row if the
// page beneath scrolls or is laid out again.
struct VexaIntroOverlayBody {
  Key key;
  Rect row;
  std::function<void()> onDismiss;
  std::function<void()> onTry;
  using State = VexaIntroOverlayBodyState;
};

// Keeps the one thing that changes while the popup is up, the measured card height. An empty
// height means the first pass, a set one means the card can be placed and shown.
class VexaIntroOverlayBodyState : public State<VexaIntroOverlayBody> {
 public:
  void initState() override {
    // The card has no laid-out size until a frame has run, so measuring waits for the end of it.
    // The weak handle and the mounted check cover an entry that is removed before the callback
    // fires; setState must not run on a state that has left the tree.
    WidgetsBinding::instance().addPostFrameCallback([self = weakHandle(this)] {
      if (auto state = self.lock(); state && state->mounted()) state->measureCard();
    });
  }

  Widget build(BuildContext& context) override {
    const MediaQueryData& media = MediaQuery::of(context);
    const Rect row = widget().row;
    // Until the card is measured its height counts as 0, which gives only a provisional position.
    // That is harmless because the opacity below stays 0 until cardHeight_ is set.
    const VexaIntroFit fit = resolveVexaIntroFit(row.top, row.height, cardHeight_.value_or(0), media.size.height,
                                                 media.padding.top, media.padding.bottom);
    const bool dark = Theme::of(context).brightness == Brightness::dark;
    // Order matters: the scrim comes first so that the card is painted over it and its buttons get
    // their taps. The Positioned fixes left, top and width but no height, which leaves the card
    // free to take its natural height.
    return Stack{
        .fit = StackFit::expand,
        .children = {GestureDetector{.behavior = HitTestBehavior::opaque,
                                     .onTap = widget().onDismiss,
                                     .child = Container{.color = dark ? Color{0xB3000000} : Color{0x660B1120}}},
                     Positioned{.left = kSideInset,
                                .top = row.top + fit.offsetFromRowTop,
                                .width = media.size.width - 2 * kSideInset,
                                .child = Opacity{.opacity = cardHeight_ ? 1.0 : 0.0,
                                                 .child = Container{.key = cardKey_,
                                                                    .child = vexaIntroCard(context, widget().onDismiss,
                                                                                           widget().onTry)}}}}};
  }

 private:
  // Reads the height through the key on the Container around the card and triggers the second
  // build. The card's width does not depend on its offset, so a height taken at the provisional
  // position also holds at the final one. If the key finds no render object, nothing changes and
  // the card stays transparent.
  void measureCard() {
    BuildContext* card = cardKey_.currentContext();
    RenderElement* box = card ? card->findRenderObject() : nullptr;
    if (!box) return;
    setState([&] { cardHeight_ = box->rect().height; });
  }

  // Lives in the state so that the same key is used in every build and still finds the card when
  // the callback runs.
  GlobalKey<> cardKey_;
  std::optional<double> cardHeight_;
};

}  // namespace

// Example: row top 600, row height 60, card 300, screen 800, safe area 40 and 20. The band is 52
// to 768, the room above 536 and below 96, so the card goes above with offset -(12 + 300) = -312
// and its top lands at 288.
VexaIntroFit resolveVexaIntroFit(double rowTop, double rowHeight, double cardHeight, double screenHeight,
                                 double safeTop, double safeBottom) {
  const double topLimit = safeTop + kGap;
  const double bottomLimit = screenHeight - safeBottom - kGap;
  const double roomAbove = rowTop - kGap - topLimit;
  const double roomBelow = bottomLimit - (rowTop + rowHeight + kGap);
  VexaIntroFit fit;
  // The side depends on the room alone, not on the card's height, so the unmeasured first pass and
  // the second pass choose the same one. Equal room goes below.
  fit.above = roomAbove > roomBelow;
  fit.offsetFromRowTop = fit.above ? -(kGap + cardHeight) : rowHeight + kGap;
  // This case must return before the clamp: with a card taller than the band, maxOffset would be
  // less than minOffset, and std::clamp is undefined for such bounds. The above flag keeps the
  // chosen side even though the card is pinned.
  if (cardHeight > bottomLimit - topLimit) {
    fit.offsetFromRowTop = topLimit - rowTop;
    return fit;
  }
  const double minOffset = topLimit - rowTop;
  const double maxOffset = bottomLimit - cardHeight - rowTop;
  // Staying in the band wins over keeping the gap to the row. With a band of 52 to 768, a row at
  // 300 of height 60 and a card of 400, the offset below is 72 but the maximum is 768 - 400 - 300
  // = 68, so the card moves up by 4.
  fit.offsetFromRowTop = std::clamp(fit.offsetFromRowTop, minOffset, maxOffset);
  return fit;
}

// The callbacks are moved into the builder once and copied out each time it runs, so the entry can
// be built repeatedly. The entry is only created here; the caller inserts it.
std::shared_ptr<OverlayEntry> showVexaIntroPopup(BuildContext&, Rect row, std::function<void()> onDismiss,
                                                 std::function<void()> onTry) {
  return OverlayEntry::create([row, onDismiss = std::move(onDismiss), onTry = std::move(onTry)](BuildContext&) -> Widget {
    return VexaIntroOverlayBody{.row = row, .onDismiss = onDismiss, .onTry = onTry};
  });
}

}  // namespace plannora
