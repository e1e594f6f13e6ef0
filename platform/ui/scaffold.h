// Page furniture: Scaffold (background, app bar, body, floating button, bottom bar, keyboard
// avoidance), AppBar, Material (a surface with colour, shape, elevation and clipping),
// IndexedStack (one child shown, all kept alive) and Tooltip.
// Threading: UI loop only.
#pragma once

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

// A hint for a control: its message is the control's semantics label (what tests and screen
// readers find); a long press shows it above the control for `showDuration`.
class TooltipState;
struct Tooltip {
  Key key;
  std::string message;
  Duration showDuration = std::chrono::milliseconds(1500);
  Widget child;
  using State = TooltipState;
};

class TooltipState : public State<Tooltip> {
 public:
  void dispose() override;
  Widget build(BuildContext& context) override;
  void show();

 private:
  bool showing_ = false;
  Timer hide_;
};

}  // namespace plannora::ui
