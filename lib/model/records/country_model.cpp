/*
 * Builds the picker's countries from ICU's region codes on first use, then finds one by scanning
 * that list with a case-folded comparison of names.
 */
#include "lib/model/records/country_model.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace plannora {

const CountryModel CountryModel::empty{};

namespace {
std::string utf8(const icu::UnicodeString& s) {
  std::string out;
  s.toUTF8String(out);
  return out;
}
}  // namespace

const std::vector<CountryModel>& countryList() {
  static const std::vector<CountryModel> list = [] {
    std::vector<CountryModel> out;
    const icu::Locale english("en");
    // ICU ends this array with a null pointer, which is what stops the loop.
    for (const char* const* code = icu::Locale::getISOCountries(); *code; ++code) {
      icu::UnicodeString name;
      icu::Locale("", *code).getDisplayCountry(english, name);
      // toLower changes the string in place, so the key is made from a copy and the display name
      // keeps its capitals.
      icu::UnicodeString lower = name;
      lower.toLower(english);
      out.push_back({utf8(lower), utf8(name), utf8(name)});
    }
    return out;
  }();
  return list;
}

CountryModel findCountry(std::string_view name) {
  // The limit counts UTF-8 bytes, not characters, and also keeps the narrowing to int32_t below
  // lossless.
  if (name.empty() || name.size() > 256) return CountryModel::empty;
  const auto wanted = icu::UnicodeString::fromUTF8(icu::StringPiece(name.data(), static_cast<int32_t>(name.size())));
  for (const auto& country : countryList()) {
    const auto candidate = icu::UnicodeString::fromUTF8(country.name);
    // Folding ignores case but not accents: "FRANCE" finds France, while a name typed without its
    // accent finds nothing.
    if (candidate.caseCompare(wanted, U_FOLD_CASE_DEFAULT) == 0) return country;
  }
  return CountryModel::empty;
}

}  // namespace plannora
