#pragma once
// The data-export archive upload: ImportCSVDatasourceImp sends the chosen ".zip" unchanged as
// the multipart part "file" to POST "/zip-scheduler" through the app's HTTP client (with its
// session and error handling); an answer without data is "Something went wrong". ImportCSVRepoImp answers nothing on success, failures as they are, and anything the
// call threw as ServerFailure with its text. UploadCSVUsecase forwards to it.
//
// Lifetime: registered by ImportCSVDependencies while the import route is shown.
// Threading: the UI loop.
#include <memory>
#include <string>

#include "lib/model/core/use_case.h"
#include "lib/network/dio_client.h"
#include "lib/network/dio_error_handler.h"

namespace plannora {

struct ImportCSVUploadParams {
  std::string filePath;
  bool operator==(const ImportCSVUploadParams&) const = default;
};

class IImportCSVDatasource {
 public:
  virtual ~IImportCSVDatasource() = default;
  virtual Task<Result<bool>> uploadCsv(ImportCSVUploadParams params) = 0;
};
using IImportCSVRepo = IImportCSVDatasource;

class ImportCSVDatasourceImp final : public IImportCSVDatasource {
 public:
  ImportCSVDatasourceImp(std::shared_ptr<DioClient> client, std::shared_ptr<DioErrorHandler> errors)
      : client_(std::move(client)), errors_(std::move(errors)) {}
  Task<Result<bool>> uploadCsv(ImportCSVUploadParams params) override;

 private:
  std::shared_ptr<DioClient> client_;
  std::shared_ptr<DioErrorHandler> errors_;
};

class ImportCSVRepoImp final : public IImportCSVRepo {
 public:
  explicit ImportCSVRepoImp(std::shared_ptr<IImportCSVDatasource> source) : source_(std::move(source)) {}
  Task<Result<bool>> uploadCsv(ImportCSVUploadParams params) override;  // uploadFile

 private:
  std::shared_ptr<IImportCSVDatasource> source_;
};

class UploadCSVUsecase final : public IUseCase<bool, ImportCSVUploadParams> {
 public:
  explicit UploadCSVUsecase(std::shared_ptr<IImportCSVRepo> repository) : repository_(std::move(repository)) {}
  Task<Result<bool>> call(ImportCSVUploadParams params) override { return repository_->uploadCsv(params); }

 private:
  std::shared_ptr<IImportCSVRepo> repository_;
};

}  // namespace plannora
