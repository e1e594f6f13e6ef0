// Page furniture: Scaffold (background, app bar, body, floating button, bottom bar, keyboard
// avoidance), AppBar, Material (a surface with colour, shape, elevation and clipping),
// IndexedStack (one child shown, all kept alive) and Tooltip.
// Threading: UI loop only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/duration.h"
#include "platform/ui/box_decoration.h"
#include "platform/ui/stack.h"
#include "platform/ui/text_style.h"
#include "platform/core/timer.h"
#include "platform/ui/state.h"
#include "platform/ui/widget.h"

namespace plannora::ui {

struct Scaffold {
  Key key;
  Widget appBar;
  Widget body;
  Widget floatingActionButton;
  Widget bottomNavigationBar;
  std::optional<Color> backgroundColor;  // default: the theme's scaffold background
  bool extendBody = false;               // the body runs on under the bottom bar
  bool extendBodyBehindAppBar = false;
  bool resizeToAvoidBottomInset = true;  // lift the body above the keyboard
  Widget build(BuildContext& context) const;
};

struct AppBar {
  Key key;
  Widget leading;
  Widget title;
  std::vector<Widget> actions;
  std::optional<Color> backgroundColor;
  std::optional<Color> foregroundColor;
  double elevation = 0;
  bool centerTitle = false;
  double toolbarHeight = 56;
  std::optional<TextStyle> titleTextStyle;
  Widget bottom;  // below the toolbar (tab bars)
  Widget build(BuildContext& context) const;
};

struct Material {
  Key key;
  std::optional<Color> color;  // default: transparent
  double elevation = 0;
  std::optional<BorderRadius> borderRadius;
  std::optional<Color> shadowColor;
  Clip clipBehavior = Clip::none;
  Widget child;
  Widget build(BuildContext& context) const;
};

struct IndexedStack {
  Key key;
  int index = 0;
  Alignment alignment = Alignment::topLeft();
  StackFit sizing = StackFit::loose;
  std::vector<Widget> children;
  Widget build(BuildContext& context) const;
};

// What makes a tooltip show: a long press on its control (a hint for a control that does
// something else on tap), or a tap (an info mark that is there only to explain).
enum class TooltipTriggerMode { longPress, tap };

// A hint for a control: its message is the control's semantics label (what tests and screen
// readers find); the trigger shows it above the control for `showDuration`, as a bubble floated
// in the nearest overlay (kept on screen, never clipped by the card it sits in; drawn in place
// where there is no overlay). A tap outside the bubble closes it.
class TooltipState;
struct Tooltip {
  Key key;
  std::string message;
  Duration showDuration = std::chrono::milliseconds(1500);
  TooltipTriggerMode triggerMode = TooltipTriggerMode::longPress;
  Widget child;
  using State = TooltipState;
};

class AnchoredOverlay;
class TooltipState : public State<Tooltip> {
 public:
  void dispose() override;
  Widget build(BuildContext& context) override;
  void show();
  bool showing() const;

 private:
  void hide();

  bool showingInPlace_ = false;
  std::shared_ptr<AnchoredOverlay> bubble_;
  Timer hide_;
};

}  // namespace plannora::ui
