#pragma once
// Enumerations of accounts and the parent connection: account role, sign-in method, the
// machine-readable parent-connect error codes, join-code stages, where the invite flow was
// opened, and the parent portal's time window and follow-up filter.
#include <string_view>

#include "lib/model/enums/enum_table.h"

namespace plannora {

enum class UserTypes { student, parent };
enum class AuthLoginMethodEnums { google, facebook, apple, azure, email, emailPassword, none };
enum class ParentConnectErrorCode {
  validationError, roleNotAllowed, accountRequired, invitationEmailMismatch, codeInvalid,
  invitationNotFound, codeAlreadyUsed, alreadyConnected, familySlotsFull, invitationAlreadyPending,
  invitationAlreadyHandled, codeExpired, invitationExpired, rateLimited, resendCooldown, unknown, none
};
enum class ParentJoinCodeStage { waitingForScan, scanned, declined, connected, expired, revoked };
enum class InviteEntrySource { onboarding, profileEmpty, profileAdd, home };
// The time window of the parent's today page; its identifier name is sent as "timeline".
enum class HomeFilterType { today, week, month };
// The filter of the parent follow-up list; the wire string is the "filter" query value.
enum class FilterOption { all, tonight, tomorrow, thisWeek, overdue };

template <>
struct EnumTraits<UserTypes> {
  using E = UserTypes;
  static constexpr std::array<EnumEntry<E>, 2> entries{{
      {E::student, "student", "USER"},
      {E::parent, "parent", "PARENT"},
  }};
};

template <>
struct EnumTraits<AuthLoginMethodEnums> {
  using E = AuthLoginMethodEnums;
  static constexpr std::array<EnumEntry<E>, 7> entries{{
      {E::google, "google", "google"},
      {E::facebook, "facebook", "facebook"},
      {E::apple, "apple", "apple"},
      {E::azure, "azure", "microsoft"},
      {E::email, "email", "email"},
      {E::emailPassword, "emailPassword", "email_password"},
      {E::none, "none", ""},
  }};
};

template <>
struct EnumTraits<ParentConnectErrorCode> {
  using E = ParentConnectErrorCode;
  static constexpr std::array<EnumEntry<E>, 17> entries{{
      {E::validationError, "validationError", "VALIDATION_ERROR"},
      {E::roleNotAllowed, "roleNotAllowed", "ROLE_NOT_ALLOWED"},
      {E::accountRequired, "accountRequired", "ACCOUNT_REQUIRED"},
      {E::invitationEmailMismatch, "invitationEmailMismatch", "INVITATION_EMAIL_MISMATCH"},
      {E::codeInvalid, "codeInvalid", "CODE_INVALID"},
      {E::invitationNotFound, "invitationNotFound", "INVITATION_NOT_FOUND"},
      {E::codeAlreadyUsed, "codeAlreadyUsed", "CODE_ALREADY_USED"},
      {E::alreadyConnected, "alreadyConnected", "ALREADY_CONNECTED"},
      {E::familySlotsFull, "familySlotsFull", "FAMILY_SLOTS_FULL"},
      {E::invitationAlreadyPending, "invitationAlreadyPending", "INVITATION_ALREADY_PENDING"},
      {E::invitationAlreadyHandled, "invitationAlreadyHandled", "INVITATION_ALREADY_HANDLED"},
      {E::codeExpired, "codeExpired", "CODE_EXPIRED"},
      {E::invitationExpired, "invitationExpired", "INVITATION_EXPIRED"},
      {E::rateLimited, "rateLimited", "RATE_LIMITED"},
      {E::resendCooldown, "resendCooldown", "RESEND_COOLDOWN"},
      {E::unknown, "unknown", "UNKNOWN"},
      {E::none, "none", ""},
  }};
};

template <>
struct EnumTraits<ParentJoinCodeStage> {
  using E = ParentJoinCodeStage;
  static constexpr std::array<EnumEntry<E>, 6> entries{{
      {E::waitingForScan, "waitingForScan", "WAITING_FOR_SCAN"},
      {E::scanned, "scanned", "SCANNED"},
      {E::declined, "declined", "DECLINED"},
      {E::connected, "connected", "CONNECTED"},
      {E::expired, "expired", "EXPIRED"},
      {E::revoked, "revoked", "REVOKED"},
  }};
};

template <>
struct EnumTraits<InviteEntrySource> {
  using E = InviteEntrySource;
  static constexpr std::array<EnumEntry<E>, 4> entries{{
      {E::onboarding, "onboarding", "onboarding"},
      {E::profileEmpty, "profileEmpty", "profile_empty"},
      {E::profileAdd, "profileAdd", "profile_add"},
      {E::home, "home", "home"},
  }};
};

// The wire string here is the label shown on the tab.
template <>
struct EnumTraits<HomeFilterType> {
  using E = HomeFilterType;
  static constexpr std::array<EnumEntry<E>, 3> entries{{
      {E::today, "today", "Today"},
      {E::week, "week", "This Week"},
      {E::month, "month", "This Month"},
  }};
};

template <>
struct EnumTraits<FilterOption> {
  using E = FilterOption;
  static constexpr std::array<EnumEntry<E>, 5> entries{{
      {E::all, "all", ""},
      {E::tonight, "tonight", "tonight"},
      {E::tomorrow, "tomorrow", "tomorrow"},
      {E::thisWeek, "thisWeek", "week"},
      {E::overdue, "overdue", "overdue"},
  }};
};

// Wire string to sign-in method; anything unrecognised gives none.
AuthLoginMethodEnums getAuthLoginMethodFromString(std::string_view text);
// Wire string to error code; the empty text gives none, any other unrecognised text unknown.
ParentConnectErrorCode getParentConnectErrorCodeFromString(std::string_view text);
// Wire string to stage; anything unrecognised (also empty) gives waitingForScan.
ParentJoinCodeStage getParentJoinCodeStageFromString(std::string_view text);

}  // namespace plannora
