#include "lib/features/manage_academic_year/services/academic_year_services.h"

#include "lib/network/api_answer.h"
#include "lib/network/api_paths.h"

namespace plannora {

namespace {

Task<Result<AcademicYearResponseModel>> answerOf(Task<Result<ApiResponse>> request) {
  const Result<ApiResponse> response = co_await std::move(request);
  co_return readAnswer<AcademicYearResponseModel>(response);
}

// Without the app's HTTP wrapper (a screen shown on its own) every request fails plainly.
Task<Result<AcademicYearResponseModel>> unavailable() { co_return std::unexpected(ServerFailure(kSomethingWentWrong)); }

}  // namespace

Task<Result<AcademicYearResponseModel>> AcademicYearScreenRemoteDataSourceImpl::createAcademicYear(
    CreateAcademicYearParams params) {
  if (!wrapper_) return unavailable();
  return answerOf(wrapper_->onPost(APIPaths::academicYear(), boost::json::value(params.toJson())));
}
Task<Result<AcademicYearResponseModel>> AcademicYearScreenRemoteDataSourceImpl::updateAcademicYear(
    CreateAcademicYearParams params) {
  if (!wrapper_) return unavailable();
  return answerOf(wrapper_->onPatch(APIPaths::getUpdateDeleteAcademicYear(params.id), boost::json::value(params.toJson())));
}
Task<Result<AcademicYearResponseModel>> AcademicYearScreenRemoteDataSourceImpl::deleteAcademicYear(std::string id) {
  if (!wrapper_) return unavailable();
  return answerOf(wrapper_->onDelete(APIPaths::getUpdateDeleteAcademicYear(id)));
}
Task<Result<AcademicYearResponseModel>> AcademicYearScreenRemoteDataSourceImpl::createTerm(CreateTermParams params) {
  if (!wrapper_) return unavailable();
  return answerOf(wrapper_->onPost(APIPaths::getUpdateDeleteAcademicYear(params.accId), boost::json::value(params.toJson())));
}
Task<Result<AcademicYearResponseModel>> AcademicYearScreenRemoteDataSourceImpl::updateTerm(CreateTermParams params) {
  if (!wrapper_) return unavailable();
  return answerOf(wrapper_->onPatch(APIPaths::getUpdateDeleteTerm(params.accId, params.termId),
                                    boost::json::value(params.toJson())));
}
Task<Result<AcademicYearResponseModel>> AcademicYearScreenRemoteDataSourceImpl::deleteTerm(DeleteTermParams params) {
  if (!wrapper_) return unavailable();
  return answerOf(wrapper_->onDelete(APIPaths::getUpdateDeleteTerm(params.accId, params.termId)));
}

Task<Result<AcademicYearResponseModel>> AcademicYearScreenRepositoryImpl::createAcademicYear(CreateAcademicYearParams params) {
  return source_->createAcademicYear(std::move(params));
}
Task<Result<AcademicYearResponseModel>> AcademicYearScreenRepositoryImpl::updateAcademicYear(CreateAcademicYearParams params) {
  return source_->updateAcademicYear(std::move(params));
}
Task<Result<AcademicYearResponseModel>> AcademicYearScreenRepositoryImpl::deleteAcademicYear(std::string id) {
  return source_->deleteAcademicYear(std::move(id));
}
Task<Result<AcademicYearResponseModel>> AcademicYearScreenRepositoryImpl::createTerm(CreateTermParams params) {
  return source_->createTerm(std::move(params));
}
Task<Result<AcademicYearResponseModel>> AcademicYearScreenRepositoryImpl::updateTerm(CreateTermParams params) {
  return source_->updateTerm(std::move(params));
}
Task<Result<AcademicYearResponseModel>> AcademicYearScreenRepositoryImpl::deleteTerm(DeleteTermParams params) {
  return source_->deleteTerm(std::move(params));
}

}  // namespace plannora
