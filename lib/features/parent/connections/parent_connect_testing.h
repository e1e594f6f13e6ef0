/*
 * Builds a ConnectedStudentsCubit whose use cases are all fakes, together with the widget tester,
 * stores and notifiers a screen test needs. A test sets a fake's answers, drives the cubit or a
 * screen through the tester and then inspects the recorded calls, the analytics log or state().
 * The constructor does the wiring and the destructor closes the cubit.
 */
#pragma once
// Test fixtures of the parent's connection screens: Connections, a ConnectedStudentsCubit over
// the shared fakes (lib/features/parent/common/parent_fakes_testing.h), with a widget tester.
#include <memory>
#include <string>
#include <vector>

#include "lib/features/parent/common/parent_fakes_testing.h"
#include "lib/features/parent/connections/connected_students_cubit.h"
#include "lib/shell/shell_stores_testing.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora::testing {

// The fakes are shared pointers held both here and by the cubit, so a test can change an answer
// after construction and the cubit sees it on its next call.
struct Connections {
  ui::WidgetTester tester;
  DeviceStores stores;
  std::shared_ptr<EventLog> analytics = std::make_shared<EventLog>();
  std::shared_ptr<AnsweringUseCase<ParentChildrenData, NoParams>> children =
      std::make_shared<AnsweringUseCase<ParentChildrenData, NoParams>>();
  std::shared_ptr<AnsweringUseCase<bool, std::string>> removeChild = std::make_shared<AnsweringUseCase<bool, std::string>>();
  std::shared_ptr<ChildDataChangedNotifier> childData = std::make_shared<ChildDataChangedNotifier>();
  std::shared_ptr<AnsweringUseCase<ParentJoinCode, bool>> joinCode = std::make_shared<AnsweringUseCase<ParentJoinCode, bool>>();
  std::shared_ptr<AnsweringUseCase<ParentJoinCodeStatus, std::string>> joinStatus =
      std::make_shared<AnsweringUseCase<ParentJoinCodeStatus, std::string>>();
  std::shared_ptr<AnsweringUseCase<ParentInvitation, InviteChildParams>> send =
      std::make_shared<AnsweringUseCase<ParentInvitation, InviteChildParams>>();
  std::shared_ptr<AnsweringUseCase<std::vector<ParentInvitation>, std::string>> invitations =
      std::make_shared<AnsweringUseCase<std::vector<ParentInvitation>, std::string>>();
  std::shared_ptr<AnsweringUseCase<ParentInvitation, std::string>> resend =
      std::make_shared<AnsweringUseCase<ParentInvitation, std::string>>();
  std::shared_ptr<AnsweringUseCase<bool, std::string>> revoke = std::make_shared<AnsweringUseCase<bool, std::string>>();
  std::shared_ptr<ParentConnectPushNotifier> push = std::make_shared<ParentConnectPushNotifier>();
  // Declared last, so this reference is released before the fakes, stores and tester above it.
  std::shared_ptr<ConnectedStudentsCubit> cubit;

  Connections() {
    // The student list and the invitations start out as successful empty answers, because the
    // connected-students screen requests both as soon as it opens. The other fakes get no answer
    // here; a test that reaches them sets its own.
    children->answers = {studentList({})};
    invitations->answers = {std::vector<ParentInvitation>{}};
    // Made after the default answers are in place, so they are ready whenever the cubit first
    // asks.
    cubit = ConnectedStudentsCubit::create({.getAllChildren = children,
                                            .removeChild = removeChild,
                                            .analytics = analytics,
                                            .childDataChanged = childData,
                                            .getJoinCode = joinCode,
                                            .getJoinCodeStatus = joinStatus,
                                            .sendInvitation = send,
                                            .getInvitations = invitations,
                                            .resendInvitation = resend,
                                            .revokeInvitation = revoke,
                                            .preferences = stores.preferences,
                                            .pushNotifier = push});
  }
  // Closing here ends the cubit's work even when a screen or task under test still holds a
  // reference.
  ~Connections() { cubit->close(); }
  // Returns a reference to the cubit's current state; call it again after an emit instead of
  // keeping the result.
  const ConnectedStudentsState& state() const { return cubit->state(); }
};

}  // namespace plannora::testing
