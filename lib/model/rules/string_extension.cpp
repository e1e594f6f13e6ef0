#include "lib/model/rules/string_extension.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cstdint>
#include <memory>
// GCC 12 reports false "may be used uninitialized" warnings from inside <regex> (clang has no
// such warning and would warn about the unknown name instead).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#include <vector>

#include <boost/url/parse.hpp>
#include <unicode/ucasemap.h>

#include "lib/model/core/json_fields.h"

namespace plannora {

namespace {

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

enum class RestOfText { unchanged, lowerCased };

// Title-cases the first character of UTF-8 text with ICU's full case mapping in the "en"
// locale ("émile" -> "Émile", "ß" -> "Ss"), treating the whole text as one word so that the
// lower-casing of the rest sees its context (a Greek final sigma becomes "ς"). The first
// character is taken as it stands, even when it is not a letter ("'émile" stays). Text that
// ICU cannot map comes back unchanged.
std::string titleCaseFirstCharacter(std::string_view text, RestOfText rest) {
  if (text.empty()) return {};
  if (text.size() > static_cast<std::size_t>(INT32_MAX / 3)) return std::string(text);
  const uint32_t options = U_TITLECASE_WHOLE_STRING | U_TITLECASE_NO_BREAK_ADJUSTMENT |
                           (rest == RestOfText::unchanged ? U_TITLECASE_NO_LOWERCASE : 0);
  struct CloseMap {
    void operator()(UCaseMap* map) const { ucasemap_close(map); }
  };
  // A case map keeps its break iterator between calls, so each thread holds its own.
  thread_local std::unique_ptr<UCaseMap, CloseMap> maps[2];
  auto& map = maps[rest == RestOfText::unchanged ? 0 : 1];
  UErrorCode status = U_ZERO_ERROR;
  if (!map) map.reset(ucasemap_open("en", options, &status));
  if (U_FAILURE(status) || !map) return std::string(text);

  // Case mapping can grow the text (one "ß" becomes "Ss"); start with some room, and size
  // the buffer exactly when ICU reports that it was too small.
  std::string out(text.size() + 16, '\0');
  const auto length = static_cast<int32_t>(text.size());
  int32_t written = ucasemap_utf8ToTitle(map.get(), out.data(), static_cast<int32_t>(out.size()), text.data(),
                                         length, &status);
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    status = U_ZERO_ERROR;
    out.assign(static_cast<std::size_t>(written), '\0');
    written = ucasemap_utf8ToTitle(map.get(), out.data(), static_cast<int32_t>(out.size()), text.data(), length,
                                   &status);
  }
  if (U_FAILURE(status)) return std::string(text);
  out.resize(static_cast<std::size_t>(written));
  return out;
}

}  // namespace

std::string trimmedText(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

std::string capitalize(std::string_view text) { return titleCaseFirstCharacter(text, RestOfText::unchanged); }

std::string capitalizeFirstWord(std::string_view text) {
  return titleCaseFirstCharacter(text, RestOfText::lowerCased);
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
  const std::string name = asciiLower(subjectName);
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
