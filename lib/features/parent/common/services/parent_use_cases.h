#pragma once
// The parent portal's use cases: one per operation of the parent repository, each forwarding its
// argument to that operation and answering its Result unchanged. The screens and state holders
// of the portal reach the backend only through these; the portal's dependency scope registers
// them over one shared repository.
//
//   GetParentScheduleUseCase   GetParentScheduleParams -> ParentSchedule
//   GetAllChildrenUseCase      NoParams                -> ParentChildrenData
//   GetDashboardUseCase        GetDashboardParams      -> ParentDashboard
//   GetCalendarUseCase         GetCalendarParams       -> UserCalendar
//   GetParentFollowUpsUseCase  GetFollowUpsParams      -> ParentFollowUps
//   GetFollowUpCountUsecase    NoParams                -> int
//   SetFollowUpUsecase         SetFollowUpParams       -> true
//   UpdateParentMetadataUseCase UpdateParentMetadataParams -> true
//   GetJoinCodeUseCase         bool (force a new code) -> ParentJoinCode
//   GetJoinCodeStatusUseCase   join-code id            -> ParentJoinCodeStatus
//   GetInvitationsUseCase      text (not sent)         -> the pending ParentInvitations
//   SendInvitationUseCase      InviteChildParams       -> ParentInvitation
//   ResendInvitationUseCase    invitation id           -> ParentInvitation
//   RevokeInvitationUseCase    invitation id           -> true
//   InviteChildUseCase         InviteChildParams       -> InviteChildResponseModel
//   VerifyChildOtpUsecase      VerifyChildOTPParams    -> VerifyChildOTPResponse
//   RemoveChildUseCase         student id              -> true
//   GetChildScheduleUseCase    GetChildScheduleParams  -> an empty ChildSchedule (no request)
//
// Lifetime: registered by the portal's dependency scope. A call keeps the repository alive until
// it answers, so a scope left mid-request frees nothing the request still uses.
// Threading: the UI loop.
//
//   auto children = co_await sl().get<GetAllChildrenUseCase>()->call(NoParams{});
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "lib/features/parent/common/services/parent_repository.h"
#include "lib/model/core/use_case.h"

namespace plannora {

// A use case that forwards to one repository operation; an operation that takes no argument
// is called without the use case's parameter.
template <class Type, class Params, auto Operation>
class ParentUseCase : public IUseCase<Type, Params> {
 public:
  explicit ParentUseCase(std::shared_ptr<IParentRepository> repository) : repository_(std::move(repository)) {}

  Task<Result<Type>> call(Params params) override { return forward(repository_, params); }

 private:
  static Task<Result<Type>> forward(std::shared_ptr<IParentRepository> repository, Params params) {
    if constexpr (std::is_invocable_v<decltype(Operation), IParentRepository&, Params>) {
      auto request = std::invoke(Operation, *repository, std::move(params));
      co_return co_await std::move(request);
    } else {
      auto request = std::invoke(Operation, *repository);
      co_return co_await std::move(request);
    }
  }

  std::shared_ptr<IParentRepository> repository_;
};

class GetParentScheduleUseCase final
    : public ParentUseCase<ParentSchedule, GetParentScheduleParams, &IParentRepository::getParentSchedule> {
 public:
  using ParentUseCase::ParentUseCase;
};
class GetAllChildrenUseCase final
    : public ParentUseCase<ParentChildrenData, NoParams, &IParentRepository::getAllChildren> {
 public:
  using ParentUseCase::ParentUseCase;
};
class GetDashboardUseCase final
    : public ParentUseCase<ParentDashboard, GetDashboardParams, &IParentRepository::getDashboard> {
 public:
  using ParentUseCase::ParentUseCase;
};
class GetCalendarUseCase final
    : public ParentUseCase<UserCalendar, GetCalendarParams, &IParentRepository::getCalendar> {
 public:
  using ParentUseCase::ParentUseCase;
};
class GetParentFollowUpsUseCase final
    : public ParentUseCase<ParentFollowUps, GetFollowUpsParams, &IParentRepository::getParentFollowUps> {
 public:
  using ParentUseCase::ParentUseCase;
};
class GetFollowUpCountUsecase final : public ParentUseCase<int, NoParams, &IParentRepository::getFollowUpCount> {
 public:
  using ParentUseCase::ParentUseCase;
};
class SetFollowUpUsecase final : public ParentUseCase<bool, SetFollowUpParams, &IParentRepository::setFollowUp> {
 public:
  using ParentUseCase::ParentUseCase;
};
class UpdateParentMetadataUseCase final
    : public ParentUseCase<bool, UpdateParentMetadataParams, &IParentRepository::updateParentMetadata> {
 public:
  using ParentUseCase::ParentUseCase;
};
class GetJoinCodeUseCase final : public ParentUseCase<ParentJoinCode, bool, &IParentRepository::getJoinCode> {
 public:
  using ParentUseCase::ParentUseCase;
};
class GetJoinCodeStatusUseCase final
    : public ParentUseCase<ParentJoinCodeStatus, std::string, &IParentRepository::getJoinCodeStatus> {
 public:
  using ParentUseCase::ParentUseCase;
};
class GetInvitationsUseCase final
    : public ParentUseCase<std::vector<ParentInvitation>, std::string, &IParentRepository::getInvitations> {
 public:
  using ParentUseCase::ParentUseCase;
};
class SendInvitationUseCase final
    : public ParentUseCase<ParentInvitation, InviteChildParams, &IParentRepository::sendInvitation> {
 public:
  using ParentUseCase::ParentUseCase;
};
class ResendInvitationUseCase final
    : public ParentUseCase<ParentInvitation, std::string, &IParentRepository::resendInvitation> {
 public:
  using ParentUseCase::ParentUseCase;
};
class RevokeInvitationUseCase final : public ParentUseCase<bool, std::string, &IParentRepository::revokeInvitation> {
 public:
  using ParentUseCase::ParentUseCase;
};
class InviteChildUseCase final
    : public ParentUseCase<InviteChildResponseModel, InviteChildParams, &IParentRepository::inviteChildren> {
 public:
  using ParentUseCase::ParentUseCase;
};
class VerifyChildOtpUsecase final
    : public ParentUseCase<VerifyChildOTPResponse, VerifyChildOTPParams, &IParentRepository::verifyChildOTP> {
 public:
  using ParentUseCase::ParentUseCase;
};
class RemoveChildUseCase final : public ParentUseCase<bool, std::string, &IParentRepository::deleteChild> {
 public:
  using ParentUseCase::ParentUseCase;
};

// Handed to the Today tab with the others, but no request stands behind it: it answers an empty
// schedule.
class GetChildScheduleUseCase final : public IUseCase<ChildSchedule, GetChildScheduleParams> {
 public:
  explicit GetChildScheduleUseCase(std::shared_ptr<IParentRepository> repository) : repository_(std::move(repository)) {}
  Task<Result<ChildSchedule>> call(GetChildScheduleParams) override { co_return ChildSchedule{}; }

 private:
  [[maybe_unused]] std::shared_ptr<IParentRepository> repository_;
};

}  // namespace plannora
