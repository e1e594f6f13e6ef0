/*
 * Steps the archive import from a chosen path to a finished upload. Each change copies the current
 * state, edits the copy and emits it, so fields that a step does not touch carry over. A picked
 * path goes through pick to chooseFile, which judges it by extension; uploadFileToServer then
 * checks the size, emits loading and launches send, which ends in an error or on page 2. The
 * loading status doubles as the lock against a second upload, so it has to be emitted before send
 * is launched.
 */
#include "lib/features/import_csv/import_csv_cubit.h"

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>

#include "lib/entries/entry_save.h"

namespace plannora {

// The division is done in double to keep the fraction: 1,572,864 bytes give "1.5 MB". One byte
// below the switch, 1,048,575 rounds up to "1024.00 KB".
std::string fileSizeText(std::uintmax_t bytes) {
  if (bytes < 1'048'576) return fmt::format("{:.2f} KB", static_cast<double>(bytes) / 1024.0);
  return fmt::format("{:.1f} MB", static_cast<double>(bytes) / 1'048'576.0);
}

void ImportCSVCubit::setPageIndex(int index) {
  ImportCSVState next = state();
  next.pageIndex = index;
  emit(std::move(next));
}

void ImportCSVCubit::uploadFile() {
  if (isClosed() || !deps_.pickFiles) return;
  launch("import: pick archive", pick());
}

// Launched by the cubit, which cancels it on close: `this` is alive whenever it resumes.
Task<void> ImportCSVCubit::pick() {
  auto choosing = deps_.pickFiles();
  const std::vector<std::string> chosen = co_await std::move(choosing);
  // An empty list means nothing was picked, and the state, including an earlier file, stays as it
  // was. Of several paths the first is used.
  if (!chosen.empty()) chooseFile(chosen.front());
}

void ImportCSVCubit::chooseFile(const std::string& path) {
  // The last dot decides: "export.zip.txt" yields "txt" and a name without a dot yields an empty
  // extension, so both are refused.
  const auto dot = path.rfind('.');
  std::string extension = dot == std::string::npos ? "" : path.substr(dot + 1);
  std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
  ImportCSVState next = state();
  // The refusal leaves next.file alone, so an earlier accepted archive stays chosen.
  if (extension != "zip") {
    next.status = ImportCSVStateEnum::error;
    next.errorText = "Only Zip file is allowed.";
  } else {
    next.file = path;
    next.status = ImportCSVStateEnum::none;
    next.errorText.clear();
  }
  emit(std::move(next));
}

void ImportCSVCubit::removeFile() {
  ImportCSVState next = state();
  next.file.reset();
  next.status = ImportCSVStateEnum::none;
  next.errorText.clear();
  emit(std::move(next));
}

void ImportCSVCubit::uploadFileToServer() {
  if (isClosed() || !state().file || state().status == ImportCSVStateEnum::loading || !deps_.upload) return;
  const std::string path = *state().file;
  std::error_code ec;
  // The error_code overload reports an unreadable file through ec instead of throwing. The limit
  // itself is allowed: 10,485,760 bytes pass and one more is refused.
  const auto size = std::filesystem::file_size(path, ec);
  ImportCSVState next = state();
  if (ec || size > kMaxArchiveUploadBytes) {
    next.status = ImportCSVStateEnum::error;
    next.errorText = ec ? "The file cannot be read." : "The archive is larger than 10 MB.";
    emit(std::move(next));
    return;
  }
  next.status = ImportCSVStateEnum::loading;
  emit(std::move(next));
  launch("import: upload archive", send(path));
}

Task<void> ImportCSVCubit::send(std::string path) {
  ImportCSVUploadParams params{.filePath = path};
  auto request = deps_.upload->call(params);
  const Result<bool> sent = co_await std::move(request);
  // Read after the await, so changes made while the upload ran are not overwritten by an older
  // copy.
  ImportCSVState next = state();
  if (!sent) {
    next.status = ImportCSVStateEnum::error;
    next.errorText = sent.error().message();
    emit(std::move(next));
    co_return;
  }
  ScheduleChangeNotifiers{deps_.scheduleUpdate, deps_.refresh, deps_.calendarRefresh}.announce(
      ScheduleUpdateNotifierEnum::all);
  next.status = ImportCSVStateEnum::fileUploaded;
  next.pageIndex = 2;
  emit(std::move(next));
}

std::string ImportCSVCubit::filePath() const {
  if (!state().file) return "";
  const auto slash = state().file->rfind('/');
  return slash == std::string::npos ? *state().file : state().file->substr(slash + 1);
}

std::string ImportCSVCubit::getFileSizeInMB() const {
  if (!state().file) return "0 MB";
  std::error_code ec;
  const auto size = std::filesystem::file_size(*state().file, ec);
  return ec ? "0 MB" : fileSizeText(size);
}

}  // namespace plannora
