// Switches, checkboxes, sliders and segmented toggles. They hold no state of their own: the
// caller passes the value and gets the new one in onChanged (null onChanged: disabled).
// Threading: UI loop only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/color.h"
#include "platform/ui/state.h"
#include "platform/ui/text_style.h"

namespace plannora::ui {

struct Switch {
  Key key;
  bool value = false;
  std::function<void(bool)> onChanged;
  std::optional<Color> activeColor;
  std::optional<Color> trackColor;
  std::optional<Color> thumbColor;
  std::string semanticLabel;  // what assistive technology reads it by (the row's title)
  Widget build(BuildContext& context) const;
};

struct Checkbox {
  Key key;
  std::optional<bool> value = false;  // absent: the third (mixed) state
  std::function<void(std::optional<bool>)> onChanged;
  bool tristate = false;
  std::optional<Color> activeColor;
  std::optional<Color> checkColor;
  double size = 18;
  std::string semanticLabel;  // what assistive technology reads it by
  Widget build(BuildContext& context) const;
};

class SliderState;

struct Slider {
  Key key;
  double value = 0;
  double min = 0, max = 1;
  std::optional<int> divisions;
  std::function<void(double)> onChanged;
  std::function<void(double)> onChangeStart;
  std::function<void(double)> onChangeEnd;
  std::optional<Color> activeColor;
  std::optional<Color> inactiveColor;
  std::string label;
  using State = SliderState;
};

class SliderState : public State<Slider> {
 public:
  Widget build(BuildContext& context) override;

 private:
  double valueAt(double localX) const;
};

// One choice among a few segments (an iOS-style sliding segmented control).
struct SegmentedToggle {
  Key key;
  std::vector<std::string> segments;
  int selectedIndex = 0;
  std::function<void(int)> onChanged;
  std::optional<Color> backgroundColor;
  std::optional<Color> thumbColor;
  TextStyle labelStyle;
  TextStyle selectedLabelStyle;
  double height = 36;
  Widget build(BuildContext& context) const;
};

}  // namespace plannora::ui
