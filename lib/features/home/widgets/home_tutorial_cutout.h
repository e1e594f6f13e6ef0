#pragma once
// The dashboard's tutorial veil: while the app tutorial points at the dashboard list, the whole
// screen is tinted and one widget (the Classes chip) is left clear as the highlighted hole.
//
// The layer fills its parent (a Stack over the screen's content) and is drawn only: taps pass
// through it. It measures its target after every frame and follows it (a relayout, the chips'
// own scroll); while the target is not laid out the tint covers everything, uncut.
//
// Lifecycle: initState adds a frame listener, dispose removes it. Threading: UI loop only.
//
//   Stack{.children = {content, Positioned::fill(HomeTutorialCutout{.target = classesChipKey})}}
#include <cstdint>
#include <optional>

#include "platform/ui/color.h"
#include "platform/ui/geometry.h"
#include "platform/ui/key.h"
#include "platform/ui/state.h"

namespace plannora {

// The tutorial's tint over the dashboard.
inline constexpr ui::Color kHomeTutorialVeil{0xCCECECEC};

class HomeTutorialCutoutState;
struct HomeTutorialCutout {
  ui::Key key;
  ui::GlobalKeyBase target;
  double radius = 20;  // the hole's corners (the chip's pill)
  ui::Color veilColor = kHomeTutorialVeil;
  using State = HomeTutorialCutoutState;
};

class HomeTutorialCutoutState : public ui::State<HomeTutorialCutout> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

  // The hole as last drawn, in this layer's coordinates (none: uncut).
  const std::optional<ui::Rect>& hole() const { return hole_; }

 private:
  std::optional<ui::Rect> measure() const;
  std::uint64_t frameListener_ = 0;
  std::optional<ui::Rect> hole_;
};

}  // namespace plannora
