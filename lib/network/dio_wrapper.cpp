/*
 * Carries out the backend calls: JSON requests, picture uploads, the PDF download and the mocked
 * answer. The JSON verbs go through request(), which diverts mock endpoints and hands the rest to
 * exchange(); there the connectivity check chooses between the network and, for a GET with cache
 * options, the stored answer. Uploads and the download call the client themselves but end alike:
 * client errors pass through the error handler, and a standard exception is logged and becomes the
 * generic failure. Arguments are taken by value because a coroutine may outlive the expression
 * that started it.
 */
#include "lib/network/dio_wrapper.h"
#include "lib/network/kept_downloads.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include <boost/json/parse.hpp>

#include "platform/core/clock.h"
#include "platform/core/co_try.h"
#include "platform/core/delay.h"
#include "platform/core/json.h"
#include "platform/core/log.h"

namespace plannora {

namespace {

// Lower case and without the dot: upload() lowers a file's extension before looking it up here,
// and refuses a file whose extension is not listed.
const std::vector<std::string> kImageExtensions = {"jpg", "jpeg", "png", "gif", "webp"};

// The text after the last "." of a file name, as written.
std::string extensionOf(std::string_view path) {
  // Only the last part of the path is searched, so a dot in a folder name is not mistaken for an
  // extension: "/a.b/photo" gives an empty text, "/a.b/photo.JPG" gives "JPG".
  const auto slash = path.rfind('/');
  const auto name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const auto dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot + 1));
}

std::string fileNameOf(std::string_view path) {
  const auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string lower(std::string text) {
  // The parameter is unsigned char because tolower is undefined for most negative values, which a
  // plain char can hold for bytes above 127.
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The detail goes to the log only; the caller gets the fixed text, whatever was thrown.
Failure unexpectedError(std::string_view logLine) {
  log::error(logLine);
  return DioDefaultFailure(kSomethingWentWrong);
}

// Writes the bytes and flushes them to the disk before the path is handed out.
void writeFileDurably(const std::filesystem::path& file, const std::string& bytes) {
  // A file of the same name is emptied and written anew. Mode 0600 gives a new file to its owner
  // alone, and O_CLOEXEC keeps the descriptor out of programs started meanwhile.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("Failed to write file: " + file.string());
  std::size_t written = 0;
  while (written < bytes.size()) {
    // write may take fewer bytes than offered, so each round continues after those already taken:
    // if 6 of 10 go in the first round, the second offers the last 4.
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      // A signal that arrived before any byte was written is no failure; the same bytes are
      // offered again.
      if (errno == EINTR) continue;
      ::close(fd);
      throw std::runtime_error("Failed to write file: " + file.string());
    }
    written += static_cast<std::size_t>(n);
  }
  // The outcome is kept first so that the descriptor is closed before a failed flush throws.
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  if (!synced) throw std::runtime_error("Failed to flush file: " + file.string());
}

}  // namespace

// One parameter per key, in the object's order: {"a":[1,null,2],"b":null} gives "a" with two
// values and no "b". A list that is empty or holds only nulls still gives its key, with no values.
QueryParameters queryFromJson(const boost::json::object& object) {
  QueryParameters query;
  for (const auto& [key, value] : object) {
    if (value.is_null()) continue;
    QueryParameter parameter{.key = std::string(key)};
    if (value.is_array()) {
      for (const auto& element : value.as_array()) {
        if (!element.is_null()) parameter.values.push_back(json::textForm(element));
      }
    } else {
      parameter.values.push_back(json::textForm(value));
    }
    query.push_back(std::move(parameter));
  }
  return query;
}

Task<Result<ApiTextResponse>> IDioWrapper::onGetText(APIModel endpoint, QueryParameters queryParameters,
                                                     std::optional<CancelToken> cancelToken) {
  // onGet is virtual, so this default serves any implementation that supplies onGet, whatever its
  // transport.
  auto get = onGet(std::move(endpoint), std::move(queryParameters), std::move(cancelToken));
  CO_TRY_ASSIGN(ApiResponse response, co_await std::move(get));
  // Absent data becomes an empty text, which keeps it distinct from a JSON null.
  co_return ApiTextResponse{.statusCode = response.statusCode,
                            .body = response.data ? json::encode(*response.data) : std::string(),
                            .headers = std::move(response.headers)};
}

// Shared by the JSON calls and the uploads. A body that is not JSON is no error here: it arrives
// as a JSON string, and an empty body as absent data.
ApiResponse toApiResponse(const HttpResponse& response) {
  return ApiResponse{.statusCode = response.status, .data = decodeBody(response.body), .headers = response.headers};
}

// The client, error handler and network info are used without a check and must not be null. Null
// cache options mean that an offline GET fails like the other methods; an empty compressor means
// that large pictures are sent as they are.
DioWrapperImpl::DioWrapperImpl(std::shared_ptr<DioClient> client, std::shared_ptr<DioErrorHandler> errorHandler,
                               std::shared_ptr<INetworkInfo> networkInfo,
                               std::shared_ptr<const CacheOptions> cacheOptions, WrapperFolders folders,
                               ImageCompressor compressImage)
    : client_(std::move(client)),
      errorHandler_(std::move(errorHandler)),
      networkInfo_(std::move(networkInfo)),
      cacheOptions_(std::move(cacheOptions)),
      folders_(std::move(folders)),
      compressImage_(std::move(compressImage)) {}

Task<Result<ApiResponse>> DioWrapperImpl::onGet(APIModel endpoint, QueryParameters queryParameters,
                                                std::optional<CancelToken> cancelToken) {
  // Not coroutines themselves: the arguments move into request()'s frame now.
  return request(Method::get, std::move(endpoint), std::nullopt, std::move(queryParameters), std::move(cancelToken));
}

Task<Result<ApiResponse>> DioWrapperImpl::onPost(APIModel endpoint, std::optional<boost::json::value> data,
                                                 QueryParameters queryParameters,
                                                 std::optional<CancelToken> cancelToken) {
  return request(Method::post, std::move(endpoint), std::move(data), std::move(queryParameters), std::move(cancelToken));
}

Task<Result<ApiResponse>> DioWrapperImpl::onPatch(APIModel endpoint, std::optional<boost::json::value> data,
                                                  QueryParameters queryParameters) {
  return request(Method::patch, std::move(endpoint), std::move(data), std::move(queryParameters), std::nullopt);
}

Task<Result<ApiResponse>> DioWrapperImpl::onDelete(APIModel endpoint, std::optional<boost::json::value> data) {
  return request(Method::del, std::move(endpoint), std::move(data), {}, std::nullopt);
}

// The names serve both as the request's method and in the log lines. The switch has no default, so
// a compiler can warn when a new Method is left out.
std::string DioWrapperImpl::methodName(Method method) {
  switch (method) {
    case Method::get: return "GET";
    case Method::post: return "POST";
    case Method::patch: return "PATCH";
    case Method::del: return "DELETE";
  }
  return "GET";
}

Task<Result<ApiResponse>> DioWrapperImpl::request(Method verb, APIModel endpoint,
                                                  std::optional<boost::json::value> data, QueryParameters query,
                                                  std::optional<CancelToken> cancelToken) {
  // Checked before the connection is looked at, so a mocked endpoint answers offline too. The
  // verb, body, query and token play no part in its answer.
  if (endpoint.isMock) {
    auto mocked = onMockResponse(endpoint.mockAssetPath);
    co_return co_await std::move(mocked);
  }
  // The endpoint is moved away here, so its mock fields have to be read before this line.
  auto exchanged = exchange(verb, std::move(endpoint), std::move(data), std::move(query), std::move(cancelToken));
  CO_TRY_ASSIGN(HttpResponse response, co_await std::move(exchanged));
  co_return toApiResponse(response);
}

Task<Result<ApiTextResponse>> DioWrapperImpl::onGetText(APIModel endpoint, QueryParameters queryParameters,
                                                        std::optional<CancelToken> cancelToken) {
  if (endpoint.isMock) {
    // The qualified name calls the base version, where the unqualified one would call this method
    // again without end. The base calls the virtual onGet, which comes back to request() and its
    // mock branch, and writes the JSON out as text.
    auto mocked = IDioWrapper::onGetText(std::move(endpoint), std::move(queryParameters), std::move(cancelToken));
    co_return co_await std::move(mocked);
  }
  auto exchanged = exchange(Method::get, std::move(endpoint), std::nullopt, std::move(queryParameters),
                            std::move(cancelToken));
  CO_TRY_ASSIGN(HttpResponse response, co_await std::move(exchanged));
  // The body is moved across without passing through toApiResponse, which is what spares a large
  // answer the parsing.
  co_return ApiTextResponse{.statusCode = response.status, .body = std::move(response.body),
                            .headers = std::move(response.headers)};
}

Task<Result<HttpResponse>> DioWrapperImpl::exchange(Method verb, APIModel endpoint,
                                                    std::optional<boost::json::value> data, QueryParameters query,
                                                    std::optional<CancelToken> cancelToken) {
  // Declared outside the try block because the catch clause below still needs it for its log line.
  const std::string method = methodName(verb);
  const std::string path = endpoint.path;
  try {
    const bool online = co_await networkInfo_->isConnected();
    if (!online) {
      // Offline, only a GET with cache options goes on; the rest fail before the client is asked.
      if (verb != Method::get || !cacheOptions_) co_return std::unexpected(NetworkFailure());
      // The policy is changed on a new options object made for this request alone. The shared
      // options stay as they are for other calls, which may overlap with this one.
      ApiRequest offline{.method = "GET", .path = path, .query = resolveAPIMetadata(std::move(query)),
                         .cacheOptions = std::make_shared<CacheOptions>(
                             cacheOptions_->withPolicy(CachePolicy::cacheOnly))};
      HttpResult cached = co_await client_->fetch(std::move(offline));
      // A miss, or another error of the lookup, is reported as the missing connection, without
      // going through the error handler.
      if (!cached) co_return std::unexpected(NetworkFailure());
      co_return std::move(*cached);
    }

    ApiRequest apiRequest{.method = method, .path = path, .query = resolveAPIMetadata(std::move(query))};
    // Absent data leaves the request without a body, while a JSON null that was passed in still
    // makes one.
    if (data) apiRequest.body = JsonBody{json::encode(*data)};
    // Options are attached to GETs only, which keeps the answers of the other methods out of the
    // store. The pointer may be null here, when the wrapper was built without a cache.
    if (verb == Method::get) apiRequest.cacheOptions = cacheOptions_;
    if (cancelToken && (verb == Method::get || verb == Method::post)) apiRequest.cancelToken = *cancelToken;
    HttpResult result = co_await client_->fetch(std::move(apiRequest));
    if (!result) {
      log::error("[ON {} | DIO ERROR | API {}] {}", method, path, result.error().message);
      co_return std::unexpected(errorHandler_->resolveErrors(result.error()));
    }
    co_return std::move(*result);
  } catch (const std::exception& e) {
    // Callers thus get a failure value and need not catch standard exceptions from the
    // connectivity check, the encoding or the client.
    co_return std::unexpected(unexpectedError(fmt::format("[ON {} | SOMETHING GOES WRONG IN API CALL] {}", method, e.what())));
  }
}

Task<Result<ApiResponse>> DioWrapperImpl::onPostImageData(APIModel endpoint, UploadPictureParams params) {
  return upload(std::move(endpoint), std::move(params.imagePath), params.uploadingFor, "PostImageData");
}

Task<Result<ApiResponse>> DioWrapperImpl::onPostScheduleImage(APIModel endpoint, std::string filePath) {
  return upload(std::move(endpoint), std::move(filePath), std::nullopt, "PostScheduleImage");
}

// logName is a view held while the coroutine is suspended, so its text must outlive the upload;
// both callers pass literals. Without uploadingFor the form carries the file alone.
Task<Result<ApiResponse>> DioWrapperImpl::upload(APIModel endpoint, std::string filePath,
                                                 std::optional<UploadingForEnum> uploadingFor,
                                                 std::string_view logName) {
  try {
    if (!co_await networkInfo_->isConnected()) co_return std::unexpected(NetworkFailure());

    // The name is checked before anything is done with the file's bytes.
    const std::string extension = extensionOf(filePath);
    // "photo.JPG" passes as "jpg"; "notes.pdf" and a name without a dot are refused.
    if (std::ranges::find(kImageExtensions, lower(extension)) == kImageExtensions.end()) {
      co_return std::unexpected(UploadFileFailure());
    }

    std::filesystem::path toSend = filePath;
    // The compressed copy is the wrapper's own: it goes when the upload ends, however it ends.
    struct RemoveCopy {
      // Stays empty until a compressed copy exists, and empty means that there is nothing to
      // remove.
      std::filesystem::path copy;
      ~RemoveCopy() {
        // The overload with an error code does not throw on a failed removal; an exception leaving
        // a destructor would end the program.
        std::error_code ignored;
        if (!copy.empty()) std::filesystem::remove(copy, ignored);
      }
    } compressedCopy;
    std::string fileName = fileNameOf(filePath);
    std::string contentType = "image/" + extension;
    std::error_code sizeError;
    const auto size = std::filesystem::file_size(filePath, sizeError);
    // sizeError comes first because a failed file_size returns the largest possible number, which
    // would pass for a huge file. Exactly 2,097,152 bytes still go uncompressed; one byte more is
    // compressed.
    if (!sizeError && size > kMaxUploadBytes && compressImage_) {
      auto compressed = co_await compressImage_(filePath);
      // Without a result the original is sent. The same path handed back counts as no copy too:
      // otherwise the user's own picture would be deleted after the upload.
      if (compressed && *compressed != std::filesystem::path(filePath)) {
        toSend = *compressed;
        compressedCopy.copy = *compressed;
        const auto dot = fileName.rfind('.');
        // "scan.png" becomes "scan.jpg". The dot is there for certain, since the extension check
        // has passed.
        fileName = fileName.substr(0, dot) + ".jpg";
        contentType = "image/jpeg";
      }
    }

    MultipartForm form;
    // The form is given the path of the file, so the copy has to exist until the fetch is over;
    // compressedCopy lives in the coroutine's frame and sees to that.
    form.addFile({.field = "file", .fileName = fileName, .contentType = contentType, .source = toSend});
    if (uploadingFor) form.addText("uploadingFor", std::string(wireValue(*uploadingFor)));
    // Named first: g++ 12 mishandles aggregate temporaries inside a co_await expression.
    ApiRequest request;
    request.method = "POST";
    request.path = endpoint.path;
    request.body = std::move(form);
    HttpResult result = co_await client_->fetch(std::move(request));
    if (!result) {
      log::error("[ON {} | DIO ERROR | API {}] {}", logName, endpoint.path, result.error().message);
      co_return std::unexpected(errorHandler_->resolveErrors(result.error()));
    }
    co_return toApiResponse(*result);
  } catch (const std::exception& e) {
    co_return std::unexpected(unexpectedError(fmt::format("[ON POST | SOMETHING GOES WRONG IN API CALL] {}", e.what())));
  }
}

void keepNewestDownloads(const std::filesystem::path& folder) {
  // Downloads are named "schedule_<ms since the epoch>.pdf": the number orders them.
  std::vector<std::pair<long long, std::filesystem::path>> downloads;
  std::error_code ec;
  // With the error code, a folder that cannot be opened gives no items instead of an exception.
  for (const auto& item : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = item.path().filename().string();
    if (!name.starts_with("schedule_") || !name.ends_with(".pdf")) continue;
    // "schedule_" has 9 characters and ".pdf" has 4, 13 together: of the 17 in "schedule_1000.pdf"
    // the middle 4 remain, "1000".
    const std::string digits = name.substr(9, name.size() - 13);
    // A name with anything but digits in the middle is not a download, so the file is neither
    // counted nor removed.
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    downloads.emplace_back(std::stoll(digits), item.path());
  }
  if (downloads.size() <= kKeptDownloads) return;
  // Pairs compare by number first, so the newest come first. Compared as text, "900" would rank
  // above "1000".
  std::sort(downloads.begin(), downloads.end(), std::greater<>());
  // A file that cannot be removed is left behind, and the loop goes on with the next.
  for (std::size_t i = kKeptDownloads; i < downloads.size(); ++i) std::filesystem::remove(downloads[i].second, ec);
}

Task<Result<std::string>> DioWrapperImpl::onDownloadFile(APIModel endpoint, QueryParameters queryParameters) {
  try {
    // Unlike a GET for JSON, a download has no answer from the store: offline it fails at once.
    if (!co_await networkInfo_->isConnected()) co_return std::unexpected(NetworkFailure());
    ApiRequest request;
    request.path = endpoint.path;
    request.query = resolveAPIMetadata(std::move(queryParameters));
    HttpResult result = co_await client_->fetch(std::move(request));
    if (!result) {
      log::error("[ON DOWNLOAD | DIO ERROR | API {}] {}", endpoint.path, result.error().message);
      co_return std::unexpected(errorHandler_->resolveErrors(result.error()));
    }
    // Thrown before a file is created, so an empty answer leaves nothing in the folder. The catch
    // clause below turns it into the generic failure.
    if (result->body.empty()) throw std::runtime_error("Empty file received from server");

    std::error_code ec;
    // A folder that already exists is no error.
    std::filesystem::create_directories(folders_.documents, ec);
    if (ec) throw std::runtime_error("Failed to resolve file path: " + ec.message());
    // Microseconds divided by 1000 give the milliseconds: 1700000000123456 becomes
    // "schedule_1700000000123.pdf". keepNewestDownloads recognises and orders files by this form,
    // so the two must change together.
    const auto file = folders_.documents /
                      ("schedule_" + std::to_string(clock().nowMicros() / 1000) + ".pdf");
    writeFileDurably(file, result->body);
    // Runs after the write, so the new file is counted among those kept.
    keepNewestDownloads(folders_.documents);
    log::debug("[ON DOWNLOAD | FILE PATH] {}", file.string());
    co_return file.string();
  } catch (const std::exception& e) {
    co_return std::unexpected(unexpectedError(fmt::format("[ON DOWNLOAD | SOMETHING WENT WRONG] {}", e.what())));
  }
}

Task<Result<ApiResponse>> DioWrapperImpl::onMockResponse(std::string assetPath) {
  co_await delay(std::chrono::seconds(3));
  // assetPath must be relative: joined with an absolute path, the assets folder would be dropped.
  std::ifstream in(folders_.assets / assetPath, std::ios::binary);
  if (!in) co_return std::unexpected(ServerFailure("Unable to load asset: " + assetPath));
  std::stringstream text;
  text << in.rdbuf();
  boost::system::error_code ec;
  boost::json::value value = boost::json::parse(text.str(), ec);
  // An empty file ends here as well, since an empty text is not a JSON document.
  if (ec) co_return std::unexpected(ServerFailure("FormatException: " + ec.message()));
  co_return ApiResponse{.statusCode = 200, .data = std::move(value)};
}

// The result views a literal and stays valid. Whatever is not userImage gives "schedule_image", so
// a further enumerator would need its own branch.
std::string_view wireValue(UploadingForEnum value) {
  return value == UploadingForEnum::userImage ? "user_image" : "schedule_image";
}

}  // namespace plannora
