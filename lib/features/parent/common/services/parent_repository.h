#pragma once
// IParentRepository / ParentRepositoryImpl: the parent portal's operations as Results, over one
// remote data source (the operations and their requests are listed in
// parent_remote_data_source.h). Each operation awaits its data source once; nothing is retried,
// cached or combined here.
//
// Failures follow two rules:
//   1. The family-connect operations (getJoinCode, getJoinCodeStatus, getInvitations,
//      sendInvitation, resendInvitation, revokeInvitation) and inviteChildren hand a failure on
//      unchanged, so a caller can read a ParentConnectFailure's error code and retry-after
//      seconds, or tell the failure's kind.
//   2. Every other operation answers any failure as ServerFailure carrying the failure's own
//      message ("No Internet Connection", the server's "Child not found"), never a class name,
//      because the screens show that message to the parent as it is.
// The data source reads every answer into a Result (a body that does not read is ServerFailure
// with the reader's text); nothing is thrown past the repository.
//
// Lifetime: made by the parent portal's dependency scope and shared by its use cases (it is not
// registered for lookup). Threading: the UI loop.
#include <memory>

#include "lib/features/parent/common/services/parent_remote_data_source.h"

namespace plannora {

class IParentRepository {
 public:
  virtual ~IParentRepository() = default;

  virtual Task<Result<ParentSchedule>> getParentSchedule(GetParentScheduleParams params) = 0;
  virtual Task<Result<ParentChildrenData>> getAllChildren() = 0;
  virtual Task<Result<ParentDashboard>> getDashboard(GetDashboardParams params) = 0;
  virtual Task<Result<UserCalendar>> getCalendar(GetCalendarParams params) = 0;
  virtual Task<Result<ParentFollowUps>> getParentFollowUps(GetFollowUpsParams params) = 0;
  virtual Task<Result<int>> getFollowUpCount() = 0;
  virtual Task<Result<bool>> setFollowUp(SetFollowUpParams params) = 0;
  virtual Task<Result<bool>> updateParentMetadata(UpdateParentMetadataParams params) = 0;
  virtual Task<Result<ParentJoinCode>> getJoinCode(bool forceNew) = 0;
  virtual Task<Result<ParentJoinCodeStatus>> getJoinCodeStatus(std::string joinCodeId) = 0;
  virtual Task<Result<std::vector<ParentInvitation>>> getInvitations() = 0;
  virtual Task<Result<ParentInvitation>> sendInvitation(InviteChildParams params) = 0;
  virtual Task<Result<ParentInvitation>> resendInvitation(std::string invitationId) = 0;
  virtual Task<Result<bool>> revokeInvitation(std::string invitationId) = 0;
  virtual Task<Result<InviteChildResponseModel>> inviteChildren(InviteChildParams params) = 0;
  virtual Task<Result<VerifyChildOTPResponse>> verifyChildOTP(VerifyChildOTPParams params) = 0;
  virtual Task<Result<bool>> deleteChild(std::string childId) = 0;
};

class ParentRepositoryImpl final : public IParentRepository {
 public:
  explicit ParentRepositoryImpl(std::shared_ptr<IParentRemoteDataSource> source) : source_(std::move(source)) {}

  Task<Result<ParentSchedule>> getParentSchedule(GetParentScheduleParams params) override;
  Task<Result<ParentChildrenData>> getAllChildren() override;
  Task<Result<ParentDashboard>> getDashboard(GetDashboardParams params) override;
  Task<Result<UserCalendar>> getCalendar(GetCalendarParams params) override;
  Task<Result<ParentFollowUps>> getParentFollowUps(GetFollowUpsParams params) override;
  Task<Result<int>> getFollowUpCount() override;
  Task<Result<bool>> setFollowUp(SetFollowUpParams params) override;
  Task<Result<bool>> updateParentMetadata(UpdateParentMetadataParams params) override;
  Task<Result<ParentJoinCode>> getJoinCode(bool forceNew) override;
  Task<Result<ParentJoinCodeStatus>> getJoinCodeStatus(std::string joinCodeId) override;
  Task<Result<std::vector<ParentInvitation>>> getInvitations() override;
  Task<Result<ParentInvitation>> sendInvitation(InviteChildParams params) override;
  Task<Result<ParentInvitation>> resendInvitation(std::string invitationId) override;
  Task<Result<bool>> revokeInvitation(std::string invitationId) override;
  Task<Result<InviteChildResponseModel>> inviteChildren(InviteChildParams params) override;
  Task<Result<VerifyChildOTPResponse>> verifyChildOTP(VerifyChildOTPParams params) override;
  Task<Result<bool>> deleteChild(std::string childId) override;

 private:
  std::shared_ptr<IParentRemoteDataSource> source_;
};

}  // namespace plannora
