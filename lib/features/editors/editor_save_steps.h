#pragma once
// The steps the entry editors' saves share, so that each editor states only its own fields and
// the names of its states.
//
// A second save or delete while one is under way does nothing (`saveUnderWay`).
//
// A picture the user picked is uploaded before the entry is saved. When the upload fails, or
// there is nowhere to send it, the entry is saved without a picture and the failure is shown:
// the entry itself is never lost to a picture.
//
// Lifetime: each step is a coroutine that holds its inputs by value. An editor awaits it from a
// task it launched and cancels on close, so the editor is alive whenever `show` runs.
#include <functional>
#include <memory>
#include <string>

#include "lib/entries/delete_schedule_params.h"
#include "lib/model/core/use_case.h"
#include "lib/network/upload_picture_params.h"
#include "platform/core/task.h"

namespace plannora {

enum class UploadStep { uploading, uploaded, failed };

// The editor's own state for each step of an upload.
template <class StateEnum>
struct UploadStates {
  StateEnum uploading, uploaded, failed;
  StateEnum operator()(UploadStep step) const {
    return step == UploadStep::uploading ? uploading : step == UploadStep::uploaded ? uploaded : failed;
  }
};

using UploadPictureUseCase = IUseCase<std::string, UploadPictureParams>;

// Uploads the picture at `path` and gives its web address: empty when `upload` is null (nothing
// is shown then) or the upload failed. `show` is told each step as it comes, with the error's
// message when the upload failed and an empty text otherwise.
Task<std::string> uploadPickedPicture(std::shared_ptr<UploadPictureUseCase> upload, std::string path,
                                      std::function<void(UploadStep, std::string)> show);

// Deletes what `params` names (an entry, or one occurrence of a series); `done` is told whether
// it went through.
Task<void> deleteEntry(std::shared_ptr<IUseCase<bool, DeleteScheduleParams>> remove, DeleteScheduleParams params,
                       std::function<void(bool deleted)> done);

// Whether an editor in `state` is saving or deleting, for the editors whose states name the
// upload steps (and, for those that delete, the delete).
template <class StateEnum>
bool saveUnderWay(StateEnum state) {
  if constexpr (requires { StateEnum::deleteInProgress; })
    if (state == StateEnum::deleteInProgress) return true;
  return state == StateEnum::submitting || state == StateEnum::uploadingInProgress ||
         state == StateEnum::uploadSuccess || state == StateEnum::uploadFailed;
}

}  // namespace plannora
