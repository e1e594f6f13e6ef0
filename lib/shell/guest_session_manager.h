#pragma once
// IGuestSessionManager: lets a user try the app before creating an account, on an anonymous
// session the server opens for a random id. The id and the guest tokens live in the keychain
// (through the preference service); while an id is stored the splash screen keeps a signed-in
// user in onboarding and the request layer sends the guest tokens.
//
// ensureGuestSession(role): succeeds at once when an id and a guest access token are stored;
// otherwise stores the stored id or a new UUID v4, asks the server to open the session, and on
// success stores the tokens and sends the device time zone. A 409 (ResourceAlreadyExists: the
// server knows the id) removes the stored id, so the next attempt starts with a fresh one; every
// failure is returned unchanged.
//
// Lifetime: registered by the account screens' scope. Threading: the loop.
//
// Example:
//   auto r = co_await manager->ensureGuestSession("USER");
//   if (!r) showError(r.error().message());
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "lib/services/global_use_cases.h"
#include "lib/services/shared_preference_service.h"
#include "lib/shell/guest_session_use_case.h"

namespace plannora {

class IGuestSessionManager {
 public:
  virtual ~IGuestSessionManager() = default;
  virtual Task<Result<void>> ensureGuestSession(std::string role) = 0;
  virtual Task<bool> hasActiveGuestSession() = 0;
  virtual Task<std::optional<std::string>> getGuestSessionId() = 0;
  virtual Task<void> discardGuestSession() = 0;
};

// 16 bytes from the operating system's secure random source (throws std::system_error).
std::array<std::uint8_t, 16> secureRandomBytes();
// A random UUID version 4, lower-case, 8-4-4-4-12.
std::string generateUuidV4(const std::array<std::uint8_t, 16>& bytes = secureRandomBytes());

class GuestSessionManagerImpl final : public IGuestSessionManager,
                                      public std::enable_shared_from_this<GuestSessionManagerImpl> {
 public:
  GuestSessionManagerImpl(std::shared_ptr<IUseCase<GuestSessionResponseModel, GuestSessionParams>> guestSession,
                          std::shared_ptr<IUseCase<void, NoParams>> setTimezone,
                          std::shared_ptr<ISharedPreferenceService> preferences,
                          std::function<std::string()> newId = [] { return generateUuidV4(); })
      : guestSession_(std::move(guestSession)), setTimezone_(std::move(setTimezone)),
        preferences_(std::move(preferences)), newId_(std::move(newId)) {}

  Task<Result<void>> ensureGuestSession(std::string role) override;
  Task<bool> hasActiveGuestSession() override;
  Task<std::optional<std::string>> getGuestSessionId() override;
  Task<void> discardGuestSession() override;

 private:
  std::shared_ptr<IUseCase<GuestSessionResponseModel, GuestSessionParams>> guestSession_;
  std::shared_ptr<IUseCase<void, NoParams>> setTimezone_;
  std::shared_ptr<ISharedPreferenceService> preferences_;
  std::function<std::string()> newId_;
};

}  // namespace plannora
