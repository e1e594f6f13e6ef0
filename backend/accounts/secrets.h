#pragma once
// Random identifiers, tokens and one-time codes, and the one-way hashes under which tokens
// and codes are stored (libsodium). Passwords use argon2id (crypto_pwhash_str).
// Threading: all functions are thread-safe.
#include <string>
#include <string_view>

namespace plannora {

void initSecrets();                    // sodium_init; call once at start-up
std::string newId();                   // 24 hex characters
std::string newToken();                // 43 url-safe characters (256 bits)
std::string newCode();                 // four digits
std::string hashToken(std::string_view token);  // BLAKE2b, hex
std::string hashPassword(std::string_view password);          // throws on out-of-memory
bool verifyPassword(std::string_view hash, std::string_view password);

}  // namespace plannora
