#pragma once
// The subject requests of the subject list and the subject sheet.
//
//   addNewSubject     POST   "/user-subject/"       AddSubjectParams     -> AddSubjectResponseModel
//   updateNewSubject  PATCH  "/user-subject/<id>"   UpdateSubjectParams  -> AddSubjectResponseModel
//   deleteSubject     DELETE "/user-subject/<id>"                        -> true
//   getSubjectUsage   POST   "/user-subject/usage"  SubjectUsageParams   -> the usage of each subject
// The data source gives the wrapper's failure as it is and "Something went wrong" for an answer
// without a body (or, for the usage, without a "data" list), and a body that does not read as
// ServerFailure with the reader's text; the repository hands its answers on. One use case per operation.
//
// Lifetime: registered by the subject screens' dependency scopes. Threading: the UI loop.
//
//   AddNewSubjectUseCase add(repository);
//   auto created = co_await add.call({.name = "Chemistry", .color = "#FF7A59"});
#include <memory>
#include <string>
#include <vector>

#include "lib/features/manage_subject/services/subject_params.h"
#include "lib/model/core/use_case.h"
#include "lib/network/dio_wrapper.h"

namespace plannora {

class IManageSubjectRemoteDataSource {
 public:
  virtual ~IManageSubjectRemoteDataSource() = default;
  virtual Task<Result<AddSubjectResponseModel>> addNewSubject(AddSubjectParams params) = 0;
  virtual Task<Result<AddSubjectResponseModel>> updateNewSubject(UpdateSubjectParams params) = 0;
  virtual Task<Result<bool>> deleteSubject(std::string id) = 0;
  virtual Task<Result<std::vector<SubjectUsageModel>>> getSubjectUsage(SubjectUsageParams params) = 0;
};
using IManageSubjectRepository = IManageSubjectRemoteDataSource;

class ManageSubjectRemoteDataSourceImpl final : public IManageSubjectRemoteDataSource {
 public:
  explicit ManageSubjectRemoteDataSourceImpl(std::shared_ptr<IDioWrapper> wrapper) : wrapper_(std::move(wrapper)) {}
  Task<Result<AddSubjectResponseModel>> addNewSubject(AddSubjectParams params) override;
  Task<Result<AddSubjectResponseModel>> updateNewSubject(UpdateSubjectParams params) override;
  Task<Result<bool>> deleteSubject(std::string id) override;
  Task<Result<std::vector<SubjectUsageModel>>> getSubjectUsage(SubjectUsageParams params) override;

 private:
  std::shared_ptr<IDioWrapper> wrapper_;
};

class ManageSubjectRepositoryImpl final : public IManageSubjectRepository {
 public:
  explicit ManageSubjectRepositoryImpl(std::shared_ptr<IManageSubjectRemoteDataSource> source) : source_(std::move(source)) {}
  Task<Result<AddSubjectResponseModel>> addNewSubject(AddSubjectParams params) override;
  Task<Result<AddSubjectResponseModel>> updateNewSubject(UpdateSubjectParams params) override;
  Task<Result<bool>> deleteSubject(std::string id) override;
  Task<Result<std::vector<SubjectUsageModel>>> getSubjectUsage(SubjectUsageParams params) override;

 private:
  std::shared_ptr<IManageSubjectRemoteDataSource> source_;
};

// A use case forwarding to one repository operation.
template <class R, class Params, auto Operation>
class SubjectUseCase final : public IUseCase<R, Params> {
 public:
  explicit SubjectUseCase(std::shared_ptr<IManageSubjectRepository> repository) : repository_(std::move(repository)) {}
  Task<Result<R>> call(Params params) override { return ((*repository_).*Operation)(params); }

 private:
  std::shared_ptr<IManageSubjectRepository> repository_;
};

using AddNewSubjectUseCase = SubjectUseCase<AddSubjectResponseModel, AddSubjectParams, &IManageSubjectRepository::addNewSubject>;
using UpdateSubjectUseCase =
    SubjectUseCase<AddSubjectResponseModel, UpdateSubjectParams, &IManageSubjectRepository::updateNewSubject>;
using DeleteSubjectUseCase = SubjectUseCase<bool, std::string, &IManageSubjectRepository::deleteSubject>;
using GetSubjectUsageUseCase =
    SubjectUseCase<std::vector<SubjectUsageModel>, SubjectUsageParams, &IManageSubjectRepository::getSubjectUsage>;

// The interfaces the state holders take (fakes in tests).
using AddSubjectCall = IUseCase<AddSubjectResponseModel, AddSubjectParams>;
using UpdateSubjectCall = IUseCase<AddSubjectResponseModel, UpdateSubjectParams>;
using DeleteSubjectCall = IUseCase<bool, std::string>;
using SubjectUsageCall = IUseCase<std::vector<SubjectUsageModel>, SubjectUsageParams>;

}  // namespace plannora
