#pragma once
// ProfileEditScreenCubit: the profile edit screen's names and picture. It owns the form key and
// the first- and last-name controllers the screen's fields use.
//
//   setUser(user)             the user's picture and names into the state and the fields
//   onSubmit()                when the form validates: the profile update with the picture and
//                             both names (empty ones are not sent); success clears the fields and
//                             asks the profile and the home screen to reload
//   onImagePickListener(path) uploads the picture ("user_image") and saves it in the profile at
//                             once, before "Save"; the old picture leaves the image cache
//
// Lifetime: registered by ProfileEditScreenDependencies while its route is shown; work in
// flight emits nothing once it is closed. Threading: UI loop only.
//
//   cubit->setUser(user);
//   cubit->onImagePickListener("/photos/me.png");
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "lib/model/core/app_notifiers.h"
#include "lib/model/core/use_case.h"
#include "lib/model/records/user_model.h"
#include "lib/network/upload_picture_params.h"
#include "lib/services/global_params.h"
#include "platform/core/cubit.h"
#include "platform/ui/form.h"
#include "platform/ui/key.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

enum class UpdateUserProfileStates { inProgress, success, failed, none };
enum class UploadProfilePictureStates { inProgress, success, failed, none };

struct ProfileEditScreenState {
  std::string errorMessage;
  std::string imagePath;
  UpdateUserProfileStates updateStates = UpdateUserProfileStates::none;
  UploadProfilePictureStates uploadStates = UploadProfilePictureStates::none;
  UserModel user;

  struct Changes {
    std::optional<std::string> errorMessage;
    std::optional<std::string> imagePath;
    std::optional<UpdateUserProfileStates> updateStates;
    std::optional<UploadProfilePictureStates> uploadStates;
    std::optional<UserModel> user;
  };
  ProfileEditScreenState copyWith(const Changes& c) const;
  bool operator==(const ProfileEditScreenState&) const = default;
};

class ProfileEditScreenCubit final : public Cubit<ProfileEditScreenState> {
 public:
  struct Deps {
    std::shared_ptr<IUseCase<UserModel, ProfileUpdateParams>> updateProfile;
    std::shared_ptr<IUseCase<std::string, UploadPictureParams>> uploadPicture;
    std::shared_ptr<RefreshNotifyModel> refreshNotifyModel;
    std::shared_ptr<RefreshProfileNotifier> refreshProfile;
    // Drops a picture from the image cache (optional).
    std::function<void(const std::string& url)> evictImage;
  };

  explicit ProfileEditScreenCubit(Deps deps) : Cubit(ProfileEditScreenState{}), deps_(std::move(deps)) {}

  ui::GlobalKey<ui::FormState> formKey;
  ui::TextEditingController firstNameController;
  ui::TextEditingController lastNameController;

  void setUser(const UserModel& user);
  void onSubmit();
  void onImagePickListener(std::string filePath);

 private:
  Task<void> submit(ProfileUpdateParams params);
  Task<void> upload(std::string filePath);
  void askProfileToReload();

  Deps deps_;
};

}  // namespace plannora
