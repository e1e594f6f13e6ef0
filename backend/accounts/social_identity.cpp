#include "backend/accounts/social_identity.h"

#include "backend/store/account_store.h"

#include <boost/json.hpp>
#include <sodium.h>

#include <vector>

namespace plannora {

namespace {

std::optional<std::string> base64UrlDecode(const std::string& text) {
  std::vector<unsigned char> out(text.size() + 4);
  std::size_t length = 0;
  if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &length, nullptr,
                        sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0)
    return std::nullopt;
  return std::string(reinterpret_cast<const char*>(out.data()), length);
}

std::string field(const boost::json::object& o, const char* key) {
  auto it = o.find(key);
  return it != o.end() && it->value().is_string() ? std::string(it->value().as_string()) : std::string();
}

}  // namespace

std::optional<StandInIdentity> readStandInIdentity(const std::string& token, const std::string& provider) {
  StandInIdentity id;
  if (token.starts_with("standin:")) {
    const auto second = token.find(':', 8);
    if (second == std::string::npos) return std::nullopt;
    if (token.substr(8, second - 8) != provider) return std::nullopt;
    id.email = normaliseEmail(token.substr(second + 1));
  } else {
    const auto dot1 = token.find('.');
    const auto dot2 = dot1 == std::string::npos ? dot1 : token.find('.', dot1 + 1);
    if (dot2 == std::string::npos) return std::nullopt;
    auto payload = base64UrlDecode(token.substr(dot1 + 1, dot2 - dot1 - 1));
    if (!payload) return std::nullopt;
    boost::system::error_code ec;
    auto value = boost::json::parse(*payload, ec);
    if (ec || !value.is_object()) return std::nullopt;
    const auto& o = value.as_object();
    id.email = normaliseEmail(field(o, "email"));
    id.firstName = field(o, "given_name");
    id.lastName = field(o, "family_name");
    if (id.firstName.empty()) id.firstName = field(o, "name");
  }
  if (!looksLikeEmail(id.email)) return std::nullopt;
  return id;
}

}  // namespace plannora
