#pragma once
// CountryModel: a country option of the country picker (its English name from ICU's list of
// ISO 3166 regions) with key = the lower-case name.
//
// Lifetime: plain values; the list is built once. Threading: the list is safe to read from any
// thread after first use (static initialisation).
#include <string>
#include <string_view>
#include <vector>

namespace plannora {

struct CountryModel {
  std::string key;    // lower-case name
  std::string name;
  std::string value;  // the name again (the dropdown's label)
  bool operator==(const CountryModel&) const = default;

  static const CountryModel empty;
};

// Every country of the picker, in the order ICU lists the region codes.
const std::vector<CountryModel>& countryList();
// The country whose name equals the text, ignoring case; the empty country when none does.
CountryModel findCountry(std::string_view name);

}  // namespace plannora
