#pragma once
// The building blocks the four widget-settings screens share: the page (app bar, intro, the
// blocks, "Done" and "How to add this widget"), section headers in capitals, rounded cards whose
// rows are separated by thin dividers, switch rows, chip selectors, the size selector, value
// rows that open an action sheet, and the action sheet itself.
//
// Threading: UI loop only.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/task.h"
#include "platform/ui/widget.h"

namespace plannora::widget_settings_ui {

using Choice = std::pair<std::string, std::string>;  // (label, value)

struct Page {
  std::string title;
  std::string intro;
  std::vector<ui::Widget> blocks;
  std::function<void()> onDone;
};
ui::Widget page(ui::BuildContext& context, Page p);

ui::Widget sectionHeader(ui::BuildContext& context, const std::string& text);
ui::Widget card(ui::BuildContext& context, std::vector<ui::Widget> rows);
ui::Widget switchRow(ui::BuildContext& context, const std::string& title, const std::string& subtitle, bool value,
                     std::function<void(bool)> onChanged);
ui::Widget chips(ui::BuildContext& context, const std::vector<Choice>& choices, const std::string& selected,
                 std::function<void(const std::string&)> onSelect);
ui::Widget sizeSelector(ui::BuildContext& context, const std::string& selected,
                        std::function<void(const std::string&)> onSelect);
ui::Widget valueRow(ui::BuildContext& context, const std::string& title, const std::string& subtitle,
                    const std::string& value, std::function<void()> onTap);
// One line of the samples at the top of the detail screens; `overdue` follows the text in the
// widgets' own overdue red, as an overdue task's time does on the to-do widget.
struct SampleLine {
  SampleLine(const char* text) : text(text) {}  // NOLINT: a plain line reads as its text
  SampleLine(std::string text, std::string overdue) : text(std::move(text)), overdue(std::move(overdue)) {}
  std::string text;
  std::string overdue;
};
ui::Widget sample(ui::BuildContext& context, std::vector<SampleLine> lines);

// The label of `value` among `choices`, or of the first choice when it is none of them.
std::string labelOf(const std::vector<Choice>& choices, const std::string& value);

// An action sheet from the bottom: the title, one action per choice and "Cancel"; answers the
// chosen value (none for Cancel or a dismissal).
Task<std::optional<std::string>> showChoiceSheet(ui::BuildContext& context, std::string title,
                                                 std::vector<Choice> choices);

}  // namespace plannora::widget_settings_ui
