/*
 * Takes the reviewed classes to the backend, asks about reminders and then leads a guest to an
 * account. Control runs from the reveal page's onAddSchedule to the notify page, or past it when
 * that page was shown before, and both ways end in continueAfterScan, which picks the save gate or
 * home. The pages share the class store and the prompt-seen preference, while the reminder answer
 * travels as the router extra to the gate. The gate's e-mail button stores that answer before it
 * opens the sign-up form.
 */
#include "lib/features/onboarding/screens/onboarding_finish_screens.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/entries/entry_save.h"
#include "lib/features/onboarding/onboarding_support.h"
#include "lib/features/onboarding/services/onboarding_session_tracker.h"
#include "lib/features/onboarding/services/reminder_preview_text.h"
#include "lib/features/onboarding/widgets/onboarding_widgets.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/services/global_use_cases.h"
#include "lib/services/shared_preference_service.h"
#include "lib/shell/guest_session_manager.h"
#include "lib/ui_common/custom_toast.h"
#include "platform/core/service_locator.h"
#include "platform/device/permission_requester.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

// Kept across waits: the context's tasks end with it (build_context.h).
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
Task<void> continueAfterScan(StateBase& page, bool remindersEnabled) {
  // Runs ahead of the service lookup below. onAnswer does not call it itself, so this call also
  // covers the way through the notify page.
  ensureOnboardingServices();
  auto guests = sl().get<IGuestSessionManager>();
  const bool guest = co_await guests->hasActiveGuestSession();
  // Awaited from the page's task scope: the page is alive here.
  BuildContext& context = page.context();
  // A guest gets push, which leaves the current page underneath, so going back from the gate is
  // possible. An account holder gets go, which replaces the stack, so home does not lead back into
  // onboarding.
  if (guest) {
    // The result of the push is held but not awaited, so this coroutine ends while the gate is
    // still open. Awaiting it would keep onAnswer suspended, and its answering_ flag set, until
    // the gate closed.
    auto gate = GoRouter::of(context).push("/onboarding-save-gate-screen", remindersEnabled);
    co_return;
  }
  // Announced before the navigation, so the refresh is under way when home opens. The guest branch
  // returns above and announces nothing.
  ScheduleChangeNotifiers::registered().announce(ScheduleUpdateNotifierEnum::classes);
  GoRouter::of(context).go("/home-screen");
}

// --- Reveal ---

void OnboardingRevealScreenState::addSchedule() {
  // Drops taps while a build request is running. busy_ is set in onAddSchedule rather than here,
  // before the first co_await there and only when there are entries to send.
  if (busy_) return;
  launch("add the schedule", onAddSchedule());
}

// Turns the store's classes into entries, has the week built from them, refreshes the subject list
// and then chooses the next page. A failed build ends the method early; a failed subject refresh
// does not.
Task<void> OnboardingRevealScreenState::onAddSchedule() {
  // Runs in this state's task scope: cancelled before dispose(), so `this` is alive on resume.
  ensureOnboardingServices();
  OnboardingSessionTracker::instance().markStep();
  auto& store = onboardingClassStore();
  std::vector<ExtractedScheduleEntry> entries;
  for (const auto& c : store.classes()) {
    // A class without a source has no extracted entry to send and is left out of the request,
    // though it still counts in classCount. With five classes of which four have a source, four
    // entries go out and the log says 5.
    if (!c.source) continue;
    // Works on a copy of the metadata, so the class in the store stays as reviewed and another
    // attempt after a failure starts from the same values.
    boost::json::object meta = c.source->metaData;
    // The class's present name replaces the module value in the copied metadata, so a name
    // corrected in the editor is the one that is sent.
    meta["module"] = c.name;
    // The location is repeated under "room" and replaces a room already there. Without a location
    // the metadata keeps whatever room it had.
    if (const auto* location = meta.if_contains("location")) {
      boost::json::value room = *location;  // copied first: inserting may move the object's storage
      meta["room"] = std::move(room);
    }
    entries.push_back(c.source->copyWith({.metaData = meta}));
  }
  // Taken from the store, not from entries, and before the first co_await, so the log reports the
  // number of classes at the time of the tap.
  const auto classCount = static_cast<std::int64_t>(store.classes().size());
  // With nothing to send the request and the subject refresh are skipped and busy_ stays false,
  // but the week_built event and the next page still follow.
  if (!entries.empty()) {
    setState([&] { busy_ = true; });
    auto build = sl().get<BuildMyWeekUseCase>();
    auto built = co_await build->call(std::move(entries));
    // Reset before the result is looked at, so the button works again after a failure as well as
    // after a success.
    setState([&] { busy_ = false; });
    if (!built) {
      showCustomToast(context(), built.error().message());
      // Ends before the event and the navigation: no week_built is logged, and the person stays on
      // this page, where the button can be tapped again.
      co_return;
    }
    auto subjects = sl().get<GetSubjectListUseCase>();
    auto list = co_await subjects->call(NoParams{});
    // The week is already built here, so a failed subject request is passed over without a toast
    // and the flow goes on. The notifier is looked up only if it is registered, as this page can
    // run without it.
    if (list && sl().isRegistered<UsersSubjectsListNotifier>()) sl().get<UsersSubjectsListNotifier>()->setValue(list->data);
  }
  logOnboarding(context(), "week_built", {{"classes", classCount}, {"source", "scan"}});
  // When the question was shown before, false is passed because nobody was asked in this run; it
  // is not an earlier answer read back.
  if (sl().get<ISharedPreferenceService>()->getScanReminderPromptSeen()) {
    co_await continueAfterScan(*this, false);
  } else {
    auto page = GoRouter::of(context()).push("/onboarding-notify-screen");
  }
}

Widget OnboardingRevealScreenState::build(BuildContext& context) {
  const auto& colors = newDesignSystemColor(context);
  auto self = weakHandle(this);
  struct Payoff {
    const char* emoji;
    const char* title;
    const char* sub;
  };
  const Payoff payoffs[] = {
      {"🔔", "Never miss a class", "Reminders before each one, so you're not checking your timetable."},
      {"📝", "Homework and exams in one place", "Add what's due and see it right next to your classes."},
      {"📈", "Know where you stand", "Track your grades and spot what's coming before it piles up."}};
  std::vector<Widget> children{SizedBox{.height = 8}, Text{.data = "🎉", .style = poppinsMedium40(context), .textAlign = TextAlign::center},
                               onboardingTitle(context, "Your schedule is ready",
                                               "Your classes are in — that's the hard part done. Here's what happens now.",
                                               true)};
  for (const auto& p : payoffs)
    children.push_back(Container{
        .padding = EdgeInsets::all(14),
        .decoration = BoxDecoration{.color = colors.cardColor, .borderRadius = BorderRadius::circular(16)},
        .child = Row{.crossAxisAlignment = CrossAxisAlignment::start,
                     .spacing = 12,
                     .children = {Text{.data = p.emoji, .style = poppinsRegular20(context)},
                                  Expanded{.child = Column{.mainAxisSize = MainAxisSize::min,
                                                           .crossAxisAlignment = CrossAxisAlignment::start,
                                                           .spacing = 2,
                                                           .children = {Text{.data = p.title, .style = poppinsSemiBold15(context)},
                                                                        Text{.data = p.sub,
                                                                             .style = poppinsRegular13(context).merge(
                                                                                 {.color = colors.secondaryTextColor})}}}}}}});
  children.push_back(SizedBox{.height = 8});
  children.push_back(OnboardingPrimaryButton{.onPressed = [self] {
                                               // The closure can outlive this build and even the
                                               // state. It therefore holds a weak handle and checks
                                               // both that the state still exists and that it is
                                               // mounted before it calls addSchedule.
                                               if (auto s = self.lock(); s && s->mounted()) s->addSchedule();
                                             },
                                             .text = "Add my schedule",
                                             .isLoading = busy_});
  children.push_back(Text{.data = "One tap — you can edit anything later.",
                          .style = poppinsRegular12(context).merge({.color = colors.secondaryTextColor}),
                          .textAlign = TextAlign::center});
  return OnboardingV2Scaffold{
      .body = Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .spacing = 14, .children = children}};
}

// --- Reminder opt-in ---

void OnboardingNotifyScreenState::initState() {
  afterFirstFrame<OnboardingNotifyScreenState>(this, [](OnboardingNotifyScreenState& self) {
    OnboardingSessionTracker::instance().markStep();
    // Set when the page has been shown, not when it is answered. A person who leaves without
    // choosing is not asked again by the reveal page.
    sl().get<ISharedPreferenceService>()->setScanReminderPromptSeen();
    logOnboarding(self.context(), "notify_prompt_viewed");
  });
}

// Skip, "Yes" and "Not now" all arrive here. The flag is set before the task is launched, so a
// second tap while the permission request is open is dropped and cannot start a second navigation.
void OnboardingNotifyScreenState::answer(bool yes) {
  if (answering_) return;
  answering_ = true;
  launch("reminder answer", onAnswer(yes));
}

Task<void> OnboardingNotifyScreenState::onAnswer(bool yes) {
  logOnboarding(context(), "notify_opt_in_choice", {{"choice", yes ? "yes" : "not_now"}});
  bool enabled = false;
  // "Not now" never reaches the permission request, so the system is asked only after a yes on
  // this page.
  if (yes) {
    auto permissions = sl().get<PermissionRequester>();
    const PermissionStatus status = co_await permissions->request(AppPermission::notification);
    // Folds the permission status into three values for the log: granted stays "granted", denied
    // and permanentlyDenied both become "denied", and whatever else is returned becomes "default".
    const char* result = status == PermissionStatus::granted ? "granted"
                         : status == PermissionStatus::denied || status == PermissionStatus::permanentlyDenied
                             ? "denied"
                             : "default";
    logOnboarding(context(), "push_permission_result", {{"result", result}});
    // A yes alone does not enable reminders. If the person taps yes and then refuses the
    // permission, false is what goes on to the save gate.
    enabled = status == PermissionStatus::granted;
  }
  co_await continueAfterScan(*this, enabled);
  // For a guest this is reached while the gate is open above this page, because the push is not
  // awaited. Someone who comes back from the gate can then answer again.
  answering_ = false;
}

namespace {

// Builds the sample notification from the first class in store order, which need not be the class
// that takes place next. With an empty store it shows "Your class" and the book emoji, with no
// start time and no next occurrence.
Widget notificationPreview(BuildContext& context) {
  const auto& colors = newDesignSystemColor(context);
  const auto& classes = onboardingClassStore().classes();
  // One reading of the clock serves the next occurrence and both texts, so the title and the day
  // line cannot disagree when a minute or a day turns over between the calls.
  const DateTime now = DateTime::now();
  std::string name = "Your class", start, emoji = "📚";
  std::optional<DateTime> next;
  if (!classes.empty()) {
    name = classes.front().name;
    start = classes.front().startTime;
    emoji = classes.front().emoji;
    next = classes.front().nextOccurrence(now);
  }
  return Container{
      .padding = EdgeInsets::all(12),
      .decoration = BoxDecoration{.color = colors.fieldBackgroundColor, .borderRadius = BorderRadius::circular(16)},
      .child = Row{.spacing = 10,
                   .children = {Container{.padding = EdgeInsets::all(7),
                                          .decoration = BoxDecoration{.color = kOnboardingAccent,
                                                                      .borderRadius = BorderRadius::circular(9)},
                                          .width = 36,
                                          .height = 36,
                                          .child = Image{.source = ImageSource::asset(
                                                             "assets/svgs/pnr_white_icon_without_name.svg"),
                                                         .width = 22,
                                                         .height = 22}},
                                Expanded{.child = Column{
                                             .mainAxisSize = MainAxisSize::min,
                                             .crossAxisAlignment = CrossAxisAlignment::start,
                                             .spacing = 2,
                                             .children = {Text{.data = name + " " + reminderRelativeText(next, now),
                                                               .style = poppinsSemiBold14(context)},
                                                          Text{.data = reminderDayText(next, now) + " · " + start + " " + emoji,
                                                               .style = poppinsRegular12(context).merge(
                                                                   {.color = colors.secondaryTextColor})}}}},
                                Text{.data = "now", .style = poppinsRegular11(context).merge({.color = colors.secondaryTextColor})}}}};
}

}  // namespace

Widget OnboardingNotifyScreenState::build(BuildContext& context) {
  const auto& colors = newDesignSystemColor(context);
  auto self = weakHandle(this);
  // Makes one tap handler for each answer. The returned closure holds its own copy of the handle
  // and of the answer, so it does not depend on this local lambda once build has returned.
  auto answerWith = [self](bool yes) {
    return [self, yes] {
      if (auto s = self.lock(); s && s->mounted()) s->answer(yes);
    };
  };
  // Skip in the header and "Not now" use the same handler, so both are logged as not_now and
  // continue without reminders.
  Widget sheet = Column{
      .mainAxisSize = MainAxisSize::min,
      .crossAxisAlignment = CrossAxisAlignment::stretch,
      .spacing = 12,
      .children = {OnboardingStepHeader{.step = 3, .total = 4, .onSkip = answerWith(false)},
                   Text{.data = "HERE'S WHAT YOU'D GET",
                        .style = poppinsBold11(context).merge({.color = colors.secondaryTextColor})},
                   notificationPreview(context),
                   onboardingTitle(context, "Want a heads-up before each class?",
                                   "We'll nudge you before each class and deadline — so nothing slips."),
                   OnboardingTrustPill{},
                   OnboardingPrimaryButton{.onPressed = answerWith(true), .text = "Yes — remind me"},
                   OnboardingPrimaryButton{.onPressed = answerWith(false), .text = "Not now", .outlined = true}}};
  return OnboardingCalendarSheetScaffold{.dim = 0.42, .sheet = sheet};
}

// --- Save gates ---

Widget OnboardingSaveGateScreen::build(BuildContext&) const {
  // The screen has no state of its own. The body has one, so that the step is marked once per
  // opening in initState and not again on every rebuild.
  return OnboardingSaveGateBody{.remindersEnabled = remindersEnabled, .empty = empty};
}

void OnboardingSaveGateBodyState::initState() {
  // Only the gate that follows a scan counts as an onboarding step; the gate without a week leaves
  // the tracker alone.
  if (widget().empty) return;
  afterFirstFrame<OnboardingSaveGateBodyState>(this, [](OnboardingSaveGateBodyState&) {
    OnboardingSessionTracker::instance().markStep();
  });
}

Widget OnboardingSaveGateBodyState::build(BuildContext& context) {
  // The tap handlers keep a pointer to the context, not a copy, so they may run only as long as
  // this context exists.
  BuildContext* screen = &context;
  // Both flags are read into locals, so the e-mail handler captures plain values and needs no
  // access to this state when it runs.
  const bool empty = widget().empty;
  const bool reminders = widget().remindersEnabled;
  // The social sign-in lives on the get-started page; it asks for the provider there.
  auto social = [screen] { auto page = GoRouter::of(*screen).push("/get-started-screen"); };
  auto email = [screen, empty, reminders] {
    // Stored before the form opens, because the push carries no extra and the form is not told
    // which gate it came from. A scan gate with reminders on stores "scan" and true; the empty
    // gate stores "empty" and false whatever remindersEnabled holds.
    sl().get<ISharedPreferenceService>()->setScanOnboardingAllSet(empty ? "empty" : "scan", empty ? false : reminders);
    auto page = GoRouter::of(*screen).push("/onboarding-email-signup-screen");
  };
  std::vector<Widget> buttons{
      OnboardingPrimaryButton{.onPressed = social, .text = "Continue with Apple", .outlined = true,
                              .iconAsset = "assets/svgs/apple_icon.svg"},
      OnboardingPrimaryButton{.onPressed = social, .text = "Continue with Google", .outlined = true,
                              .iconAsset = "assets/svgs/google_icon.svg"},
      OnboardingPrimaryButton{.onPressed = email, .text = "Sign up with email"}};
  const auto& colors = newDesignSystemColor(context);
  Widget note = Text{.data = "One tap with Apple or Google — no password to remember",
                     .style = poppinsRegular12(context).merge({.color = colors.secondaryTextColor}),
                     .textAlign = TextAlign::center};
  // Both gates use the buttons and the note built above. They differ in the texts, the spacing and
  // the scaffold: a full page without a week, a sheet over the calendar with one.
  if (empty) {
    std::vector<Widget> children{SizedBox{.height = 24}, Text{.data = "🗓️", .style = poppinsMedium40(context), .textAlign = TextAlign::center},
                                 onboardingTitle(context, "Create your account first",
                                                 "No timetable yet — no problem. Make your account now and add your classes "
                                                 "whenever you're ready. It only takes about 2 minutes.",
                                                 true),
                                 SizedBox{.height = 8}};
    children.insert(children.end(), buttons.begin(), buttons.end());
    children.push_back(note);
    return OnboardingV2Scaffold{
        .body = Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .spacing = 14, .children = children}};
  }
  std::vector<Widget> children{onboardingTitle(context, "Don't lose this — save your week",
                                               "Your timetable syncs to every device, free.")};
  children.insert(children.end(), buttons.begin(), buttons.end());
  children.push_back(note);
  return OnboardingCalendarSheetScaffold{
      .dim = 0.46,
      .sheet = Column{.mainAxisSize = MainAxisSize::min,
                      .crossAxisAlignment = CrossAxisAlignment::stretch,
                      .spacing = 12,
                      .children = children}};
}

}  // namespace plannora
