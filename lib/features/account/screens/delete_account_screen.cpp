/*
 * Builds two destructive account screens, one that deletes the account and one that clears its
 * data. Each takes its own cubit from the locator, starts the work from a button and reacts to the
 * state the cubit emits: the listener shows toasts and navigates, while the builder redraws the
 * button with its loading flag. They part on success, where deletion goes to the sign-in route and
 * clearing only pops its own screen. Both share one cancel button, and only the deletion screen
 * writes to analytics.
 */
#include "lib/features/account/screens/delete_account_screen.h"

#include "lib/design/buttons/primary_button_view.h"
#include "lib/design/fields/custom_text_field_view.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/features/account/clear_account_data_cubit.h"
#include "lib/features/account/delete_account_screen_cubit.h"
#include "lib/features/account/widgets/account_screen_frame.h"
#include "lib/managers/analytics_service.h"
#include "lib/ui_common/build_context_x.h"
#include "lib/ui_common/custom_toast.h"
#include "platform/core/service_locator.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/text.h"
#include "lib/design/theme_constants.h"

namespace plannora {

using namespace ui;

namespace {


// Without a registered analytics service the event is dropped and the caller carries on, so
// logging never blocks the toast or the navigation that follows it. Events without details leave
// the parameters empty.
void logEvent(const char* name, boost::json::object parameters = {}) {
  if (sl().isRegistered<IAnalyticsService>()) sl().get<IAnalyticsService>()->logAppEvent(name, parameters);
}

// Shared by both screens. It only pops the route and does not touch either cubit, so a request
// that has already started is not cancelled from here.
Widget deleteCancelButton(BuildContext& context) {
  const auto& colors = newDesignSystemColor(context);
  BuildContext* screen = &context;
  return PrimaryButtonView{.onPressed = [screen] { GoRouter::of(*screen).pop(); },
                           .text = "Cancel",
                           .borderColor = colors.outlineColor,
                           .backgroundColor = colors.cardColor,
                           .textColor = colors.textColor};
}

}  // namespace

Widget DeleteAccountScreen::build(BuildContext&) const {
  auto c = sl().get<DeleteAccountScreenCubit>();
  return BlocConsumer<DeleteAccountScreenCubit>{
      .bloc = c,
      .listener = [](BuildContext& ctx, const DeleteAccountScreenState& s) {
        // Only failed and success have side effects; any other state, such as inProgress, changes
        // nothing but what the builder draws.
        if (s.deleteAccountScreenStateEnum == DeleteAccountScreenStateEnum::failed) {
          logEvent("error_log", {{"screen_name", "/delete-account-screen"}, {"message", s.errorMessage}});
          showCustomToast(ctx, s.errorMessage);
        } else if (s.deleteAccountScreenStateEnum == DeleteAccountScreenStateEnum::success) {
          logEvent("account_deletion");
          // The toast comes before the navigation because it needs the context of this screen,
          // which the next call leaves.
          showCustomToast(ctx, "User deleted successfully.");
          // Uses go rather than pop or push: go replaces the current location, so the screens of
          // the deleted account do not stay underneath to return to.
          GoRouter::of(ctx).go("/onboarding-sign-in-screen");
        }
      },
      .builder = [c](BuildContext& ctx, const DeleteAccountScreenState& s) -> Widget {
        BuildContext* screen = &ctx;
        Widget warning = Text{.data = "Warning: Your account will be permanently deleted and all of your data will be "
                                      "irrevocably erased.\n\nEnter your email address to confirm your identity.",
                              .style = poppinsRegular14(ctx)};
        // The form key and the e-mail controller belong to the cubit, so onDeleteSubmit can read
        // the typed address without receiving it as an argument. No validator is passed to the
        // field here.
        Widget form = Form{
            .key = c->formKey,
            .child = Column{.mainAxisSize = MainAxisSize::min,
                            .crossAxisAlignment = CrossAxisAlignment::stretch,
                            .spacing = 16,
                            .children = {CustomEmailFieldView{.title = "Confirm email address",
                                                              .hintText = "Enter email address",
                                                              .controller = &c->emailController},
                                         PrimaryButtonView{.onPressed = [screen, c] {
                                                             // Focus is dropped before submitting, so the e-mail
                                                             // field is no longer being edited while the request
                                                             // runs.
                                                             unFocus(*screen);
                                                             c->onDeleteSubmit();
                                                           },
                                                           .text = "Delete Account",
                                                           .isLoading = s.deleteAccountScreenStateEnum ==
                                                                        DeleteAccountScreenStateEnum::inProgress,
                                                           .borderColor = kDangerColor,
                                                           .backgroundColor = kDangerColor},
                                         deleteCancelButton(ctx)}}};
        return AccountScreenFrame{.title = "Delete Account", .children = {warning, form}};
      }};
}

// The state here is a bare enum value compared directly, with no error text in it, which is why
// the error toast is a fixed sentence.
Widget ClearAccountDataScreen::build(BuildContext&) const {
  auto c = sl().get<ClearAccountDataCubit>();
  return BlocConsumer<ClearAccountDataCubit>{
      .bloc = c,
      .listener = [](BuildContext& ctx, const ClearAccountDataState& s) {
        if (s == ClearAccountDataState::success) {
          showCustomToast(ctx, "Successfully cleared account data");
          // Pops only after a success. On an error the screen stays open, so the user can read the
          // toast and press the button again.
          GoRouter::of(ctx).pop();
        } else if (s == ClearAccountDataState::error) {
          showCustomToast(ctx, "Error occurred while clearing account data");
        }
      },
      .builder = [c](BuildContext& ctx, const ClearAccountDataState& s) -> Widget {
        // The middle span has no style of its own and takes the regular base style given as the
        // last argument; the first and last spans override it to stand out.
        Widget warning = Text::rich(
            TextSpan{.children = {TextSpan{.text = "⚠ Warning:", .style = poppinsSemiBold14(ctx).merge({.color = kDangerColor})},
                                  TextSpan{.text = "\n\nClearing your account data will permanently delete all your saved "
                                                   "information. This action cannot be undone. You will not be able to "
                                                   "recover your schedules, tasks, or other data.\n\n"},
                                  TextSpan{.text = "Are you sure you want to proceed?",
                                           .style = poppinsSemiBold14(ctx)}}},
            poppinsRegular14(ctx));
        // There is no form on this screen: nothing has to be typed, and a tap on the button calls
        // the cubit directly.
        return AccountScreenFrame{
            .title = "Clear Account Data",
            .children = {warning,
                         PrimaryButtonView{.onPressed = [c] { c->clearAccountData(); },
                                           .text = "Clear Account Data",
                                           .isLoading = s == ClearAccountDataState::loading,
                                           .borderColor = kDangerColor,
                                           .backgroundColor = kDangerColor},
                         deleteCancelButton(ctx)}};
      }};
}

}  // namespace plannora
