#pragma once
// AccountStore: users, sessions and their tokens, and the one-time e-mail codes.
//
// Passwords are stored as argon2id hashes. Access and refresh tokens are random and stored
// only as hashes; an access token lives for the configured lifetime, a refresh token can be
// used once: using it rotates both tokens, and presenting a used one again ends the session
// (it was copied). One-time codes are four digits, stored hashed, valid 15 minutes and
// refused after five wrong tries; CodeLimits bounds how often codes are sent and guessed
// over all codes of an address.
// Threading: all methods are safe from any server thread (the Database serialises).
#include "backend/accounts/code_limits.h"
#include "backend/store/database.h"
#include "backend/store/server_clock.h"

#include <boost/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace plannora {

struct AuthUser {
  std::string id;
  bool isGuest = false;
  std::string sessionId;
};

struct TokenPair {
  std::string accessToken, refreshToken;
  std::int64_t expiresInSeconds = 0;
};

class AccountStore {
 public:
  AccountStore(Database& db, const ServerClock& clock, std::int64_t accessTtlSeconds);

  std::optional<AuthUser> authenticate(const std::string& accessToken) const;
  TokenPair startSession(const std::string& userId);
  // Rotates a refresh token; nullopt when unknown, expired or already used.
  std::optional<TokenPair> rotate(const std::string& refreshToken);
  void endSession(const std::string& sessionId);
  void endAllSessions(const std::string& userId);

  // Users. The JSON is the user record the app reads (never the password hash).
  std::optional<std::string> userIdByEmail(const std::string& email) const;
  boost::json::object userJson(const std::string& userId) const;
  std::string createUser(const std::string& email, const std::string& passwordHash,
                         const std::string& firstName, const std::string& lastName,
                         const std::string& provider, const std::string& role, bool verified);
  std::int64_t now() const { return clock_.nowMicros(); }

  // One-time codes by e-mail address and purpose ("verify", "reset", "change-email", a
  // parent's "invite-child:<parent id>"), valid for `lifetimeSeconds`.
  std::string issueCode(const std::string& email, const std::string& purpose, const std::string& userId,
                        std::int64_t lifetimeSeconds = 15 * 60);
  // Checks a code from the client (a wrong one counts as a try); `consume` removes a right
  // one. Throws ApiError 429 while the address or client may not try codes.
  std::optional<std::string> consumeCode(const std::string& email, const std::string& purpose,
                                         const std::string& code, const std::string& client,
                                         bool consume = true);
  // The token of a mailed link that stands for the code mailed with it ("verify", "reset"):
  // 256 random bits, stored hashed, valid as long as the code. A new link replaces the last
  // one of the address and purpose; using either the link or the code ends both.
  std::string issueLink(const std::string& email, const std::string& purpose, const std::string& userId,
                        std::int64_t lifetimeSeconds = 15 * 60);
  // The account (user id and address) a link token was mailed for, once; nullopt when the
  // token is unknown, used or expired.
  struct LinkOwner {
    std::string userId, email;
  };
  std::optional<LinkOwner> consumeLink(const std::string& purpose, const std::string& token);
  CodeLimits& codeLimits() { return codeLimits_; }

 private:
  TokenPair issueTokens(const std::string& sessionId, const std::string& userId);

  Database& db_;
  const ServerClock& clock_;
  std::int64_t accessTtlMicros_;
  CodeLimits codeLimits_;
};

// The data of a sign-in answer: tokens (when given), "expiresIn", "email_verified", "user".
boost::json::object authData(const AccountStore& accounts, const std::string& userId,
                             const TokenPair* tokens);

std::string normaliseEmail(const std::string& email);  // trimmed, lower case
bool looksLikeEmail(const std::string& email);

}  // namespace plannora
