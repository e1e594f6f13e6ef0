// The archive upload against the stand-in backend: the file's bytes go out, so a good data-export
// archive is imported; a foreign one is refused with the backend's reason.
#include "lib/features/import_csv/import_csv_services.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>

#include "lib/network/dio_error_handler.h"
#include "lib/network/network_stack_testing.h"
#include "platform/core/clock.h"
#include "platform/core/test_loop.h"

namespace plannora {
namespace import_csv_services_test {
namespace {

// A ZIP archive at `path` holding "plannora.json" with `json`.
void writeArchive(const std::filesystem::path& path, const std::string& json) {
  int error = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(zip, nullptr);
  zip_source_t* source = zip_source_buffer(zip, json.data(), json.size(), 0);
  ASSERT_GE(zip_file_add(zip, "plannora.json", source, ZIP_FL_OVERWRITE), 0);
  ASSERT_EQ(zip_close(zip), 0);
}

TEST(ImportCSVDatasource, UploadsAnArchiveThatTheBackendImports) {
  testing::InProcessBackend backend;
  testing::NetworkStack stack(backend.baseUrl());
  ScopedClockForTesting clock(std::make_shared<SystemClock>(stack.io.get_executor()));
  stack.signInAsGuest("guest-archive-upload");
  ImportCSVRepoImp repository(std::make_shared<ImportCSVDatasourceImp>(stack.client, std::make_shared<DioErrorHandlerImpl>()));

  const auto good = stack.data.path() / "export.zip";
  writeArchive(good, R"({"format":"plannora-export","version":1,
    "subjects":[{"name":"Astronomy","color":"#5C6BC0","icon":"🌍"}],
    "entries":[{"entity_type":"TASK","type":"ONCE","title":"Star chart","subject":"Astronomy",
                "start_time":"2026-03-12T17:00:00.000","end_time":"2026-03-12T18:00:00.000"}]})");
  auto sent = stack.run(repository.uploadCsv({.filePath = good.string()}));
  ASSERT_TRUE(sent) << sent.error().message();

  const auto foreign = stack.data.path() / "other.zip";
  writeArchive(foreign, R"({"format":"other","version":1})");
  auto refused = stack.run(repository.uploadCsv({.filePath = foreign.string()}));
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().message().find("not a Plannora data export"), std::string::npos) << refused.error().message();
}

}  // namespace
}  // namespace import_csv_services_test
}  // namespace plannora
