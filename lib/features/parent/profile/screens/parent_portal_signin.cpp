/*
 * Draws the parent sign-in page and turns its taps into a social sign-in or the e-mail screen,
 * with a terms dialog in front. Each of the three buttons hands its work to afterTerms(), which
 * runs it at once when termsSeen_ is set and otherwise launches showTerms(). That task sets
 * termsSeen_ only after the dialog answers true, which opens the way for later taps. Sign-in
 * results do not come back to the tap handlers: the cubit's states reach the listener in build(),
 * which picks the next route or shows a toast.
 */
#include "lib/features/parent/profile/screens/parent_portal_signin.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/parent_portal_colors.h"
#include "lib/features/auth/get_started_screen_cubit.h"
#include "lib/features/auth/parent_sign_in_dependencies.h"
#include "lib/features/parent/common/parent_links.h"
#include "lib/managers/analytics_service.h"
#include "lib/model/rules/utils.h"
#include "lib/ui_common/custom_toast.h"
#include "platform/core/service_locator.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/box_decoration.h"
#include "platform/ui/container.h"
#include "platform/ui/dialog.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/go_router.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {

// The `filled` flag swaps the colours: true gives an ink box with onAccent text, false a surface
// box with an outline border and ink text. The outer Semantics carries the label itself, so
// excludeSemantics keeps the inner Text from being read out a second time. The opaque hit test
// lets the whole 52-high box take the tap, not just the letters.
Widget signInButton(BuildContext& context, const std::string& text, bool filled, std::function<void()> onTap) {
  const ParentPortalColors& colors = parentPortalColors(context);
  return Semantics{
      .label = text,
      .role = SemanticsRole::button,
      .excludeSemantics = true,
      .child = GestureDetector{
          .behavior = HitTestBehavior::opaque,
          .onTap = std::move(onTap),
          .child = Container{.decoration = BoxDecoration{.color = filled ? colors.ink : colors.surface,
                                                         .border = Border::all(filled ? colors.ink : colors.outline, 1.2),
                                                         .borderRadius = BorderRadius::circular(14)},
                             .height = 52,
                             .child = Center{.child = Text{.data = text,
                                                           .style = poppinsSemiBold16(context).merge(
                                                               {.color = filled ? colors.onAccent : colors.ink})}}}}};
}

}  // namespace

// With termsSeen_ false the action is neither run nor kept, so agreeing does not start a sign-in
// by itself. Example: tap Google, the dialog opens, "Ok" sets the flag, and only the next tap on
// Google reaches googleSignIn(). The action is called before this method returns or not at all, so
// taking it by reference is enough.
void ParentPortalSigninState::afterTerms(const std::function<void()>& action) {
  if (termsSeen_) {
    action();
    return;
  }
  // A further tap while the dialog is up is dropped here, which keeps a second dialog from
  // stacking on the first.
  if (dialogOpen_) return;
  launch("parent sign-in: terms", showTerms());
}

// Launched by this state: cancelled before dispose(), so `this` is alive on resume.
Task<void> ParentPortalSigninState::showTerms() {
  // Set before the dialog is created and cleared once its answer is in, so the check in
  // afterTerms() covers the time it is open.
  dialogOpen_ = true;
  // Opening a page runs as its own task of this state, so a tap on a link leaves the dialog open
  // and unanswered.
  auto open = [this](const char* url) { launch("parent sign-in: open a page", Utils::openUrl(url)); };
  // The bool here has to match the type the dialog's buttons pass to Navigator::pop(). With
  // barrierDismissible off, a tap outside the dialog does not close it.
  auto dialog = showDialog<bool>(
      context(),
      {.builder = [open](BuildContext& ctx) -> Widget {
         const ParentPortalColors& colors = parentPortalColors(ctx);
         const TextStyle plain = poppinsRegular14(ctx).merge({.color = colors.inkSecondary, .height = 1.45});
         const TextStyle link = poppinsSemiBold14(ctx).merge({.color = colors.accentStrong, .decoration = TextDecoration::underline});
         // Makes one dialog button. `value` is both the answer it pops and the choice of colour:
         // true ("Ok") gets accentStrong, false ("Cancel") the quieter inkSecondary. The
         // references are fine for this helper because it is called only while the builder runs;
         // the tap handler runs later and therefore holds its own copy of the value and a pointer
         // to the dialog's context.
         auto action = [&ctx, &colors](const char* text, bool value) -> Widget {
           return Semantics{.label = text,
                            .role = SemanticsRole::button,
                            .excludeSemantics = true,
                            .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                                                     .onTap = [value, c = &ctx] { Navigator::pop(*c, value); },
                                                     .child = Padding{.padding = EdgeInsets::symmetric(14, 10),
                                                                      .child = Text{.data = text,
                                                                                    .style = poppinsSemiBold15(ctx).merge(
                                                                                        {.color = value ? colors.accentStrong
                                                                                                        : colors.inkSecondary})}}}};
         };
         return AlertDialog{
             .title = Text{.data = "Terms of Use", .style = poppinsBold18(ctx).merge({.color = colors.ink})},
             .content = Text::rich(
                 TextSpan{.children = {TextSpan{.text = "By continuing you agree to the "},
                                       TextSpan{.text = "terms and conditions", .style = link,
                                                .onTap = [open] { open(kParentTermsUrl); }},
                                       TextSpan{.text = " and the "},
                                       TextSpan{.text = "privacy policy", .style = link,
                                                .onTap = [open] { open(kParentPrivacyUrl); }},
                                       TextSpan{.text = " as found on "},
                                       TextSpan{.text = "plannora.app", .style = link, .onTap = [open] { open(kParentHomeUrl); }},
                                       TextSpan{.text = "."}}},
                 plain),
             .actions = {action("Cancel", false), action("Ok", true)},
             // The portal keeps its light palette in either app theme.
             .backgroundColor = colors.surface};
       },
       .barrierDismissible = false});
  // The task is suspended here until the dialog closes. The optional is empty when it closes
  // without a value.
  const std::optional<bool> ok = co_await std::move(dialog);
  dialogOpen_ = false;
  // Both presence and value are tested, so an empty answer counts the same as "Cancel" and leaves
  // the flag as it was. Nothing sets termsSeen_ back to false, so one "Ok" serves all three
  // buttons.
  if (ok && *ok) setState([&] { termsSeen_ = true; });
}

Widget ParentPortalSigninState::build(BuildContext& context) {
  // The lookup name is derived from this screen's route, so the cubit must be registered under the
  // name made from the same route constant.
  auto social = sl().get<GetStartedScreenCubit>(parentSignInCubitName(kParentPortalSigninRoute));
  const ParentPortalColors& colors = parentPortalColors(context);
  // The tap handlers run after build() has returned, so they hold a pointer to the context instead
  // of the local reference.
  BuildContext* screen = &context;
  return BlocListener<GetStartedScreenCubit>{
      .bloc = social,
      .listener = [](BuildContext& ctx, const GetStartedScreenState& s) {
        // Only these three kinds have an effect; other states, such as steps on the way to a
        // result, fall through to the default and change nothing here.
        switch (s.kind) {
          case GetStartedScreenStateKind::parentLoggedIn:
            GoRouter::of(ctx).go("/parent-portal-today-screen");
            break;
          case GetStartedScreenStateKind::loggedIn:
            // Analytics is optional: when the service is not registered the event is skipped and
            // the move to the home screen still happens.
            if (sl().isRegistered<IAnalyticsService>())
              sl().get<IAnalyticsService>()->logAppEvent("user_log_in", {{"login_method", "SOCIAL"}});
            GoRouter::of(ctx).go("/home-screen");
            break;
          case GetStartedScreenStateKind::failure:
            showCustomToast(ctx, s.message);
            break;
          default:
            break;
        }
      },
      .child = Container{
          .color = colors.background,
          .child = SafeArea{.child = Padding{
                                .padding = EdgeInsets{20, 8, 20, 24},
                                .child = Column{
                                    .crossAxisAlignment = CrossAxisAlignment::stretch,
                                    .spacing = 14,
                                    .children = {
                                        Row{.children = {Semantics{.label = "Close",
                                                                   .role = SemanticsRole::button,
                                                                   .child = GestureDetector{
                                                                       .onTap = [screen] { GoRouter::of(*screen).pop(); },
                                                                       .child = Icon{.icon = IconData{ui::material_icons::kClose}, .size = 26,
                                                                                     .color = colors.ink}}}}},
                                        Expanded{.child = SizedBox{}},
                                        Semantics{.role = SemanticsRole::header,
                                                  .child = Text{.data = "Let’s get started",
                                                                .style = poppinsBold28(context).merge({.color = colors.ink})}},
                                        Text{.data = "Log in to stay informed, stay connected, and give your student the tools "
                                                     "to succeed—and be part of their journey, starting today.",
                                             .style = poppinsRegular15(context).merge({.color = colors.inkSecondary, .height = 1.45})},
                                        SizedBox{.height = 12},
                                        signInButton(context, "Sign up with Apple", false,
                                               [this, social] { afterTerms([social] { social->appleSignIn(UserTypes::parent); }); }),
                                        signInButton(context, "Sign up with Google", false,
                                               [this, social] { afterTerms([social] { social->googleSignIn(UserTypes::parent); }); }),
                                        signInButton(context, "Sign up with email", true, [this, screen] {
                                          // The e-mail path passes the same terms check but does
                                          // not touch the cubit. What push() returns is left
                                          // unused, since nothing here waits for a result from
                                          // that screen.
                                          afterTerms([screen] { auto page = GoRouter::of(*screen).push("/onboarding-sign-in-screen"); });
                                        })}}}}}};
}

}  // namespace plannora
