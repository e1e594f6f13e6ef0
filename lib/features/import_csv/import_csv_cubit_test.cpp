// The archive import's state holder: only ".zip" files are taken, sizes read as the user
// expects, a file over 10 MB is refused before anything is sent, two taps send one upload, and
// a finished upload reloads the dashboard, the calendar and every list.
#include "lib/features/import_csv/import_csv_cubit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/device/temp_data_dir.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace import_csv_cubit_test {
namespace {

class RecordedUpload : public IUseCase<bool, ImportCSVUploadParams> {
 public:
  std::vector<std::string> sent;
  Result<bool> answer = true;
  Task<Result<bool>> call(ImportCSVUploadParams params) override {
    sent.push_back(params.filePath);
    co_return answer;
  }
};

// Builds a cubit with real notifiers, a fake upload and a scripted file chooser. Members are
// initialised in declaration order, so the cubit comes last: its Deps copy the pointers declared
// above it.
struct Import {
  ui::WidgetTester tester;
  TempDataDir dir;
  std::shared_ptr<RecordedUpload> upload = std::make_shared<RecordedUpload>();
  std::shared_ptr<RefreshNotifyModel> refresh = std::make_shared<RefreshNotifyModel>();
  std::shared_ptr<CalendarRefreshNotifyModel> calendar = std::make_shared<CalendarRefreshNotifyModel>();
  std::shared_ptr<ScheduleUpdateNotifier> schedule = std::make_shared<ScheduleUpdateNotifier>();
  // Counts schedule announcements of kind all; other kinds add 0.
  int scheduleKinds = 0;
  // What the chooser will return. The lambda reads it through this when it runs, so a test can set
  // it after the cubit exists; for the same reason the fixture has to stay where it was built.
  std::vector<std::string> picked;
  std::shared_ptr<ImportCSVCubit> cubit = std::make_shared<ImportCSVCubit>(ImportCSVCubit::Deps{
      .upload = upload,
      .pickFiles = [this]() -> Task<std::vector<std::string>> { co_return picked; },
      .refresh = refresh,
      .calendarRefresh = calendar,
      .scheduleUpdate = schedule});
  Import() {
    schedule->addListener([this] { scheduleKinds += schedule->value().kind == ScheduleUpdateNotifierEnum::all; });
  }
  // Closes the cubit while the members its chooser refers to are still alive.
  ~Import() { cubit->close(); }
  // Writes a real file, because the cubit takes the size from disk. The content is plain filler
  // and no valid archive, which suffices as the cubit looks at name and size alone. The temporary
  // stream closes at the end of its statement, so the size is complete when the path is returned.
  std::string file(const std::string& name, std::uintmax_t bytes) {
    const auto path = dir.path() / name;
    std::ofstream(path, std::ios::binary) << std::string(bytes, 'z');
    return path.string();
  }
};

TEST(FileSizeText, KilobytesBelowAMegabyteThenMegabytes) {
  struct Row {
    std::uintmax_t bytes;
    const char* text;
  };
  // The rows sit on both sides of the switch at 1,048,576 bytes, where the unit changes and the
  // decimals drop from two to one.
  for (const Row row : {Row{0, "0.00 KB"}, Row{921'600, "900.00 KB"}, Row{1'048'575, "1024.00 KB"},
                        Row{1'048'576, "1.0 MB"}, Row{1'572'864, "1.5 MB"}}) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(fileSizeText(row.bytes), row.text);
  }
}

TEST(ImportCSVCubit, OnlyZipFilesAreTaken) {
  Import import;
  EXPECT_EQ(import.cubit->getFileSizeInMB(), "0 MB");
  import.picked = {import.file("EXPORT.ZIP", 921'600)};
  import.cubit->uploadFile();
  import.tester.runAsync();
  EXPECT_EQ(import.cubit->filePath(), "EXPORT.ZIP");
  EXPECT_EQ(import.cubit->getFileSizeInMB(), "900.00 KB");
  // One name has no extension at all, the other has ".zip" in the middle only.
  for (const char* name : {"export", "export.zip.txt"}) {
    SCOPED_TRACE(name);
    import.cubit->chooseFile(import.file(name, 10));
    EXPECT_EQ(import.cubit->state().status, ImportCSVStateEnum::error);
    EXPECT_EQ(import.cubit->state().errorText, "Only Zip file is allowed.");
  }
  import.picked = {};
  import.cubit->uploadFile();  // cancelled: nothing changes
  import.tester.runAsync();
  // Neither the two refusals nor the cancelled chooser has replaced the first accepted file.
  EXPECT_EQ(import.cubit->filePath(), "EXPORT.ZIP");
  import.cubit->removeFile();
  EXPECT_EQ(import.cubit->filePath(), "");
}

TEST(ImportCSVCubit, TwoTapsUploadOnceAndEverythingReloads) {
  Import import;
  const std::string path = import.file("export.zip", 2048);
  import.cubit->chooseFile(path);
  import.cubit->uploadFileToServer();
  import.cubit->uploadFileToServer();
  import.tester.runAsync();
  // The second call came before any pending work was run and found the status already at loading,
  // so a single path was recorded.
  EXPECT_EQ(import.upload->sent, std::vector<std::string>{path});
  EXPECT_EQ(import.cubit->state().status, ImportCSVStateEnum::fileUploaded);
  EXPECT_EQ(import.cubit->state().pageIndex, 2);
  EXPECT_EQ(import.refresh->value(), RefreshModes::dashboard);
  EXPECT_TRUE(import.calendar->value().has_value());
  // Exactly one announcement, so the refused second tap caused no extra reload.
  EXPECT_EQ(import.scheduleKinds, 1);
}

TEST(ImportCSVCubit, AnOversizedFileIsRefusedBeforeItIsSentAndAFailureKeepsTheFile) {
  Import import;
  // One byte past the limit, 10,485,761, is the smallest size that must be refused.
  const std::string big = import.file("big.zip", kMaxArchiveUploadBytes + 1);
  import.cubit->chooseFile(big);
  import.cubit->uploadFileToServer();
  import.tester.runAsync();
  EXPECT_TRUE(import.upload->sent.empty());
  EXPECT_EQ(import.cubit->state().status, ImportCSVStateEnum::error);
  EXPECT_EQ(import.cubit->state().errorText, "The archive is larger than 10 MB.");

  import.upload->answer = std::unexpected(Failure(ServerFailure("The archive holds no \"plannora.json\"")));
  import.cubit->chooseFile(import.file("small.zip", 100));
  import.cubit->uploadFileToServer();
  import.tester.runAsync();
  EXPECT_EQ(import.cubit->state().status, ImportCSVStateEnum::error);
  EXPECT_EQ(import.cubit->state().errorText, "The archive holds no \"plannora.json\"");
  EXPECT_EQ(import.cubit->filePath(), "small.zip") << "the file stays chosen for another try";
}

}  // namespace
}  // namespace import_csv_cubit_test
}  // namespace plannora
