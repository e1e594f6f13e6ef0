#pragma once
// ChoiceChipBaseModel: a selectable option (a chip, a list or dropdown entry): a display
// label and the member or text it stands for. Options compare by value (label and value).
// The option classes of the model are aliases of this template over their value type, or
// small structs where an option carries more (a theme, a help link, a selected flag).
//
// Lifetime: plain values; the fixed lists are built once and live for the process.
// Threading: the lists are immutable after first use and safe to read from any thread.
#include <string>
#include <vector>

namespace plannora {

template <class V>
struct ChoiceChipBaseModel {
  std::string label;
  V value{};
  bool operator==(const ChoiceChipBaseModel&) const = default;
};

// The first option of the list whose value satisfies pred, or fallback.
template <class Option, class Pred>
Option findOption(const std::vector<Option>& list, Pred pred, Option fallback) {
  for (const auto& option : list)
    if (pred(option)) return option;
  return fallback;
}

}  // namespace plannora
