/*
 * Turns the attempt limiter into fixed rules for codes, join codes and invitation mails. Each
 * allow method takes the longest wait over its keys and throws a 429 if there is one. allowSend
 * and allowInvitationMail then record the event themselves, while after allowTry and
 * allowJoinCodeTry the caller must report a wrong code through the matching record method.
 */
#include "backend/accounts/code_limits.h"

#include "backend/http/api_error.h"

#include <initializer_list>
#include <utility>

namespace plannora {

namespace {

using namespace std::chrono_literals;

constexpr Limit kSendsPerAddress[] = {{1, 60s}, {5, 3600s}};
constexpr Limit kSendsPerClient[] = {{20, 3600s}};
constexpr Limit kWrongPerAddress[] = {{5, 3600s}, {10, 24h}};
constexpr Limit kWrongPerClient[] = {{30, 3600s}};
constexpr Limit kWrongJoinCodesPerStudent[] = {{10, 900s}};
constexpr Limit kWrongJoinCodesPerClient[] = {{30, 900s}};
constexpr Limit kInvitationMailsPerParent[] = {{20, 24h}};
constexpr Limit kInvitationMailsPerAddress[] = {{5, 24h}};

// The purpose is part of the key, so a "reset" code sent to an address does not use up its
// "verify" sends.
std::string sendKey(const std::string& email, const std::string& purpose) { return "send:" + purpose + ":" + email; }
std::string wrongKey(const std::string& email, const std::string& purpose) { return "wrong:" + purpose + ":" + email; }

// The longest wait any of the limits asks for under the key, or 0.
template <std::size_t N>
std::int64_t longestWait(AttemptLimiter& limiter, const std::string& key, const Limit (&limits)[N]) {
  // Every limit is asked, because the first to refuse may not be the longest. A second send 20 s
  // after the first gets 40 from the one-a-minute limit and nothing from the hourly one, so the
  // answer is 40.
  std::int64_t longest = 0;
  for (const Limit& limit : limits)
    if (auto wait = limiter.wait(key, limit)) longest = std::max(longest, *wait);
  return longest;
}

ApiError tooMany(const std::string& what, std::int64_t seconds) {
  // The seconds appear in the text and again as a number. The cast to int fits, since the longest
  // window here is a day, or 86,400 s.
  return {429, what + " Try again in " + std::to_string(seconds) + " s.", "", static_cast<int>(seconds)};
}

}  // namespace

void CodeLimits::allowSend(const std::string& email, const std::string& purpose, const std::string& client) {
  // All checks come before the first record, so a refused request does not lengthen its own wait.
  const std::int64_t wait = std::max(longestWait(limiter_, sendKey(email, purpose), kSendsPerAddress),
                                     longestWait(limiter_, "send-client:" + client, kSendsPerClient));
  if (wait > 0) throw tooMany("Too many codes requested.", wait);
  // No code is worth sending while the address may not try one.
  allowTry(email, purpose, client);
  limiter_.record(sendKey(email, purpose));
  limiter_.record("send-client:" + client);
}

void CodeLimits::allowTry(const std::string& email, const std::string& purpose, const std::string& client) {
  const std::int64_t wait = std::max(longestWait(limiter_, wrongKey(email, purpose), kWrongPerAddress),
                                     longestWait(limiter_, "wrong-client:" + client, kWrongPerClient));
  if (wait > 0) throw tooMany("Too many wrong codes.", wait);
}

void CodeLimits::recordWrong(const std::string& email, const std::string& purpose, const std::string& client) {
  limiter_.record(wrongKey(email, purpose));
  limiter_.record("wrong-client:" + client);
}

void CodeLimits::recordRight(const std::string& email, const std::string& purpose) {
  // The client's count stays, so entering one right code does not give that client a fresh set of
  // guesses at other addresses.
  limiter_.forget(wrongKey(email, purpose));
}

void CodeLimits::allowJoinCodeTry(const std::string& studentId, const std::string& client) {
  const std::int64_t wait = std::max(longestWait(limiter_, "join:" + studentId, kWrongJoinCodesPerStudent),
                                     longestWait(limiter_, "join-client:" + client, kWrongJoinCodesPerClient));
  // Differs from tooMany in carrying the RATE_LIMITED code, which tooMany leaves empty.
  if (wait > 0)
    throw ApiError(429, "Too many wrong codes. Try again in " + std::to_string(wait) + " s.", "RATE_LIMITED",
                   static_cast<int>(wait));
}

void CodeLimits::recordWrongJoinCode(const std::string& studentId, const std::string& client) {
  limiter_.record("join:" + studentId);
  limiter_.record("join-client:" + client);
}

void CodeLimits::allowInvitationMail(const std::string& parentId, const std::string& email) {
  const std::int64_t wait = std::max(longestWait(limiter_, "invite-parent:" + parentId, kInvitationMailsPerParent),
                                     longestWait(limiter_, "invite-address:" + email, kInvitationMailsPerAddress));
  if (wait > 0)
    throw ApiError(429, "Too many invitations sent. Try again in " + std::to_string(wait) + " s.", "RATE_LIMITED",
                   static_cast<int>(wait));
  // Reached when both limits allow the mail, which then counts against the parent and the address
  // alike.
  limiter_.record("invite-parent:" + parentId);
  limiter_.record("invite-address:" + email);
}

}  // namespace plannora
