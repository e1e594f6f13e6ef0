/*
 * Turns typed options into drawings that know nothing of their type. A view's build maps the
 * options to ChipEntry values with chipEntries, in the same order, and wraps onChanged with
 * reportIndex, so the index a tap sends back finds its option again. V2 and V3 hand this to
 * chipFormField, whose builder picks the body and adds the error message; V4 builds its column
 * directly. Option must be copyable, comparable with == and have a label that converts to a
 * string.
 */
#pragma once
// The choice-chip fields: a title above a set of options; a tap reports the option to
// onChanged and the owner rebuilds the field with the new selection (none keeps a selection
// itself). An option is selected when selectedOptions contains it (multi-selection) or when it
// equals selectedOption.
//
//   ChoiceChipViewV3<SubjectOption>{.options = subjects, .selectedOption = subject,
//       .onChanged = pick, .title = "SUBJECT", .viewType = ChoiceChipViewTypeV3::bottomSheet,
//       .optionColour = [](const SubjectOption& o) { return o.value.color; }}
//
// V2: settings-style pills, or the dropdown form. V3: six chip styles (`five` shares one row
// in equal segments), an "Add new" chip, the dropdown form, or the subject picker (a trigger
// that opens the subject sheet). V4: tall chips with a required marker. A V2 or V3
// validator's message shows under the field.
//
// Threading: UI loop only.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lib/design/widgets/choice_chips/choice_chip_layouts.h"
#include "lib/design/widgets/widget_look.h"
#include "platform/ui/flex.h"
#include "platform/ui/form.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/text.h"

namespace plannora {

enum class ChoiceChipViewType { wrap, dropdown };
enum class ChoiceChipViewTypeV3 { wrap, dropdown, bottomSheet };

namespace choice_chip_detail {
// Makes one entry per option, in the options' order, which reportIndex relies on. With `multi`
// only selectedMany counts, otherwise only `selected`. Options that compare equal are all marked:
// with Art listed twice and Art selected, both entries come out selected.
template <class Option>
std::vector<ChipEntry> chipEntries(const std::vector<Option>& options, const std::optional<Option>& selected,
                                   const std::vector<Option>& selectedMany, bool multi,
                                   const std::function<std::string(const Option&)>& colour) {
  std::vector<ChipEntry> out;
  for (const Option& o : options) {
    bool isSelected = multi ? std::find(selectedMany.begin(), selectedMany.end(), o) != selectedMany.end()
                            : selected && *selected == o;
    std::optional<std::string> c;
    // Without a colour function the entry has no colour at all. With one, an option that returns
    // "" still gets a present but empty text, which chipDotColour turns into its default.
    if (colour) c = colour(o);
    out.push_back(ChipEntry{o.label, isSelected, c});
  }
  return out;
}
// Turns a tapped index back into its option. The closure holds its own copies, so it can run after
// the view that made it is gone.
template <class Option>
std::function<void(std::size_t)> reportIndex(const std::vector<Option>& options, std::function<void(const Option&)> onChanged) {
  // An unset onChanged becomes an empty function, not one that does nothing; calling it would
  // throw std::bad_function_call.
  if (!onChanged) return {};
  return [options, onChanged](std::size_t i) {
    // An index past the end is dropped: with 3 options, 2 reports the last one and 3 does nothing.
    if (i < options.size()) onChanged(options[i]);
  };
}
// The field as a form field (automatic validation off): `body` (told whether the field failed
// validation) above the validator's message,
// which shows in the error colour at 12 with 4 above it.
template <class Option>
ui::Widget chipFormField(const std::optional<Option>& selected,
                         std::function<std::string(const std::optional<Option>&)> validator,
                         std::function<ui::Widget(ui::BuildContext&, bool hasError)> body) {
  // Both initialValue and currentValue come from `selected`: a tap goes to onChanged and does not
  // write to the form field.
  return ui::FormField<std::optional<Option>>{
      .builder = [body](ui::FormFieldState<std::optional<Option>>& field) -> ui::Widget {
        ui::BuildContext& c = field.context();
        // Without an error the column holds the body alone; a failed validation adds the gap and
        // the message, three children in all.
        std::vector<ui::Widget> children{body(c, field.hasError())};
        if (field.hasError()) {
          children.push_back(ui::SizedBox{.height = 4});
          children.push_back(ui::Text{.data = field.errorText(),
                                      .style = {.fontSize = 12, .color = WidgetLook::of(c).errorColor}});
        }
        return ui::Column{.mainAxisSize = ui::MainAxisSize::min,
                          .crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                          .children = std::move(children)};
      },
      .validator = std::move(validator),
      .initialValue = selected,
      .currentValue = [selected] { return selected; },
      .autovalidateMode = ui::AutovalidateMode::disabled};
}

}  // namespace choice_chip_detail

template <class Option>
struct ChoiceChipViewV2 {
  ui::Key key;
  std::vector<Option> options;
  std::optional<Option> selectedOption;
  std::vector<Option> selectedOptions;
  // Decides which selection marks the entries: selectedOptions when true, selectedOption when
  // false.
  bool isMultiSelect = false;
  std::function<void(const Option&)> onChanged;
  std::string title, subtitle;
  ChoiceChipViewType viewType = ChoiceChipViewType::wrap;
  // The chip sizes and spacings reach the wrap form only; the dropdown form takes
  // dropdownMaxHeight instead.
  std::optional<double> chipHeight, chipWidth;
  double spacing = 8, runSpacing = 8;
  std::function<std::string(const std::optional<Option>&)> validator;
  std::optional<double> dropdownMaxHeight;  // h; 250 when absent

  ui::Widget build(ui::BuildContext&) const {
    std::vector<ChipEntry> entries = choice_chip_detail::chipEntries(options, selectedOption, selectedOptions, isMultiSelect, {});
    // The builder runs later, so it captures a copy of the view and not `this`, which may be gone
    // by then.
    ChoiceChipViewV2 self = *this;
    return choice_chip_detail::chipFormField<Option>(selectedOption, validator, [self, entries](ui::BuildContext& c, bool) -> ui::Widget {
      auto onTap = choice_chip_detail::reportIndex(self.options, self.onChanged);
      ui::Widget body;
      if (self.viewType == ChoiceChipViewType::dropdown) {
        body = ChipDropdown{.entries = entries,
                            .isMultiSelect = self.isMultiSelect,
                            .onTap = onTap,
                            .style = ChipDropdownStyle::v2,
                            .maxHeight = self.dropdownMaxHeight};
      } else {
        body = choiceChipWrapV2(c, ChipLayout{.entries = entries,
                                              .onTap = onTap,
                                              .chipHeight = self.chipHeight,
                                              .chipWidth = self.chipWidth,
                                              .spacing = self.spacing,
                                              .runSpacing = self.runSpacing});
      }
      return ui::Column{.mainAxisSize = ui::MainAxisSize::min,
                        .crossAxisAlignment = ui::CrossAxisAlignment::start,
                        .children = {choiceChipHeadV2(c, self.title, self.subtitle), body}};
    });
  }
};

template <class Option>
struct ChoiceChipViewV3 {
  ui::Key key;
  std::vector<Option> options;
  std::optional<Option> selectedOption;
  std::vector<Option> selectedOptions;
  bool isMultiSelect = false;
  std::function<void(const Option&)> onChanged;
  std::string title, subtitle;
  ChoiceChipViewTypeV3 viewType = ChoiceChipViewTypeV3::wrap;
  // Chip style for the wrap form; the other two forms ignore it.
  ItemViewType itemViewType = ItemViewType::one;
  std::optional<double> chipHeight, chipWidth;
  double spacing = 8, runSpacing = 8;
  std::function<std::string(const std::optional<Option>&)> validator;
  // Used by the wrap form and the subject sheet; the dropdown form does not receive it.
  std::function<void()> onAddNew;
  // Goes to the subject sheet alone, where canEdit decides whether it is active.
  std::function<void()> onEdit;
  std::optional<double> dropdownMaxHeight;  // h; 250 when absent
  std::string hint;
  // The subject colour text an option carries ("" for none), and its key for "Edit".
  std::function<std::string(const Option&)> optionColour;
  // Only tested for being empty: an empty key, or no function at all, keeps "Edit" inactive.
  std::function<std::string(const Option&)> optionKey;

  ui::Widget build(ui::BuildContext&) const {
    std::vector<ChipEntry> entries =
        choice_chip_detail::chipEntries(options, selectedOption, selectedOptions, isMultiSelect, optionColour);
    ChoiceChipViewV3 self = *this;
    return choice_chip_detail::chipFormField<Option>(selectedOption, validator, [self, entries](ui::BuildContext& c, bool hasError) -> ui::Widget {
      ui::Widget body;
      auto onTap = choice_chip_detail::reportIndex(self.options, self.onChanged);
      switch (self.viewType) {
        case ChoiceChipViewTypeV3::bottomSheet: {
          // Stays null when nothing is selected, and the trigger then shows the hint. The loop has
          // no break, so with several selected entries the last one is shown: Maths and History
          // selected gives History. The pointer refers into the builder's own captured `entries`.
          const ChipEntry* selected = nullptr;
          for (const ChipEntry& e : entries)
            if (e.selected) selected = &e;
          // Editing needs a selection, a key function and a non-empty key. The order matters,
          // because selectedOption is dereferenced and optionKey called only after both are known
          // to be set.
          bool canEdit = self.selectedOption && self.optionKey && !self.optionKey(*self.selectedOption).empty();
          body = subjectPickerTrigger(c, selected, self.hint, hasError, [&c, entries, canEdit, onTap, self] {
            openSubjectSheet(c, entries, canEdit, onTap, self.onEdit, self.onAddNew);
          });
          break;
        }
        case ChoiceChipViewTypeV3::dropdown:
          body = ChipDropdown{.entries = entries,
                              .isMultiSelect = self.isMultiSelect,
                              .onTap = onTap,
                              .style = ChipDropdownStyle::v3,
                              .maxHeight = self.dropdownMaxHeight};
          break;
        case ChoiceChipViewTypeV3::wrap:
          body = choiceChipWrapV3(c,
                                  ChipLayout{.entries = entries,
                                             .onTap = onTap,
                                             .chipHeight = self.chipHeight,
                                             .chipWidth = self.chipWidth,
                                             .spacing = self.spacing,
                                             .runSpacing = self.runSpacing},
                                  self.itemViewType, self.onAddNew);
          break;
      }
      return ui::Column{.mainAxisSize = ui::MainAxisSize::min,
                        .crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                        .children = {choiceChipHeadV3(c, self.title, self.subtitle), body}};
    });
  }
};

template <class Option>
struct ChoiceChipViewV4 {
  ui::Key key;
  std::vector<Option> options;
  std::optional<Option> selectedOption;
  std::function<void(const Option&)> onChanged;
  std::string title;
  bool isRequired = false;
  std::optional<double> chipWidth;

  ui::Widget build(ui::BuildContext& context) const {
    // V4 is single-selection: the empty list and `false` leave selectedOption as the only source,
    // and no colour is passed. Chip height and spacings keep ChipLayout's defaults.
    ChipLayout layout{.entries = choice_chip_detail::chipEntries(options, selectedOption, {}, false, {}),
                      .onTap = choice_chip_detail::reportIndex(options, onChanged),
                      .chipWidth = chipWidth};
    return ui::Column{.mainAxisSize = ui::MainAxisSize::min,
                      .crossAxisAlignment = ui::CrossAxisAlignment::start,
                      .children = {choiceChipHeadV4(context, title, isRequired), choiceChipWrapV4(context, layout)}};
  }
};

}  // namespace plannora
