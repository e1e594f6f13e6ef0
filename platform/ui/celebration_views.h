#pragma once
// The page-side celebration players. Both are boxes that fill what their parent gives them;
// the HTML renderer marks them so the host page plays them:
//   LottiePlayer  an animation file (Lottie JSON) played once from the start with lottie-web,
//                 as <div data-pl-lottie="/assets/...json" data-pl-play="<playId>">
//   ConfettiView  a burst of confetti drawn with canvas-confetti,
//                 as <div data-pl-confetti="<playId>" data-pl-duration="<ms>">
// A new playId plays again; the same one is played once per element. Headless, they are plain
// boxes a test finds by type; the owner decides how long they stay (the page's player does
// not report back).
//
//   Stack{.children = {page, Positioned::fill(LottiePlayer{.asset = "assets/animations/Animation.json"})}}
//
// Threading: UI loop only.
#include <string>

#include "platform/ui/layout_boxes.h"

namespace plannora::ui {

struct LottiePlayer {
  Key key;
  std::string asset;   // a path in the app's assets, e.g. "assets/animations/Animation.json"
  std::string playId = "1";
  bool loop = false;
  void describe(NodeDescription& d) const;
  Size performLayout(RenderElement& self, const BoxConstraints& c) const;
};

struct ConfettiView {
  Key key;
  std::string playId = "1";
  int durationMs = 2500;
  void describe(NodeDescription& d) const;
  Size performLayout(RenderElement& self, const BoxConstraints& c) const;
};

}  // namespace plannora::ui
