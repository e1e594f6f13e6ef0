#include "platform/ui/host_view.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <boost/asio/post.hpp>
#include <chrono>

#include "platform/core/task.h"
#include "platform/ui/editable_text_view.h"
#include "platform/core/log.h"
#include "platform/ui/gesture_binding.h"
#include "platform/ui/go_router.h"
#include "platform/ui/render_element.h"
#include "platform/ui/scroll_controller.h"
#include "platform/ui/scrollable.h"
#include "platform/ui/text.h"

namespace plannora::ui {

namespace {

constexpr Duration kAnimationFrameInterval = std::chrono::milliseconds(16);

std::optional<TextInputAction> parseAction(std::string_view name) {
  static constexpr std::pair<std::string_view, TextInputAction> kActions[] = {
      {"none", TextInputAction::none},     {"done", TextInputAction::done}, {"go", TextInputAction::go},
      {"search", TextInputAction::search}, {"send", TextInputAction::send}, {"next", TextInputAction::next},
      {"previous", TextInputAction::previous}, {"newline", TextInputAction::newline},
  };
  for (const auto& [n, a] : kActions)
    if (n == name) return a;
  return std::nullopt;
}

RenderElement* findFocusedField(RenderElement& node) {
  if (const auto* v = node.widget().as<EditableTextView>(); v && v->focused) return &node;
  for (RenderElement* child : node.renderChildren())
    if (RenderElement* f = findFocusedField(*child)) return f;
  return nullptr;
}

// The spot at these fractions of a box, strictly inside it (its right and bottom edges belong to
// the neighbours).
Offset spotIn(const Rect& r, Offset fraction) {
  const double fx = std::clamp(fraction.dx, 0.0, 0.999), fy = std::clamp(fraction.dy, 0.0, 0.999);
  return {r.left + r.width * fx, r.top + r.height * fy};
}

bool pathContains(const std::vector<RenderElement*>& path, const RenderElement* e) {
  return std::find(path.begin(), path.end(), e) != path.end();
}

// Whether `above` comes after `below` in a depth-first walk from `root`, and so is drawn over
// it (neither being inside the other).
bool drawnOver(RenderElement& root, const RenderElement* above, const RenderElement* below) {
  int order = 0, aboveAt = -1, belowAt = -1;
  std::function<void(RenderElement&)> walk = [&](RenderElement& node) {
    if (&node == above) aboveAt = order;
    if (&node == below) belowAt = order;
    ++order;
    for (RenderElement* child : node.renderChildren()) walk(*child);
  };
  walk(root);
  if (aboveAt < 0 || belowAt < 0 || aboveAt < belowAt) return false;
  for (const RenderElement* up = below->renderParent(); up; up = up->renderParent())
    if (up == above) return false;
  return true;
}

// How far `p` is from the box (0 inside it).
double distance(const Rect& r, Offset p) {
  const double dx = std::max({r.left - p.dx, 0.0, p.dx - r.right()});
  const double dy = std::max({r.top - p.dy, 0.0, p.dy - r.bottom()});
  return std::hypot(dx, dy);
}

// The field that took a gone field's place. Only a field like it (the same identity: the same
// kind, name and hint) will do, never the one that merely sits at its old spot now: a banner
// that pushed the form down must not send a password into the e-mail field below it. Of several
// like it: the focused one when the gone one had the focus (the screen handed its focus over),
// else the one nearest the spot where the page showed the gone one.
RenderElement* heirOf(RenderElement& root, const GoneElement& gone, Offset spot) {
  std::vector<RenderElement*> like;
  std::function<void(RenderElement&)> walk = [&](RenderElement& node) {
    if (node.widget().is<EditableTextView>() && fieldIdentity(node) == gone.field) like.push_back(&node);
    for (RenderElement* child : node.renderChildren()) walk(*child);
  };
  walk(root);
  if (like.size() <= 1) return like.empty() ? nullptr : like.front();
  if (gone.focused) {
    auto focused = [](const RenderElement* f) { return f->widget().as<EditableTextView>()->focused; };
    if (std::count_if(like.begin(), like.end(), focused) == 1) return *std::find_if(like.begin(), like.end(), focused);
  }
  return *std::min_element(like.begin(), like.end(), [&](const RenderElement* a, const RenderElement* b) {
    return distance(a->rect(), spot) < distance(b->rect(), spot);
  });
}

// A tap on `target` at a spot whose hit path (deepest first) holds the target, or ends in one of
// its ancestors: a box that cannot be hit itself (text with a line height of 0 has no height in
// the layout, though the page draws it) still takes the tap when nothing else covers the spot.
bool reaches(const std::vector<RenderElement*>& path, const RenderElement* target) {
  if (path.empty()) return false;
  if (pathContains(path, target)) return true;
  for (const RenderElement* up = target->renderParent(); up; up = up->renderParent())
    if (up == path.front()) return true;
  return false;
}

}  // namespace

HostView::HostView(HostBridge& host)
    : host_(host),
      binding_(std::make_unique<WidgetsBinding>([this] { requestFrame(); })),
      alive_(std::make_shared<HostView*>(this)) {
  binding_->setSurface(host_.screen());
  binding_->addFrameListener([this] { publish(); });
  host_.setInputHandler([this](const HostInput& input) { handleInput(input); });
}

HostView::~HostView() {
  host_.setInputHandler({});
  alive_.reset();
  frameTimer_.cancel();
  binding_.reset();
}

void HostView::attach(Widget app) { binding_->attachRootWidget(std::move(app)); }

void HostView::requestFrame() {
  // While the view is torn down (binding_ already released), disposed pages may still ask for a
  // frame: there is nothing left to draw.
  if (!binding_) return;
  auto draw = [weak = std::weak_ptr<HostView*>(alive_)] {
    auto alive = weak.lock();
    if (!alive) return;
    HostView& view = **alive;
    view.framePending_ = false;
    view.frameTimer_.cancel();
    try {
      view.binding_->drawFrame();
    } catch (...) {
      reportCrash(std::current_exception(), "frame");
    }
  };
  if (framePending_) {
    // An animation's frame waits for its tick; a change to show (an answer that arrived, a tap)
    // does not wait with it: the frame is drawn now and the animation moves on in it.
    if (frameTimer_.isActive() && binding_->buildOwner().hasDirtyElements()) {
      frameTimer_.cancel();
      boost::asio::post(host_.executor(), draw);
    }
    return;
  }
  framePending_ = true;
  // Animations ask for the next frame at the end of each one; pace them like a display would.
  if (binding_->hasPersistentFrameCallbacks()) frameTimer_ = Timer::once(kAnimationFrameInterval, draw, binding_->clock());
  else boost::asio::post(host_.executor(), draw);
}

void HostView::publish() {
  RenderElement* root = binding_->rootRender();
  if (!root) return;
  scratch_.clear();
  renderer_.renderTo(*root, binding_->surface().size, scratch_);
  if (scratch_ == published_) return;
  // The renderer's changes are against its last render, which is what the page has: a render
  // equal to the published screen is not published, and nothing else draws with this renderer.
  const HtmlRenderer::Changes& changes = renderer_.changes();
  ScreenUpdate update{.html = scratch_, .whole = changes.whole || published_.empty()};
  if (!update.whole) {
    update.changed.reserve(changes.subtrees.size());
    for (const HtmlRenderer::Change& c : changes.subtrees)
      update.changed.push_back({"n" + std::to_string(c.id), HtmlRenderer::pageHtml(scratch_, c), c.openingTagOnly});
  }
  published_.swap(scratch_);
  host_.publishScreen(std::move(update));
}

RenderElement* HostView::element(const std::string& id) {
  RenderElement* root = binding_->rootRender();
  return root ? renderer_.find(*root, id) : nullptr;
}

std::optional<Offset> HostView::spotOfGone(const std::string& id, Offset fraction,
                                           const std::optional<Offset>& position) {
  if (position) return position;
  std::optional<GoneElement> gone = HtmlRenderer::gone(id);
  if (!gone) return std::nullopt;
  return spotIn(gone->rect, fraction);
}

RenderElement* HostView::fieldFor(const std::string& id, const std::optional<Offset>& position) {
  if (RenderElement* field = element(id)) return field;
  RenderElement* root = binding_->rootRender();
  if (!root) return nullptr;
  std::optional<GoneElement> gone = HtmlRenderer::gone(id);
  if (!gone) {
    // Forgotten long ago: all that is known is the spot the page names.
    if (!position) return nullptr;
    for (RenderElement* hit : hitTest(*root, *position))
      if (hit->widget().is<EditableTextView>()) return hit;
    return nullptr;
  }
  if (gone->field.empty()) return nullptr;  // it was no text field
  return heirOf(*root, *gone, position.value_or(gone->rect.center()));
}

void HostView::pointer(PointerEvent::Kind kind, int id, Offset at, std::optional<Offset> velocity) {
  binding_->gestures().handlePointerEvent(PointerEvent{.kind = kind, .pointer = id, .position = at, .velocity = velocity});
}

void HostView::pointerInput(const host_input::Pointer& p) {
  using Phase = host_input::Pointer::Phase;
  RenderElement* target = element(p.elementId);
  Offset at;
  if (target) {
    at = spotIn(target->rect(), p.fraction);
  } else if (std::optional<Offset> spot = spotOfGone(p.elementId, p.fraction, p.position)) {
    // The element went with a frame drawn since: the pointer is still where it was.
    at = *spot;
  } else {
    // Nowhere known; a press that is under way still ends.
    if (p.phase == Phase::up || p.phase == Phase::cancel) pointer(PointerEvent::Kind::cancel, p.pointer, {});
    return;
  }
  static constexpr PointerEvent::Kind kKinds[] = {PointerEvent::Kind::down, PointerEvent::Kind::move,
                                                  PointerEvent::Kind::up, PointerEvent::Kind::cancel};
  pointer(kKinds[static_cast<int>(p.phase)], p.pointer, at);
}

void HostView::tap(const host_input::Tap& t) {
  RenderElement* root = binding_->rootRender();
  if (!root) return;
  Offset at;
  RenderElement* target = t.elementId.empty() ? nullptr : element(t.elementId);
  if (!t.elementId.empty() && !target) {
    // A rebuild replaced the element since the page drew it: the tap lands on what is there now.
    std::optional<Offset> spot = spotOfGone(t.elementId, t.fraction, t.position);
    if (!spot) {
      log::info("host: a tap on {} dropped: no such element on screen, and no spot to land on", t.elementId);
      return;
    }
    at = *spot;
  } else if (target) {
    Offset fraction = t.fraction;
    if (const TextRun* run = target->widget().as<TextRun>()) {
      if (run->onTap) {
        tapTextRun(*root, *target);
        return;
      }
      // A plain run is just part of its text: the text takes the tap. (Where the run sits in the
      // text is the page's business, so the spot in it is unknown.)
      target = target->renderParent();
      if (!target) return;
      fraction = {0.5, 0.5};
    }
    Rect r = target->rect();
    at = spotIn(r, fraction);
    if (t.screenChangedSince) {
      // The page hit the element on the screen it showed; the App has drawn a newer one since (a
      // banner sliding in over the spot, a sheet coming up). What the newer layout put there was
      // not there for the user: the press starts on the element, what it holds at the spot and
      // what holds it.
      std::vector<RenderElement*> path = hitTest(*target, at);
      if (path.empty()) path.push_back(target);
      for (RenderElement* up = target->renderParent(); up; up = up->renderParent()) path.push_back(up);
      int id = nextPointer_++;
      binding_->gestures().handlePointerDown(PointerEvent{.kind = PointerEvent::Kind::down, .pointer = id, .position = at}, path);
      pointer(PointerEvent::Kind::up, id, at);
      return;
    }
    const std::vector<RenderElement*> path = hitTest(*root, at);
    // A layer that lets taps through (a toast over the page) is drawn over what the toolkit
    // hits at that spot: what the student sees through it takes the tap.
    const bool seenThrough = !path.empty() && !reaches(path, target) && drawnOver(*root, target, path.front());
    if (!seenThrough && !reaches(path, target)) {
      at = r.center();
      // Something else covers the element in the toolkit's layout: the tap could not happen.
      if (!reaches(hitTest(*root, at), target)) {
        log::info("host: a tap on {} dropped: something else covers it", t.elementId);
        return;
      }
    }
  } else if (t.position) {
    at = *t.position;
  } else {
    return;
  }
  int id = nextPointer_++;
  pointer(PointerEvent::Kind::down, id, at);
  pointer(PointerEvent::Kind::up, id, at);
}

void HostView::tapTextRun(RenderElement& root, RenderElement& run) {
  // The toolkit lays out the rich text as a whole, so where the run sits in it is the page's
  // business: the tap counts when the rich text itself can be hit (nothing covers it) and goes
  // to the span's recognizer alone, as the innermost target.
  RenderElement* text = run.renderParent();
  if (!text || !pathContains(hitTest(root, text->rect().center()), text)) return;
  // A copy: the callback may rebuild and replace the run.
  if (std::function<void()> onTap = run.widget().as<TextRun>()->onTap) onTap();
}

void HostView::scroll(const host_input::Scroll& s) {
  RenderElement* target = element(s.elementId);
  const Viewport* viewport = target ? target->widget().as<Viewport>() : nullptr;
  if (!viewport || !viewport->position) return;
  viewport->position->jumpTo(viewport->axis == Axis::vertical ? s.offset.dy : s.offset.dx);
}

namespace {
// The router of the first GoRouterView in the tree (depth first), or nullptr.
GoRouter* findRouter(Element& element) {
  if (const GoRouterView* view = element.widget().as<GoRouterView>()) return view->router.get();
  GoRouter* found = nullptr;
  element.visitChildren([&found](Element& child) {
    if (!found) found = findRouter(child);
  });
  return found;
}
}  // namespace

void HostView::openRoute(const std::string& location) {
  Element* root = binding_->rootElement();
  GoRouter* router = root ? findRouter(*root) : nullptr;
  if (!router) {
    log::warn("host: no router on the screen to open {}", location);
    return;
  }
  router->go(location);
}

void HostView::handleInput(const HostInput& input) {
  try {
    std::visit(
        [this](const auto& in) {
          using T = std::decay_t<decltype(in)>;
          if constexpr (std::is_same_v<T, host_input::Tap>) {
            tap(in);
          } else if constexpr (std::is_same_v<T, host_input::Pointer>) {
            pointerInput(in);
          } else if constexpr (std::is_same_v<T, host_input::Scroll>) {
            scroll(in);
          } else if constexpr (std::is_same_v<T, host_input::OpenRoute>) {
            openRoute(in.location);
          } else if constexpr (std::is_same_v<T, host_input::Lifecycle>) {
            // The platform passes through the states in between, in order.
            using S = AppLifecycleState;
            static constexpr S kOrder[] = {S::resumed, S::inactive, S::hidden, S::paused};
            int current = 3;
            for (int i = 0; i < 4; ++i)
              if (kOrder[i] == binding_->lifecycleState()) current = i;
            if (in.state == host_input::Lifecycle::State::paused) {
              for (int i = current + 1; i <= 3; ++i) binding_->handleAppLifecycleStateChanged(kOrder[i]);
            } else {
              for (int i = current - 1; i >= 0; --i) binding_->handleAppLifecycleStateChanged(kOrder[i]);
            }
          } else {
            RenderElement* field = nullptr;
            if constexpr (std::is_same_v<T, host_input::KeyAction>) {
              if (in.elementId.empty()) {
                if (RenderElement* root = binding_->rootRender()) field = findFocusedField(*root);
              } else {
                field = fieldFor(in.elementId, in.position);
              }
            } else {
              field = fieldFor(in.elementId, in.position);
            }
            const EditableTextView* found = field ? field->widget().as<EditableTextView>() : nullptr;
            if (!found || !found->enabled) return;
            // A copy: the callbacks may rebuild and replace the configuration.
            EditableTextView view = *found;
            if constexpr (std::is_same_v<T, host_input::TextInput>) {
              if (view.readOnly) return;
              if (!view.focused && view.onFocusRequested) view.onFocusRequested();
              if (view.onUserInput) view.onUserInput(in.text);
            } else if constexpr (std::is_same_v<T, host_input::Focus>) {
              if (!view.focused && view.onFocusRequested) view.onFocusRequested();
            } else {
              std::optional<TextInputAction> action = parseAction(in.action);
              if (action && view.onAction) view.onAction(*action);
            }
          }
        },
        input);
  } catch (...) {
    reportCrash(std::current_exception(), "host input");
  }
}

}  // namespace plannora::ui
