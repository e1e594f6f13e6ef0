#pragma once
// The drawing of the choice-chip fields, apart from their option type: each option arrives as
// a ChipEntry (its label, whether it is selected, its colour text when it carries one) and a
// tap reports its index. ChoiceChipViewV2/V3/V4 (choice_chip_view.h) build on these.
//
// Threading: UI loop only.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/color.h"
#include "platform/ui/widget.h"

namespace plannora {

enum class ItemViewType { one, two, three, four, five, six };

struct ChipEntry {
  std::string label;
  bool selected = false;
  std::optional<std::string> colour;  // a subject colour text, when the option carries one
};

struct ChipLayout {
  std::vector<ChipEntry> entries;
  std::function<void(std::size_t)> onTap;
  std::optional<double> chipHeight, chipWidth;
  double spacing = 8, runSpacing = 8;
};

// Heads: title (and subtitle) above the options, nothing for empty texts.
ui::Widget choiceChipHeadV2(ui::BuildContext& context, const std::string& title, const std::string& subtitle);
ui::Widget choiceChipHeadV3(ui::BuildContext& context, const std::string& title, const std::string& subtitle);
ui::Widget choiceChipHeadV4(ui::BuildContext& context, const std::string& title, bool isRequired);

ui::Widget choiceChipWrapV2(ui::BuildContext& context, const ChipLayout& layout);
ui::Widget choiceChipWrapV3(ui::BuildContext& context, const ChipLayout& layout, ItemViewType type,
                            std::function<void()> onAddNew);
ui::Widget choiceChipWrapV4(ui::BuildContext& context, const ChipLayout& layout);

// The dropdown form of V2 and V3: a button 50 tall and as wide as the screen showing the
// selected labels (", " between them) or "Select" in the secondary colour; V3 puts the first
// selected option's colour dot before it. It opens the shared dropdown 55 h below, at most
// `maxHeight` h (250 when absent) tall, with a 2-pixel border and the default rows (first and
// last rounded); radius 8 r (V2) or 12 r (V3). A picked row reports its index, in either
// selection mode; the owner rebuilds with the new selection.
enum class ChipDropdownStyle { v2, v3 };
struct ChipDropdown {
  ui::Key key;
  std::vector<ChipEntry> entries;
  bool isMultiSelect = false;
  std::function<void(std::size_t)> onTap;
  ChipDropdownStyle style = ChipDropdownStyle::v2;
  std::optional<double> maxHeight;
  ui::Widget build(ui::BuildContext& context) const;
};

// The subject picker's trigger: the selected option's dot and label, or the hint.
ui::Widget subjectPickerTrigger(ui::BuildContext& context, const ChipEntry* selected, const std::string& hint,
                                bool hasError, std::function<void()> onTap);

// Opens the subject sheet: "Edit" (active when `canEdit`), "Select Subject", "Done", the
// options as V3 dropdown rows, and "Add new subject" when onAddNew is given. Picking an option
// closes the sheet, then reports its index.
void openSubjectSheet(ui::BuildContext& context, std::vector<ChipEntry> entries, bool canEdit,
                      std::function<void(std::size_t)> onPick, std::function<void()> onEdit,
                      std::function<void()> onAddNew);

// The dot colour of an option: its colour text, "#78909C" when empty, resolved for the theme.
ui::Color chipDotColour(ui::BuildContext& context, const std::optional<std::string>& colour);

}  // namespace plannora
