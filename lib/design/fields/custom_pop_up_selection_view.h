#pragma once
// The general settings' "Duration*" selector: a titled box showing the chosen duration that
// opens, on the root navigator, a draggable sheet listing every duration (15 to 120 minutes in
// steps of 5); the chosen row is outlined and ticked. A tap on a row reports it; the caller
// closes the sheet. The box joins the enclosing form but never fails validation.
//
//   CustomPopUpSelectionView{.selected = length, .items = customDurations(), .hintText = "20 minutes",
//                            .onChanged = [&](const DurationOption& d) { ... }, .title = "Duration*",
//                            .subtitle = "How long are your classes?", .width = 0.4 * screenWidth}
//
// Threading: UI loop only.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/color.h"
#include "platform/ui/geometry.h"
#include "platform/ui/widget.h"

namespace plannora {

// A duration option: its title and value are the minutes followed by " minutes". (Named apart
// from the settings record's CustomDurationModel: one name for two types breaks the program.)
struct DurationOption {
  std::string title;
  int minutes = 0;
  std::string value;
  bool operator==(const DurationOption&) const = default;
};

// The 22 durations: 15, 20, ... 120 minutes.
const std::vector<DurationOption>& customDurations();

struct DropdownBottomSheetView {
  ui::Key key;
  DurationOption selected;
  std::vector<DurationOption> items;
  std::function<void(const DurationOption&)> onChanged;
  ui::Widget build(ui::BuildContext& context) const;
};

struct CustomPopUpSelectionView {
  ui::Key key;
  DurationOption selected;
  std::vector<DurationOption> items;
  std::string hintText;  // shown at 50 % when the selected title is empty
  std::function<void(const DurationOption&)> onChanged;
  std::string title;
  std::string subtitle;
  double width = 0;  // logical pixels
  ui::EdgeInsets margin;
  std::optional<ui::Color> fillColor;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
