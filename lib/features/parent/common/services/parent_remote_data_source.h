#pragma once
// The parent portal's one door to the backend: every request a parent's screens make about
// their students, through the HTTP wrapper.
//
//   getParentSchedule     GET    /parent/schedule                 child_id (when set), date
//   getAllChildren        GET    /parent/children
//   getDashboard          GET    /parent/dashboard                timeline, child_id (when set)
//   getCalendar           GET    /user-calendar/calendar          start_date, end_date, child_id per id
//   getParentFollowUps    GET    /parent/follow-ups               child_id (when set), filter (not for all)
//   getFollowUpCount      GET    /parent/follow-up/count          -> data.count, 0 when missing
//   setFollowUp           POST   /parent/follow-up                {calendar_id, follow_up}
//   updateParentMetadata  PATCH  /parent/<entry id>/parent-metadata {parent_metadata: {...}}
//   getJoinCode           POST   /v2/parent-connect/join-codes    {force_new}        -> data
//   getJoinCodeStatus     GET    /v2/parent-connect/join-codes/<id>                  -> data
//   getInvitations        GET    /v2/parent-connect/invitations   status=PENDING     -> data, a list
//   sendInvitation        POST   /v2/parent-connect/invitations   {email, name}      -> data
//   resendInvitation      POST   /v2/parent-connect/invitations/<id>/resend (no body) -> data
//   revokeInvitation      DELETE /v2/parent-connect/invitations/<id>
//   inviteChildren        POST   /revenue-cat/invite-child        {email, name}
//   verifyChildOTP        POST   /revenue-cat/verify-invite-child {email, name, otp}
//   deleteChild           DELETE /revenue-cat/child/<student id>
// Records marked "-> data" are read from the answer's "data" member, the others from the whole
// answer. A failed call answers the wrapper's failure unchanged; an answer without a body
// answers ServerFailure "Something went wrong"; an answer of the wrong shape answers
// ServerFailure with the reader's text.
//
// Lifetime: made by the parent portal's dependency scope, held by its repository.
// Threading: the UI loop; calls may overlap.
//
//   auto source = std::make_shared<ParentRemoteDataSourceImpl>(sl().get<IDioWrapper>());
//   Result<ParentJoinCode> code = co_await source->getJoinCode(false);
#include <memory>
#include <string>
#include <vector>

#include "lib/model/core/failure.h"
#include "lib/model/parent/parent_dashboard.h"
#include "lib/model/parent/parent_follow_ups.h"
#include "lib/model/parent/parent_join_code.h"
#include "lib/model/parent/parent_request_params.h"
#include "lib/model/parent/parent_schedule.h"
#include "lib/network/dio_wrapper.h"
#include "platform/core/task.h"

namespace plannora {

class IParentRemoteDataSource {
 public:
  virtual ~IParentRemoteDataSource() = default;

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

class ParentRemoteDataSourceImpl final : public IParentRemoteDataSource {
 public:
  explicit ParentRemoteDataSourceImpl(std::shared_ptr<IDioWrapper> wrapper) : wrapper_(std::move(wrapper)) {}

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
  std::shared_ptr<IDioWrapper> wrapper_;
};

}  // namespace plannora
