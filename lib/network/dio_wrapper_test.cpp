// The HTTP wrapper against the real stand-in backend (response cache, offline paths, cancel)
// and against a small echo server (multipart uploads, the PDF download, query parameters).
#include "lib/network/dio_wrapper.h"
#include "lib/network/kept_downloads.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "lib/network/api_paths.h"
#include "lib/network/network_stack_testing.h"
#include "lib/network/recording_server_testing.h"
#include "platform/core/json.h"

namespace plannora {
namespace dio_wrapper_test {
namespace {

using testing::EchoServer;
using testing::InProcessBackend;
using testing::NetworkStack;

// A failure and a missing body both give an empty text. Tests that compare two answers therefore
// assert success first, or two failures would pass as equal.
std::string bodyText(const Result<ApiResponse>& r) {
  return r && r->data ? json::encode(*r->data) : std::string();
}

TEST(DioWrapper, AStoredAnswerReplacesAnErrorAnswer) {
  InProcessBackend backend;
  NetworkStack stack(backend.baseUrl());
  stack.signInAsGuest("guest-cache");
  // This first answer fills the store; the loop below relies on it.
  auto first = stack.run(stack.wrapper->onGet(APIPaths::settingAPI()));
  ASSERT_TRUE(first) << first.error().message();

  for (int status : {408, 429, 500, 502, 503, 504}) {
    SCOPED_TRACE(status);
    stack.hook("/__test/faults", R"({"path_prefix":"/setting","status":)" + std::to_string(status) + "}");
    auto again = stack.run(stack.wrapper->onGet(APIPaths::settingAPI()));
    ASSERT_TRUE(again) << again.error().message();
    // The fault's status does not reach the caller: the answer is the stored one, equal to the
    // first.
    EXPECT_EQ(bodyText(again), bodyText(first));
  }
  // Not on the list: the failure comes through.
  stack.hook("/__test/faults", R"({"path_prefix":"/setting","status":404})");
  // The entry is still the one that covered the statuses above, so the difference lies in the
  // status alone.
  auto notFound = stack.run(stack.wrapper->onGet(APIPaths::settingAPI()));
  ASSERT_FALSE(notFound);
  EXPECT_EQ(notFound.error().kind(), FailureKind::dioNotFound);
}

TEST(DioWrapper, An503WithoutAStoredAnswerFails) {
  InProcessBackend backend;
  NetworkStack stack(backend.baseUrl());
  stack.signInAsGuest("guest-503");
  stack.hook("/__test/faults", R"({"path_prefix":"/setting","status":503})");
  // No GET came before this one, so the store has nothing to put in place of the 503, and the
  // error handler's fixed text comes through.
  auto result = stack.run(stack.wrapper->onGet(APIPaths::settingAPI()));
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind(), FailureKind::serviceUnavailable);
  EXPECT_EQ(result.error().message(), "Server not available (503)");
}

TEST(DioWrapper, OfflineGetAnswersFromTheStoreOrFailsWithTheNetworkFailure) {
  InProcessBackend backend;
  NetworkStack stack(backend.baseUrl());
  stack.signInAsGuest("guest-offline");
  auto online = stack.run(stack.wrapper->onGet(APIPaths::settingAPI()));
  ASSERT_TRUE(online);
  stack.connectivity->setOnline(false);
  // Runs whatever is ready on the loop, so that work queued by the change of connectivity is done
  // before the next call.
  stack.io.poll();

  auto hit = stack.run(stack.wrapper->onGet(APIPaths::settingAPI()));
  ASSERT_TRUE(hit) << hit.error().message();
  EXPECT_EQ(bodyText(hit), bodyText(online));

  // The profile was not fetched while online. The miss must look like a missing connection and not
  // like an error of the cache.
  auto miss = stack.run(stack.wrapper->onGet(APIPaths::getProfileInfo()));
  ASSERT_FALSE(miss);
  EXPECT_EQ(miss.error(), NetworkFailure());

  // Other methods never read the store, even for a path whose GET is stored.
  auto post = stack.run(stack.wrapper->onPost(APIPaths::settingAPI(), boost::json::value(boost::json::object{})));
  auto patch = stack.run(stack.wrapper->onPatch(APIPaths::settingAPI(), boost::json::value(boost::json::object{})));
  auto del = stack.run(stack.wrapper->onDelete(APIPaths::settingAPI()));
  // Each of the three must fail with the network failure's text, although a GET of the same path
  // has just been answered.
  for (const auto* r : {&post, &patch, &del}) {
    ASSERT_FALSE(*r);
    EXPECT_EQ(r->error().message(), "No Internet Connection");
  }
}

TEST(DioWrapper, AConnectionFailureWhileOnlineIsNotAnsweredFromTheStore) {
  testing::RecordingServer server;
  // The server gives this one answer to whatever it is asked, enough to put an entry into the
  // store.
  server.setAnswer([](const testing::RecordedRequest&) {
    return testing::CannedReply{.body = R"({"success":true,"data":{"dark_mode":"ON"}})"};
  });
  NetworkStack stack(server.baseUrl());
  stack.run(stack.preferences->setGuestSessionId("guest-1"));
  stack.run(stack.preferences->setGuestAccessToken("g1"));
  auto online = stack.run(stack.wrapper->onGet(APIPaths::settingAPI()));
  ASSERT_TRUE(online) << online.error().message();
  // Makes sure that an entry exists. Without this check the failure below could simply come from
  // an empty store.
  ASSERT_EQ(stack.cacheOptions->store->size(), 1u);

  server.stop();  // the phone still reports a connection, but the server cannot be reached
  // Connectivity still says online, so exchange() takes the network branch and does not ask for
  // the cache-only policy.
  auto unreachable = stack.run(stack.wrapper->onGet(APIPaths::settingAPI()));
  ASSERT_FALSE(unreachable) << "served from the store: " << bodyText(unreachable);
  EXPECT_EQ(unreachable.error().kind(), FailureKind::dioDefault);
  // Only the start is compared, because the rest is the client's own text for the broken
  // connection.
  EXPECT_TRUE(unreachable.error().message().starts_with("Connection error: ")) << unreachable.error().message();

  // Only the offline path answers from the store.
  stack.connectivity->setOnline(false);
  stack.io.poll();
  auto offline = stack.run(stack.wrapper->onGet(APIPaths::settingAPI()));
  ASSERT_TRUE(offline) << offline.error().message();
  // The entry was there all along, so the failure above was a decision and not a miss.
  EXPECT_EQ(bodyText(offline), bodyText(online));
}

TEST(DioWrapper, AnswersToPostAreNeverStored) {
  InProcessBackend backend;
  NetworkStack stack(backend.baseUrl());
  boost::json::object body{{"guestSessionId", "guest-post"}, {"role", "USER"}};
  auto posted = stack.run(stack.wrapper->onPost(APIPaths::guestSession(), boost::json::value(body)));
  ASSERT_TRUE(posted);
  // The stack is new and this POST is its only call, so a single stored entry would have to be its
  // answer.
  EXPECT_EQ(stack.cacheOptions->store->size(), 0u);
}

TEST(DioWrapper, OneIdentityNeverSeesAnothersStoredAnswers) {
  InProcessBackend backend;
  NetworkStack stack(backend.baseUrl());
  stack.signInAsGuest("guest-a");
  ASSERT_TRUE(stack.run(stack.wrapper->onGet(APIPaths::settingAPI())));
  // The guest's entry must exist, or the offline failure at the end would prove nothing.
  ASSERT_EQ(stack.cacheOptions->store->size(), 1u);

  // The guest becomes an account: the guest's answers are not served to it.
  stack.run(stack.preferences->setAccessToken("account-token"));
  stack.run(stack.preferences->setUserInformation(R"({"id":"user-b"})"));
  stack.connectivity->setOnline(false);
  stack.io.poll();
  // The same path that the guest stored is asked for under the account. If entries were not kept
  // apart by identity, this would succeed with the guest's settings.
  auto offline = stack.run(stack.wrapper->onGet(APIPaths::settingAPI()));
  ASSERT_FALSE(offline);
  EXPECT_EQ(offline.error(), NetworkFailure());
}

TEST(DioWrapper, ATaskCompletionIsNeverAnsweredFromTheStore) {
  InProcessBackend backend;
  NetworkStack stack(backend.baseUrl());
  // The endpoint is asked with onGet below, so the refusal cannot come from the method check in
  // exchange().
  const APIModel complete = APIPaths::completeTask("task-1");
  // Even an entry that somehow sits in the store is not served.
  ASSERT_TRUE(stack.cacheOptions->store->put(
      "", cacheKeyFor("GET", stack.client->urlFor(complete.path)), {.status = 200, .body = R"({"success":true})"}));
  // Offline is the case in which a GET is answered from the store alone, so a served entry would
  // show up here as a success.
  stack.connectivity->setOnline(false);
  stack.io.poll();
  auto result = stack.run(stack.wrapper->onGet(complete));
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), NetworkFailure());
}

TEST(DioWrapper, CancellingTheTokenEndsTheRequestWithTheCancelFailure) {
  InProcessBackend backend;
  NetworkStack stack(backend.baseUrl());
  stack.signInAsGuest("guest-cancel");
  // The long delay keeps the request open, so that the cancel reaches it while it waits for the
  // answer.
  stack.hook("/__test/faults", R"({"path_prefix":"/setting","delay_ms":5000})");
  CancelToken token;
  // Stays empty until the completion handler has run, which is how the loop below knows that the
  // call has ended.
  std::optional<Result<ApiResponse>> result;
  // The call receives a copy of the token, and the test cancels its own. Copies must therefore
  // share their state.
  spawn(stack.io.get_executor(), stack.wrapper->onGet(APIPaths::settingAPI(), {}, token),
        [&](std::exception_ptr, Result<ApiResponse> r) { result = std::move(r); });
  // Runs at most one handler and waits at most 50 ms for it. A loop that ran out of work is
  // stopped and would return at once without the restart.
  auto step = [&] {
    if (stack.io.stopped()) stack.io.restart();
    stack.io.run_one_for(std::chrono::milliseconds(50));
  };
  // Let the request go out, then cancel it (the server holds its answer for 5 seconds).
  while (stack.counter->count("GET /setting") == 0) step();
  // The loop above has seen the request reach the server; an earlier cancel would only test a
  // request that was never sent.
  token.cancel();
  while (!result) step();
  ASSERT_FALSE(*result);
  EXPECT_EQ(result->error(), CancelError("CANCEL ERROR"));
}

TEST(DioWrapper, ACallSpawnedWithATemporaryEndpointSendsItsPath) {
  InProcessBackend backend;
  NetworkStack stack(backend.baseUrl());
  stack.signInAsGuest("guest-temporary");
  std::optional<Result<ApiResponse>> result;
  // The endpoint is a temporary gone before the call starts: the call must hold its own copy.
  spawn(stack.io.get_executor(), stack.wrapper->onDelete(APIPaths::userSubject("no-such-subject")),
        [&](std::exception_ptr, Result<ApiResponse> r) { result = std::move(r); });
  // The endpoint temporary died with the statement above; the coroutine now runs on from its own
  // frame.
  while (!result) {
    if (stack.io.stopped()) stack.io.restart();
    stack.io.run_one_for(std::chrono::milliseconds(50));
  }
  // The path has arrived whole, and exactly once.
  EXPECT_EQ(stack.counter->count("DELETE /user-subject/no-such-subject"), 1);
  ASSERT_FALSE(*result);
  // The backend does not know this subject, so a 404 is the expected end; the path it received is
  // what the test is about.
  EXPECT_EQ(result->error().kind(), FailureKind::dioNotFound);
}

TEST(DioWrapper, QueryParametersGoWithTheirOwnRequestOnly) {
  EchoServer echo;
  NetworkStack stack(echo.baseUrl());
  const APIModel endpoint{.path = "/echo-query"};
  auto withQuery = stack.run(stack.wrapper->onGet(endpoint, {{.key = "a", .values = {"1"}}}));
  // Same wrapper, same endpoint, no parameters: had the wrapper kept those of the first call, "a"
  // would appear again.
  auto without = stack.run(stack.wrapper->onGet(endpoint));
  EXPECT_EQ(bodyText(withQuery), R"({"query":[["a","1"]]})");
  EXPECT_EQ(bodyText(without), R"({"query":[]})");
}

TEST(DioWrapper, UploadsSendTheFileAsAMultipartForm) {
  EchoServer echo;
  NetworkStack stack(echo.baseUrl());
  // The upper-case extension shows both rules at once: it is accepted against a lower-case list,
  // and it is sent as written in the file name and in the content type.
  const auto photo = stack.data.path() / "Photo.JPG";
  std::ofstream(photo) << "jpeg-bytes";
  auto result = stack.run(stack.wrapper->onPostImageData(
      APIModel{.path = "/echo-upload"}, {.imagePath = photo.string(), .uploadingFor = UploadingForEnum::userImage}));
  ASSERT_TRUE(result) << result.error().message();
  // The file is the first part because upload() adds it before the "uploadingFor" text.
  const auto& part = result->data->as_object().at("data").as_object().at("parts").as_array().at(0).as_object();
  EXPECT_EQ(part.at("name").as_string(), "file");
  EXPECT_EQ(part.at("filename").as_string(), "Photo.JPG");
  EXPECT_EQ(part.at("contentType").as_string(), "image/JPG");
  EXPECT_EQ(part.at("content").as_string(), "jpeg-bytes");
}

TEST(DioWrapper, ALargePhotoIsSentCompressedAsJpegAndTheExtensionIsCheckedFirst) {
  EchoServer echo;
  NetworkStack stack(echo.baseUrl());
  int compressions = 0;
  // Named differently from the picked photo, so the checks can tell that the sent name is built
  // from the photo's and not from the copy's.
  const auto compressed = stack.data.path() / "compressed_scan.png";
  std::ofstream(compressed) << "small-jpeg";
  // A wrapper of its own, on the stack's client, so that the test can plug in a compressor that
  // counts its calls and returns a prepared file.
  auto wrapper = std::make_shared<DioWrapperImpl>(
      stack.client, std::make_shared<DioErrorHandlerImpl>(), stack.networkInfo, stack.cacheOptions,
      WrapperFolders{.documents = stack.documents},
      [&](std::filesystem::path) -> Task<std::optional<std::filesystem::path>> {
        ++compressions;
        co_return compressed;
      });
  const auto big = stack.data.path() / "scan.png";
  // 3 MiB lies above the limit of 2 MiB, so this file must be compressed; the 1 MiB file below
  // must not.
  std::ofstream(big) << std::string(3 * 1024 * 1024, 'p');
  const auto small = stack.data.path() / "small.png";
  std::ofstream(small) << std::string(1024 * 1024, 'p');
  const auto pdf = stack.data.path() / "notes.pdf";
  // As large as the big photo, so it would be compressed too if the size were looked at before the
  // extension.
  std::ofstream(pdf) << std::string(3 * 1024 * 1024, 'p');

  auto bigResult = stack.run(wrapper->onPostScheduleImage(APIModel{.path = "/echo-upload"}, big.string()));
  ASSERT_TRUE(bigResult) << bigResult.error().message();
  const auto& sent = bigResult->data->as_object().at("data").as_object().at("parts").as_array().at(0).as_object();
  // The stem of the picked photo with the new extension; the content type follows it, and the
  // bytes are those of the copy.
  EXPECT_EQ(sent.at("filename").as_string(), "scan.jpg");
  EXPECT_EQ(sent.at("contentType").as_string(), "image/jpeg");
  EXPECT_EQ(sent.at("content").as_string(), "small-jpeg");
  EXPECT_EQ(compressions, 1);
  EXPECT_FALSE(std::filesystem::exists(compressed)) << "the compressed copy goes after the upload";
  EXPECT_TRUE(std::filesystem::exists(big)) << "the picked photo stays";

  auto smallResult = stack.run(wrapper->onPostScheduleImage(APIModel{.path = "/echo-upload"}, small.string()));
  ASSERT_TRUE(smallResult);
  // All 1,048,576 bytes arrive, so the small photo went out as it was.
  EXPECT_EQ(smallResult->data->as_object().at("data").as_object().at("parts").as_array().at(0).as_object().at("size"), 1024 * 1024);
  EXPECT_EQ(compressions, 1);

  auto pdfResult = stack.run(wrapper->onPostScheduleImage(APIModel{.path = "/echo-upload"}, pdf.string()));
  ASSERT_FALSE(pdfResult);
  EXPECT_EQ(pdfResult.error(), UploadFileFailure());
  EXPECT_EQ(compressions, 1);  // a wrong file is refused before any work on it
}

TEST(DioWrapper, OnlyTheNewestDownloadsStay) {
  const auto folder = std::filesystem::path(::testing::TempDir()) / "kept-downloads";
  // Files left by an earlier run would change which downloads count as the newest.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  // Seven names count as downloads, so two must go: 50 and 4, the smallest numbers. Sorted as
  // text, "1000" would come last and be removed in place of "50", so the set also checks that the
  // order is numeric.
  for (const char* name : {"schedule_1000.pdf", "schedule_900.pdf", "schedule_80.pdf", "schedule_7000.pdf",
                           "schedule_600.pdf", "schedule_50.pdf", "schedule_4.pdf", "notes.pdf", "schedule_x.pdf"})
    std::ofstream(folder / name) << "%PDF-";
  keepNewestDownloads(folder);
  std::set<std::string> left;
  for (const auto& item : std::filesystem::directory_iterator(folder)) left.insert(item.path().filename().string());
  // The five largest times stay; files that are not downloads are left alone.
  EXPECT_EQ(left, (std::set<std::string>{"schedule_7000.pdf", "schedule_1000.pdf", "schedule_900.pdf",
                                         "schedule_600.pdf", "schedule_80.pdf", "notes.pdf", "schedule_x.pdf"}));
  std::filesystem::remove_all(folder);
}

TEST(DioWrapper, ThePdfExportIsSavedInTheDocumentsFolder) {
  EchoServer echo;
  NetworkStack stack(echo.baseUrl());
  // The path is generated from the clock, so the checks below test its folder, its prefix and its
  // extension instead of a fixed name.
  auto path = stack.run(stack.wrapper->onDownloadFile(APIPaths::exportPdf(), {{.key = "type", .values = {"week"}}}));
  ASSERT_TRUE(path) << path.error().message();
  EXPECT_EQ(std::filesystem::path(*path).parent_path(), stack.documents);
  EXPECT_TRUE(std::filesystem::path(*path).filename().string().starts_with("schedule_"));
  EXPECT_EQ(std::filesystem::path(*path).extension(), ".pdf");
  // Opened as binary and compared whole: the bytes on disk must be exactly those the server sent.
  std::ifstream in(*path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(bytes, EchoServer::pdfBytes());

  auto empty = stack.run(stack.wrapper->onDownloadFile(APIPaths::exportPdf(), {{.key = "type", .values = {"empty"}}}));
  ASSERT_FALSE(empty);
  // The empty body is thrown as an exception inside the wrapper, and the caller sees only the
  // generic text.
  EXPECT_EQ(empty.error(), DioDefaultFailure("Something went wrong"));

  stack.connectivity->setOnline(false);
  stack.io.poll();
  // A download of this endpoint succeeded earlier in the test, yet offline nothing is served in
  // its place.
  auto offline = stack.run(stack.wrapper->onDownloadFile(APIPaths::exportPdf()));
  ASSERT_FALSE(offline);
  EXPECT_EQ(offline.error(), NetworkFailure());
}

}  // namespace
}  // namespace dio_wrapper_test
}  // namespace plannora
