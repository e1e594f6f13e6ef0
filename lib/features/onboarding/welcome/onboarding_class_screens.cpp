/*
 * Builds three pages of the class wizard and moves the list of added classes between them. The
 * manual form checks its input, saves one class through the shared wizard cubit and, once that
 * succeeds, hands the list plus the new class to the "class added" page, which can send it back to
 * the form for another round. The list lives in the route arguments, so each hop must pass it on
 * or the next page starts without it. The review page only displays what it receives. Rotation
 * mode and week count come from the general settings, read afresh whenever they are needed.
 */
#include "lib/features/onboarding/welcome/onboarding_class_screens.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/features/account/general_screen_cubit.h"
#include "lib/features/onboarding/welcome/welcome_onboarding_cubit.h"
#include "lib/features/onboarding/welcome/welcome_widgets.h"
#include "lib/features/onboarding/widgets/onboarding_widgets.h"
#include "lib/model/enums/enum_table.h"
#include "lib/ui_common/custom_toast.h"
#include "platform/core/service_locator.h"
#include "platform/ui/container.h"
#include "platform/ui/date_picker_dialog.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

// Only week rotation also asks for a week. Day rotation shares the shorter text with the fixed
// schedule.
std::string onboardingIncompleteClassText(OnboardingClassRotationMode mode) {
  return mode == OnboardingClassRotationMode::weekRotation ? "Add a class name, at least one day, and which week"
                                                           : "Add a class name and at least one day";
}

// The singular is used for exactly 1, so 0 gives "0 classes" and 3 gives "3 classes".
std::string onboardingAddedCountText(std::size_t count) {
  return "You’ve added " + std::to_string(count) + (count == 1 ? " class" : " classes") + " · More anytime in the app";
}

namespace {

// The school year's rotation as the general settings hold it ("FIXED" when they are not there).
std::string schoolYearRotation() {
  // The check comes first so the cubit is never requested from the locator while it is
  // unregistered. "FIXED" maps to the fixed mode, which needs no week.
  if (!sl().isRegistered<GeneralScreenCubit>()) return "FIXED";
  // Building a std::string gives the caller its own copy, which save() can hand to a coroutine
  // without depending on the settings state staying unchanged.
  return std::string(wireString(sl().get<GeneralScreenCubit>()->state().globalSettingsData.rotationSchedule.value));
}

// Falls back to 2 weeks, the smallest count onboardingWeekLetters() produces letters for.
int schoolYearWeeks() {
  if (!sl().isRegistered<GeneralScreenCubit>()) return 2;
  return sl().get<GeneralScreenCubit>()->state().globalSettingsData.noOfWeeks.value;
}

// Shared by the "class added" and review pages so a class looks the same on both. The narrow strip
// shows the class colour, and Expanded gives the name and time the remaining width.
Widget classRow(BuildContext& context, const OnboardingReviewClassItem& item) {
  const auto& colors = newDesignSystemColor(context);
  return Container{
      .padding = EdgeInsets::all(14),
      .decoration = BoxDecoration{.color = colors.cardColor,
                                  .border = Border::all(colors.outlineColor.withOpacity(0.4), 1),
                                  .borderRadius = BorderRadius::circular(14)},
      .child = Row{.spacing = 12,
                   .children = {Container{.decoration = BoxDecoration{.color = item.color,
                                                                      .borderRadius = BorderRadius::circular(4)},
                                          .width = 6,
                                          .height = 40},
                                Expanded{.child = Column{
                                             .mainAxisSize = MainAxisSize::min,
                                             .crossAxisAlignment = CrossAxisAlignment::start,
                                             .spacing = 2,
                                             .children = {Text{.data = item.name, .style = poppinsSemiBold15(context)},
                                                          Text{.data = item.daysAndTime(),
                                                               .style = poppinsRegular12(context).merge(
                                                                   {.color = colors.secondaryTextColor})}}}}}}};
}

}  // namespace

// ---- manual entry ---------------------------------------------------------------------------

void OnboardingManualEntryScreenState::save() {
  // A press that arrives while a save is running is dropped, otherwise the same class could be
  // created twice.
  if (busy_) return;
  // Read once per save, so the validation mode and the rotation sent with the request come from
  // the same value even if the settings change while the request is running.
  const std::string rotation = schoolYearRotation();
  const auto mode = onboardingRotationModeFromWire(rotation);
  // An empty result means the form is incomplete for this mode. The toast is built from the same
  // mode, so under week rotation it mentions the week as well.
  auto item = buildOnboardingClassItem(name_.text(), teacher_.text(), values_, mode);
  if (!item) {
    showCustomToast(context(), onboardingIncompleteClassText(mode));
    return;
  }
  // Set before the launch so that the guard at the top of save() already holds when the coroutine
  // starts.
  setState([&] { busy_ = true; });
  // persist() takes its arguments by value. The local item and rotation end with save(), while the
  // coroutine may still need them after it suspends.
  launch("welcome: save a class", persist(*item, rotation));
}

// Runs in this state's task scope: cancelled before dispose(), so `this` is alive on resume.
Task<void> OnboardingManualEntryScreenState::persist(OnboardingReviewClassItem item, std::string rotation) {
  // The cubit is kept in a local so that it stays in the coroutine frame for the whole wait.
  auto cubit = sl().get<WelcomeOnboardingCubit>();
  auto request = cubit->persistOnboardingClass(item, rotation);
  auto outcome = co_await std::move(request);
  // Cleared before the outcome is looked at, so the button is usable again after a failure as well
  // as after a success.
  setState([&] { busy_ = false; });
  if (!outcome) {
    // The page stays open on failure and nothing here resets the form, so the user can press the
    // button again with the same input.
    showCustomToast(context(), "Couldn’t save: " + outcome.error());
    co_return;
  }
  // The widget's list is copied rather than changed, and the class is appended only after the
  // backend accepted it. With two classes added earlier, the next page receives three, the new one
  // last.
  OnboardingClassItems items = widget().items;
  items.push_back(item);
  (void)GoRouter::of(context()).pushReplacement("/onboarding-class-added", items);
}

// Edits one end of the class time, start or end, opening the dialog at the value currently in the
// form.
Task<void> OnboardingManualEntryScreenState::pickTime(bool start) {
  auto dialog = showTimePicker(context(), {.initialTime = start ? values_.start : values_.end});
  auto picked = co_await std::move(dialog);
  // No value means the dialog was closed without a choice, and the form keeps its time.
  if (!picked) co_return;
  // The conditional picks the field itself, not a copy, so the assignment lands in values_. Only
  // that field is written after the wait, which leaves changes made to the others intact.
  setState([&] { (start ? values_.start : values_.end) = *picked; });
}

// Leaves the form without saving it: only classes already added travel on. With none there is
// nothing to review, so the wizard goes straight to the loading screen.
void OnboardingManualEntryScreenState::done() {
  if (widget().items.empty())
    (void)GoRouter::of(context()).pushReplacement("/welcome-onboarding-loading-screen");
  else
    (void)GoRouter::of(context()).pushReplacement("/onboarding-review-classes", widget().items);
}

Widget OnboardingManualEntryScreenState::build(BuildContext& context) {
  const auto& colors = newDesignSystemColor(context);
  // The tap callbacks run after build() has returned, so they capture this pointer by value. They
  // rely on the context living as long as the page can be tapped.
  BuildContext* page = &context;
  // One action for two places: the banner and the text link under it.
  auto toScan = [page] {
    (void)GoRouter::of(*page).pushReplacement("/onboarding-review-classes");
  };
  Widget banner = CustomInkWell{
      .onTap = toScan,
      .padding = EdgeInsets::all(14),
      .color = kOnboardingAccent.withOpacity(0.10),
      .borderRadius = BorderRadius::circular(14),
      .child = Row{.spacing = 10,
                   .children = {Text{.data = "⚡", .style = poppinsMedium18(context)},
                                Expanded{.child = Column{
                                             .mainAxisSize = MainAxisSize::min,
                                             .crossAxisAlignment = CrossAxisAlignment::start,
                                             .spacing = 2,
                                             .children = {Text{.data = "There’s a faster way",
                                                               .style = poppinsSemiBold14(context)},
                                                          Text{.data = "AI Scan reads your full timetable",
                                                               .style = poppinsRegular12(context).merge(
                                                                   {.color = colors.secondaryTextColor})}}}},
                                Text{.data = "Try it →",
                                     .style = poppinsSemiBold13(context).merge({.color = kOnboardingAccent})}}}};
  // Read on every build, so the form's mode matches what save() will check against.
  const std::string rotation = schoolYearRotation();
  return WelcomePageFrame{
      .title = "Add classes",
      .actionText = "Done",
      .onAction = [this] { done(); },
      .body = Column{
          .mainAxisSize = MainAxisSize::min,
          .crossAxisAlignment = CrossAxisAlignment::stretch,
          .spacing = 14,
          .children = {Text{.data = widget().items.empty() ? "Add your\nfirst class" : "Add another\nclass",
                            .style = poppinsBold28(context)},
                       OnboardingClassFormFields{.values = values_,
                                                 .mode = onboardingRotationModeFromWire(rotation),
                                                 .weeks = schoolYearWeeks(),
                                                 .name = &name_,
                                                 .teacher = &teacher_,
                                                 .onChanged = [this](OnboardingClassFormValues v) {
                                                   // The form reports a complete new set of values, and
                                                   // this state owns them. Replacing values_ inside
                                                   // setState rebuilds the page, which hands them back
                                                   // to the form. The name and teacher texts live in
                                                   // the two controllers instead, which are members and
                                                   // so survive rebuilds.
                                                   setState([&] { values_ = std::move(v); });
                                                 },
                                                 .onPickTime = [this](bool start) {
                                                   launch("welcome: pick a time", pickTime(start));
                                                 }},
                       banner,
                       CustomInkWell{.onTap = toScan,
                                     .padding = EdgeInsets::all(6),
                                     .child = Text{.data = "Or switch to AI Scan to add everything at once",
                                                   .style = poppinsRegular12(context).merge({.color = kOnboardingAccent}),
                                                   .textAlign = TextAlign::center}}}},
      .bottom = OnboardingPrimaryButton{.onPressed = [this] { save(); },
                                        .text = busy_ ? "Saving…" : "Add to my planner →",
                                        .isLoading = busy_}};
}

// ---- class added ----------------------------------------------------------------------------

Widget OnboardingClassAddedScreen::build(BuildContext& context) const {
  const auto& colors = newDesignSystemColor(context);
  BuildContext* page = &context;
  // The callbacks below capture this copy by value, so they do not depend on the widget still
  // existing when they run.
  const OnboardingClassItems list = items;
  std::vector<Widget> children{Text{.data = "✅", .style = poppinsMedium40(context), .textAlign = TextAlign::center},
                               Text{.data = "Class added!", .style = poppinsBold28(context), .textAlign = TextAlign::center},
                               Text{.data = "Keep going or open your planner now",
                                    .style = poppinsRegular14(context).merge({.color = colors.secondaryTextColor}),
                                    .textAlign = TextAlign::center}};
  // The newest class is the last one, because persist() appends it. The check is required, as
  // back() on an empty vector is undefined.
  if (!list.empty()) children.push_back(classRow(context, list.back()));
  // Counts the whole list, not just the class shown above it.
  children.push_back(Text{.data = onboardingAddedCountText(list.size()),
                          .style = poppinsRegular13(context).merge({.color = colors.secondaryTextColor}),
                          .textAlign = TextAlign::center});
  // The list goes back to the form so that the next save extends it. With one class here, the
  // following visit to this page shows "2 classes".
  children.push_back(OnboardingPrimaryButton{
      .onPressed = [page, list] { (void)GoRouter::of(*page).pushReplacement("/onboarding-manual-entry", list); },
      .text = "Add another manually",
      .outlined = true});
  children.push_back(Text{.data = "Got more classes? These are faster:", .style = poppinsSemiBold14(context)});
  children.push_back(WelcomeChoiceCard{
      .emoji = "📸",
      .title = "AI Scan",
      .onTap = [page, list] { (void)GoRouter::of(*page).pushReplacement("/onboarding-review-classes", list); }});
  // The chat is opened without the list, unlike the two choices above it.
  children.push_back(WelcomeChoiceCard{
      .emoji = "💬",
      .title = "Chat with AI",
      .onTap = [page] { (void)GoRouter::of(*page).pushReplacement("/onboarding-chat-assistant"); }});
  return WelcomePageFrame{
      .title = "",
      .body = Column{.mainAxisSize = MainAxisSize::min,
                     .crossAxisAlignment = CrossAxisAlignment::stretch,
                     .spacing = 14,
                     .children = children},
      .bottom = OnboardingPrimaryButton{
          .onPressed = [page] { (void)GoRouter::of(*page).pushReplacement("/welcome-onboarding-loading-screen"); },
          .text = "Open my planner →"}};
}

// ---- review ---------------------------------------------------------------------------------

Widget OnboardingReviewClassesScreen::build(BuildContext& context) const {
  const auto& colors = newDesignSystemColor(context);
  BuildContext* page = &context;
  // A missing list and an empty one differ. Without a list the four sample classes are shown under
  // "Found 4 classes", while an empty list stays empty and shows "Found 0 classes" with no rows.
  const OnboardingClassItems list = items ? *items : onboardingSampleClasses();
  std::vector<Widget> children{Container{
      .padding = EdgeInsets::all(16),
      .decoration = BoxDecoration{.color = kOnboardingAccent.withOpacity(0.10), .borderRadius = BorderRadius::circular(16)},
      .child = Column{.mainAxisSize = MainAxisSize::min,
                      .crossAxisAlignment = CrossAxisAlignment::start,
                      .spacing = 4,
                      .children = {Text{.data = "Found " + std::to_string(list.size()) +
                                                (list.size() == 1 ? " class" : " classes"),
                                        .style = poppinsBold20(context)},
                                   Text{.data = "Check everything looks right",
                                        .style = poppinsRegular13(context).merge({.color = colors.secondaryTextColor})}}}}};
  // One row per class in list order, so the first class added comes first.
  for (const auto& item : list) children.push_back(classRow(context, item));
  return WelcomePageFrame{
      .title = "Review classes",
      .body = Column{.mainAxisSize = MainAxisSize::min,
                     .crossAxisAlignment = CrossAxisAlignment::stretch,
                     .spacing = 12,
                     .children = children},
      .bottom = OnboardingPrimaryButton{
          .onPressed = [page] { (void)GoRouter::of(*page).pushReplacement("/welcome-onboarding-loading-screen"); },
          .text = "Looks good, let’s go →"}};
}

}  // namespace plannora
