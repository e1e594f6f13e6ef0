/*
 * Moves a value between two bounds by means of a frame callback that is registered with the
 * binding only while a run is on. The run methods set the status and hand over to start(), which
 * replaces the current run and notes its ends, length and callback. tick() then works out the
 * value from the time passed, tells the listeners, and at the end either begins the next round or
 * unregisters itself and reports the end. A zero frameCallback_ means that no run is on.
 */
#include "platform/ui/animation_controller.h"

#include <algorithm>

#include "platform/core/clock.h"

namespace plannora::ui {

AnimationController::AnimationController(Duration duration, double value, double lowerBound, double upperBound,
                                         WidgetsBinding* binding)
    : binding_(binding ? *binding : WidgetsBinding::instance()),
      duration_(duration),
      lower_(lowerBound),
      upper_(upperBound),
      value_(std::clamp(value, lowerBound, upperBound)) {
  // A starting value between the bounds counts as dismissed, so 0.5 in 0..1 does too.
  status_ = value_ >= upper_ ? AnimationStatus::completed : AnimationStatus::dismissed;
}

AnimationController::~AnimationController() {
  // The frame callback holds `this`, so it must not stay registered after destruction.
  if (frameCallback_) binding_.removePersistentFrameCallback(frameCallback_);
}

void AnimationController::setValue(double v) {
  stop();
  double clamped = std::clamp(v, lower_, upper_);
  // A value strictly between the bounds leaves the status as it was, for example still forward
  // after a run was cut short.
  setStatus(clamped >= upper_ ? AnimationStatus::completed : clamped <= lower_ ? AnimationStatus::dismissed
                                                                               : status_);
  if (clamped != value_) {
    value_ = clamped;
    notifyListeners();
  }
}

void AnimationController::stop() {
  if (frameCallback_) binding_.removePersistentFrameCallback(frameCallback_);
  frameCallback_ = 0;
  repeating_ = false;
  // Dropped without being called: a stopped run never reports that it got there.
  onDone_ = nullptr;
}

void AnimationController::forward(std::function<void()> onDone, std::optional<double> from) {
  if (from) value_ = std::clamp(*from, lower_, upper_);
  setStatus(AnimationStatus::forward);
  start(upper_, duration_, Curves::linear, std::move(onDone));
}

void AnimationController::reverse(std::function<void()> onDone, std::optional<double> from) {
  if (from) value_ = std::clamp(*from, lower_, upper_);
  setStatus(AnimationStatus::reverse);
  start(lower_, duration_, Curves::linear, std::move(onDone));
}

void AnimationController::animateTo(double target, std::optional<Duration> duration, Curve curve,
                                    std::function<void()> onDone) {
  setStatus(target >= value_ ? AnimationStatus::forward : AnimationStatus::reverse);
  start(std::clamp(target, lower_, upper_), duration.value_or(duration_), std::move(curve), std::move(onDone));
}

void AnimationController::repeat(bool reverse) {
  forward({}, lower_);
  // Set after forward(), because start() clears repeating_.
  repeating_ = true;
  repeatReverse_ = reverse;
}

void AnimationController::start(double target, Duration duration, Curve curve, std::function<void()> onDone) {
  if (frameCallback_) binding_.removePersistentFrameCallback(frameCallback_);
  frameCallback_ = 0;
  repeating_ = false;
  from_ = value_;
  to_ = target;
  curve_ = std::move(curve);
  onDone_ = std::move(onDone);
  // The run takes the share of the full duration that the distance needs.
  double span = upper_ - lower_;
  // With 200 ms for the full range, a run from 0.5 to 1 gets 100 ms, which keeps the speed the
  // same wherever a run begins. Equal bounds give 0 and end the run at once.
  double fraction = span > 0 ? std::abs(to_ - from_) / span : 0;
  runDuration_ = Duration(static_cast<Duration::rep>(static_cast<double>(duration.count()) * fraction));
  // Time runs from the moment of the call, so a run started during a frame's layout is as far
  // along at the next frame as one started between frames.
  startMicros_ = binding_.clock().nowMicros();
  // Nothing to run: listeners, status and onDone are all called before start() returns, so callers
  // must expect their callback during the call.
  if (runDuration_.count() <= 0 || from_ == to_) {
    value_ = to_;
    notifyListeners();
    setStatus(to_ >= upper_ ? AnimationStatus::completed : AnimationStatus::dismissed);
    if (auto done = std::move(onDone_)) done();
    return;
  }
  frameCallback_ = binding_.addPersistentFrameCallback([this](std::int64_t now) { tick(now); });
}

void AnimationController::tick(std::int64_t now) {
  if (!frameCallback_) return;
  if (!startMicros_) startMicros_ = now;
  double t = std::clamp(static_cast<double>(now - *startMicros_) / static_cast<double>(runDuration_.count()), 0.0, 1.0);
  value_ = lerp(from_, to_, curve_.transform(t));
  // Interpolation can miss the target by a rounding error, and the comparisons with the bounds
  // below and in start() need the exact value.
  if (t >= 1.0) value_ = to_;
  notifyListeners();
  if (t < 1.0) return;
  if (repeating_) {
    // There and back on 0..1: at 1 the next target is 0 and the value stays, at 0 the next target
    // is 1. One way only, the value drops to 0 and the target stays 1. Each leg covers the full
    // range, so runDuration_ still fits.
    double next = repeatReverse_ && to_ == upper_ ? lower_ : upper_;
    if (!(repeatReverse_ && to_ == upper_)) value_ = lower_;
    from_ = value_;
    to_ = next;
    startMicros_ = now;
    return;
  }
  // Unregistered before anyone is told of the end, so status listeners and onDone see
  // isAnimating() as false.
  binding_.removePersistentFrameCallback(frameCallback_);
  frameCallback_ = 0;
  setStatus(to_ >= upper_ ? AnimationStatus::completed : to_ <= lower_ ? AnimationStatus::dismissed : status_);
  // Must stay the last step: the callback may destroy this controller, as the switcher's does when
  // it erases an entry. Moving it to a local keeps the function itself alive while it runs.
  if (auto done = std::move(onDone_)) done();
}

void AnimationController::setStatus(AnimationStatus s) {
  if (s == status_) return;
  status_ = s;
  // Goes through a copy, so a listener may add or remove listeners while being called. One removed
  // during the round is still called in that round.
  for (auto& [id, fn] : std::map(statusListeners_)) fn(s);
}

ListenerId AnimationController::addStatusListener(std::function<void(AnimationStatus)> fn) {
  ListenerId id = nextStatusId_++;
  statusListeners_.emplace(id, std::move(fn));
  return id;
}

void AnimationController::removeStatusListener(ListenerId id) { statusListeners_.erase(id); }

}  // namespace plannora::ui
