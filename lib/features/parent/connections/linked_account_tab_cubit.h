#pragma once
// LinkedAccountTabCubit: the older way to link a student by a mailed code, the linked-account
// list, and the invite-entry analytics of the sign-up flow.
//
//   getAllChildren  fetching -> fetchingSuccess with the list, or fetchingError
//   inviteChild     linkingInProgress -> linkingSuccess (answers true) or linkingError
//   verifyOtp       verifyOtpInProgress -> verifyOtpSuccess (the new student first in the
//                   list, and the list published so every screen fetches it) or verifyOtpFailed
//   removeChild     deletionInProgress -> the list fetched again -> deletionSuccess, or
//                   deletionError
// Every change of the ChildDataChangedNotifier fetches the list again.
//
// Lifetime: one shared instance for the portal's scope (another for the sign-up flow's);
// close() stops listening and cancels its requests. Threading: UI loop only.
#include <memory>
#include <string>
#include <vector>

#include "lib/model/core/parent_notifiers.h"
#include "lib/model/core/use_case.h"
#include "lib/model/enums/user_types.h"
#include "lib/model/parent/parent_request_params.h"
#include "platform/core/cubit.h"

namespace plannora {

class IAnalyticsService;

enum class LinkAccountTabStateEnum {
  linkingInProgress, linkingSuccess, linkingError, deletionInProgress, deletionSuccess, deletionError,
  fetching, fetchingSuccess, fetchingError, verifyOtpInProgress, verifyOtpSuccess, verifyOtpFailed, none
};

struct LinkedAccountTabState {
  std::vector<Children> children;
  std::string errorMessage;
  LinkAccountTabStateEnum stateEnum = LinkAccountTabStateEnum::none;
  bool operator==(const LinkedAccountTabState&) const = default;
};

// The route arguments of the code screen.
struct VerifyChildOtpRouteArgs {
  std::string email;
  std::string name;
  bool operator==(const VerifyChildOtpRouteArgs&) const = default;
};

// "email_not_found", "network", "timeout", "expired", "unverified" or "unknown".
std::string inviteErrorType(const Failure& failure);

class LinkedAccountTabCubit final : public Cubit<LinkedAccountTabState> {
 public:
  struct Deps {
    std::shared_ptr<IAnalyticsService> analytics;
    std::shared_ptr<IUseCase<ParentChildrenData, NoParams>> getAllChildren;
    std::shared_ptr<IUseCase<InviteChildResponseModel, InviteChildParams>> inviteChild;
    std::shared_ptr<IUseCase<bool, std::string>> removeChild;
    std::shared_ptr<ChildDataChangedNotifier> childDataChanged;
    std::shared_ptr<IUseCase<VerifyChildOTPResponse, VerifyChildOTPParams>> verifyChildOtp;
  };
  explicit LinkedAccountTabCubit(Deps deps);
  ~LinkedAccountTabCubit() override { close(); }
  // Made and listening to the notifier.
  static std::shared_ptr<LinkedAccountTabCubit> create(Deps deps);

  void getAllChildren();
  // Completes when the list has been fetched (pull-to-refresh waits for it).
  Task<void> refreshChildren();
  // True when the service mailed the code; false on failure or when the cubit closed.
  Task<bool> inviteChild(std::string email, std::string name);
  void verifyOtp(std::string code, std::string email, std::string name);
  void removeChild(std::string studentId);

  void onInviteEntryViewed(InviteEntrySource source);
  void onInviteEntryChoice(const std::string& choice);
  void onLinkFormOpened();
  void onOtpScreenOpened();
  void onViewCalendarTapped();
  void onInviteResent();

  void close() override;

 private:
  Task<void> fetchChildren();
  Task<void> verify(VerifyChildOTPParams params);
  Task<void> remove(std::string studentId);
  void emitWith(LinkAccountTabStateEnum stateEnum, std::string errorMessage = "");

  Deps deps_;
  ListenerId childDataListener_ = 0;
};

}  // namespace plannora
