#pragma once
// IDioWrapper / DioWrapperImpl: the one door through which every remote data source talks to
// the backend.
//
// A data source names an endpoint (APIPaths), passes a body and query parameters and gets the
// status and decoded body, or the Failure that the way there produced: the wrapper checks
// connectivity first, answers GETs from the response cache while offline, maps every client
// error through DioErrorHandler and turns anything else into DioDefaultFailure "Something went
// wrong". Headers, bearer token and token refresh are added below it by the interceptors.
// Besides JSON calls it uploads pictures as multipart forms, downloads the PDF export into the
// documents folder, and answers the mocked endpoint from a packaged JSON file.
//
// Query parameters travel with their own request only: a call without parameters sends none.
//
// Uploads check the file's extension first (before any compression), then replace a file larger
// than 2 MiB with its compressed copy, which is sent as JPEG (file name ending ".jpg",
// "image/jpeg"); an uncompressed file goes with its own name and "image/<extension as written>".
//
// Every call takes its endpoint and request records by value: a caller may pass temporaries and
// spawn the call (`spawn(ex, wrapper->onDelete(APIPaths::userSubject(id)))`).
//
// Lifetime: app-wide (the foreground one), or as long as a background task (built without
// cache options, so that context never touches the response cache).
// Threading: the loop; calls may overlap.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/json/value.hpp>

#include "lib/model/core/failure.h"
#include "lib/network/api_model.h"
#include "lib/network/api_response.h"
#include "lib/network/cache_options.h"
#include "lib/network/dio_client.h"
#include "lib/network/dio_error_handler.h"
#include "lib/network/network_info.h"
#include "lib/network/upload_picture_params.h"
#include "platform/core/cancel_token.h"
#include "platform/core/task.h"

namespace plannora {

using QueryParameters = std::vector<QueryParameter>;

// Query parameters from a JSON object: texts as they are, numbers and flags in their text form,
// a list repeats its key, null is left out.
QueryParameters queryFromJson(const boost::json::object& object);

class IDioWrapper {
 public:
  virtual ~IDioWrapper() = default;

  virtual Task<Result<ApiResponse>> onGet(APIModel endpoint, QueryParameters queryParameters = {},
                                          std::optional<CancelToken> cancelToken = std::nullopt) = 0;
  virtual Task<Result<ApiResponse>> onPost(APIModel endpoint, std::optional<boost::json::value> data = std::nullopt,
                                           QueryParameters queryParameters = {},
                                           std::optional<CancelToken> cancelToken = std::nullopt) = 0;
  virtual Task<Result<ApiResponse>> onPatch(APIModel endpoint, std::optional<boost::json::value> data = std::nullopt,
                                            QueryParameters queryParameters = {}) = 0;
  virtual Task<Result<ApiResponse>> onDelete(APIModel endpoint,
                                             std::optional<boost::json::value> data = std::nullopt) = 0;
  virtual Task<Result<ApiResponse>> onPostImageData(APIModel endpoint, UploadPictureParams params) = 0;
  virtual Task<Result<ApiResponse>> onPostScheduleImage(APIModel endpoint, std::string filePath) = 0;
  // The path of the saved file.
  virtual Task<Result<std::string>> onDownloadFile(APIModel endpoint, QueryParameters queryParameters = {}) = 0;
  virtual Task<Result<ApiResponse>> onMockResponse(std::string assetPath) = 0;
  // A GET whose body the caller reads from its text. By default onGet's answer written back as
  // text (the same document); the HTTP wrapper hands over the body as it came, never parsed.
  virtual Task<Result<ApiTextResponse>> onGetText(APIModel endpoint, QueryParameters queryParameters = {},
                                                  std::optional<CancelToken> cancelToken = std::nullopt);
};

// Makes a smaller copy of a picture (JPEG); nothing when it cannot. The design system's
// compressImage is plugged in here.
using ImageCompressor = std::function<Task<std::optional<std::filesystem::path>>(std::filesystem::path)>;

struct WrapperFolders {
  // Where packaged files (the mocked answers) are read from.
  std::filesystem::path assets;
  // The app's documents folder (PDF exports).
  std::filesystem::path documents;
};

class DioWrapperImpl final : public IDioWrapper {
 public:
  static constexpr std::uintmax_t kMaxUploadBytes = 2'097'152;

  DioWrapperImpl(std::shared_ptr<DioClient> client, std::shared_ptr<DioErrorHandler> errorHandler,
                 std::shared_ptr<INetworkInfo> networkInfo, std::shared_ptr<const CacheOptions> cacheOptions,
                 WrapperFolders folders, ImageCompressor compressImage = {});

  Task<Result<ApiResponse>> onGet(APIModel endpoint, QueryParameters queryParameters = {},
                                  std::optional<CancelToken> cancelToken = std::nullopt) override;
  Task<Result<ApiResponse>> onPost(APIModel endpoint, std::optional<boost::json::value> data = std::nullopt,
                                   QueryParameters queryParameters = {},
                                   std::optional<CancelToken> cancelToken = std::nullopt) override;
  Task<Result<ApiResponse>> onPatch(APIModel endpoint, std::optional<boost::json::value> data = std::nullopt,
                                    QueryParameters queryParameters = {}) override;
  Task<Result<ApiResponse>> onDelete(APIModel endpoint,
                                     std::optional<boost::json::value> data = std::nullopt) override;
  Task<Result<ApiResponse>> onPostImageData(APIModel endpoint, UploadPictureParams params) override;
  Task<Result<ApiResponse>> onPostScheduleImage(APIModel endpoint, std::string filePath) override;
  Task<Result<std::string>> onDownloadFile(APIModel endpoint, QueryParameters queryParameters = {}) override;
  Task<Result<ApiResponse>> onMockResponse(std::string assetPath) override;
  Task<Result<ApiTextResponse>> onGetText(APIModel endpoint, QueryParameters queryParameters = {},
                                          std::optional<CancelToken> cancelToken = std::nullopt) override;

  // The query parameters a request will carry (only those given to its own call).
  static QueryParameters resolveAPIMetadata(QueryParameters queryParameters) { return queryParameters; }

 private:
  enum class Method { get, post, patch, del };
  static std::string methodName(Method method);
  Task<Result<ApiResponse>> request(Method method, APIModel endpoint,
                                    std::optional<boost::json::value> data, QueryParameters query,
                                    std::optional<CancelToken> cancelToken);
  // A request's HTTP answer (from the cache when offline), its errors mapped to failures.
  Task<Result<HttpResponse>> exchange(Method method, APIModel endpoint, std::optional<boost::json::value> data,
                                      QueryParameters query, std::optional<CancelToken> cancelToken);
  Task<Result<ApiResponse>> upload(APIModel endpoint, std::string filePath,
                                   std::optional<UploadingForEnum> uploadingFor, std::string_view logName);

  std::shared_ptr<DioClient> client_;
  std::shared_ptr<DioErrorHandler> errorHandler_;
  std::shared_ptr<INetworkInfo> networkInfo_;
  std::shared_ptr<const CacheOptions> cacheOptions_;
  WrapperFolders folders_;
  ImageCompressor compressImage_;
};

// Builds the ApiResponse of an HTTP response (the body decoded).
ApiResponse toApiResponse(const HttpResponse& response);

}  // namespace plannora
