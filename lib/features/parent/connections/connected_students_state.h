#pragma once
// ConnectedStudentsState: what the connected-students, join-code and invite screens show: the
// linked students, the open e-mail invitations, the join code on screen and its stage, the
// student who just connected, and the last family-connect failure.
//
// Lifetime: a plain value. Threading: any.
#include <optional>
#include <string>
#include <vector>

#include "lib/model/enums/user_types.h"
#include "lib/model/parent/children.h"
#include "lib/model/parent/parent_join_code.h"

namespace plannora {

enum class ConnectedStudentsStatus { loading, loaded, error };

struct ConnectedStudentsState {
  ConnectedStudentsStatus status = ConnectedStudentsStatus::loading;
  std::vector<Children> students;
  bool inviteNetworkError = false;
  bool isRemovingStudent = false;
  std::string removeErrorMessage;
  std::optional<ParentJoinCode> joinCode;
  bool isLoadingJoinCode = false;
  ParentJoinCodeStatus joinCodeStatus;
  std::optional<Children> linkedStudent;
  std::vector<ParentInvitation> invitations;
  bool isUpdatingInvitation = false;
  ParentConnectErrorCode parentConnectError = ParentConnectErrorCode::none;
  int retryAfterSeconds = 0;

  // Each field that is set replaces its namesake; the nullable ones take an inner nullopt to
  // become empty.
  struct Changes {
    std::optional<ConnectedStudentsStatus> status;
    std::optional<std::vector<Children>> students;
    std::optional<bool> inviteNetworkError;
    std::optional<bool> isRemovingStudent;
    std::optional<std::string> removeErrorMessage;
    std::optional<std::optional<ParentJoinCode>> joinCode;
    std::optional<bool> isLoadingJoinCode;
    std::optional<ParentJoinCodeStatus> joinCodeStatus;
    std::optional<std::optional<Children>> linkedStudent;
    std::optional<std::vector<ParentInvitation>> invitations;
    std::optional<bool> isUpdatingInvitation;
    std::optional<ParentConnectErrorCode> parentConnectError;
    std::optional<int> retryAfterSeconds;
  };
  ConnectedStudentsState copyWith(const Changes& c) const;

  bool operator==(const ConnectedStudentsState&) const = default;
};

}  // namespace plannora
