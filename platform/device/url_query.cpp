/*
 * Joins the encoded parameters into one string first, then splices that string into the URL, whose
 * own text is copied through unencoded.
 */
#include "platform/device/url_query.h"

#include <boost/url/encode.hpp>
#include <boost/url/rfc/unreserved_chars.hpp>

namespace plannora {

std::string percentEncodeQueryComponent(std::string_view text) {
  return boost::urls::encode(text, boost::urls::unreserved_chars);
}

std::string urlWithQuery(std::string_view url, const std::vector<QueryParameter>& query) {
  std::string encoded;
  for (const auto& parameter : query) {
    const std::string key = percentEncodeQueryComponent(parameter.key);
    for (const auto& value : parameter.values) {
      // Tests the joined text rather than a position, so a leading key without values leaves no
      // stray '&'.
      if (!encoded.empty()) encoded += '&';
      encoded += key;
      encoded += '=';
      encoded += percentEncodeQueryComponent(value);
    }
  }
  if (encoded.empty()) return std::string(url);

  // The '?' is looked for only ahead of the '#', as one inside the fragment starts no query.
  const auto hash = url.find('#');
  const std::string_view head = url.substr(0, hash);
  const std::string_view fragment = hash == std::string_view::npos ? std::string_view{} : url.substr(hash);
  std::string result(head);
  if (head.find('?') == std::string_view::npos) {
    result += '?';
  } else if (!head.ends_with('?') && !head.ends_with('&')) {
    result += '&';
  }
  result += encoded;
  result += fragment;
  return result;
}

}  // namespace plannora
