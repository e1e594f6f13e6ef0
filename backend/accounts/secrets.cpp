/*
 * Draws ids, tokens and codes from libsodium's random generator and turns secrets into one-way
 * hashes. Tokens get a fast unkeyed hash, passwords a slow salted one that needs its own verify
 * call.
 */
#include "backend/accounts/secrets.h"

#include <sodium.h>

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace plannora {

void initSecrets() {
  // sodium_init returns 1 when it has already run, so only a negative result is a failure.
  if (sodium_init() < 0) throw std::runtime_error("libsodium failed to initialise");
}

std::string newId() {
  unsigned char bytes[12];
  randombytes_buf(bytes, sizeof bytes);
  char hex[sizeof bytes * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
  return hex;
}

std::string newToken() {
  unsigned char bytes[32];
  randombytes_buf(bytes, sizeof bytes);
  // The length macro counts the terminating zero: 43 characters plus one.
  char out[sodium_base64_ENCODED_LEN(32, sodium_base64_VARIANT_URLSAFE_NO_PADDING)];
  sodium_bin2base64(out, sizeof out, bytes, sizeof bytes, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  return out;
}

std::string newCode() {
  char buf[8];
  // Zero-padded, so a draw of 42 becomes "0042".
  std::snprintf(buf, sizeof buf, "%04u", static_cast<unsigned>(randombytes_uniform(10000)));
  return buf;
}

std::string hashToken(std::string_view token) {
  unsigned char digest[32];
  // No key or salt: equal tokens give equal hashes, so a stored hash can be matched directly.
  crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(token.data()),
                     token.size(), nullptr, 0);
  char hex[sizeof digest * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
  return hex;
}

std::string hashPassword(std::string_view password) {
  char out[crypto_pwhash_STRBYTES];
  // The output string carries its own salt and cost limits, so changing the limits here leaves
  // older hashes verifiable.
  if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE / 2) != 0)
    throw std::runtime_error("password hashing ran out of memory");
  return out;
}

bool verifyPassword(std::string_view hash, std::string_view password) {
  // An account without a password matches nothing.
  if (hash.empty()) return false;
  // libsodium expects a zero-terminated string, which a string_view does not promise.
  std::string h(hash);
  return crypto_pwhash_str_verify(h.c_str(), password.data(), password.size()) == 0;
}

}  // namespace plannora
