#pragma once
// ImportCSVCubit: the three pages of the archive import (0 guide, 1 file, 2 success).
//
//   uploadFile()          opens the file chooser ("Zip Files"); a chosen file must end in
//                         ".zip" (any case), else the status is an error
//   removeFile()          back to no file
//   uploadFileToServer()  sends the chosen file once (a second tap while it runs does nothing);
//                         a file over 10 MB is refused from its size alone, before anything is
//                         read or sent; success raises the app-wide reloads
//   filePath(), getFileSizeInMB()  the file's name and size text
//
// Lifetime: registered by ImportCSVDependencies while the route is shown; work in flight emits
// nothing once it is closed. Threading: UI loop only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/features/import_csv/import_csv_services.h"
#include "lib/model/core/app_notifiers.h"
#include "platform/core/cubit.h"

namespace plannora {

enum class ImportCSVStateEnum { loading, fileUploaded, error, none };

inline constexpr std::uintmax_t kMaxArchiveUploadBytes = 10 * 1024 * 1024;

struct ImportCSVState {
  std::optional<std::string> file;
  ImportCSVStateEnum status = ImportCSVStateEnum::none;
  std::string errorText;
  int pageIndex = 0;
  bool operator==(const ImportCSVState&) const = default;
};

// "900.00 KB" below 1,048,576 bytes, "1.5 MB" from there on.
std::string fileSizeText(std::uintmax_t bytes);

class ImportCSVCubit final : public Cubit<ImportCSVState> {
 public:
  struct Deps {
    std::shared_ptr<IUseCase<bool, ImportCSVUploadParams>> upload;
    // The file chooser; none completes with no file.
    std::function<Task<std::vector<std::string>>()> pickFiles;
    std::shared_ptr<RefreshNotifyModel> refresh;
    std::shared_ptr<CalendarRefreshNotifyModel> calendarRefresh;
    std::shared_ptr<ScheduleUpdateNotifier> scheduleUpdate;
  };
  explicit ImportCSVCubit(Deps deps) : Cubit(ImportCSVState{}), deps_(std::move(deps)) {}

  void setPageIndex(int index);
  void uploadFile();
  void chooseFile(const std::string& path);
  void removeFile();
  void uploadFileToServer();
  std::string filePath() const;
  std::string getFileSizeInMB() const;

 private:
  Task<void> pick();
  Task<void> send(std::string path);

  Deps deps_;
};

}  // namespace plannora
