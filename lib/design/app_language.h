#pragma once
// AppLanguage: the languages the app can be shown in, in index order: english, arabic.
//
//   AppLanguage lang = AppLanguage::fromLanguageCode(code);   // "ar": arabic, else english
//   lang.displayName();                                        // "English"
//
// Lifetime: a plain value. Threading: any.
#include <array>
#include <string_view>

namespace plannora {

class AppLanguage {
 public:
  enum Value { english, arabic };

  constexpr AppLanguage(Value value) : value_(value) {}  // NOLINT: a value like the enum's
  static constexpr std::array<Value, 2> values{english, arabic};

  // arabic for exactly "ar"; english for every other code (comparison is exact).
  static constexpr AppLanguage fromLanguageCode(std::string_view code) {
    return code == "ar" ? arabic : english;
  }

  constexpr Value value() const { return value_; }
  constexpr std::string_view locale() const { return value_ == arabic ? "ar" : "en"; }
  constexpr std::string_view displayName() const { return value_ == arabic ? "عربي" : "English"; }
  constexpr std::string_view shortLabel() const { return value_ == arabic ? "عربي" : "EN"; }
  constexpr std::string_view code() const { return locale(); }
  constexpr bool operator==(const AppLanguage&) const = default;

 private:
  Value value_;
};

}  // namespace plannora
