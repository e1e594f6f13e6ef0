// Guest sessions (an account without e-mail that onboarding starts with) and guest sign-up,
// which turns the guest into an e-mail account and keeps everything the guest saved.
#include "backend/http/api_error.h"
#include "backend/accounts/attempt_limiter.h"
#include "backend/accounts/code_mail.h"
#include "backend/backend_services.h"
#include "backend/http/json_body.h"
#include "backend/accounts/secrets.h"

namespace plannora {

namespace {

// Guest sessions one address may start in an hour: enough for a household or a classroom
// behind one address, not a flood.
constexpr Limit kGuestSessionsPerAddress{60, std::chrono::hours(1)};

// Throws before record() when the address has to wait, so a refused attempt is not itself counted.
// The wait goes out with the 429 reply.
void allowGuestSession(AttemptLimiter& sessions, const std::string& address) {
  if (auto wait = sessions.wait(address, kGuestSessionsPerAddress))
    throw ApiError(429, "Too many guest sessions from this address. Try again later.", {}, static_cast<int>(*wait));
  sessions.record(address);
}

}  // namespace

void registerGuestRoutes(Router& r, BackendServices& s) {
  // The handler holds a copy of this pointer, so the counts outlive this function and are shared
  // by all requests to the route. `s` is captured by reference and must outlive the router.
  auto sessions = std::make_shared<AttemptLimiter>(s.clock);
  r.post("/guest/session", Access::Public, [&s, sessions](const httplib::Request& req, RequestContext& ctx) {
    auto body = parseJsonObject(req.body);
    // Counts the session before the id and role are checked, so a request refused for a bad role
    // or a duplicate id still uses up part of the address's hourly allowance.
    allowGuestSession(*sessions, ctx.clientAddress);
    const std::string guestId = requireString(body, "guestSessionId", 200);
    std::string role = optString(body, "role", 20).value_or("USER");
    if (role.empty()) role = "USER";
    if (role != "USER" && role != "PARENT") throw badRequest("\"role\" must be USER or PARENT");
    std::string userId = newId();
    // The lookup and the insert share one transaction, so the id found free is still free when the
    // row goes in.
    s.db.transaction([&] {
      if (s.db.queryOne("SELECT 1 FROM users WHERE guest_session_id = ?", {guestId}))
        throw conflict("Guest session already exists");
      const auto now = s.clock.nowMicros();
      // The row starts with no e-mail and an empty provider; sign-up later fills in this same row.
      s.db.exec("INSERT INTO users(id, email, role, guest_session_id, is_guest, provider, created_at, updated_at) "
                "VALUES (?, NULL, ?, ?, 1, '', ?, ?)",
                {userId, role, guestId, now, now});
    });
    // Starts only after the commit, when the user row exists.
    TokenPair tokens = s.accounts.startSession(userId);
    return Reply{200, authData(s.accounts, userId, &tokens), "Guest session created"};
  });

  r.post("/guest/signup", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    if (!ctx.isGuest) throw badRequest("Only a guest session can sign up here");
    auto body = parseJsonObject(req.body);
    const std::string email = normaliseEmail(requireString(body, "email", 254));
    if (!looksLikeEmail(email)) throw badRequest("Please enter a valid e-mail address");
    const std::string password = requireString(body, "password", 128);
    if (password.size() < 6) throw badRequest("Password must be at least 6 characters");
    const std::string first = optString(body, "first_name", 100).value_or("");
    const std::string last = optString(body, "last_name", 100).value_or("");
    std::string role = optString(body, "role", 20).value_or("USER");
    if (role != "USER" && role != "PARENT") throw badRequest("\"role\" must be USER or PARENT");
    // An early answer for a taken address, before a mail is counted or a password hashed. The
    // check inside the transaction is the one that decides.
    if (s.accounts.userIdByEmail(email)) throw conflict("An account with this e-mail already exists");
    s.accounts.codeLimits().allowSend(email, "verify", ctx.clientAddress);
    // Hashing is slow and memory-hungry by design, so it happens before the transaction opens and
    // does not hold up the database.
    const std::string hash = hashPassword(password);
    s.db.transaction([&] {
      // Another sign-up may have taken the address while the password was being hashed.
      if (s.accounts.userIdByEmail(email)) throw conflict("An account with this e-mail already exists");
      // Updates the guest's row in place: the id stays the same, so rows that refer to it by
      // user_id still belong to the account.
      s.db.exec("UPDATE users SET email = ?, password_hash = ?, first_name = ?, last_name = ?, role = ?, "
                "provider = 'email', is_guest = 0, email_verified = 0, updated_at = ? WHERE id = ?",
                {email, hash, first, last, role, s.clock.nowMicros(), ctx.userId});
      // The guest's tokens end here; the account signs in after the code.
      s.accounts.endAllSessions(ctx.userId);
    });
    // Mailed after the commit, so a sign-up that was rolled back sends no code.
    mailCodeAndLink(s, email, "Verify your e-mail", "verify", "verify_email", ctx.userId);
    return Reply{200, authData(s.accounts, ctx.userId, nullptr), "Verification code sent to your e-mail"};
  });
}

}  // namespace plannora
