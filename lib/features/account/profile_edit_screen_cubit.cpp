/*
 * Runs two flows over one state: saving the form and uploading a picture. Each has its own status
 * field, while errorMessage is shared. Both send the names held by the text controllers, so
 * setUser() should come first to fill them and the picture path. On success both ask the profile
 * to reload before they emit their outcome.
 */
#include "lib/features/account/profile_edit_screen_cubit.h"

#include "platform/core/log.h"

namespace plannora {

// The result is built by position, so the order here must match the member order of
// ProfileEditScreenState. An unset change keeps the old value, while an empty string replaces it.
ProfileEditScreenState ProfileEditScreenState::copyWith(const Changes& c) const {
  return {c.errorMessage.value_or(errorMessage), c.imagePath.value_or(imagePath),
          c.updateStates.value_or(updateStates), c.uploadStates.value_or(uploadStates), c.user.value_or(user)};
}

void ProfileEditScreenCubit::setUser(const UserModel& user) {
  emit(state().copyWith({.imagePath = user.picture, .user = user}));
  firstNameController.setText(user.firstName);
  lastNameController.setText(user.lastName);
}

void ProfileEditScreenCubit::onSubmit() {
  // There is no form state until a form with this key is mounted; nothing is sent then.
  ui::FormState* form = formKey.currentState();
  if (!form || !form->validate()) return;
  emit(state().copyWith({.updateStates = UpdateUserProfileStates::inProgress}));
  launch("profile edit: save",
         submit({.picture = state().imagePath,
                 .firstName = firstNameController.text(),
                 .lastName = lastNameController.text()}));
}

void ProfileEditScreenCubit::askProfileToReload() {
  if (deps_.refreshNotifyModel) deps_.refreshNotifyModel->setValue(RefreshModes::profile);
  if (deps_.refreshProfile) deps_.refreshProfile->setValue(true);
}

// Launched by the cubit, which cancels it on close: `this` is alive whenever it resumes.
Task<void> ProfileEditScreenCubit::submit(ProfileUpdateParams params) {
  // params is held by value in this frame, since call() may only refer to it during the wait.
  auto request = deps_.updateProfile->call(params);
  const Result<UserModel> updated = co_await std::move(request);
  if (!updated) {
    emit(state().copyWith({.errorMessage = updated.error().message(), .updateStates = UpdateUserProfileStates::failed}));
    co_return;
  }
  firstNameController.clear();
  lastNameController.clear();
  askProfileToReload();
  emit(state().copyWith({.updateStates = UpdateUserProfileStates::success}));
}

void ProfileEditScreenCubit::onImagePickListener(std::string filePath) {
  if (filePath.empty()) return;  // the picker was cancelled
  launch("profile edit: upload picture", upload(std::move(filePath)));
}

Task<void> ProfileEditScreenCubit::upload(std::string filePath) {
  emit(state().copyWith({.uploadStates = UploadProfilePictureStates::inProgress}));
  const UploadPictureParams params{.imagePath = filePath, .uploadingFor = UploadingForEnum::userImage};
  auto request = deps_.uploadPicture->call(params);
  const Result<std::string> url = co_await std::move(request);
  if (!url) {
    emit(state().copyWith({.errorMessage = url.error().message(), .uploadStates = UploadProfilePictureStates::failed}));
    co_return;
  }
  const ProfileUpdateParams save{
      .picture = *url, .firstName = firstNameController.text(), .lastName = lastNameController.text()};
  auto saving = deps_.updateProfile->call(save);
  const Result<UserModel> saved = co_await std::move(saving);
  if (!saved) log::warn("the uploaded picture was not saved in the profile: {}", saved.error().message());
  // Read before the emit below replaces imagePath with the new address; otherwise the new picture
  // would be the one evicted.
  const std::string previous = state().imagePath;
  if (!previous.empty() && deps_.evictImage) deps_.evictImage(previous);
  askProfileToReload();
  emit(state().copyWith({.imagePath = *url, .uploadStates = UploadProfilePictureStates::success}));
}

}  // namespace plannora
