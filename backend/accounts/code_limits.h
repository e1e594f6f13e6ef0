#pragma once
// CodeLimits: how often one-time codes may be asked for and guessed, so a four-digit code
// cannot be found by asking for new codes and guessing each a few times, and nobody is sent
// a flood of mails.
//
//   per address and purpose  codes sent     1 a minute, 5 an hour
//                            wrong codes    5 an hour, 10 a day, over all codes sent
//                                           (a new code does not start the count again)
//   per client (IP address)  codes sent     20 an hour, over all addresses
//                            wrong codes    30 an hour, over all addresses
//   family join codes        wrong codes    10 in 15 minutes per student, 30 per client
//   family invitation mails  sent or sent again   20 a day per parent, 5 a day per address
// A refusal is ApiError 429 "... Try again in N s." with the seconds also in Retry-After.
// Once the wrong-code limit is reached even the right code is refused until the window
// passes. Counting a request happens whether or not the address has an account, so the
// answers tell nothing about which addresses do.
//
// Lifetime: owned by AccountStore. Threading: any thread.
// Example:
//   limits.allowSend(email, "reset", ctx.clientAddress);   // throws 429, else counts the send
#include "backend/accounts/attempt_limiter.h"

#include <string>

namespace plannora {

class CodeLimits {
 public:
  explicit CodeLimits(const ServerClock& clock) : limiter_(clock) {}

  // Counts a code about to be sent; throws ApiError 429 (and counts nothing) when over a limit.
  void allowSend(const std::string& email, const std::string& purpose, const std::string& client);
  // Throws ApiError 429 while this address (or client) may not try a code.
  void allowTry(const std::string& email, const std::string& purpose, const std::string& client);
  void recordWrong(const std::string& email, const std::string& purpose, const std::string& client);
  void recordRight(const std::string& email, const std::string& purpose);

  // Family join codes typed by a student: the same, with connect-style errors (RATE_LIMITED).
  void allowJoinCodeTry(const std::string& studentId, const std::string& client);
  void recordWrongJoinCode(const std::string& studentId, const std::string& client);

  // Counts an invitation mail about to be sent by a parent; throws ApiError 429 RATE_LIMITED
  // (and counts nothing) when over a limit.
  void allowInvitationMail(const std::string& parentId, const std::string& email);

 private:
  AttemptLimiter limiter_;
};

}  // namespace plannora
