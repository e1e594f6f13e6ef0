#pragma once
// The year and term requests of the year list, the year form and the term sheet.
//
//   createAcademicYear  POST   "/academic-year"                      CreateAcademicYearParams
//   updateAcademicYear  PATCH  "/academic-year/<year id>"            CreateAcademicYearParams
//   deleteAcademicYear  DELETE "/academic-year/<year id>"
//   createTerm          POST   "/academic-year/<year id>"            CreateTermParams
//   updateTerm          PATCH  "/academic-year/<year id>/<term id>"  CreateTermParams
//   deleteTerm          DELETE "/academic-year/<year id>/<term id>"
// Each answers AcademicYearResponseModel. The data source gives the wrapper's failure as it is
// and "Something went wrong" for an answer without a body, and a body that does not read as
// ServerFailure with the reader's text; the repository hands its answers on. One use case per operation.
//
// Lifetime: registered by the year list's dependency scope. Threading: the UI loop.
//
//   CreateTermUsecase create(repository);
//   auto saved = co_await create.call({.accId = year.id, .startDate = ..., .endDate = ..., .name = "Fall"});
#include <memory>

#include "lib/features/manage_academic_year/services/academic_year_params.h"
#include "lib/model/core/use_case.h"
#include "lib/model/records/academic_year_model.h"
#include "lib/network/dio_wrapper.h"

namespace plannora {

class IAcademicYearScreenRemoteDataSource {
 public:
  virtual ~IAcademicYearScreenRemoteDataSource() = default;
  virtual Task<Result<AcademicYearResponseModel>> createAcademicYear(CreateAcademicYearParams params) = 0;
  virtual Task<Result<AcademicYearResponseModel>> updateAcademicYear(CreateAcademicYearParams params) = 0;
  virtual Task<Result<AcademicYearResponseModel>> deleteAcademicYear(std::string id) = 0;
  virtual Task<Result<AcademicYearResponseModel>> createTerm(CreateTermParams params) = 0;
  virtual Task<Result<AcademicYearResponseModel>> updateTerm(CreateTermParams params) = 0;
  virtual Task<Result<AcademicYearResponseModel>> deleteTerm(DeleteTermParams params) = 0;
};

class AcademicYearScreenRemoteDataSourceImpl final : public IAcademicYearScreenRemoteDataSource {
 public:
  explicit AcademicYearScreenRemoteDataSourceImpl(std::shared_ptr<IDioWrapper> wrapper) : wrapper_(std::move(wrapper)) {}
  Task<Result<AcademicYearResponseModel>> createAcademicYear(CreateAcademicYearParams params) override;
  Task<Result<AcademicYearResponseModel>> updateAcademicYear(CreateAcademicYearParams params) override;
  Task<Result<AcademicYearResponseModel>> deleteAcademicYear(std::string id) override;
  Task<Result<AcademicYearResponseModel>> createTerm(CreateTermParams params) override;
  Task<Result<AcademicYearResponseModel>> updateTerm(CreateTermParams params) override;
  Task<Result<AcademicYearResponseModel>> deleteTerm(DeleteTermParams params) override;

 private:
  std::shared_ptr<IDioWrapper> wrapper_;
};

using IAcademicYearScreenRepository = IAcademicYearScreenRemoteDataSource;

class AcademicYearScreenRepositoryImpl final : public IAcademicYearScreenRepository {
 public:
  explicit AcademicYearScreenRepositoryImpl(std::shared_ptr<IAcademicYearScreenRemoteDataSource> source)
      : source_(std::move(source)) {}
  Task<Result<AcademicYearResponseModel>> createAcademicYear(CreateAcademicYearParams params) override;
  Task<Result<AcademicYearResponseModel>> updateAcademicYear(CreateAcademicYearParams params) override;
  Task<Result<AcademicYearResponseModel>> deleteAcademicYear(std::string id) override;
  Task<Result<AcademicYearResponseModel>> createTerm(CreateTermParams params) override;
  Task<Result<AcademicYearResponseModel>> updateTerm(CreateTermParams params) override;
  Task<Result<AcademicYearResponseModel>> deleteTerm(DeleteTermParams params) override;

 private:
  std::shared_ptr<IAcademicYearScreenRemoteDataSource> source_;
};

// A use case forwarding to one repository operation.
template <class Params, auto Operation>
class AcademicYearUseCase final : public IUseCase<AcademicYearResponseModel, Params> {
 public:
  explicit AcademicYearUseCase(std::shared_ptr<IAcademicYearScreenRepository> repository)
      : repository_(std::move(repository)) {}
  Task<Result<AcademicYearResponseModel>> call(Params params) override {
    return ((*repository_).*Operation)(params);
  }

 private:
  std::shared_ptr<IAcademicYearScreenRepository> repository_;
};

using CreateAcademicYearUsecase =
    AcademicYearUseCase<CreateAcademicYearParams, &IAcademicYearScreenRepository::createAcademicYear>;
using UpdateAcademicYearUsecase =
    AcademicYearUseCase<CreateAcademicYearParams, &IAcademicYearScreenRepository::updateAcademicYear>;
using DeleteAcademicYearUsecase = AcademicYearUseCase<std::string, &IAcademicYearScreenRepository::deleteAcademicYear>;
using CreateTermUsecase = AcademicYearUseCase<CreateTermParams, &IAcademicYearScreenRepository::createTerm>;
using UpdateTermUsecase = AcademicYearUseCase<CreateTermParams, &IAcademicYearScreenRepository::updateTerm>;
using DeleteTermUsecase = AcademicYearUseCase<DeleteTermParams, &IAcademicYearScreenRepository::deleteTerm>;

// The interfaces the state holders take (fakes in tests).
using YearUseCase = IUseCase<AcademicYearResponseModel, CreateAcademicYearParams>;
using YearDeleteUseCase = IUseCase<AcademicYearResponseModel, std::string>;
using TermUseCase = IUseCase<AcademicYearResponseModel, CreateTermParams>;
using TermDeleteUseCase = IUseCase<AcademicYearResponseModel, DeleteTermParams>;

}  // namespace plannora
