// Sign-up, e-mail codes, login (e-mail and the stand-in Google/Apple identity tokens),
// token refresh, logout, password reset and change, e-mail change and account deletion.
#include "backend/http/api_error.h"
#include "backend/backend_services.h"
#include "backend/http/json_body.h"
#include "backend/accounts/code_mail.h"
#include "backend/accounts/secrets.h"
#include "backend/accounts/social_identity.h"

namespace plannora {

namespace {

// The minimum applies where a password is set. Login and the old-password checks apply the maximum
// alone.
constexpr std::size_t kMinPassword = 6;
constexpr std::size_t kMaxPassword = 128;

// Normalises before checking, so the handlers look up, store and count one form of the address. A
// missing or overlong field is left to requireString, with 254 as its limit.
std::string validEmail(const boost::json::object& body, std::string_view key = "email") {
  std::string email = normaliseEmail(requireString(body, key, 254));
  if (!looksLikeEmail(email)) throw badRequest("Please enter a valid e-mail address");
  return email;
}

std::string validPassword(const boost::json::object& body, std::string_view key) {
  std::string password = requireString(body, key, kMaxPassword);
  if (password.size() < kMinPassword) throw badRequest("Password must be at least 6 characters");
  return password;
}

// An absent or empty role becomes USER; another value outside the two is refused, so no unknown
// role reaches createUser.
std::string validRole(const boost::json::object& body) {
  std::string role = optString(body, "role", 20).value_or("USER");
  if (role.empty()) role = "USER";
  if (role != "USER" && role != "PARENT") throw badRequest("\"role\" must be USER or PARENT");
  return role;
}

// Mails a code without a link, for the change of address, which is confirmed by code alone. The
// code is also passed to the outbox as a separate argument, as in mailCodeAndLink.
void mailCode(Outbox& outbox, const std::string& to, const std::string& subject, const std::string& code) {
  outbox.send(to, subject, "Your Plannora code is " + code + ". It expires in 15 minutes.", code);
}

// A request from a mailed link: the app sends the link's token as the code and no address.
bool comesFromLink(const boost::json::object& body) {
  // An address of nothing but spaces and tabs counts as none. Any other text takes the code path,
  // where validEmail judges it.
  const auto email = optString(body, "email", 254);
  return !email || email->find_first_not_of(" \t") == std::string::npos;
}

// The account a link token stands for; 400 like a wrong code when it stands for none.
AccountStore::LinkOwner linkOwner(BackendServices& s, const boost::json::object& body, const std::string& purpose) {
  // The purpose must be the one the link was issued for, so a "verify" token is looked up as
  // "verify" and not as "reset". Tokens may be up to 200 long here, while the code paths allow 10.
  auto owner = s.accounts.consumeLink(purpose, requireString(body, "otp", 200));
  if (!owner) throw badRequest("This link is invalid or has expired");
  return *owner;
}

Reply emailLogin(BackendServices& s, const boost::json::object& body) {
  const std::string email = validEmail(body);
  const std::string password = requireString(body, "password", kMaxPassword);
  // Guest rows are left out, so a guest account cannot be entered through this form.
  auto row = s.db.queryOne("SELECT id, password_hash, email_verified FROM users WHERE email = ? AND is_guest = 0",
                           {email});
  // An unknown address and a wrong password give the same 401, so the message does not tell which
  // of the two was wrong.
  if (!row || !verifyPassword(row->text(1), password)) throw unauthorized("Invalid email or password");
  const std::string userId = row->text(0);
  // This is a 200 without a session: the null token pointer leaves authData with no tokens to
  // give. It comes after the password check, so a caller with a wrong password does not learn that
  // the address is unverified.
  if (!row->flag(2)) return {200, authData(s.accounts, userId, nullptr), "Email not verified"};
  TokenPair tokens = s.accounts.startSession(userId);
  return {200, authData(s.accounts, userId, &tokens), "Logged in"};
}

Reply socialLogin(BackendServices& s, const boost::json::object& body, const std::string& provider) {
  // The server clock counts microseconds, and the identity check is given whole seconds, so the
  // reading is divided by 1,000,000.
  auto identity = readStandInIdentity(requireString(body, "accessToken", 8192), provider, s.options.identityKey,
                                      s.clock.nowMicros() / 1'000'000);
  if (!identity) throw unauthorized("Invalid identity token");
  std::string userId;
  // The address in the identity decides between an existing account and a new one. The role in the
  // body is read just for a new one, so a bad role does not stop an existing user from logging in.
  if (auto existing = s.accounts.userIdByEmail(identity->email)) {
    userId = *existing;
  } else {
    userId = s.accounts.createUser(identity->email, "", identity->firstName, identity->lastName, provider,
                                   validRole(body), true);
    // A new social account starts its first-run flow.
    s.db.exec("UPDATE users SET login_flow = 0 WHERE id = ?", {userId});
  }
  TokenPair tokens = s.accounts.startSession(userId);
  return {200, authData(s.accounts, userId, &tokens), "Logged in"};
}

}  // namespace

// Each handler keeps a reference to the services, so they must outlive the router. Handlers refuse
// a request by throwing an API error and return a Reply otherwise.
void registerAuthRoutes(Router& r, BackendServices& s) {
  r.post("/auth/signup", Access::Public, [&s](const httplib::Request& req, RequestContext& ctx) {
    auto body = parseJsonObject(req.body);
    const std::string email = validEmail(body);
    const std::string password = validPassword(body, "password");
    const std::string first = optString(body, "first_name", 100).value_or("");
    const std::string last = optString(body, "last_name", 100).value_or("");
    const std::string role = validRole(body);
    // This early check refuses a known address before a send is counted against its limits and
    // before the password is hashed.
    if (s.accounts.userIdByEmail(email)) throw conflict("An account with this e-mail already exists");
    s.accounts.codeLimits().allowSend(email, "verify", ctx.clientAddress);
    // Hashed before the transaction opens, so the transaction does not stay open for that work.
    const std::string hash = hashPassword(password);
    std::string userId;
    s.db.transaction([&] {
      // Checked again because another sign-up may have taken the address since the first check.
      // Throwing here leaves the lambda before createUser is called.
      if (s.accounts.userIdByEmail(email)) throw conflict("An account with this e-mail already exists");
      userId = s.accounts.createUser(email, hash, first, last, "email", role, false);
      // A new e-mail account starts its first-run flow, as a new social account does.
      s.db.exec("UPDATE users SET login_flow = 0 WHERE id = ?", {userId});
    });
    // Mailed after the transaction, because the code and link need the new user id and should not
    // go out for an account that was not stored. If mailing fails, the account remains and the
    // resend route can issue another code once the send limit allows it.
    mailCodeAndLink(s, email, "Verify your e-mail", "verify", "verify_email", userId);
    return Reply{200, boost::json::object{}, "Verification code sent to your e-mail"};
  });

  r.post("/auth/verify-otp/email", Access::Public, [&s](const httplib::Request& req, RequestContext& ctx) {
    auto body = parseJsonObject(req.body);
    std::optional<std::string> userId;
    // A link token finds its account without an address, while a code is checked against the
    // address it was mailed to. linkOwner throws by itself, so the empty userId tested below can
    // come from the code path alone.
    if (comesFromLink(body)) {
      userId = linkOwner(s, body, "verify").userId;
    } else {
      const std::string email = validEmail(body);
      userId = s.accounts.consumeCode(email, "verify", requireString(body, "otp", 10), ctx.clientAddress);
    }
    if (!userId) throw badRequest("Invalid or expired code");
    s.db.exec("UPDATE users SET email_verified = 1, updated_at = ? WHERE id = ?", {s.clock.nowMicros(), *userId});
    // Verifying also logs the user in, so the app needs no second request with the password.
    TokenPair tokens = s.accounts.startSession(*userId);
    return Reply{200, authData(s.accounts, *userId, &tokens), "E-mail verified"};
  });

  r.get("/auth/resend/verification", Access::Public, [&s](const httplib::Request& req, RequestContext& ctx) {
    const std::string email = normaliseEmail(req.get_param_value("email"));
    if (!looksLikeEmail(email)) throw badRequest("Please enter a valid e-mail address");
    auto row = s.db.queryOne("SELECT id, email_verified FROM users WHERE email = ?", {email});
    const bool verified = row && row->flag(1);
    // An unknown address is counted and answered like an unverified one; the difference is that no
    // mail goes out. A verified address uses up none of its limits, since nothing is sent to it.
    if (!verified) s.accounts.codeLimits().allowSend(email, "verify", ctx.clientAddress);
    if (row && !verified) mailCodeAndLink(s, email, "Verify your e-mail", "verify", "verify_email", row->text(0));
    return Reply{200, boost::json::object{{"email_verified", verified}}, "Verification code sent"};
  });

  r.post("/auth/login", Access::Public, [&s](const httplib::Request& req, RequestContext&) {
    auto body = parseJsonObject(req.body);
    // A missing or empty provider means an e-mail login, so a body with just the address and
    // password works.
    const std::string provider = optString(body, "provider", 20).value_or("email");
    if (provider == "email" || provider.empty()) return emailLogin(s, body);
    if (provider == "google" || provider == "apple") return socialLogin(s, body, provider);
    throw badRequest("Unsupported sign-in provider");
  });

  r.post("/auth/refresh-token", Access::Public, [&s](const httplib::Request& req, RequestContext&) {
    auto body = parseJsonObject(req.body);
    // The reply carries both tokens of the new pair, so the client must replace the refresh token
    // it holds as well as the access token.
    auto pair = s.accounts.rotate(requireString(body, "refreshToken", 200));
    if (!pair) throw unauthorized("Invalid refresh token");
    return Reply{200, boost::json::object{{"accessToken", pair->accessToken}, {"refreshToken", pair->refreshToken}},
                 "Token refreshed"};
  });

  r.get("/auth/logout", Access::User, [&s](const httplib::Request&, RequestContext& ctx) {
    // Ends the session this request came in on; the user's other sessions stay open.
    s.accounts.endSession(ctx.sessionId);
    return Reply{200, "Logged out", "Logged out"};
  });

  r.get("/auth/forget-password-link", Access::Public, [&s](const httplib::Request& req, RequestContext& ctx) {
    const std::string email = normaliseEmail(req.get_param_value("email"));
    if (!looksLikeEmail(email)) throw badRequest("Please enter a valid e-mail address");
    // Counted before the address is looked up: the limits answer alike for every address.
    s.accounts.codeLimits().allowSend(email, "reset", ctx.clientAddress);
    auto row = s.db.queryOne("SELECT id FROM users WHERE email = ? AND is_guest = 0", {email});
    if (row) mailCodeAndLink(s, email, "Reset your password", "reset", "password_reset", row->text(0));
    // The same answer whether or not the address has an account.
    return Reply{200, boost::json::object{}, "If this e-mail has an account, a reset code is on its way"};
  });

  r.post("/auth/verify-otp/reset-password", Access::Public, [&s](const httplib::Request& req, RequestContext& ctx) {
    auto body = parseJsonObject(req.body);
    const std::string email = validEmail(body);
    // The false sets this call apart from the other consumeCode calls. The app sends the same code
    // again to /auth/forget-password with the new password, so this check must leave it usable.
    if (!s.accounts.consumeCode(email, "reset", requireString(body, "otp", 10), ctx.clientAddress, false))
      throw badRequest("Invalid or expired code");
    return Reply{200, boost::json::object{}, "Code verified"};
  });

  r.post("/auth/forget-password", Access::Public, [&s](const httplib::Request& req, RequestContext& ctx) {
    auto body = parseJsonObject(req.body);
    // The new password is checked before the token or code is used, so one that is too short costs
    // the user nothing: the same code can be sent again with a better password.
    const std::string password = validPassword(body, "newPassword");
    const std::string hash = hashPassword(password);
    std::optional<std::string> userId;
    if (comesFromLink(body)) {
      userId = linkOwner(s, body, "reset").userId;
    } else {
      const std::string email = validEmail(body);
      userId = s.accounts.consumeCode(email, "reset", requireString(body, "otp", 10), ctx.clientAddress);
    }
    if (!userId) throw badRequest("Invalid or expired code");
    s.db.exec("UPDATE users SET password_hash = ?, updated_at = ? WHERE id = ?", {hash, s.clock.nowMicros(), *userId});
    // A reset ends all sessions of the account and starts none, so each device, including the one
    // that asked, has to log in with the new password.
    s.accounts.endAllSessions(*userId);
    return Reply{200, boost::json::object{}, "Password reset"};
  });

  r.post("/auth/reset-password", Access::Account, [&s](const httplib::Request& req, RequestContext& ctx) {
    auto body = parseJsonObject(req.body);
    const std::string oldPassword = requireString(body, "old_password", kMaxPassword);
    const std::string newPassword = validPassword(body, "new_password");
    auto row = s.db.queryOne("SELECT password_hash FROM users WHERE id = ?", {ctx.userId});
    // A wrong old password is a 400 and not a 401: the session itself is valid, and it is the
    // field in the body that is refused.
    if (!row || !verifyPassword(row->text(0), oldPassword)) throw badRequest("Old password is incorrect");
    s.db.exec("UPDATE users SET password_hash = ?, updated_at = ? WHERE id = ?",
              {hashPassword(newPassword), s.clock.nowMicros(), ctx.userId});
    // Unlike a reset by mail, this keeps the session that made the change and removes the user's
    // others, so the user stays logged in here.
    s.db.exec("DELETE FROM sessions WHERE user_id = ? AND id <> ?", {ctx.userId, ctx.sessionId});
    return Reply{200, boost::json::object{}, "Password changed"};
  });

  r.post("/auth/update-email", Access::Account, [&s](const httplib::Request& req, RequestContext& ctx) {
    auto body = parseJsonObject(req.body);
    const std::string email = validEmail(body);
    const std::string password = requireString(body, "password", kMaxPassword);
    auto row = s.db.queryOne("SELECT password_hash FROM users WHERE id = ?", {ctx.userId});
    // The password is asked for first, so a request without it neither uses up the limits of the
    // new address nor causes a mail to it.
    if (!row || !verifyPassword(row->text(0), password)) throw badRequest("Password is incorrect");
    if (s.accounts.userIdByEmail(email)) throw conflict("An account with this e-mail already exists");
    // Counted under the new address, since that is where the mail goes, and under a purpose of its
    // own, apart from "verify" and "reset".
    s.accounts.codeLimits().allowSend(email, "change-email", ctx.clientAddress);
    // The account keeps its current address until the code is confirmed; the new one is just noted
    // as pending, so a mistyped address does not replace a working one.
    s.db.exec("UPDATE users SET pending_email = ? WHERE id = ?", {email, ctx.userId});
    mailCode(s.outbox, email, "Confirm your new e-mail", s.accounts.issueCode(email, "change-email", ctx.userId));
    return Reply{200, "Verification code sent to the new e-mail", "Verification code sent"};
  });

  r.post("/auth/verify-otp/change-email", Access::Account, [&s](const httplib::Request& req, RequestContext& ctx) {
    auto body = parseJsonObject(req.body);
    const std::string email = validEmail(body);
    auto userId = s.accounts.consumeCode(email, "change-email", requireString(body, "otp", 10), ctx.clientAddress);
    // The code must also belong to the logged-in user. Two accounts may have asked for the same
    // new address, and a code issued to one must not change the other.
    if (!userId || *userId != ctx.userId) throw badRequest("Invalid or expired code");
    s.db.transaction([&] {
      // The address was free when the code was sent, but someone may have signed up with it since,
      // so it is checked again together with the update.
      if (s.accounts.userIdByEmail(email)) throw conflict("An account with this e-mail already exists");
      s.db.exec("UPDATE users SET email = ?, pending_email = NULL, email_verified = 1, updated_at = ? WHERE id = ?",
                {email, s.clock.nowMicros(), ctx.userId});
    });
    // The current session goes on, so no new tokens are passed to authData.
    return Reply{200, authData(s.accounts, ctx.userId, nullptr), "E-mail changed"};
  });

  r.del("/auth/delete-user", Access::Account, [&s](const httplib::Request& req, RequestContext& ctx) {
    auto body = parseJsonObject(req.body);
    const std::string email = validEmail(body);
    auto row = s.db.queryOne("SELECT email FROM users WHERE id = ?", {ctx.userId});
    // The typed address serves as a confirmation: it must equal the stored one after normalising,
    // or nothing is deleted.
    if (!row || row->text(0) != email) throw badRequest("E-mail does not match this account");
    // One transaction covers both deletes, so a failure on the user row does not leave an account
    // that has lost its uploads.
    s.db.transaction([&] {
      // Uploads carry no reference to the user row (files of older databases), so go first.
      s.db.exec("DELETE FROM uploads WHERE user_id = ?", {ctx.userId});
      s.db.exec("DELETE FROM users WHERE id = ?", {ctx.userId});
    });
    return Reply{200, true, "Account deleted"};
  });
}

}  // namespace plannora
