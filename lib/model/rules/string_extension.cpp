#include "lib/model/rules/string_extension.h"

#include <algorithm>
#include <array>
#include <cctype>
// GCC 12 reports false "may be used uninitialized" warnings from inside <regex>.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#include <vector>

#include <boost/url/parse.hpp>

#include "lib/model/core/json_fields.h"

namespace plannora {

namespace {

char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Percent-decoding; a malformed escape is kept as written.
std::string percentDecode(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size()) {
      const int hi = hexValue(s[i + 1]), lo = hexValue(s[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
        continue;
      }
    }
    out.push_back(s[i]);
  }
  return out;
}

std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const auto pos = s.find(sep, start);
    parts.push_back(s.substr(start, pos == std::string_view::npos ? std::string_view::npos : pos - start));
    if (pos == std::string_view::npos) break;
    start = pos + 1;
  }
  return parts;
}

}  // namespace

std::string capitalize(std::string_view text) {
  if (text.empty()) return {};
  std::string out(text);
  out[0] = upper(out[0]);
  return out;
}

std::string capitalizeFirstWord(std::string_view text) {
  if (text.empty()) return {};
  std::string out(text);
  out[0] = upper(out[0]);
  std::transform(out.begin() + 1, out.end(), out.begin() + 1, lower);
  return out;
}

std::map<std::string, std::string> getQueryParams(std::string_view text) {
  std::map<std::string, std::string> out;
  const auto q = text.find('?');
  if (q == std::string_view::npos) return out;
  for (auto piece : split(text.substr(q + 1), '&')) {
    const auto parts = split(piece, '=');
    if (parts.size() == 2) out[percentDecode(parts[0])] = percentDecode(parts[1]);
  }
  return out;
}

std::pair<std::string, std::string> getNamesFromDisplayName(std::string_view text) {
  const auto parts = split(text, ' ');
  if (parts.size() < 2) return {std::string(text), ""};
  return {std::string(parts[0]), model::trim(text.substr(parts[0].size()))};
}

std::string childNameFromEmail(std::string_view text) {
  const std::string trimmed = model::trim(text);
  const std::string local = trimmed.substr(0, trimmed.find('@'));
  const auto end = local.find_first_of("._-+");
  const std::string first = local.substr(0, end);
  return first.empty() ? local : capitalizeFirstWord(first);
}

bool isValidEmail(std::string_view text) {
  if (text.empty() || text.size() > 254) return false;
  static const std::regex pattern(
      R"(^[a-zA-Z0-9.!#$%&'*+/=?^_`{|}~-]+@[a-zA-Z0-9](?:[a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?(?:\.[a-zA-Z0-9](?:[a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?)+$)",
      std::regex::ECMAScript | std::regex::optimize);
  return std::regex_match(text.begin(), text.end(), pattern);
}

bool isValidUrl(std::string_view text) { return boost::urls::parse_absolute_uri(text).has_value(); }

std::string subjectIcon(std::string_view subjectName) {
  std::string name(subjectName);
  std::transform(name.begin(), name.end(), name.begin(), lower);
  struct Rule {
    std::vector<const char*> keywords;
    const char* emoji;
  };
  static const std::vector<Rule> rules{
      {{"math", "algebra", "calculus", "geometry"}, "🧮"},
      {{"computer", "comp sci", "computing", "coding", "programming", "ict"}, "💻"},
      {{"science", "biology", "chemistry", "physics"}, "🔬"},
      {{"geography"}, "🌍"},
      {{"history", "social studies"}, "📜"},
      {{"english", "literature"}, "📖"},
      {{"language", "french", "spanish", "german", "mandarin", "chinese", "japanese"}, "🗣️"},
      {{"art", "design"}, "🎨"},
      {{"music", "band", "choir"}, "🎵"},
      {{"theatre", "theater", "drama"}, "🎭"},
      {{"pe", "physical education", "sport", "gym"}, "⚽"},
      {{"break"}, "☕"},
      {{"lunch"}, "🍽️"},
      {{"recess"}, "☕"},
      {{"tutor", "homeroom", "registration", "advisory"}, "🎓"},
  };
  // Keywords match anywhere in the name, except the two-letter "pe", which must stand as a word
  // of its own (so "Free Period" is not a sport).
  const auto contains = [&](std::string_view keyword) {
    if (keyword.size() > 2) return name.find(keyword) != std::string::npos;
    for (auto pos = name.find(keyword); pos != std::string::npos; pos = name.find(keyword, pos + 1)) {
      const bool startsWord = pos == 0 || !std::isalnum(static_cast<unsigned char>(name[pos - 1]));
      const auto after = pos + keyword.size();
      const bool endsWord = after == name.size() || !std::isalnum(static_cast<unsigned char>(name[after]));
      if (startsWord && endsWord) return true;
    }
    return false;
  };
  for (const auto& rule : rules) {
    for (const char* keyword : rule.keywords) {
      if (contains(keyword)) return rule.emoji;
    }
  }
  return "📚";
}

}  // namespace plannora
