#pragma once
// SearchTextField: the global search screen's field. A 48 h box (radius 12 r, the field
// background colour, a soft grey shadow) with the search icon, the "Search" placeholder and a
// clear icon that calls onClear. Every change restarts a 500 ms timer; when it fires, onSearch
// gets the controller's text then (typing "math" quickly searches once, for "math").
// Finishing the edit or tapping outside drops the focus; disposal cancels a pending search.
// The cursor takes the design system's input text colour, so it shows in both themes.
//
//   SearchTextField{.controller = &query, .onSearch = [&](const std::string& q) { cubit.search(q); },
//                   .onClear = [&] { query.clear(); cubit.reset(); }}
//
// Lifetime: the controller must outlive the field. Threading: UI loop only (the timer runs on
// the loop's clock).
#include <functional>
#include <optional>
#include <string>

#include "platform/core/timer.h"
#include "platform/ui/state.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

class SearchTextFieldState;

struct SearchTextField {
  static constexpr Duration kDebounce = std::chrono::milliseconds(500);

  ui::Key key;
  ui::TextEditingController* controller = nullptr;
  std::function<void(const std::string&)> onSearch;
  std::function<void()> onClear;
  using State = SearchTextFieldState;
};

class SearchTextFieldState : public ui::State<SearchTextField> {
 public:
  ui::Widget build(ui::BuildContext& context) override;
  void dispose() override;
  // Whether a search is waiting for its 500 ms to pass.
  bool searchPending() const { return debounce_ && debounce_->isActive(); }

 private:
  void onChanged();
  std::optional<Timer> debounce_;
};

}  // namespace plannora
