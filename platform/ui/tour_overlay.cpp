/*
 * Runs a guided tour as one overlay entry whose content is rebuilt for each step. The controller
 * owns the entry, the kept steps and the current index; the overlay holds the controller only
 * weakly and asks it for the current step whenever it builds. Taps on the veil, the cut-out or the
 * card call back into the controller, which either changes the index and marks the entry for
 * rebuilding or removes the entry and runs the finish or skip hook. Between steps a frame listener
 * compares the target's present box with the one last drawn and rebuilds when they differ. The
 * controller must be held by a shared_ptr, since it hands out weak references to itself.
 */
#include "platform/ui/tour_overlay.h"

#include <algorithm>

#include "platform/ui/anchored_overlay.h"
#include "platform/ui/binding.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/media_query.h"
#include "platform/ui/render_element.h"
#include "platform/ui/semantics.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"

namespace plannora::ui {

namespace {

constexpr double kCardMargin = 16;  // from the screen's sides
constexpr double kCardGap = 12;     // between the cut-out and the card
// The veil is the cut-out box's shadow spread this far: beyond any screen.
constexpr double kVeilSpread = 10000;
// The default card is white in every theme, so its texts are dark in every theme too (a dark
// theme's own text colour is light and would vanish on it).
constexpr Color kCardText{0xFF242424};

// The laid-out box of `key`'s widget, when it has one.
std::optional<Rect> targetRect(const GlobalKeyBase& key) {
  BuildContext* context = key.currentContext();
  // A key may have no widget at all, or one that is not mounted or has no render object; each of
  // these means there is no box to point at.
  if (!context || !context->mounted() || !context->findRenderObject()) return std::nullopt;
  Rect r = context->globalRect();
  // Only a box that is empty in both directions is refused; one with a height but no width still
  // counts.
  if (r.width <= 0 && r.height <= 0) return std::nullopt;
  return r;
}

// Partial overlap is enough, while merely touching an edge is not: on a screen 400 wide, a box
// with left = 400 is off screen.
bool onScreen(Rect r, Size screen) {
  return r.right() > 0 && r.left < screen.width && r.bottom() > 0 && r.top < screen.height;
}

// Returns an empty function for none and for passThrough alike, so a caller that must tell those
// two apart checks the option itself, as build() does for the cut-out.
std::function<void()> actionOf(TourTap tap, const std::weak_ptr<TourController>& weak) {
  if (tap != TourTap::next) return {};
  return [weak] {
    if (auto c = weak.lock()) c->next();
  };
}

// A transparent box that takes every tap on it (and does `onTap`, when given).
Widget tapArea(std::function<void()> onTap) {
  return GestureDetector{.behavior = HitTestBehavior::opaque, .onTap = std::move(onTap), .excludeFromSemantics = true, .child = SizedBox::expand()};
}

Widget cardAction(const std::string& label, std::function<void()> onTap) {
  return Semantics{
      .role = SemanticsRole::button,
      .child = GestureDetector{
          .behavior = HitTestBehavior::opaque,
          .onTap = std::move(onTap),
          .child = Padding{.padding = EdgeInsets::symmetric(8, 8),
                           .child = Text{.data = label, .style = {.fontSize = 14, .fontWeight = kFontBold, .color = kCardText}}}}};
}

// The handlers hold the controller weakly, and the locked pointer keeps it alive for the length of
// the call even when a hook drops the owner's reference.
Widget defaultCard(const TourStep& step, TourController& controller) {
  const TourLabels& labels = controller.options().labels;
  std::weak_ptr<TourController> weak = controller.weak_from_this();
  std::vector<Widget> actions;
  if (!labels.skip.empty())
    actions.push_back(cardAction(labels.skip, [weak] {
      if (auto c = weak.lock()) c->skip();
    }));
  // The spacer takes the free width, pushing skip to one end and the back and forward actions to
  // the other. It is added even when the labels are empty, so the row is never without children.
  actions.push_back(Spacer{});
  if (controller.currentIndex() > 0 && !labels.previous.empty())
    actions.push_back(cardAction(labels.previous, [weak] {
      if (auto c = weak.lock()) c->previous();
    }));
  // Only the label changes on the last step; the action is next() either way, and next() itself
  // decides that the tour is over.
  const std::string& forward = controller.isLastStep() ? labels.finish : labels.next;
  if (!forward.empty())
    actions.push_back(cardAction(forward, [weak] {
      if (auto c = weak.lock()) c->next();
    }));

  std::vector<Widget> lines;
  if (!step.title.empty())
    lines.push_back(Text{.data = step.title, .style = {.fontSize = 16, .fontWeight = kFontBold, .color = kCardText}});
  if (!step.description.empty())
    lines.push_back(Text{.data = step.description, .style = {.fontSize = 14, .color = kCardText}});
  lines.push_back(Row{.spacing = 8, .children = std::move(actions)});
  return Container{.padding = EdgeInsets::all(16),
                   .decoration = BoxDecoration{.color = Colors::white, .borderRadius = BorderRadius::circular(12)},
                   .child = Column{.mainAxisSize = MainAxisSize::min,
                                   .crossAxisAlignment = CrossAxisAlignment::start,
                                   .spacing = 8,
                                   .children = std::move(lines)}};
}

}  // namespace

// ---- TourController ----

TourController::TourController(TourOptions options) : options_(std::move(options)) {}

TourController::~TourController() { removeLayer(); }

// Steps are filtered once, here. A target that appears later is not added, and indexes reported to
// onStep count the kept steps, not the ones passed in.
bool TourController::start(BuildContext& context, std::vector<TourStep> steps) {
  Size screen = MediaQuery::of(context).size;
  std::vector<TourStep> kept;
  for (TourStep& s : steps) {
    std::optional<Rect> r = targetRect(s.target);
    if (r && onScreen(*r, screen)) kept.push_back(std::move(s));
  }
  // Returning before removeLayer() means a start that finds no target leaves a tour already
  // running as it was.
  if (kept.empty()) return false;
  OverlayState& overlay = overlayForContext(context, options_.rootOverlay);
  // Has to come before steps_ is filled, because it clears steps_ and the index along with the old
  // entry.
  removeLayer();
  steps_ = std::move(kept);
  // The entry's builder must not own the controller: the controller owns the entry, so a strong
  // reference would form a cycle and the destructor would never take the layer away.
  std::weak_ptr<TourController> weak = weak_from_this();
  entry_ = OverlayEntry::create([weak](BuildContext&) -> Widget { return TourOverlay{.controller = weak}; });
  overlay.insert(entry_);
  show(0);
  return true;
}

void TourController::next() {
  if (!isActive()) return;
  if (!isLastStep()) {
    show(index_ + 1);
    return;
  }
  // The layer goes first, so the hook already sees isActive() as false and may start another tour
  // on this controller.
  removeLayer();
  // onFinish may drop the owner's last reference to this controller.
  auto keepAlive = shared_from_this();
  if (auto onFinish = options_.onFinish) onFinish();
}

void TourController::previous() {
  if (isActive() && index_ > 0) show(index_ - 1);
}

void TourController::skip() {
  if (!isActive()) return;
  removeLayer();
  // onSkip may drop the owner's last reference to this controller.
  auto keepAlive = shared_from_this();
  if (auto onSkip = options_.onSkip) onSkip();
}

const TourStep* TourController::currentStep() const {
  // The index is -1 when no tour runs, which gives null. The pointer refers into steps_ and is
  // good only until the steps are replaced or cleared.
  return index_ >= 0 && index_ < stepCount() ? &steps_[static_cast<std::size_t>(index_)] : nullptr;
}

// Needs a live entry and an index within steps_. The index is stored before onStep runs, so the
// hook can read the new step from the controller; the overlay itself is rebuilt later.
void TourController::show(int index) {
  index_ = index;
  entry_->markNeedsBuild();
  if (options_.onStep) options_.onStep(index);
}

void TourController::removeLayer() {
  // The entry is moved out and the fields are reset before remove() is called, so the controller
  // already reads as idle during the removal. With no tour running, this just resets fields that
  // are empty anyway.
  auto entry = std::move(entry_);
  entry_.reset();
  steps_.clear();
  index_ = -1;
  if (entry) entry->remove();
}

// ---- TourOverlay ----

void TourOverlayState::initState() {
  // The target may move without this layer being rebuilt (a scroll, a relayout): check after
  // every frame and follow it.
  frameListener_ = WidgetsBinding::instance().addFrameListener([weak = weakHandle(this)] {
    auto self = weak.lock();
    // Rebuilding only on a difference matters: an unconditional setState after each frame would
    // ask for another frame without end. build() stores the new box in hole_, so the next
    // comparison comes out equal.
    if (self && self->mounted() && self->currentHole() != self->hole_) self->setState();
  });
}

void TourOverlayState::dispose() {
  if (WidgetsBinding* b = WidgetsBinding::maybeInstance()) b->removeFrameListener(frameListener_);
}

std::optional<Rect> TourOverlayState::currentHole() const {
  auto controller = widget().controller.lock();
  const TourStep* step = controller ? controller->currentStep() : nullptr;
  if (!step) return std::nullopt;
  std::optional<Rect> r = targetRect(step->target);
  if (!r) return std::nullopt;
  const EdgeInsets& p = step->targetPadding;
  // Grows the target's box by the padding: a box at 20, 100 of 200 by 40 with 8 all round becomes
  // 12, 92 of 216 by 56.
  return Rect{r->left - p.left, r->top - p.top, r->width + p.horizontal(), r->height + p.vertical()};
}

Widget TourOverlayState::build(BuildContext& context) {
  auto controller = widget().controller.lock();
  const TourStep* step = controller ? controller->currentStep() : nullptr;
  // Records what this build draws, since the frame listener compares against it. It is set before
  // the early return so that a build without a step is recorded too.
  hole_ = currentHole();
  if (!step) return SizedBox::shrink();
  const TourOptions& options = controller->options();
  Size screen = MediaQuery::of(context).size;
  std::weak_ptr<TourController> weak = controller;
  std::function<void()> onVeilTap = actionOf(options.veilTap, weak);
  Widget card = step->cardBuilder ? step->cardBuilder(context, *controller) : defaultCard(*step, *controller);
  // Taps on the card's own background stay on the card.
  card = GestureDetector{.behavior = HitTestBehavior::opaque, .child = card};

  std::vector<Widget> layers;
  // With no box to cut out, the veil is a plain colour with one tap area over it. The card is
  // added last, so it lies on top and gets its own taps.
  if (!hole_) {
    layers.push_back(Positioned::fill(IgnorePointer{.child = Container{.color = options.veilColor}}));
    layers.push_back(Positioned::fill(tapArea(onVeilTap)));
    layers.push_back(
        Positioned::fill(Center{.child = Padding{.padding = EdgeInsets::all(kCardMargin), .child = card}}));
    return Stack{.fit = StackFit::expand, .children = std::move(layers)};
  }

  Rect h = *hole_;
  layers.push_back(Positioned{.left = h.left,
                              .top = h.top,
                              .width = h.width,
                              .height = h.height,
                              .child = TourCutout{.veilColor = options.veilColor, .radius = step->targetRadius}});
  // The veil's tap areas: the four bands around the cut-out.
  auto band = [&](double left, double top, double width, double height) {
    // A target partly off screen makes some band negative, for instance a top of -10; such a band
    // is given zero size.
    layers.push_back(Positioned{.left = left,
                                .top = top,
                                .width = std::max(0.0, width),
                                .height = std::max(0.0, height),
                                .child = tapArea(onVeilTap)});
  };
  // The upper and lower bands span the full width, and the side bands only the cut-out's height,
  // so they meet without overlapping. On a 400 by 800 screen with the cut-out at 12, 92 of 216 by
  // 56, they are 400 by 92, 400 by 652, 12 by 56 and 172 by 56.
  band(0, 0, screen.width, h.top);
  band(0, h.bottom(), screen.width, screen.height - h.bottom());
  band(0, h.top, h.left, h.height);
  band(h.right(), h.top, screen.width - h.right(), h.height);
  // The cut-out itself: passThrough leaves it empty, so the tap reaches the target below.
  if (options.targetTap == TourTap::next)
    layers.push_back(Positioned{.left = h.left,
                                .top = h.top,
                                .width = h.width,
                                .height = h.height,
                                .child = tapArea(actionOf(TourTap::next, weak))});
  else if (options.targetTap == TourTap::none)
    layers.push_back(Positioned{.left = h.left,
                                .top = h.top,
                                .width = h.width,
                                .height = h.height,
                                .child = AbsorbPointer{.child = SizedBox::expand()}});

  // The card goes on the side of the cut-out with more room.
  bool below = screen.height - h.bottom() >= h.top;
  // Only one vertical edge is fixed, so the card grows away from the cut-out. On a screen 800
  // high, a cut-out from 92 to 148 has 652 below it and puts the card's top at 160; one from 600
  // to 656 has 144 below and 600 above, so the card's bottom sits 212 from the screen's bottom. A
  // tie goes below.
  layers.push_back(Positioned{.left = kCardMargin,
                              .top = below ? std::optional<double>(h.bottom() + kCardGap) : std::nullopt,
                              .right = kCardMargin,
                              .bottom = below ? std::nullopt : std::optional<double>(screen.height - h.top + kCardGap),
                              .child = card});
  return Stack{.fit = StackFit::expand, .children = std::move(layers)};
}

Widget TourCutout::build(BuildContext&) const {
  // Drawn only: the shadow darkens everything but the box; input is handled by the bands.
  return IgnorePointer{
      .child = Container{.decoration =
                             BoxDecoration{.borderRadius = BorderRadius::circular(radius),
                                           .boxShadow = {BoxShadow{.color = veilColor, .spreadRadius = kVeilSpread}}}}};
}

}  // namespace plannora::ui
