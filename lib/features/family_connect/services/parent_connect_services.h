#pragma once
// The student's side of family connect: the six requests, the repository with its error guard
// and one use case per request.
//
//   parents        GET    "/v2/parent-connect/parents"               data.parents: [invite]
//   incoming       GET    "/v2/parent-connect/invitations/incoming"  data: [invite]
//   resolve        POST   "/v2/parent-connect/resolve"   params      data: invite
//   accept         POST   "/v2/parent-connect/accept"    params      true
//   decline        POST   "/v2/parent-connect/decline"   params      true
//   removeParent   DELETE "/v2/parent-connect/parents/<parent id>"   true
//
// A response without a body is ServerFailure "Something went wrong"; a list that is missing or
// holds a non-object fails the read. The HTTP layer turns a family-connect error body into a
// ParentConnectFailure (code, message, retry-after), which the repository passes on as it is;
// a body that does not read fails as ServerFailure with the reader's text. Nothing is cached.
//
// Lifetime: registered by ParentConnectDependencies while its route is shown.
// Threading: the UI loop.
//
//   ResolveParentInviteUseCase resolve(repository);
//   auto invite = co_await resolve.call(ParentConnectInviteParams{.code = "K7Q2XP"});
#include <memory>
#include <string>
#include <vector>

#include "lib/features/family_connect/services/parent_connect_invite.h"
#include "lib/model/core/use_case.h"
#include "lib/network/dio_wrapper.h"
#include "lib/services/parent_connect_invite_params.h"

namespace plannora {

using ParentConnectInvites = std::vector<ParentConnectInvite>;

class IParentConnectRemoteDataSource {
 public:
  virtual ~IParentConnectRemoteDataSource() = default;
  virtual Task<Result<ParentConnectInvites>> parents() = 0;
  virtual Task<Result<ParentConnectInvites>> incoming() = 0;
  virtual Task<Result<ParentConnectInvite>> resolve(ParentConnectInviteParams params) = 0;
  virtual Task<Result<bool>> accept(ParentConnectInviteParams params) = 0;
  virtual Task<Result<bool>> decline(ParentConnectInviteParams params) = 0;
  virtual Task<Result<bool>> removeParent(std::string parentId) = 0;
};

class ParentConnectRemoteDataSourceImpl final : public IParentConnectRemoteDataSource {
 public:
  explicit ParentConnectRemoteDataSourceImpl(std::shared_ptr<IDioWrapper> wrapper) : wrapper_(std::move(wrapper)) {}
  Task<Result<ParentConnectInvites>> parents() override;
  Task<Result<ParentConnectInvites>> incoming() override;
  Task<Result<ParentConnectInvite>> resolve(ParentConnectInviteParams params) override;
  Task<Result<bool>> accept(ParentConnectInviteParams params) override;
  Task<Result<bool>> decline(ParentConnectInviteParams params) override;
  Task<Result<bool>> removeParent(std::string parentId) override;

 private:
  std::shared_ptr<IDioWrapper> wrapper_;
};

using IParentConnectRepository = IParentConnectRemoteDataSource;

class ParentConnectRepositoryImpl final : public IParentConnectRepository {
 public:
  explicit ParentConnectRepositoryImpl(std::shared_ptr<IParentConnectRemoteDataSource> source)
      : source_(std::move(source)) {}
  Task<Result<ParentConnectInvites>> parents() override;
  Task<Result<ParentConnectInvites>> incoming() override;
  Task<Result<ParentConnectInvite>> resolve(ParentConnectInviteParams params) override;
  Task<Result<bool>> accept(ParentConnectInviteParams params) override;
  Task<Result<bool>> decline(ParentConnectInviteParams params) override;
  Task<Result<bool>> removeParent(std::string parentId) override;

 private:
  std::shared_ptr<IParentConnectRemoteDataSource> source_;
};

// The use case interfaces the state holders take (fakes in tests).
using ParentListUseCase = IUseCase<ParentConnectInvites, NoParams>;
using ResolveInviteUseCase = IUseCase<ParentConnectInvite, ParentConnectInviteParams>;
using RespondInviteUseCase = IUseCase<bool, ParentConnectInviteParams>;
using RemoveParentUseCase = IUseCase<bool, std::string>;

class GetConnectedParentsUseCase final : public ParentListUseCase {
 public:
  explicit GetConnectedParentsUseCase(std::shared_ptr<IParentConnectRepository> r) : repository_(std::move(r)) {}
  Task<Result<ParentConnectInvites>> call(NoParams) override { return repository_->parents(); }

 private:
  std::shared_ptr<IParentConnectRepository> repository_;
};

class GetIncomingParentInvitesUseCase final : public ParentListUseCase {
 public:
  explicit GetIncomingParentInvitesUseCase(std::shared_ptr<IParentConnectRepository> r) : repository_(std::move(r)) {}
  Task<Result<ParentConnectInvites>> call(NoParams) override { return repository_->incoming(); }

 private:
  std::shared_ptr<IParentConnectRepository> repository_;
};

class ResolveParentInviteUseCase final : public ResolveInviteUseCase {
 public:
  explicit ResolveParentInviteUseCase(std::shared_ptr<IParentConnectRepository> r) : repository_(std::move(r)) {}
  Task<Result<ParentConnectInvite>> call(ParentConnectInviteParams p) override { return repository_->resolve(p); }

 private:
  std::shared_ptr<IParentConnectRepository> repository_;
};

class AcceptParentInviteUseCase final : public RespondInviteUseCase {
 public:
  explicit AcceptParentInviteUseCase(std::shared_ptr<IParentConnectRepository> r) : repository_(std::move(r)) {}
  Task<Result<bool>> call(ParentConnectInviteParams p) override { return repository_->accept(p); }

 private:
  std::shared_ptr<IParentConnectRepository> repository_;
};

class DeclineParentInviteUseCase final : public RespondInviteUseCase {
 public:
  explicit DeclineParentInviteUseCase(std::shared_ptr<IParentConnectRepository> r) : repository_(std::move(r)) {}
  Task<Result<bool>> call(ParentConnectInviteParams p) override { return repository_->decline(p); }

 private:
  std::shared_ptr<IParentConnectRepository> repository_;
};

class RemoveConnectedParentUseCase final : public RemoveParentUseCase {
 public:
  explicit RemoveConnectedParentUseCase(std::shared_ptr<IParentConnectRepository> r) : repository_(std::move(r)) {}
  Task<Result<bool>> call(std::string parentId) override { return repository_->removeParent(parentId); }

 private:
  std::shared_ptr<IParentConnectRepository> repository_;
};

}  // namespace plannora
