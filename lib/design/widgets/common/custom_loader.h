#pragma once
// Loaders: CustomLoader, a ring with a sweep gradient from `color` (the theme's primary colour
// when absent) to #FF06072B that turns once a second; SliverPaginationLoader, 15 above a
// centred 20 x 20 spinner in the accent while a next page loads, nothing otherwise.
//
//   CustomLoader{.height = 16, .width = 16}
//
// Lifetime: the loader's turning controller goes with it. Threading: UI loop only.
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/animation_controller.h"
#include "platform/ui/color.h"
#include "platform/ui/state.h"

namespace plannora {

class GradientCircularProgressIndicatorState;
struct GradientCircularProgressIndicator {
  ui::Key key;
  std::vector<ui::Color> gradientColors;
  double strokeWidth = 2;
  using State = GradientCircularProgressIndicatorState;
};

class GradientCircularProgressIndicatorState : public ui::State<GradientCircularProgressIndicator> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  std::unique_ptr<ui::AnimationController> turns_;
};

struct CustomLoader {
  ui::Key key;
  std::optional<ui::Color> color;
  double height = 20;
  double width = 20;
  ui::Widget build(ui::BuildContext& context) const;
};

struct SliverPaginationLoader {
  ui::Key key;
  bool isLoading = false;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
