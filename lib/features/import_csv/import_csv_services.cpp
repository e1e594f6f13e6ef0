#include "lib/features/import_csv/import_csv_services.h"

#include <exception>
#include <filesystem>

#include "lib/network/api_answer.h"
#include "platform/core/co_try.h"
#include "lib/network/api_paths.h"
#include "lib/network/dio_wrapper.h"
#include "platform/device/multipart_form.h"

namespace plannora {

Task<Result<bool>> ImportCSVDatasourceImp::uploadCsv(ImportCSVUploadParams params) {
  if (!client_ || !errors_) co_return std::unexpected(Failure(ServerFailure("Something went wrong")));
  const auto slash = params.filePath.rfind('/');
  MultipartForm form;
  form.addFile({.field = "file",
                .fileName = slash == std::string::npos ? params.filePath : params.filePath.substr(slash + 1),
                .contentType = "application/zip",
                // A path, so the file's bytes are read when the form is sent (a text would be sent as the bytes).
                .source = std::filesystem::path(params.filePath)});
  // Named first: g++ 12 mishandles aggregate temporaries inside a co_await expression.
  ApiRequest request;
  request.method = "POST";
  request.path = APIPaths::uploadCSV().path;
  request.body = std::move(form);
  HttpResult result = co_await client_->fetch(std::move(request));
  if (!result) co_return std::unexpected(errors_->resolveErrors(result.error()));
  const ApiResponse response = toApiResponse(*result);
  CO_TRY(answerBody(response));
  co_return true;
}

Task<Result<bool>> ImportCSVRepoImp::uploadCsv(ImportCSVUploadParams params) {
  std::string thrown;
  try {
    auto call = source_->uploadCsv(std::move(params));
    Result<bool> result = co_await std::move(call);
    co_return result;
  } catch (const std::exception& error) {
    thrown = error.what();
  }
  co_return std::unexpected(Failure(ServerFailure(thrown)));
}

}  // namespace plannora
