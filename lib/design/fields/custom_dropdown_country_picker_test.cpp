// The country field: the placeholder, the searchable sheet, and the reported choice.
#include "lib/design/fields/custom_dropdown_country_picker.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "platform/ui/navigator.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"
#include "platform/ui/text_field.h"

namespace plannora {
namespace custom_dropdown_country_picker_test {
namespace {

namespace find = ui::find;

TEST(FilterCountries, KeepsNamesContainingTheTextIgnoringCase) {
  const std::vector<CountryModel> countries{{"france", "France", "France"},
                                            {"ireland", "Ireland", "Ireland"},
                                            {"finland", "Finland", "Finland"}};
  EXPECT_EQ(filterCountries(countries, "").size(), 3u);
  // The capitals check the folding of the query, and the two hits are checked by index because the
  // filter keeps list order.
  const auto land = filterCountries(countries, "LAND");
  ASSERT_EQ(land.size(), 2u);
  EXPECT_EQ(land[0].name, "Ireland");
  EXPECT_EQ(land[1].name, "Finland");
  EXPECT_TRUE(filterCountries(countries, "xyz").empty());
}

// Walks the whole path: placeholder, open, search, pick, close. A Navigator is needed around the
// field because the sheet is opened on it and popped from it.
TEST(CustomDropdownCountryPicker, SearchAndPickACountry) {
  std::vector<CountryModel> picked;
  ui::WidgetTester tester;
  tester.pumpWidget(testing::themed(
      PlannoraThemeEnum::dark,
      ui::Navigator{.pages = {ui::Page{.key = "personalise",
                                       .child = CustomDropdownCountryPicker{
                                           .onCountrySelected = [&](const CountryModel& c) { picked.push_back(c); },
                                           .title = "Which country are you from?"}}}}));
  // No selectedCountry is given, so its name is empty and the placeholder is drawn in the dark
  // theme's white at half opacity.
  EXPECT_EQ(tester.textStyle(find::text("Select your country")).color, ui::Colors::white.withOpacity(0.5));
  tester.tap(find::byKey(ui::ValueKey("countryPickerBox")));
  tester.pumpAndSettle();
  tester.enterText(find::byKey(ui::ValueKey("countrySearch")), "irel");
  // This pump applies the rebuild that the controller's listener requested.
  tester.pump();
  ASSERT_TRUE(tester.any(find::text("Ireland")));
  EXPECT_FALSE(tester.any(find::text("France")));
  tester.tap(find::text("Ireland"));
  tester.pumpAndSettle();
  ASSERT_EQ(picked.size(), 1u);
  EXPECT_EQ(picked[0].name, "Ireland");
  // The search field exists only inside the sheet, so its absence shows that the pick closed it;
  // pumpAndSettle above lets the closing finish first.
  EXPECT_FALSE(tester.any(find::byKey(ui::ValueKey("countrySearch"))));
}

}  // namespace
}  // namespace custom_dropdown_country_picker_test
}  // namespace plannora
