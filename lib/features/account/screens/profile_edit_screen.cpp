/*
 * Edits a user's names and picture through a cubit shared by way of the service locator. The user
 * is handed to the cubit before the first build, and the text controllers and form key live in the
 * cubit, so rebuilding the widgets does not lose typed text. The picture and the names take
 * separate paths: a picked image goes to the cubit at once, the names on Save. Both results come
 * back as state, where the listener closes the screen or shows a toast and the builder picks what
 * to draw.
 */
#include "lib/features/account/screens/profile_edit_screen.h"

#include "lib/design/buttons/primary_button_view.h"
#include "lib/design/fields/custom_text_field_view.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_image_view.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/design/widgets/common/custom_loader.h"
#include "lib/features/account/profile_edit_screen_cubit.h"
#include "lib/features/account/widgets/account_screen_frame.h"
#include "lib/ui_common/build_context_x.h"
#include "lib/ui_common/custom_toast.h"
#include "lib/ui_common/pick_image.h"
#include "platform/core/service_locator.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/paint_effects.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {
// Resolves the cubit on each call, so the methods here share it without a field in the State. It
// must be registered before the screen is created.
std::shared_ptr<ProfileEditScreenCubit> profileEditScreenCubit() { return sl().get<ProfileEditScreenCubit>(); }
}  // namespace

// initState comes before the first build, so setUser has been called by the time the builder reads
// the cubit's state.
void ProfileEditScreenViewState::initState() { profileEditScreenCubit()->setUser(widget().user); }

// Opens the image picker and passes the chosen path to the cubit. picking_ allows one open pick at
// a time, so further taps return without doing anything.
void ProfileEditScreenViewState::pickPicture() {
  if (picking_) return;
  // Set before the coroutine is launched, so a second tap is turned away however soon the
  // coroutine gets to run.
  picking_ = true;
  // The state's task scope cancels the pick when the screen goes; `this` is alive on resume.
  launch("profile edit: pick picture", [](ProfileEditScreenViewState* self) -> Task<void> {
    auto pick = onPickImage();
    std::string path = co_await std::move(pick);
    // Cleared before the path is handed over, so the flag covers the picker alone and another
    // picture can be chosen while the upload runs.
    self->picking_ = false;
    // An empty path means no picture was chosen, and the current one stays.
    if (!path.empty()) profileEditScreenCubit()->onImagePickListener(std::move(path));
  }(this));
}

Widget ProfileEditScreenViewState::build(BuildContext&) {
  auto edit = profileEditScreenCubit();
  return BlocConsumer<ProfileEditScreenCubit>{
      .bloc = edit,
      .listenWhen = [](const ProfileEditScreenState& a, const ProfileEditScreenState& b) {
        // Saving and uploading have separate statuses, and a change in either wakes the listener.
        // Typing or a new imagePath alone does not.
        return a.updateStates != b.updateStates || a.uploadStates != b.uploadStates;
      },
      .listener = [](BuildContext& ctx, const ProfileEditScreenState& s) {
        // Success is tested first: with a saved profile and an upload status of failed, the screen
        // closes and no toast appears.
        if (s.updateStates == UpdateUserProfileStates::success) {
          GoRouter::of(ctx).pop();
        } else if (s.updateStates == UpdateUserProfileStates::failed ||
                   s.uploadStates == UploadProfilePictureStates::failed) {
          showCustomToast(ctx, s.errorMessage);
        }
      },
      .builder = [this, edit](BuildContext& ctx, const ProfileEditScreenState& s) -> Widget {
        const auto& colors = newDesignSystemColor(ctx);
        Widget inside;
        // The order matters: a running upload wins over imagePath, so the loader replaces the old
        // picture until the upload ends. The placeholder words come next, for an empty path.
        if (s.uploadStates == UploadProfilePictureStates::inProgress) {
          inside = Center{.child = CustomLoader{}};
        } else if (s.imagePath.empty()) {
          inside = Center{.child = Text{.data = "Profile Picture",
                                        .style = poppinsRegular11(ctx).merge({.color = colors.secondaryTextColor}),
                                        .textAlign = TextAlign::center}};
        } else {
          // The size equals the tap area's, and cover fills it without distortion. A 200 by 100
          // picture is scaled by 1.12 to 224 by 112, and the extra width is cropped, so the circle
          // has no gaps.
          inside = CustomImageView{.imagePath = s.imagePath, .width = 112, .height = 112, .fit = BoxFit::cover};
        }
        // The label gives screen readers a name for the button, since a picture has no text of its
        // own. ClipOval cuts the square content down to the circle.
        Widget picture = Center{.child = Semantics{
            .label = "Change picture",
            .child = CustomInkWell{.onTap = [this] { pickPicture(); },
                                   .width = 112,
                                   .height = 112,
                                   .color = colors.cardColor,
                                   .shape = BoxShape::circle,
                                   .child = ClipOval{.child = inside}}}};
        // The button callbacks run after the builder has returned, so they keep the context's
        // address. This relies on the context living as long as the widgets built here.
        BuildContext* screen = &ctx;
        // The form borrows its key and controllers from the cubit by key and by pointer. The cubit
        // must therefore outlive the form, and the builder's captured edit holds on to it.
        Widget form = Form{
            .key = edit->formKey,
            .child = Column{.mainAxisSize = MainAxisSize::min,
                            .crossAxisAlignment = CrossAxisAlignment::stretch,
                            .spacing = 16,
                            .children = {
                                CustomTextFieldView{.title = "First Name",
                                                    .isRequired = true,
                                                    .hintText = "First Name",
                                                    .controller = &edit->firstNameController,
                                                    .validator = [](const std::string& v) {
                                                      // An empty result means the field is valid, other
                                                      // text is the error to show. Last Name has no
                                                      // validator and may stay blank.
                                                      return v.empty() ? std::string("Please enter first name") : std::string();
                                                    },
                                                    .textCapitalization = TextCapitalization::words},
                                CustomTextFieldView{.title = "Last Name",
                                                    .hintText = "Last Name",
                                                    .controller = &edit->lastNameController,
                                                    .textCapitalization = TextCapitalization::words,
                                                    .textInputAction = TextInputAction::done},
                                PrimaryButtonView{.onPressed = [screen, edit] {
                                                    // Takes the focus off the text field before
                                                    // submitting. The outcome is not handled here: the
                                                    // listener sees the new updateStates and closes the
                                                    // screen or shows the message.
                                                    unFocus(*screen);
                                                    edit->onSubmit();
                                                  },
                                                  .text = "Save",
                                                  .isLoading = s.updateStates == UpdateUserProfileStates::inProgress},
                                PrimaryButtonView{.onPressed = [screen] { GoRouter::of(*screen).pop(); },
                                                  .text = "Cancel",
                                                  .borderColor = colors.outlineColor,
                                                  .backgroundColor = colors.cardColor,
                                                  .textColor = colors.textColor}}}};
        return AccountScreenFrame{.title = "Edit Profile", .children = {picture, form}};
      }};
}

}  // namespace plannora
