#pragma once
// ProfileEditScreen ("/profile-edit-screen", argument: the user): the picture (a tap picks one
// from the photo library; it is uploaded and saved at once), "First Name" (required), "Last
// Name", "Save" and "Cancel". A saved profile closes the screen; a failed save or upload shows
// its message as a toast.
//
// Lifetime: its State hands the user to the ProfileEditScreenCubit of the locator when it is
// created. Threading: UI loop only.
#include "lib/model/records/user_model.h"
#include "platform/ui/state.h"

namespace plannora {

class ProfileEditScreenViewState;
struct ProfileEditScreen {
  ui::Key key;
  UserModel user;
  using State = ProfileEditScreenViewState;
};

class ProfileEditScreenViewState : public ui::State<ProfileEditScreen> {
 public:
  void initState() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  void pickPicture();
  bool picking_ = false;
};

}  // namespace plannora
