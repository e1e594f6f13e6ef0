/*
 * Derives a new state from an existing one by copying it whole and overwriting the fields set in
 * Changes, so the original stays unchanged.
 */
#include "lib/features/parent/connections/connected_students_state.h"

namespace plannora {

ConnectedStudentsState ConnectedStudentsState::copyWith(const Changes& c) const {
  ConnectedStudentsState s = *this;
  if (c.status) s.status = *c.status;
  if (c.students) s.students = *c.students;
  if (c.inviteNetworkError) s.inviteNetworkError = *c.inviteNetworkError;
  if (c.isRemovingStudent) s.isRemovingStudent = *c.isRemovingStudent;
  if (c.removeErrorMessage) s.removeErrorMessage = *c.removeErrorMessage;
  // Only the outer optional is tested: an inner empty value clears the code, while a bare
  // std::nullopt leaves the outer one empty and keeps the old code.
  if (c.joinCode) s.joinCode = *c.joinCode;
  if (c.isLoadingJoinCode) s.isLoadingJoinCode = *c.isLoadingJoinCode;
  if (c.joinCodeStatus) s.joinCodeStatus = *c.joinCodeStatus;
  if (c.linkedStudent) s.linkedStudent = *c.linkedStudent;
  if (c.invitations) s.invitations = *c.invitations;
  if (c.isUpdatingInvitation) s.isUpdatingInvitation = *c.isUpdatingInvitation;
  if (c.parentConnectError) s.parentConnectError = *c.parentConnectError;
  if (c.retryAfterSeconds) s.retryAfterSeconds = *c.retryAfterSeconds;
  return s;
}

}  // namespace plannora
