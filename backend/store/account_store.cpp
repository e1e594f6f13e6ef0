/*
 * Keeps accounts, sessions, tokens, one-time codes and mailed links in the database. A session
 * owns access and refresh tokens: startSession creates the first pair, authenticate checks the
 * access token on later calls, and rotate trades a refresh token for a new pair. Codes and links
 * are issued per address and purpose and later consumed, and a link and a code for the same pair
 * end together. Tokens and codes are stored as hashes, so their plain text exists just in the
 * value returned to the caller. Addresses are normalised before they are stored or looked up.
 */
#include "backend/store/account_store.h"

#include "backend/schedule/local_date_time.h"
#include "backend/parent/parent_follow_ups.h"
#include "backend/accounts/secrets.h"
#include "backend/store/server_clock.h"

#include <algorithm>
#include <cctype>

namespace plannora {

namespace {
constexpr std::int64_t kRefreshTtl = 30LL * 24 * 3600 * kMicrosPerSecond;
// The fifth wrong try brings the count to 5, and from then on even the right code is refused until
// a new one is issued.
constexpr int kMaxCodeAttempts = 5;
}  // namespace

// Trims spaces and tabs at both ends and lowers the case, so that one address always gives the
// same key. A blank text becomes empty. Other whitespace, such as a line break, stays in and is
// refused by looksLikeEmail.
std::string normaliseEmail(const std::string& email) {
  auto begin = email.find_first_not_of(" \t");
  auto end = email.find_last_not_of(" \t");
  std::string out = begin == std::string::npos ? "" : email.substr(begin, end - begin + 1);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// A shape check, not proof that the address exists: something before the "@", a dot somewhere
// after it, no whitespace and no dot at the end. The test for "@" comes before back(), which must
// not be called on an empty text.
bool looksLikeEmail(const std::string& email) {
  const auto at = email.find('@');
  return email.size() <= 254 && at != std::string::npos && at > 0 && email.find('.', at) != std::string::npos &&
         email.find_first_of(" \t\r\n") == std::string::npos && email.back() != '.';
}

// Without tokens the three token fields are still present, as empty texts, so the shape stays the
// same. "expiresIn" is seconds written as text, for example "3600".
boost::json::object authData(const AccountStore& accounts, const std::string& userId,
                             const TokenPair* tokens) {
  boost::json::object user = accounts.userJson(userId);
  boost::json::object data;
  data["accessToken"] = tokens ? tokens->accessToken : "";
  data["refreshToken"] = tokens ? tokens->refreshToken : "";
  data["expiresIn"] = tokens ? std::to_string(tokens->expiresInSeconds) : "";
  // userJson returns an empty object for an unknown user, hence the contains test. This must be
  // read before the user object is moved from below.
  data["email_verified"] = user.contains("email_verified") ? user["email_verified"].as_bool() : false;
  data["user"] = std::move(user);
  return data;
}

AccountStore::AccountStore(Database& db, const ServerClock& clock, std::int64_t accessTtlSeconds)
    : db_(db), clock_(clock), accessTtlMicros_(accessTtlSeconds * kMicrosPerSecond), codeLimits_(clock) {}

std::optional<AuthUser> AccountStore::authenticate(const std::string& accessToken) const {
  if (accessToken.empty() || accessToken.size() > 200) return std::nullopt;
  // A token is refused from the very microsecond it expires. The sessions table is not consulted,
  // so a token lives exactly as long as its own row.
  auto row = db_.queryOne(
      "SELECT a.user_id, u.is_guest, a.session_id FROM access_tokens a JOIN users u ON u.id = a.user_id "
      "WHERE a.token_hash = ? AND a.expires_at > ?",
      {hashToken(accessToken), clock_.nowMicros()});
  if (!row) return std::nullopt;
  return AuthUser{row->text(0), row->flag(1), row->text(2)};
}

// Opens no transaction of its own; both callers wrap it in one, so a session does not end up with
// half a pair. The refresh token's 30 days start anew with each pair, so a session that keeps
// rotating stays alive.
TokenPair AccountStore::issueTokens(const std::string& sessionId, const std::string& userId) {
  TokenPair pair{newToken(), newToken(), accessTtlMicros_ / kMicrosPerSecond};
  const std::int64_t now = clock_.nowMicros();
  db_.exec("INSERT INTO access_tokens(token_hash, session_id, user_id, expires_at) VALUES (?,?,?,?)",
           {hashToken(pair.accessToken), sessionId, userId, now + accessTtlMicros_});
  db_.exec("INSERT INTO refresh_tokens(token_hash, session_id, user_id, expires_at) VALUES (?,?,?,?)",
           {hashToken(pair.refreshToken), sessionId, userId, now + kRefreshTtl});
  return pair;
}

TokenPair AccountStore::startSession(const std::string& userId) {
  TokenPair pair;
  db_.transaction([&] {
    const std::string sessionId = newId();
    db_.exec("INSERT INTO sessions(id, user_id) VALUES (?, ?)", {sessionId, userId});
    pair = issueTokens(sessionId, userId);
  });
  return pair;
}

// Returns nothing for an unknown, expired or already used token, and the caller cannot tell which
// it was.
std::optional<TokenPair> AccountStore::rotate(const std::string& refreshToken) {
  if (refreshToken.empty() || refreshToken.size() > 200) return std::nullopt;
  std::optional<TokenPair> result;
  db_.transaction([&] {
    auto row = db_.queryOne("SELECT session_id, user_id, expires_at, used FROM refresh_tokens WHERE token_hash = ?",
                            {hashToken(refreshToken)});
    if (!row) return;
    const std::string sessionId = row->text(0);
    // Tested before the expiry, so a used token ends the session even after its own lifetime has
    // passed.
    if (row->flag(3)) {
      // A used refresh token came back: someone holds a copy. End the whole session.
      db_.exec("DELETE FROM sessions WHERE id = ?", {sessionId});
      return;
    }
    if (row->integer(2) <= clock_.nowMicros()) return;
    // The row is marked and not deleted: if it were gone, a second use would look like an unknown
    // token and the session would not be ended. The old access tokens go before issueTokens adds
    // the new one, which the same DELETE would otherwise remove.
    db_.exec("UPDATE refresh_tokens SET used = 1 WHERE token_hash = ?", {hashToken(refreshToken)});
    db_.exec("DELETE FROM access_tokens WHERE session_id = ?", {sessionId});
    result = issueTokens(sessionId, row->text(1));
  });
  return result;
}

void AccountStore::endSession(const std::string& sessionId) {
  // authenticate and rotate look at the token tables alone, so this relies on the schema removing
  // a session's tokens along with its row.
  db_.exec("DELETE FROM sessions WHERE id = ?", {sessionId});
}

void AccountStore::endAllSessions(const std::string& userId) {
  db_.exec("DELETE FROM sessions WHERE user_id = ?", {userId});
}

std::optional<std::string> AccountStore::userIdByEmail(const std::string& email) const {
  auto row = db_.queryOne("SELECT id FROM users WHERE email = ?", {normaliseEmail(email)});
  if (!row) return std::nullopt;
  return row->text(0);
}

boost::json::object AccountStore::userJson(const std::string& userId) const {
  auto row = db_.queryOne(
      "SELECT id, email, first_name, last_name, email_verified, provider, picture, dob, created_at, "
      "updated_at, login_flow, role FROM users WHERE id = ?",
      {userId});
  boost::json::object user;
  if (!row) return user;
  user["id"] = row->text(0);
  user["email"] = row->text(1);
  user["first_name"] = row->text(2);
  user["last_name"] = row->text(3);
  user["email_verified"] = row->flag(4);
  user["provider"] = row->text(5);
  user["picture"] = row->text(6);
  user["dob"] = row->text(7);
  user["createdAt"] = utcIso(row->integer(8));
  user["updatedAt"] = utcIso(row->integer(9));
  user["login_flow"] = row->flag(10);
  user["role"] = row->text(11);
  // Follow-ups are counted for parents alone; any other role gets 0 without a further query.
  user["followup_badge_count"] = row->text(11) == "PARENT" ? openFollowUpCount(db_, userId) : 0;
  return user;
}

std::string AccountStore::createUser(const std::string& email, const std::string& passwordHash,
                                     const std::string& firstName, const std::string& lastName,
                                     const std::string& provider, const std::string& role, bool verified) {
  const std::string id = newId();
  const std::int64_t now = clock_.nowMicros();
  db_.exec(
      "INSERT INTO users(id, email, password_hash, first_name, last_name, email_verified, provider, role, "
      "created_at, updated_at) VALUES (?,?,?,?,?,?,?,?,?,?)",
      {id, normaliseEmail(email), passwordHash, firstName, lastName, std::int64_t{verified}, provider, role, now, now});
  return id;
}

// One code is kept per address and purpose: a new one replaces the old and sets the attempts back
// to 0. The purpose is hashed with the code, so consumeCode has to build the same "purpose:code"
// text.
std::string AccountStore::issueCode(const std::string& email, const std::string& purpose,
                                    const std::string& userId, std::int64_t lifetimeSeconds) {
  const std::string code = newCode();
  db_.exec(
      "INSERT INTO one_time_codes(email, purpose, code_hash, expires_at, attempts, user_id) VALUES (?,?,?,?,0,?) "
      "ON CONFLICT(email, purpose) DO UPDATE SET code_hash = excluded.code_hash, "
      "expires_at = excluded.expires_at, attempts = 0, user_id = excluded.user_id",
      {normaliseEmail(email), purpose, hashToken(purpose + ":" + code), clock_.nowMicros() + lifetimeSeconds * kMicrosPerSecond, userId});
  return code;
}

// With consume false, a right code is confirmed but stays usable, for a flow that checks it first
// and spends it later. Wrong tries are counted either way.
std::optional<std::string> AccountStore::consumeCode(const std::string& email, const std::string& purpose,
                                                     const std::string& code, const std::string& client,
                                                     bool consume) {
  const std::string address = normaliseEmail(email);
  codeLimits_.allowTry(address, purpose, client);
  std::optional<std::string> userId;
  bool wrong = false;
  db_.transaction([&] {
    auto row = db_.queryOne(
        "SELECT code_hash, expires_at, attempts, user_id FROM one_time_codes WHERE email = ? AND purpose = ?",
        {normaliseEmail(email), purpose});
    // A missing, expired or used-up code ends here without counting as a wrong try; just a
    // mismatch below raises the attempts and reaches recordWrong.
    if (!row || row->integer(1) <= clock_.nowMicros() || row->integer(2) >= kMaxCodeAttempts) return;
    if (row->text(0) != hashToken(purpose + ":" + code)) {
      db_.exec("UPDATE one_time_codes SET attempts = attempts + 1 WHERE email = ? AND purpose = ?",
               {normaliseEmail(email), purpose});
      wrong = true;
      return;
    }
    // Spending the code also removes the link for the same address and purpose, as consumeLink
    // does the other way round.
    if (consume) {
      db_.exec("DELETE FROM one_time_codes WHERE email = ? AND purpose = ?", {normaliseEmail(email), purpose});
      db_.exec("DELETE FROM link_tokens WHERE email = ? AND purpose = ?", {normaliseEmail(email), purpose});
    }
    userId = row->text(3);
  });
  if (wrong) codeLimits_.recordWrong(address, purpose, client);
  if (userId) codeLimits_.recordRight(address, purpose);
  return userId;
}

std::string AccountStore::issueLink(const std::string& email, const std::string& purpose,
                                    const std::string& userId, std::int64_t lifetimeSeconds) {
  const std::string token = newToken();
  const std::string address = normaliseEmail(email);
  // Deleting and inserting together leaves one valid link per address and purpose, so asking for
  // another makes the earlier one useless.
  db_.transaction([&] {
    db_.exec("DELETE FROM link_tokens WHERE email = ? AND purpose = ?", {address, purpose});
    db_.exec("INSERT INTO link_tokens(token_hash, email, purpose, user_id, expires_at) VALUES (?,?,?,?,?)",
             {hashToken(purpose + ":" + token), address, purpose, userId, clock_.nowMicros() + lifetimeSeconds * kMicrosPerSecond});
  });
  return token;
}

// The link alone identifies its owner, so the address comes from the stored row and not from the
// caller. A token issued for another purpose is not found.
std::optional<AccountStore::LinkOwner> AccountStore::consumeLink(const std::string& purpose, const std::string& token) {
  if (token.empty() || token.size() > 200) return std::nullopt;
  std::optional<LinkOwner> owner;
  db_.transaction([&] {
    auto row = db_.queryOne("SELECT email, user_id, expires_at FROM link_tokens WHERE token_hash = ? AND purpose = ?",
                            {hashToken(purpose + ":" + token), purpose});
    if (!row || row->integer(2) <= clock_.nowMicros()) return;
    // The link and the code mailed with it are one permission: both end here.
    db_.exec("DELETE FROM link_tokens WHERE email = ? AND purpose = ?", {row->text(0), purpose});
    db_.exec("DELETE FROM one_time_codes WHERE email = ? AND purpose = ?", {row->text(0), purpose});
    owner = LinkOwner{row->text(1), row->text(0)};
  });
  if (owner) codeLimits_.recordRight(owner->email, purpose);
  return owner;
}

}  // namespace plannora
