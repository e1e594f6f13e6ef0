#pragma once
// CustomDropdownCountryPicker: the personalisation screen's country field. A titled box shows
// the chosen country's name (or "Select your country" at 50 %); a tap opens, on the root
// navigator, a sheet of every country with a search box ("Start typing to search") that keeps
// the countries whose name contains the typed text, ignoring case. Picking one closes the
// sheet and reports a CountryModel made from its name.
//
//   CustomDropdownCountryPicker{.selectedCountry = country, .onCountrySelected = setCountry,
//                               .title = "Which country are you from?", .subtitle = "..."}
//
// Threading: UI loop only.
#include <functional>
#include <string>

#include "lib/model/records/country_model.h"
#include "platform/core/listenable.h"
#include "platform/ui/geometry.h"
#include "platform/ui/state.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

// The countries whose name contains `query` (ignoring case), in list order; all for "".
std::vector<CountryModel> filterCountries(const std::vector<CountryModel>& countries, std::string_view query);

struct CustomDropdownCountryPicker {
  ui::Key key;
  CountryModel selectedCountry;
  std::function<void(const CountryModel&)> onCountrySelected;
  std::string title;
  std::string subtitle;
  ui::EdgeInsets margin;
  ui::Widget build(ui::BuildContext& context) const;
};

class CountryListSheetState;
// The sheet's content: the search box and the filtered list.
struct CountryListSheet {
  ui::Key key;
  std::function<void(const CountryModel&)> onPicked;
  using State = CountryListSheetState;
};

class CountryListSheetState : public ui::State<CountryListSheet> {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  ui::TextEditingController query_;
  ListenerId listener_ = 0;
};

}  // namespace plannora
