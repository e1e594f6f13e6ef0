/*
 * Runs the upload and delete requests for the editors and reports through callbacks, so nothing
 * here knows an editor or its states.
 */
#include "lib/features/editors/editor_save_steps.h"

#include <utility>

namespace plannora {

Task<std::string> uploadPickedPicture(std::shared_ptr<UploadPictureUseCase> upload, std::string path,
                                      std::function<void(UploadStep, std::string)> show) {
  if (!upload) co_return std::string();
  show(UploadStep::uploading, std::string());
  auto request = upload->call(UploadPictureParams{.imagePath = std::move(path)});
  Result<std::string> uploaded = co_await std::move(request);
  if (!uploaded) {
    // The failure ends here as a shown step; the caller gets only an empty address and can go on
    // to save the entry.
    show(UploadStep::failed, uploaded.error().message());
    co_return std::string();
  }
  show(UploadStep::uploaded, std::string());
  co_return std::move(*uploaded);
}

Task<void> deleteEntry(std::shared_ptr<IUseCase<bool, DeleteScheduleParams>> remove, DeleteScheduleParams params,
                       std::function<void(bool deleted)> done) {
  auto request = remove->call(std::move(params));
  Result<bool> deleted = co_await std::move(request);
  // Only the absence of an error counts as deleted; the bool inside the answer is not read.
  done(deleted.has_value());
}

}  // namespace plannora
