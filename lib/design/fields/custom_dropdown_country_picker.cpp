/*
 * Draws a country box and, on a tap, a bottom sheet holding a search field over a list of matching
 * countries. The sheet's state owns the text controller and listens to it, so typing triggers a
 * rebuild, and build filters the country list again with the current text. Tapping a row closes
 * the sheet first and then passes a record looked up by name to the callback that the box handed
 * down. The box keeps no choice of its own: it shows the selectedCountry it was built with, so the
 * caller must pass the new one back.
 */
#include "lib/design/fields/custom_dropdown_country_picker.h"

#include <algorithm>
#include <cctype>

#include "lib/design/dimensions.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/screen_units.h"
#include "lib/design/theme_ex.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/media_query.h"
#include "platform/ui/navigator.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/text.h"
#include "platform/ui/text_field.h"
#include "lib/design/icon_points.h"
#include "platform/ui/material_icons.h"

namespace plannora {

namespace {

constexpr int kFlagCodePoint = ui::material_icons::kFlag;

// Lowercases byte by byte. The unsigned char parameter matters: std::tolower is undefined for
// negative values other than EOF, which a plain char can hold for bytes above 0x7F.
std::string lowerQuery(std::string_view text) {
  std::string out(text);
  std::ranges::transform(out, out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

std::vector<CountryModel> filterCountries(const std::vector<CountryModel>& countries, std::string_view query) {
  // Both sides are lowercased before the substring search, so "LAND" keeps "Ireland". An empty
  // query is found at position 0 of any name and therefore keeps the whole list.
  const std::string wanted = lowerQuery(query);
  std::vector<CountryModel> kept;
  for (const CountryModel& c : countries) {
    if (lowerQuery(c.name).find(wanted) != std::string::npos) kept.push_back(c);
  }
  return kept;
}

void CountryListSheetState::initState() {
  // The typed text lives in query_, not in fields set here, so the empty setState serves only to
  // ask for a rebuild.
  listener_ = query_.addListener([this] { setState([] {}); });
}

// The listener captures this, so it is removed with the id saved in initState before the state
// goes away.
void CountryListSheetState::dispose() { query_.removeListener(listener_); }

ui::Widget CountryListSheetState::build(ui::BuildContext& context) {
  const ScreenUnits units = ScreenUnits::of(context);
  const ui::Color text = newDesignSystemColor(context).textColor;
  std::vector<ui::Widget> rows;
  ui::BuildContext* sheet = &context;
  // The filtered vector is a temporary that dies with the loop, so the tap handler below copies
  // the name and the callback instead of referring to country.
  for (const CountryModel& country : filterCountries(countryList(), query_.text())) {
    auto onPicked = widget().onPicked;
    rows.push_back(ui::GestureDetector{
        .key = ui::ValueKey("country-" + country.key),
        .behavior = ui::HitTestBehavior::opaque,
        .onTap = [sheet, onPicked, name = country.name] {
          // Pop comes before the callback, so the sheet is already being closed when the caller
          // reacts.
          ui::Navigator::pop(*sheet);
          if (onPicked) onPicked(findCountry(name));
        },
        .child = ui::Padding{.padding = ui::EdgeInsets::symmetric(16, 10),
                             .child = ui::Row{.spacing = 12,
                                              .children = {ui::Icon{.icon = {.codePoint = kFlagCodePoint}, .size = 24,
                                                                    .color = text},
                                                           ui::Expanded{.child = ui::Text{
                                                                            .data = country.name,
                                                                            .style = poppinsRegular15(context).merge(
                                                                                {.color = text, .height = 1.2})}}}}}});
  }
  // The height is fixed at 70 % of the screen, for example 560 on a screen 800 high; the Expanded
  // list gets what the search box leaves and scrolls within it.
  return ui::SizedBox{
      .height = ui::MediaQuery::of(context).size.height * 0.7,
      .child = ui::Column{
          .crossAxisAlignment = ui::CrossAxisAlignment::stretch,
          .children = {ui::Padding{.padding = ui::EdgeInsets::all(units.w(16)),
                                   .child = ui::TextField{.key = ui::ValueKey("countrySearch"),
                                                          .controller = &query_,
                                                          .decoration = {.hintText = "Start typing to search",
                                                                         .labelText = "Search"},
                                                          .cursorColor = newDesignSystemColor(context).inputTextColor}},
                       ui::Expanded{.child = ui::ListView{.children = std::move(rows)}}}}};
}

ui::Widget CustomDropdownCountryPicker::build(ui::BuildContext& context) const {
  const ScreenUnits units = ScreenUnits::of(context);
  const NewDesignSystemColors& colours = newDesignSystemColor(context);
  // An empty name counts as no choice and selects both the placeholder and its half opacity below.
  const bool chosen = !selectedCountry.name.empty();
  ui::BuildContext* ctx = &context;
  auto report = onCountrySelected;
  // Runs on a later tap, so it copies the callback and units. The context is held by pointer, and
  // the sheet's colour is looked up at tap time rather than at build.
  auto open = [ctx, report, units] {
    const ui::Color sheetColour = genericThemeData(*ctx).bottomSheetColor;
    ui::openModalBottomSheet(*ctx, {.builder = [report](ui::BuildContext&) -> ui::Widget {
                                      return CountryListSheet{.onPicked = report};
                                    },
                                    .isScrollControlled = true,
                                    .useRootNavigator = true,
                                    .backgroundColor = sheetColour,
                                    .borderRadius = kRadiusTopLeftRight(units.r(7))});
  };
  return ui::Padding{
      .padding = margin,
      .child = ui::Column{
          .mainAxisSize = ui::MainAxisSize::min,
          .crossAxisAlignment = ui::CrossAxisAlignment::stretch,
          .children = {
              ui::Text{.data = title, .style = poppinsBold16(context)},
              ui::SizedBox{.height = units.h(6)},
              ui::Text{.data = subtitle, .style = poppinsRegular14(context).merge({.color = colours.secondaryTextColor})},
              ui::SizedBox{.height = units.h(13)},
              ui::GestureDetector{
                  .key = ui::ValueKey("countryPickerBox"),
                  .behavior = ui::HitTestBehavior::opaque,
                  .onTap = open,
                  .child = ui::Container{
                      .padding = ui::EdgeInsets::symmetric(units.w(15), units.h(14)),
                      .decoration = ui::BoxDecoration{.color = colours.cardColor,
                                                      .borderRadius = ui::BorderRadius::circular(units.r(10))},
                      .child = ui::Row{.children = {
                                           ui::Expanded{.child = ui::Text{
                                                            .data = chosen ? selectedCountry.name : "Select your country",
                                                            .style = poppinsRegular15(context).merge(
                                                                {.color = colours.textColor.withOpacity(chosen ? 1.0 : 0.5)})}},
                                           ui::Icon{.icon = {.codePoint = icon_points::kKeyboardArrowDown}, .size = 20,
                                                    .color = genericThemeData(context).iconColor}}}}}}}};
}

}  // namespace plannora
