/*
 * Produces random ids and runs the steps that turn one into a stored guest session. The preference
 * service holds all session state, so a later call continues from whatever an earlier one left
 * there. The id is written before the request and the tokens only after a successful answer, which
 * means an id without an access token marks an attempt to repeat.
 */
#include "lib/shell/guest_session_manager.h"

#include <sys/random.h>

#include <cerrno>
#include <system_error>

#include <fmt/format.h>

namespace plannora {

std::array<std::uint8_t, 16> secureRandomBytes() {
  std::array<std::uint8_t, 16> bytes{};
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    // getrandom may return fewer bytes than asked for, so each round continues behind those
    // already filled.
    ssize_t n = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (n < 0) {
      // A signal interrupted the call before it delivered anything; the same range is requested
      // again.
      if (errno == EINTR) continue;
      throw std::system_error(errno, std::generic_category(), "getrandom");
    }
    filled += static_cast<std::size_t>(n);
  }
  return bytes;
}

std::string generateUuidV4(const std::array<std::uint8_t, 16>& input) {
  std::array<std::uint8_t, 16> bytes = input;
  // The high half of the byte is replaced and the low half stays random: 0xFF becomes 0x4F. In
  // byte 8 only the top two bits are fixed, so 0xFF becomes 0xBF.
  bytes[6] = (bytes[6] & 0x0F) | 0x40;  // version 4
  bytes[8] = (bytes[8] & 0x3F) | 0x80;  // RFC 4122 variant
  std::string text;
  text.reserve(36);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Each byte gives two digits, so hyphens before bytes 4, 6, 8 and 10 make the 8-4-4-4-12
    // groups.
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += fmt::format("{:02x}", bytes[i]);
  }
  return text;
}

Task<Result<void>> GuestSessionManagerImpl::ensureGuestSession(std::string role) {
  // Registered as a shared singleton of a scope; `self` keeps it across the requests.
  const auto self = shared_from_this();
  std::optional<std::string> storedId = co_await preferences_->getGuestSessionId();
  std::string accessToken = co_await preferences_->getGuestAccessToken();
  if (storedId && !storedId->empty() && !accessToken.empty()) co_return Result<void>{};

  std::string id = storedId && !storedId->empty() ? *storedId : newId_();
  std::string idToStore = id;
  // Stored before the request, so a retry after a network failure sends the same id again.
  co_await preferences_->setGuestSessionId(std::move(idToStore));

  GuestSessionParams params{.guestSessionId = id, .role = role};
  Result<GuestSessionResponseModel> answer = co_await guestSession_->call(params);
  if (!answer) {
    if (answer.error().isA(FailureKind::resourceAlreadyExists)) co_await preferences_->clearGuestSessionId();
    co_return std::unexpected(answer.error());
  }
  std::string access = answer->accessToken;
  std::string refresh = answer->refreshToken;
  co_await preferences_->setGuestAccessToken(std::move(access));
  co_await preferences_->setGuestRefreshToken(std::move(refresh));
  // The time zone use case may be null. Its failure is dropped because the session is already open
  // and its tokens are stored.
  if (setTimezone_) {
    NoParams none;
    Result<void> ignored = co_await setTimezone_->call(none);
    (void)ignored;
  }
  co_return Result<void>{};
}

// Looks at the id alone, so it is also true after a failed request that kept its id.
Task<bool> GuestSessionManagerImpl::hasActiveGuestSession() {
  std::optional<std::string> id = co_await preferences_->getGuestSessionId();
  co_return id && !id->empty();
}

Task<std::optional<std::string>> GuestSessionManagerImpl::getGuestSessionId() {
  co_return co_await preferences_->getGuestSessionId();
}

Task<void> GuestSessionManagerImpl::discardGuestSession() {
  // The id goes last, so hasActiveGuestSession stays true until both tokens have been cleared.
  co_await preferences_->clearGuestRefreshToken();
  co_await preferences_->clearGuestAccessToken();
  co_await preferences_->clearGuestSessionId();
}

}  // namespace plannora
