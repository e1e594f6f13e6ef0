#pragma once
// Identity assertions: what the stand-in identity provider (the host's account chooser) tells
// the backend about the account a person chose, signed with a key that only the two share, so
// that an e-mail address alone signs nobody in.
//
// The token is JWT-shaped: base64url(header) "." base64url(payload) "." base64url(tag), the tag
// being libsodium's crypto_auth (HMAC-SHA-512-256) of the first two parts under the key. The
// payload carries "provider", "email", the optional names and "exp" (Unix seconds); an
// assertion is good for a few minutes only.
//
// The key is 32 bytes, kept as 64 hexadecimal characters on the first line of a file that only
// its owner reads (the run command makes one; tests write their own).
//
// Threading: pure functions (libsodium is initialised on first use, which is thread-safe).
//
//   auto key = readIdentityKeyFile(path, error);
//   std::string token = signIdentity({.provider = "google", .email = "ada@example.com"}, *key, now);
//   std::optional<AssertedIdentity> who = verifyIdentity(token, *key, now);
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plannora {

struct IdentityKey {
  std::array<unsigned char, 32> bytes{};
};

// How long a signed assertion stays good after it is made.
inline constexpr std::int64_t kIdentityAssertionSeconds = 5 * 60;

struct AssertedIdentity {
  std::string provider;  // "google" / "apple"
  std::string email;
  std::string name, givenName, familyName;  // each may be empty
  bool operator==(const AssertedIdentity&) const = default;
};

// A fresh random key, as the text a key file holds.
std::string newIdentityKeyHex();
std::optional<IdentityKey> identityKeyFromHex(std::string_view hex);
// The key of the file's first line; nullopt with `error` set when it cannot be read or is not
// a key.
std::optional<IdentityKey> readIdentityKeyFile(const std::string& path, std::string& error);

// Signs the identity, good until nowSeconds + kIdentityAssertionSeconds.
std::string signIdentity(const AssertedIdentity& identity, const IdentityKey& key, std::int64_t nowSeconds);
// The identity when the token carries a good tag under the key and has not run out at
// nowSeconds (nor claims to last longer than an assertion may); nullopt otherwise.
std::optional<AssertedIdentity> verifyIdentity(std::string_view token, const IdentityKey& key, std::int64_t nowSeconds);

}  // namespace plannora
