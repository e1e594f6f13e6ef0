// RefreshIndicator: pull-to-refresh around a vertical scroll view. Pulling the content down
// past the top by `triggerDistance` and letting go runs `onRefresh` (a task the state launches)
// and shows a spinner until it ends.
//
// Lifetime: the refresh belongs to the indicator: it is cancelled when the indicator is
// disposed. Threading: UI loop only.
#pragma once

#include <functional>
#include <optional>

#include "platform/core/task.h"
#include "platform/ui/color.h"
#include "platform/ui/state.h"

namespace plannora::ui {

class RefreshIndicatorState;

struct RefreshIndicator {
  Key key;
  std::function<Task<void>()> onRefresh;
  double displacement = 40;
  double strokeWidth = 2;
  double triggerDistance = 80;
  std::optional<Color> color;
  std::optional<Color> backgroundColor;
  Widget child;
  using State = RefreshIndicatorState;
};

class RefreshIndicatorState : public State<RefreshIndicator> {
 public:
  bool isRefreshing() const { return refreshing_; }
  double pullDistance() const { return pull_; }
  // From the scroll view below: the content was pulled down (negative: pushed back up).
  void pulled(double distance);
  void released();
  // Starts a refresh as if the user had pulled the list down and let go.
  void show();
  Widget build(BuildContext& context) override;

 private:
  Task<void> refresh(Task<void> work);

  double pull_ = 0;
  bool refreshing_ = false;
};

// A spinning progress indicator (drawn by the page; nominal 36 x 36 box).
struct CircularProgressIndicator {
  Key key;
  std::optional<double> value;  // absent: indeterminate
  double strokeWidth = 4;
  std::optional<Color> color;
  double size = 36;
  Widget build(BuildContext& context) const;
};

}  // namespace plannora::ui
