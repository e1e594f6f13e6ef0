#pragma once
// ConnectedStudentsCubit: the parent's students, e-mail invitations and join code.
//
//   students       getStudents; removeStudent (then reloads and publishes the list)
//   invitations    loadInvitations; sendInvitation / resendInvitation / revokeInvitation
//   join code      loadJoinCode (cached code shown at once, then the server's; its refresh is
//                  scheduled buffer seconds before it expires), watchJoinCode (status every
//                  5 s: SCANNED / DECLINED shown, CONNECTED ends the watch with linkedStudent,
//                  EXPIRED / REVOKED replace the code), stopJoinCodeRefresh, stopWatchingJoinCode
//   new student    watchForNewStudent: the student list every 5 s after an e-mail invite; the
//                  first answer is the baseline, a later new id is the student who accepted
//   push           a family-connect push about what is on screen checks it at once
//
// A code's refresh never runs sooner than one status period (5 s) after the last attempt, so a
// code whose refresh buffer covers its whole life is replaced once per period, not in a loop;
// after a failed request the next try waits twice as long each time, up to a minute.
//
// Lifetime: owned by the screen that made it (or by the sign-up scope); close() cancels its
// timers and requests and releases the push notifier's on-screen id.
// Threading: UI loop only; timers run on the loop's clock.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "lib/features/parent/connections/connected_students_state.h"
#include "lib/model/core/parent_notifiers.h"
#include "lib/model/core/use_case.h"
#include "lib/model/parent/parent_request_params.h"
#include "platform/core/cubit.h"
#include "platform/core/timer.h"

namespace plannora {

class IAnalyticsService;
class ISharedPreferenceService;

class ConnectedStudentsCubit final : public Cubit<ConnectedStudentsState> {
 public:
  static constexpr Duration kStatusPeriod = std::chrono::seconds(5);
  static constexpr Duration kNewStudentPeriod = std::chrono::seconds(5);
  static constexpr Duration kMaxRetryDelay = std::chrono::seconds(60);

  struct Deps {
    std::shared_ptr<IUseCase<ParentChildrenData, NoParams>> getAllChildren;
    std::shared_ptr<IUseCase<bool, std::string>> removeChild;
    std::shared_ptr<IAnalyticsService> analytics;
    std::shared_ptr<ChildDataChangedNotifier> childDataChanged;
    std::shared_ptr<IUseCase<ParentJoinCode, bool>> getJoinCode;
    std::shared_ptr<IUseCase<ParentJoinCodeStatus, std::string>> getJoinCodeStatus;
    std::shared_ptr<IUseCase<ParentInvitation, InviteChildParams>> sendInvitation;
    std::shared_ptr<IUseCase<std::vector<ParentInvitation>, std::string>> getInvitations;
    std::shared_ptr<IUseCase<ParentInvitation, std::string>> resendInvitation;
    std::shared_ptr<IUseCase<bool, std::string>> revokeInvitation;
    std::shared_ptr<ISharedPreferenceService> preferences;
    std::shared_ptr<ParentConnectPushNotifier> pushNotifier;
  };

  // Call start() once it is owned by a shared_ptr (the notifiers' listeners launch work).
  explicit ConnectedStudentsCubit(Deps deps);
  ~ConnectedStudentsCubit() override { close(); }
  static std::shared_ptr<ConnectedStudentsCubit> create(Deps deps);

  void getStudents();
  void loadInvitations();
  // Each completes with the request's value, or nothing when it failed (or the cubit closed).
  Task<std::optional<ParentInvitation>> sendInvitation(std::string email, std::string name);
  Task<std::optional<ParentInvitation>> resendInvitation(std::string invitationId);
  Task<bool> revokeInvitation(std::string invitationId);
  Task<bool> removeStudent(std::string studentId);

  void watchForNewStudent(std::string onScreenId);
  void stopWatchingForNewStudent();
  void onInviteFlowStarted();
  void onInviteScreenPopped();

  void loadJoinCode(bool forceNew = false);
  // Completes when the code request has answered (the share action waits for the link).
  Task<void> loadJoinCodeNow(bool forceNew = false);
  void watchJoinCode();
  void checkJoinCode();
  // Cancels the refresh timer; a code request still on its way schedules none.
  void stopJoinCodeRefresh();
  void stopWatchingJoinCode();

  bool isWatchingJoinCode() const { return statusTimer_.isActive(); }
  bool isWatchingForNewStudent() const { return newStudentTimer_.isActive(); }

  void close() override;

 private:
  void start();
  Task<void> fetchStudents();
  Task<void> fetchInvitations();
  Task<void> requestJoinCode(bool forceNew);
  Task<void> requestJoinCodeStatus(std::string codeId);
  Task<void> checkForNewStudent();
  void scheduleJoinCodeRefresh(Duration delay, bool forceNew);
  void applyError(const Failure& failure);
  void releaseOnScreenId();
  void onPush();

  Deps deps_;
  Timer refreshTimer_;
  Timer statusTimer_;
  Timer newStudentTimer_;
  std::optional<std::set<std::string>> seenStudentIds_;
  std::string watchedId_;  // the on-screen id the new-student watch set
  bool inviteFlowOpen_ = false;
  int failedCodeRequests_ = 0;
  bool refreshStopped_ = false;
  ListenerId childDataListener_ = 0;
  ListenerId pushListener_ = 0;
};

}  // namespace plannora
