#include "lib/features/manage_academic_year/services/academic_year_services.h"

#include <exception>

#include "lib/network/api_paths.h"

namespace plannora {

namespace {

Result<AcademicYearResponseModel> readAnswer(const Result<ApiResponse>& response) {
  if (!response) return std::unexpected(response.error());
  if (!response->data || response->data->is_null()) return std::unexpected(ServerFailure("Something went wrong"));
  return AcademicYearResponseModel::fromJson(*response->data);
}

Task<Result<AcademicYearResponseModel>> answerOf(Task<Result<ApiResponse>> request) {
  const Result<ApiResponse> response = co_await std::move(request);
  co_return readAnswer(response);
}

// Without the app's HTTP wrapper (a screen shown on its own) every request fails plainly.
Task<Result<AcademicYearResponseModel>> unavailable() { co_return std::unexpected(ServerFailure("Something went wrong")); }

// The call's own result, or ServerFailure with the text of what it threw.
Task<Result<AcademicYearResponseModel>> guarded(Task<Result<AcademicYearResponseModel>> call) {
  std::string thrown;
  try {
    Result<AcademicYearResponseModel> result = co_await std::move(call);
    co_return result;
  } catch (const std::exception& error) {
    thrown = error.what();
  }
  co_return std::unexpected(ServerFailure(thrown));
}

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
  return guarded(source_->createAcademicYear(std::move(params)));
}
Task<Result<AcademicYearResponseModel>> AcademicYearScreenRepositoryImpl::updateAcademicYear(CreateAcademicYearParams params) {
  return guarded(source_->updateAcademicYear(std::move(params)));
}
Task<Result<AcademicYearResponseModel>> AcademicYearScreenRepositoryImpl::deleteAcademicYear(std::string id) {
  return guarded(source_->deleteAcademicYear(std::move(id)));
}
Task<Result<AcademicYearResponseModel>> AcademicYearScreenRepositoryImpl::createTerm(CreateTermParams params) {
  return guarded(source_->createTerm(std::move(params)));
}
Task<Result<AcademicYearResponseModel>> AcademicYearScreenRepositoryImpl::updateTerm(CreateTermParams params) {
  return guarded(source_->updateTerm(std::move(params)));
}
Task<Result<AcademicYearResponseModel>> AcademicYearScreenRepositoryImpl::deleteTerm(DeleteTermParams params) {
  return guarded(source_->deleteTerm(std::move(params)));
}

}  // namespace plannora
