/*
 * Turns wire strings into sign-in and parent-connection enums through enumFromWire, with a
 * separate fallback per reader.
 */
#include "lib/model/enums/user_types.h"

namespace plannora {

AuthLoginMethodEnums getAuthLoginMethodFromString(std::string_view text) {
  return enumFromWire<AuthLoginMethodEnums>(text).value_or(AuthLoginMethodEnums::none);
}

ParentConnectErrorCode getParentConnectErrorCodeFromString(std::string_view text) {
  // Answered before the lookup, so empty text cannot end up as unknown.
  if (text.empty()) return ParentConnectErrorCode::none;
  return enumFromWire<ParentConnectErrorCode>(text).value_or(ParentConnectErrorCode::unknown);
}

ParentJoinCodeStage getParentJoinCodeStageFromString(std::string_view text) {
  return enumFromWire<ParentJoinCodeStage>(text).value_or(ParentJoinCodeStage::waitingForScan);
}

}  // namespace plannora
