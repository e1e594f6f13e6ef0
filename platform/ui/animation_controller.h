// AnimationController: a value that runs between bounds over a duration, advanced once per
// frame by the binding's clock (so the tester's pump(duration) moves it exactly). Listeners are
// told of every new value; status listeners of starts and ends.
//
//   AnimationController c(std::chrono::milliseconds(200));
//   c.forward();                 // 0 -> 1 over 200 ms
//   c.reverse([] { removeEntry(); });   // 1 -> 0, then the callback
//
// Lifetime: owned by a State (create in initState, destroy in dispose); destruction stops it.
// Threading: UI loop only.
#pragma once

#include <functional>
#include <map>
#include <optional>

#include "platform/core/change_notifier.h"
#include "platform/core/duration.h"
#include "platform/ui/binding.h"
#include "platform/ui/curves.h"

namespace plannora::ui {

enum class AnimationStatus { dismissed, forward, reverse, completed };

class AnimationController : public ChangeNotifier {
 public:
  explicit AnimationController(Duration duration, double value = 0, double lowerBound = 0, double upperBound = 1,
                               WidgetsBinding* binding = nullptr);
  ~AnimationController() override;

  double value() const { return value_; }
  // Jumps to v (clamped), stopping any run.
  void setValue(double v);
  AnimationStatus status() const { return status_; }
  bool isAnimating() const { return frameCallback_ != 0; }
  bool isCompleted() const { return status_ == AnimationStatus::completed; }
  bool isDismissed() const { return status_ == AnimationStatus::dismissed; }
  Duration duration() const { return duration_; }
  void setDuration(Duration d) { duration_ = d; }

  // Runs to the upper (forward) or lower (reverse) bound; onDone runs when it gets there (not
  // when stopped first).
  void forward(std::function<void()> onDone = {}, std::optional<double> from = {});
  void reverse(std::function<void()> onDone = {}, std::optional<double> from = {});
  void animateTo(double target, std::optional<Duration> duration = {}, Curve curve = Curves::linear,
                 std::function<void()> onDone = {});
  // Runs min -> max again and again (and back when reverse), until stop().
  void repeat(bool reverse = false);
  void stop();

  ListenerId addStatusListener(std::function<void(AnimationStatus)> fn);
  void removeStatusListener(ListenerId id);

 private:
  void start(double target, Duration duration, Curve curve, std::function<void()> onDone);
  void tick(std::int64_t nowMicros);
  void setStatus(AnimationStatus s);

  WidgetsBinding& binding_;
  Duration duration_;
  double lower_, upper_, value_;
  AnimationStatus status_ = AnimationStatus::dismissed;
  // The current run.
  double from_ = 0, to_ = 0;
  Duration runDuration_{};
  Curve curve_;
  std::optional<std::int64_t> startMicros_;
  std::function<void()> onDone_;
  bool repeating_ = false, repeatReverse_ = false;
  WidgetsBinding::FrameCallbackId frameCallback_ = 0;
  std::map<ListenerId, std::function<void(AnimationStatus)>> statusListeners_;
  ListenerId nextStatusId_ = 1;
};

// Linear interpolation between two values, for tweens.
inline double lerp(double a, double b, double t) { return a + (b - a) * t; }

}  // namespace plannora::ui
