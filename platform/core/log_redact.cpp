// log::redact, the one place that keeps secrets out of log lines.
//
// It scans for names (runs of letters, digits, "_" and "-") and, when a sensitive name is
// followed by ":" or "=" (after an optional closing quote), replaces the value after it:
//  - a quoted value ("...", '...', or \"...\" inside an escaped JSON string) up to its closing
//    quote;
//  - after "=" (query strings, forms) a bare value up to "&", white space or a delimiter;
//  - after ":" (headers, JSON numbers, printed maps) a bare value up to the end of the line,
//    ",", ";", "}" or "]", so "Authorization: Bearer x" loses the whole credential.
// Names match ignoring case, "_" and "-" (accessToken, access_token, X-Api-Key). Finally any
// "Bearer <token>" left over loses its token.
#include <algorithm>
#include <array>
#include <cctype>

#include "platform/core/log.h"

namespace plannora::log {
namespace {

constexpr std::string_view kMask = "***";

// Sensitive names, lower case without "_" or "-".
constexpr std::array<std::string_view, 18> kSensitive = {
    "token",       "accesstoken", "refreshtoken", "idtoken", "fcmtoken", "pushtoken",
    "password",    "newpassword", "oldpassword",  "code",    "otp",      "apikey",
    "xapikey",     "secret",      "clientsecret", "authorization",       "devicetoken",
    "confirmpassword"};

bool isNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-';
}

bool isSensitive(std::string_view name) {
  std::string key;
  key.reserve(name.size());
  for (char c : name) {
    if (c != '_' && c != '-') key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return std::find(kSensitive.begin(), kSensitive.end(), key) != kSensitive.end();
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// End of a quoted value starting at `open` (the opening quote), just past the closing quote,
// or text.size() when it is never closed.
std::size_t quotedEnd(std::string_view text, std::size_t open, std::string_view quote) {
  std::size_t i = open + quote.size();
  while (i < text.size()) {
    if (quote == "\"" && text[i] == '\\') {
      i += 2;
      continue;
    }
    if (text.substr(i, quote.size()) == quote) return i + quote.size();
    ++i;
  }
  return text.size();
}

std::size_t bareEnd(std::string_view text, std::size_t start, char separator) {
  const std::string_view stops = separator == '=' ? "&,;}])\"' \t\r\n" : "\r\n,;}]\"";
  std::size_t i = start;
  while (i < text.size() && stops.find(text[i]) == std::string_view::npos) ++i;
  // A header value keeps inner spaces but not trailing ones.
  while (i > start && isBlank(text[i - 1])) --i;
  return i;
}

std::string redactFields(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (!isNameChar(text[i])) {
      out += text[i++];
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && isNameChar(text[end])) ++end;
    const std::string_view name = text.substr(i, end - i);
    out += name;
    i = end;
    if (!isSensitive(name)) continue;

    std::size_t j = end;
    if (text.substr(j, 2) == "\\\"") {
      j += 2;
    } else if (j < text.size() && (text[j] == '"' || text[j] == '\'')) {
      ++j;
    }
    while (j < text.size() && isBlank(text[j])) ++j;
    if (j >= text.size() || (text[j] != ':' && text[j] != '=')) continue;
    const char separator = text[j++];
    while (j < text.size() && isBlank(text[j])) ++j;

    std::string_view quote;
    if (text.substr(j, 2) == "\\\"") {
      quote = "\\\"";
    } else if (j < text.size() && (text[j] == '"' || text[j] == '\'')) {
      quote = text.substr(j, 1);
    }
    if (!quote.empty()) {
      const std::size_t close = quotedEnd(text, j, quote);
      out += text.substr(end, j - end);
      out += quote;
      out += kMask;
      out += quote;
      i = close;
      continue;
    }
    const std::size_t valueEnd = bareEnd(text, j, separator);
    if (valueEnd == j) continue;
    out += text.substr(end, j - end);
    out += kMask;
    i = valueEnd;
  }
  return out;
}

bool isTokenChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || std::string_view("-._~+/=").find(c) != std::string_view::npos;
}

std::string redactBearer(std::string text) {
  std::size_t from = 0;
  while (true) {
    std::size_t found = std::string::npos;
    for (std::size_t k = from; k + 6 <= text.size(); ++k) {
      if ((k == 0 || !isNameChar(text[k - 1])) && std::tolower(static_cast<unsigned char>(text[k])) == 'b') {
        std::string word = text.substr(k, 6);
        std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
        if (word == "bearer") {
          found = k;
          break;
        }
      }
    }
    if (found == std::string::npos) return text;
    std::size_t j = found + 6;
    std::size_t blanks = j;
    while (blanks < text.size() && isBlank(text[blanks])) ++blanks;
    std::size_t tokenEnd = blanks;
    while (tokenEnd < text.size() && isTokenChar(text[tokenEnd])) ++tokenEnd;
    if (blanks > j && tokenEnd > blanks) {
      text.replace(blanks, tokenEnd - blanks, kMask);
      from = blanks + kMask.size();
    } else {
      from = j;
    }
  }
}

}  // namespace

std::string redact(std::string_view text) { return redactBearer(redactFields(text)); }

}  // namespace plannora::log
