/*
 * Makes and checks short-lived signed identity tokens, and creates and loads the key they depend
 * on. Signing serialises the identity to JSON, encodes it after a fixed header and appends a tag
 * computed over that encoded text. Verifying goes the other way and parses the payload only once
 * the tag has matched, so JSON from anyone without the key is never read. Every failure gives the
 * same empty result, without a reason.
 */
#include "platform/identity/identity_assertion.h"

#include <boost/json.hpp>
#include <sodium.h>

#include <fstream>
#include <stdexcept>
#include <vector>

namespace plannora {

namespace {

// verifyIdentity compares the decoded header with this text byte for byte, so changing even its
// spacing rejects tokens already issued.
constexpr std::string_view kHeader = R"({"alg":"HS512-256","typ":"JWT"})";

void needSodium() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

std::string base64Url(std::string_view bytes) {
  // The length macro counts a terminating zero, which is cut off below: a 32-byte tag gives 43
  // characters plus the zero.
  std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  out.resize(out.find('\0'));
  return out;
}

std::optional<std::string> fromBase64Url(std::string_view text) {
  std::vector<unsigned char> out(text.size() + 4);
  std::size_t length = 0;
  const char* end = nullptr;
  // Given an end pointer, the decoder stops at the first foreign character and still reports
  // success, so the end must be compared with the end of the text.
  if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &length, &end,
                        sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0 ||
      end != text.data() + text.size())
    return std::nullopt;
  return std::string(reinterpret_cast<const char*>(out.data()), length);
}

std::string tagOf(std::string_view signedPart, const IdentityKey& key) {
  std::array<unsigned char, crypto_auth_BYTES> tag{};
  crypto_auth(tag.data(), reinterpret_cast<const unsigned char*>(signedPart.data()), signedPart.size(), key.bytes.data());
  return std::string(reinterpret_cast<const char*>(tag.data()), tag.size());
}

// A missing field and one that is not a string both read as empty.
std::string textOf(const boost::json::object& o, std::string_view key) {
  const auto* v = o.if_contains(key);
  return v && v->is_string() ? std::string(v->as_string()) : std::string();
}

}  // namespace

std::string newIdentityKeyHex() {
  needSodium();
  IdentityKey key;
  randombytes_buf(key.bytes.data(), key.bytes.size());
  // sodium_bin2hex also writes a terminating zero, hence the extra character that pop_back
  // removes.
  std::string hex(key.bytes.size() * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), key.bytes.data(), key.bytes.size());
  hex.pop_back();
  sodium_memzero(key.bytes.data(), key.bytes.size());
  return hex;
}

std::optional<IdentityKey> identityKeyFromHex(std::string_view hex) {
  IdentityKey key;
  std::size_t length = 0;
  const char* end = nullptr;
  // The decoder may stop early without an error, so the length and end are checked too: 64 times
  // 'g' decodes to zero bytes and is refused here.
  if (hex.size() != key.bytes.size() * 2 ||
      sodium_hex2bin(key.bytes.data(), key.bytes.size(), hex.data(), hex.size(), nullptr, &length, &end) != 0 ||
      length != key.bytes.size() || end != hex.data() + hex.size())
    return std::nullopt;
  return key;
}

// Strips trailing carriage returns and spaces, so a file with Windows line endings still loads. On
// success `error` is left as it was.
std::optional<IdentityKey> readIdentityKeyFile(const std::string& path, std::string& error) {
  std::ifstream file(path);
  std::string line;
  if (!file || !std::getline(file, line)) {
    error = "cannot read the identity key file " + path;
    return std::nullopt;
  }
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  auto key = identityKeyFromHex(line);
  if (!key) error = "the identity key file " + path + " does not hold 64 hexadecimal characters";
  return key;
}

std::string signIdentity(const AssertedIdentity& identity, const IdentityKey& key, std::int64_t nowSeconds) {
  needSodium();
  boost::json::object payload{{"provider", identity.provider}, {"email", identity.email},
                              {"exp", nowSeconds + kIdentityAssertionSeconds}};
  if (!identity.name.empty()) payload["name"] = identity.name;
  if (!identity.givenName.empty()) payload["given_name"] = identity.givenName;
  if (!identity.familyName.empty()) payload["family_name"] = identity.familyName;
  // The tag covers the encoded text, not the JSON, so the verifier can check the bytes it received
  // without serialising anything again.
  const std::string signedPart = base64Url(kHeader) + "." + base64Url(boost::json::serialize(payload));
  return signedPart + "." + base64Url(tagOf(signedPart, key));
}

std::optional<AssertedIdentity> verifyIdentity(std::string_view token, const IdentityKey& key, std::int64_t nowSeconds) {
  needSodium();
  const auto dot2 = token.rfind('.');
  // The tag follows the last dot. Oversized tokens are dropped before any decoding or hashing.
  if (dot2 == std::string_view::npos || token.size() > 8192) return std::nullopt;
  const std::string_view signedPart = token.substr(0, dot2);
  const auto tag = fromBase64Url(token.substr(dot2 + 1));
  // The size check has to come first, because crypto_auth_verify reads a full-length tag whatever
  // the string holds.
  if (!tag || tag->size() != crypto_auth_BYTES ||
      crypto_auth_verify(reinterpret_cast<const unsigned char*>(tag->data()),
                         reinterpret_cast<const unsigned char*>(signedPart.data()), signedPart.size(), key.bytes.data()) != 0)
    return std::nullopt;
  const auto dot1 = signedPart.find('.');
  // Only the exact header is accepted, so the token has no say in which algorithm is used.
  if (dot1 == std::string_view::npos || fromBase64Url(signedPart.substr(0, dot1)) != std::string(kHeader))
    return std::nullopt;
  const auto payloadText = fromBase64Url(signedPart.substr(dot1 + 1));
  if (!payloadText) return std::nullopt;
  boost::system::error_code ec;
  const boost::json::value payload = boost::json::parse(*payloadText, ec);
  if (ec || !payload.is_object()) return std::nullopt;
  const auto& o = payload.as_object();
  const auto* exp = o.if_contains("exp");
  // A token signed at 1000 has exp 1300: it is good from 1000 to 1299, refused at 1300 as run out,
  // and refused at 999 because 1300 is more than 300 seconds ahead.
  if (!exp || !exp->is_int64() || exp->as_int64() <= nowSeconds ||
      exp->as_int64() > nowSeconds + kIdentityAssertionSeconds)
    return std::nullopt;
  AssertedIdentity identity{.provider = textOf(o, "provider"),
                            .email = textOf(o, "email"),
                            .name = textOf(o, "name"),
                            .givenName = textOf(o, "given_name"),
                            .familyName = textOf(o, "family_name")};
  if (identity.provider.empty() || identity.email.empty()) return std::nullopt;
  return identity;
}

}  // namespace plannora
