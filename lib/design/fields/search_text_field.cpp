/*
 * Draws the search box and holds a search back until typing pauses. An edit in the text field runs
 * onChanged(), which replaces the one timer kept in debounce_; a timer that is left to run out
 * reads the controller and hands its text to onSearch. The clear icon takes a separate path,
 * straight to onClear, and leaves the timer alone. dispose() must drop the timer, because its
 * callback points back at this state.
 */
#include "lib/design/fields/search_text_field.h"

#include "lib/design/dimensions.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/k_strings.h"
#include "lib/design/screen_units.h"
#include "lib/design/theme_ex.h"
#include "platform/ui/container.h"
#include "platform/ui/focus.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/icon.h"
#include "platform/ui/text_field.h"

namespace plannora {

// Restarts the wait at each edit: with edits at 0, 200 and 400 ms the first two timers are dropped
// and one search runs at 900 ms.
void SearchTextFieldState::onChanged() {
  // Drops the earlier timer before a new one is started, so at most one search is pending.
  debounce_.reset();
  debounce_.emplace(Timer::once(SearchTextField::kDebounce, [this] {
    // The timer is cancelled in dispose(), so the state is alive while it can fire.
    const SearchTextField& w = widget();
    // Widget and text are both read when the timer fires, not when the edit came, so later changes
    // to either are what the search sees. With no callback or no controller the timer passes
    // without effect.
    if (w.onSearch && w.controller) w.onSearch(w.controller->text());
  }));
}

void SearchTextFieldState::dispose() { debounce_.reset(); }

ui::Widget SearchTextFieldState::build(ui::BuildContext& context) {
  const ScreenUnits units = ScreenUnits::of(context);
  const NewDesignSystemColors& colours = newDesignSystemColor(context);
  // One transparent outline serves all five border settings below, so focus or an error draws no
  // line of its own.
  const ui::InputBorder invisible{.kind = ui::InputBorderKind::outline,
                                  .borderSide = {.color = ui::Colors::transparent, .width = 1.2},
                                  .borderRadius = ui::BorderRadius::circular(units.r(12)),
                                  .gapPadding = 4};
  const KStrings& assets = KStrings::instance();
  ui::InputDecoration decoration{
      .hintText = "Search",
      .hintStyle = poppinsRegular14(context),
      .prefixIcon = ui::Image{.source = ui::ImageSource::asset(assets.searchIcon),
                              .width = units.h(24),
                              .height = units.h(24)},
      .suffixIcon = ui::GestureDetector{.key = ui::ValueKey("searchClear"),
                                        .onTap =
                                            [this] {
                                              // An unset callback makes the tap do nothing;
                                              // calling an empty std::function would throw. The
                                              // text is not cleared here: that is left to the
                                              // caller's onClear.
                                              if (widget().onClear) widget().onClear();
                                            },
                                        .child = ui::Image{.source = ui::ImageSource::asset(assets.closeIcon),
                                                           .width = units.h(24),
                                                           .height = units.h(24),
                                                           .semanticLabel = "Clear search"}},
      .filled = false,
      .border = invisible,
      .enabledBorder = invisible,
      .focusedBorder = invisible,
      .errorBorder = invisible,
      .focusedErrorBorder = invisible,
  };
  // The container paints the background and shadow, which is why the decoration above is unfilled;
  // both use the same 12 r corner radius.
  return ui::Container{
      .alignment = ui::Alignment::center(),
      .decoration = ui::BoxDecoration{.color = colours.fieldBackgroundColor,
                                      .borderRadius = ui::BorderRadius::circular(units.r(12)),
                                      .boxShadow = {ui::BoxShadow{.color = ui::Colors::grey.withOpacity(0.2),
                                                                  .blurRadius = 2}}},
      .height = units.h(48),
      .child = ui::TextField{.controller = widget().controller,
                             .decoration = std::move(decoration),
                             .textInputAction = ui::TextInputAction::done,
                             .style = poppinsRegular14(context),
                             .cursorColor = colours.inputTextColor,
                             .onChanged = [this](const std::string&) { onChanged(); },
                             .onEditingComplete = [] { ui::FocusManager::instance().setFocus(nullptr); },
                             .onTapOutside = [] { ui::FocusManager::instance().setFocus(nullptr); }}};
}

}  // namespace plannora
