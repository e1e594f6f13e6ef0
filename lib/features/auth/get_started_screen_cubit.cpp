/*
 * Carries a social sign-in from the tap to the logged-in state. Both providers meet in one
 * launcher, which marks the cubit busy and starts a coroutine that fetches the provider's account;
 * a second coroutine then asks the backend, stores the session step by step and emits the outcome.
 * The state is what the screens see and also what holds back a second sign-in, so each way out of
 * these coroutines has to emit another kind.
 */
#include "lib/features/auth/get_started_screen_cubit.h"

#include "lib/model/rules/string_extension.h"
#include "platform/core/log.h"

namespace plannora {

bool isCreatedToday(const std::string& createdAt, const DateTime& now) {
  const std::optional<DateTime> created = DateTime::tryParse(createdAt);
  if (!created) return false;
  // Both times are made local before the dates are compared, as one instant can fall on two dates:
  // 23:30 UTC on 10 March is already 11 March at UTC+1.
  const DateTime local = created->toLocal();
  const DateTime today = now.toLocal();
  return local.year() == today.year() && local.month() == today.month() && local.day() == today.day();
}

void GetStartedScreenCubit::emitKind(GetStartedScreenStateKind kind) {
  // Only the version is carried over. Message, provider and createdToday fall back to their
  // defaults, so an old failure text does not outlast the next attempt.
  emit(GetStartedScreenState{.kind = kind, .appVersion = state().appVersion});
}

void GetStartedScreenCubit::googleSignIn(UserTypes userType) { providerSignIn(true, userType); }
void GetStartedScreenCubit::appleSignIn(UserTypes userType) { providerSignIn(false, userType); }

void GetStartedScreenCubit::providerSignIn(bool google, UserTypes userType) {
  // One sign-in at a time: a second tap while the sheet or the request runs is ignored.
  if (state().kind == GetStartedScreenStateKind::socialLogin) return;
  // Emitted before the launch, so the check above already stops a tap that arrives before the
  // coroutine has got anywhere.
  emitKind(GetStartedScreenStateKind::socialLogin);
  launch(google ? "google sign-in" : "apple sign-in", signIn(google, userType));
}

void GetStartedScreenCubit::getAppVersion() {
  if (!deps_.appVersion) return;
  // The lambda takes the cubit as a parameter and captures nothing: parameters are kept in the
  // coroutine's frame, whereas captures live in the lambda object, which is gone when this
  // statement ends.
  launch("app version", [](GetStartedScreenCubit* self) -> Task<void> {
    std::string version = co_await self->deps_.appVersion();
    self->emit(GetStartedScreenState{.kind = GetStartedScreenStateKind::setAppVersion, .appVersion = version});
  }(this));
}

// Launched by the cubit, which cancels it on close: `this` is alive whenever it resumes.
Task<void> GetStartedScreenCubit::signIn(bool google, UserTypes userType) {
  const NoParams none;
  auto request = (google ? deps_.signInWithGoogle : deps_.signInWithApple)->call(none);
  const Result<CustomSocialUser> account = co_await std::move(request);
  if (!account) {
    // Cancelled or failed at the provider: silent, back to the version state.
    emitKind(GetStartedScreenStateKind::setAppVersion);
    co_return;
  }
  // Built before the co_await: a temporary in the awaited expression would live across it.
  CustomSocialUser user = account->copyWith({.role = std::string(wireString(userType))});
  co_await socialLogin(std::move(user));
}

Task<void> GetStartedScreenCubit::socialLogin(CustomSocialUser user) {
  const SessionServices& session = deps_.session;
  // Returns nothing, which lets `co_return failed(...)` emit the message and leave in one
  // statement.
  auto failed = [this](const Failure& f) {
    emit(GetStartedScreenState{.kind = GetStartedScreenStateKind::failure, .appVersion = state().appVersion,
                               .message = f.message()});
  };
  emitKind(GetStartedScreenStateKind::socialLogin);
  // Read before the request because the id is sent along with it.
  const std::optional<std::string> guestSessionId = co_await session.guestSessionId();
  user = user.copyWith({.guestSessionId = guestSessionId});
  auto request = deps_.socialLogin->call(user);
  const Result<AuthResponseModel> answer = co_await std::move(request);
  if (!answer) co_return failed(answer.error());

  const UserModel account = answer->data.user;
  // The access token comes last, so a failure to store the user or the refresh token ends the
  // sign-in before an access token is written.
  if (auto kept = co_await session.storeUser(account); !kept) co_return failed(kept.error());
  if (auto kept = co_await session.storeRefreshToken(answer->data.refreshToken); !kept) co_return failed(kept.error());
  if (auto kept = co_await session.storeAccessToken(answer->data.accessToken); !kept) co_return failed(kept.error());
  // The guest session is given up only after all three stores succeeded; a failed one leaves it in
  // place.
  co_await session.discardGuestSession();

  const bool newAccount = !account.loginFlow;
  const std::string role(wireString(account.userType));
  if (newAccount) {
    const auto [firstName, lastName] = getNamesFromDisplayName(trimmedText(user.displayName.value_or("")));
    if (deps_.updateProfile) {
      const ProfileUpdateParams names{.firstName = firstName, .lastName = lastName};
      auto update = deps_.updateProfile->call(names);
      const auto updated = co_await std::move(update);
      // Missing names do not undo a sign-in that is already stored, so the failure is logged and
      // the flow goes on.
      if (!updated) log::debug("profile names not saved after a first social sign-in: {}", updated.error().message());
    }
    if (deps_.logCompleteRegistration) launch("attribution: registration", deps_.logCompleteRegistration(user.provider, role));
  }
  co_await session.sendTimeZone();
  co_await session.identify(account.id);
  const bool parent = account.userType == UserTypes::parent;
  if (parent && newAccount) session.logEvent("parent_social_signup_success", {{"provider", user.provider}});
  // Emitted last, so whoever reacts to the logged-in state finds the session stored and the time
  // zone step done.
  emit(GetStartedScreenState{.kind = parent ? GetStartedScreenStateKind::parentLoggedIn : GetStartedScreenStateKind::loggedIn,
                             .appVersion = "",
                             .provider = user.provider,
                             .createdToday = isCreatedToday(account.createdAt, deps_.now())});
}

}  // namespace plannora
