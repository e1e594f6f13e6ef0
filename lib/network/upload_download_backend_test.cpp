// Uploads and the PDF export against the real stand-in backend.
#include <gtest/gtest.h>

#include <fstream>

#include "lib/network/api_paths.h"
#include "lib/network/network_stack_testing.h"
#include "lib/services/global_use_cases.h"

// The backend in this program draws the PDF export with Pango: fontconfig keeps its font cache
// until the process ends, and Cairo's PDF font subsetter drops a small buffer of its own.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libcairo.so\n"; }

namespace plannora {
namespace upload_download_backend_test {
namespace {

using testing::InProcessBackend;
using testing::NetworkStack;

// Sends one file by two routes: the wrapper, whose raw answer shows what the backend received,
// then the use case, which yields just the URL.
TEST(UploadAgainstBackend, TheMultipartFormCarriesFileNameTypeAndPurpose) {
  InProcessBackend backend;
  NetworkStack stack(backend.baseUrl());
  stack.signInAsGuest("guest-upload");
  const auto photo = stack.data.path() / "Avatar.PNG";
  // The stream is a temporary, so the file is flushed and closed at the semicolon, before the
  // upload reads it.
  std::ofstream(photo, std::ios::binary) << std::string(5000, '\x89');

  auto answer = stack.run(stack.wrapper->onPostImageData(
      APIPaths::uploadPicture(), {.imagePath = photo.string(), .uploadingFor = UploadingForEnum::userImage}));
  ASSERT_TRUE(answer) << answer.error().message();
  const auto& data = answer->data->as_object().at("data").as_object();
  EXPECT_EQ(data.at("file_name").as_string(), "Avatar.PNG");
  // Equals the bytes written above: the file went out at its full length.
  EXPECT_EQ(data.at("size").as_int64(), 5000);
  EXPECT_EQ(data.at("uploading_for").as_string(), "user_image");

  UploadPictureUsecase upload(stack.repository);
  auto url = stack.run(upload.call({.imagePath = photo.string()}));
  ASSERT_TRUE(url) << url.error().message();
  // Only the start is compared; the name after /files/ is left open.
  EXPECT_TRUE(url->starts_with(backend.baseUrl() + "/files/")) << *url;
}

// The first upload meets a 401, which leads to one token refresh and one resend, hence the counts
// of 1 and 2 below.
TEST(UploadAgainstBackend, ARetriedUploadSendsTheSameFileAgain) {
  InProcessBackend backend;
  NetworkStack stack(backend.baseUrl());
  stack.signInAsGuest("guest-retry-upload");
  const auto photo = stack.data.path() / "scan.jpg";
  std::ofstream(photo, std::ios::binary) << std::string(70000, 'j');
  stack.hook("/__test/faults", R"({"path_prefix":"/upload-file","status":401})");

  auto answer = stack.run(stack.wrapper->onPostScheduleImage(APIPaths::uploadPicture(), photo.string()));
  ASSERT_TRUE(answer) << answer.error().message();
  EXPECT_EQ(stack.counter->count("POST /auth/refresh-token"), 1);
  EXPECT_EQ(stack.counter->count("POST /upload-file"), 2);
  // A resend from a file stream already read to its end would arrive short, so 70000 shows that
  // the second request carried the whole file.
  EXPECT_EQ(answer->data->as_object().at("data").as_object().at("size").as_int64(), 70000);
}

TEST(DownloadAgainstBackend, ThePdfExportLandsInTheDocumentsFolder) {
  InProcessBackend backend;
  NetworkStack stack(backend.baseUrl());
  stack.signInAsGuest("guest-export");
  ExportPDFUseCase exportPdf(stack.repository);
  // Monday 10 to Sunday 16 March 2025, up to the last second, is one full week beginning on
  // startDay.
  auto path = stack.run(exportPdf.call({.startDate = "2025-03-10 00:00:00.000",
                                        .endDate = "2025-03-16 23:59:59.000",
                                        .type = "WEEKLY",
                                        .startDay = "Mon"}));
  ASSERT_TRUE(path) << path.error().message();
  EXPECT_EQ(std::filesystem::path(*path).parent_path(), stack.documents);
  std::ifstream in(*path, std::ios::binary);
  // Filled with NULs, so a file shorter than five bytes fails the comparison below.
  std::string head(5, '\0');
  in.read(head.data(), 5);
  EXPECT_EQ(head, "%PDF-");

  // Same range and start day as before; only the type differs, so the refusal is down to the type.
  auto refused = stack.run(exportPdf.call({.startDate = "2025-03-10 00:00:00.000",
                                           .endDate = "2025-03-16 23:59:59.000",
                                           .type = "DAILY",
                                           .startDay = "Mon"}));
  ASSERT_FALSE(refused);
  // This kind does not by itself mean a 401, so the message is checked as well to pin down the
  // cause.
  EXPECT_EQ(refused.error().kind(), FailureKind::dioUnAuthorized);  // 400 with the server's message
  EXPECT_EQ(refused.error().message(), "\"type\" must be MONTHLY or WEEKLY");
}

}  // namespace
}  // namespace upload_download_backend_test
}  // namespace plannora
