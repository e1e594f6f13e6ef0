/*
 * Shows a closing dialog on the first home visit after onboarding and reports what the user does
 * in it. checkAndShow() takes the pending record from the preference service and picks one of two
 * dialogs, which share the same surface, dimmed barrier and event logger. The all-set dialog is
 * stateful because its attribution chips redraw on each tap, while the skipped-setup popup is a
 * plain widget tree built once per builder call. The page's context is used only to open a dialog;
 * the buttons act on the dialog's own context.
 */
#include "lib/features/onboarding/widgets/onboarding_all_set_dialogs.h"

#include <boost/json/object.hpp>

#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/features/onboarding/services/onboarding_session_tracker.h"
#include "lib/features/onboarding/widgets/onboarding_widgets.h"
#include "lib/managers/analytics_service.h"
#include "lib/services/shared_preference_service.h"
#include "platform/core/service_locator.h"
#include "platform/ui/box_decoration.h"
#include "platform/ui/container.h"
#include "platform/ui/dialog.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/state.h"
#include "platform/ui/text.h"
#include "platform/ui/wrap.h"

namespace plannora {

using namespace ui;

namespace {

// The alpha byte comes first: 0x80 of 0xFF is 128/255, about half opaque, over black.
const Color kHalfBlack{0x80000000};

// The dialogs may outlive the page that opened them: events go to the app's analytics service.
void logEvent(const std::string& name, const boost::json::object& parameters = {}) {
  // Looked up on each call, so nothing is held between events. Without a registered service the
  // event is dropped and the dialog carries on as usual.
  if (sl().isRegistered<IAnalyticsService>()) sl().get<IAnalyticsService>()->logAppEvent(name, parameters);
}

// Expanded gives the text the width left over by the emoji, so a long line wraps instead of
// running past the dialog's edge.
Widget recapRow(BuildContext& context, const char* emoji, const char* text) {
  return Row{.spacing = 10,
             .children = {Text{.data = emoji, .style = poppinsRegular18(context)},
                          Expanded{.child = Text{.data = text, .style = poppinsMedium14(context)}}}};
}

// The shell both dialogs are built on. The column is as tall as its content, and the scroll view
// around it keeps the lower buttons reachable on a short screen or with large text. Stretch makes
// the buttons full width; a child that should stay narrow has to be wrapped, as the ratings badge
// is in an Align.
Widget dialogSurface(BuildContext& context, std::vector<Widget> children) {
  const auto& colors = newDesignSystemColor(context);
  return Dialog{.backgroundColor = colors.cardColor,
                .borderRadius = BorderRadius::circular(24),
                .insetPadding = EdgeInsets::symmetric(20, 40),
                .child = SingleChildScrollView{
                    .padding = EdgeInsets::all(22),
                    .child = Column{.mainAxisSize = MainAxisSize::min,
                                    .crossAxisAlignment = CrossAxisAlignment::stretch,
                                    .spacing = 14,
                                    .children = std::move(children)}}};
}

// The all-set dialog's body: its one piece of state is the chosen attribution chip.
struct AllSetBody;
class AllSetBodyState : public State<AllSetBody> {
 public:
  Widget build(BuildContext& context) override;

 private:
  // Key of the selected chip, compared with each chip's key on every build. It starts empty, which
  // matches none of them, so no chip is highlighted before the first tap.
  std::string chosen_;
};

// The fixed input of the dialog. The state reads it through widget(), and the State alias names
// the class that goes with it.
struct AllSetBody {
  Key key;
  // Not displayed; it is only sent along with "onboarding_completed".
  std::string path;
  bool remindersEnabled = false;
  using State = AllSetBodyState;
};

Widget AllSetBodyState::build(BuildContext& context) {
  const auto& colors = newDesignSystemColor(context);
  const TextStyle secondary = poppinsRegular13(context).merge({.color = colors.secondaryTextColor});
  // The key is what gets stored and logged, the label is what is shown. A label can be reworded
  // freely, whereas changing a key changes the "source" value in the analytics and splits the
  // answers.
  struct Chip {
    const char* key;
    const char* label;
  };
  static constexpr Chip kChips[] = {{"all_set_attribution_tiktok", "TikTok"},
                                    {"all_set_attribution_friend", "A friend"},
                                    {"all_set_attribution_app_store", "App Store"},
                                    {"all_set_attribution_school", "School"},
                                    {"all_set_attribution_other", "Other"}};
  std::vector<Widget> chips;
  for (const Chip& chip : kChips) {
    const bool selected = chosen_ == chip.key;
    // The handler owns a string copy of its key, since it runs long after the loop variable is
    // gone.
    chips.push_back(CustomInkWell{
        .onTap = [this, key = std::string(chip.key)] {
          // Replacing the one stored key is what makes the chips single choice. Tapping "TikTok"
          // and then "School" leaves only "School" highlighted but logs two events, so the last
          // one is the final answer.
          setState([&] { chosen_ = key; });
          logEvent("attribution_answered", {{"source", key}});
        },
        .child = Container{
            .padding = EdgeInsets::symmetric(14, 8),
            .decoration = BoxDecoration{.color = selected ? kOnboardingAccent : colors.fieldBackgroundColor,
                                        .borderRadius = BorderRadius::circular(20)},
            .child = Text{.data = chip.label,
                          .style = selected ? poppinsMedium13(context).merge({.color = Color{0xFFFFFFFF}})
                                            : poppinsMedium13(context)}}});
  }
  // The rows are collected in display order, so an optional row must be pushed at the place where
  // it should appear.
  std::vector<Widget> children{
      Text{.data = "🎉", .style = poppinsMedium40(context), .textAlign = TextAlign::center},
      Text{.data = "You're all set!", .style = poppinsBold22(context), .textAlign = TextAlign::center},
      recapRow(context, "📚", "Your scanned timetable is saved")};
  // Pushed here so that it lands between the timetable row and the grades row; without reminders
  // those two simply follow each other.
  if (widget().remindersEnabled) children.push_back(recapRow(context, "🔔", "Reminders switched on"));
  children.push_back(recapRow(context, "🎓", "You're on your way to better grades"));
  children.push_back(Container{
      .padding = EdgeInsets::all(12),
      .decoration = BoxDecoration{.color = colors.fieldBackgroundColor, .borderRadius = BorderRadius::circular(14)},
      .child = Row{.crossAxisAlignment = CrossAxisAlignment::start,
                   .spacing = 8,
                   .children = {Text{.data = "⚡", .style = poppinsRegular14(context)},
                                Expanded{.child = Column{
                                             .mainAxisSize = MainAxisSize::min,
                                             .crossAxisAlignment = CrossAxisAlignment::start,
                                             .spacing = 2,
                                             .children = {Text{.data = "The majority of our users feel more organised "
                                                                       "with Plannora.",
                                                               .style = poppinsMedium13(context)},
                                                          Text{.data = "Survey of 4,000 live users, 2026",
                                                               .style = secondary}}}}}}});
  children.push_back(Text{.data = "Quick one — how'd you find us?", .style = poppinsSemiBold14(context)});
  children.push_back(Wrap{.spacing = 8, .runSpacing = 8, .children = std::move(chips)});
  children.push_back(OnboardingPrimaryButton{
      .onPressed = [this] {
        // The duration and step count are read at the tap, not when the dialog is built, so they
        // describe the session as it stands when the user leaves.
        auto& tracker = OnboardingSessionTracker::instance();
        logEvent("onboarding_completed", {{"path", widget().path},
                                          {"total_duration_sec", tracker.elapsedSeconds()},
                                          {"step_count", tracker.stepIndex()}});
        // this->context() is the state's own context, inside the dialog, so the pop closes the
        // dialog. The bare name would mean build()'s parameter, which the handler does not
        // capture. The event above is logged first, while widget() is still in place.
        Navigator::pop(this->context());
      },
      .text = "Take me to my week"});
  return dialogSurface(context, std::move(children));
}

// One numbered step: (1, "📚", "Add your classes", ...) gives a badge reading "1" beside the
// heading "📚 Add your classes". The badge's radius of 12 is half its side of 24, which makes it a
// circle; change them together.
Widget skipFeature(BuildContext& context, int number, const char* emoji, const char* title, const char* subtitle) {
  const auto& colors = newDesignSystemColor(context);
  return Row{
      .crossAxisAlignment = CrossAxisAlignment::start,
      .spacing = 10,
      .children = {Container{.decoration = BoxDecoration{.color = kOnboardingAccent, .borderRadius = BorderRadius::circular(12)},
                             .width = 24,
                             .height = 24,
                             .child = Center{.child = Text{.data = std::to_string(number),
                                                           .style = poppinsSemiBold12(context).merge(
                                                               {.color = Color{0xFFFFFFFF}})}}},
                   Expanded{.child = Column{
                                .mainAxisSize = MainAxisSize::min,
                                .crossAxisAlignment = CrossAxisAlignment::start,
                                .spacing = 2,
                                .children = {Text{.data = std::string(emoji) + " " + title, .style = poppinsSemiBold14(context)},
                                             Text{.data = subtitle,
                                                  .style = poppinsRegular12(context).merge({.color = colors.secondaryTextColor})}}}}}};
}

// Must be given the context handed to the dialog's builder, not the page's, because its buttons
// use it to close the dialog.
Widget skipPopup(BuildContext& context) {
  const auto& colors = newDesignSystemColor(context);
  // The handlers capture this address, not the context itself, so they are valid only as long as
  // the dialog's context exists.
  BuildContext* dialog = &context;
  const TextStyle secondary = poppinsRegular13(context).merge({.color = colors.secondaryTextColor});
  return dialogSurface(
      context,
      {Text{.data = "👋", .style = poppinsMedium40(context), .textAlign = TextAlign::center},
       Text{.data = "Let's sort your week", .style = poppinsBold22(context), .textAlign = TextAlign::center},
       Text{.data = "You skipped setup — no stress. Here's all it takes:", .style = secondary, .textAlign = TextAlign::center},
       skipFeature(context, 1, "📚", "Add your classes", "Snap a photo of your timetable or type them in"),
       skipFeature(context, 2, "🗓️", "We build your whole week", "Every class, task and exam in one place"),
       skipFeature(context, 3, "🔔", "Never miss a deadline", "Reminders before everything that matters"),
       Align{.heightFactor = 1,
             .child = Container{.padding = EdgeInsets::symmetric(12, 6),
                               .decoration = BoxDecoration{.color = colors.fieldBackgroundColor,
                                                           .borderRadius = BorderRadius::circular(20)},
                               .child = Text{.data = "⭐⭐⭐⭐⭐ 50,000+ five-star ratings", .style = poppinsMedium12(context)}}},
       Column{.mainAxisSize = MainAxisSize::min,
              .crossAxisAlignment = CrossAxisAlignment::stretch,
              .spacing = 4,
              .children = {Text{.data = "“Got me through my GCSEs and A-levels — I can't live without it.”",
                                .style = poppinsMedium13(context), .textAlign = TextAlign::center},
                           Text{.data = "App Store review · UK student, Aug 2026", .style = secondary,
                                .textAlign = TextAlign::center}}},
       OnboardingPrimaryButton{.onPressed = [dialog] {
                                 // The router is looked up before the pop, because afterwards the
                                 // dialog's context may no longer be part of the tree.
                                 GoRouter& router = GoRouter::of(*dialog);
                                 // Popped before the push: in the other order the camera page
                                 // would be on top and the pop could remove it instead of the
                                 // dialog.
                                 Navigator::pop(*dialog);
                                 auto page = router.push("/onboarding-camera-screen?onboarding=false");
                               },
                               .text = "📸 Scan my timetable"},
       OnboardingPrimaryButton{.onPressed = [dialog] {
                                 logEvent("skip_popup_choice", {{"choice", "manual"}});
                                 Navigator::pop(*dialog);
                               },
                               .text = "I'll add my classes myself",
                               .outlined = true}});
}

}  // namespace

// The builder runs after this function may have returned, so it captures path by value rather than
// the caller's reference. Taps on the barrier are ignored, which leads the user to the button that
// logs "onboarding_completed".
void showOnboardingAllSetDialog(BuildContext& context, const std::string& path, bool remindersEnabled) {
  openDialog(context, {.builder = [path, remindersEnabled](BuildContext&) -> Widget {
                         return AllSetBody{.path = path, .remindersEnabled = remindersEnabled};
                       },
                       .barrierDismissible = false,
                       .barrierColor = kHalfBlack});
}

// Logs the showing before the dialog opens, so that event precedes the ones from its buttons. The
// builder passes on its own context, which is the one skipPopup() needs.
void showOnboardingSkipPopupDialog(BuildContext& context) {
  logEvent("skip_popup_shown");
  auto closed = openDialog(context, {.builder = [](BuildContext& c) -> Widget { return skipPopup(c); },
                                     .barrierColor = kHalfBlack});
  closed->onComplete([](const std::any&) { logEvent("skip_popup_choice", {{"choice", "dismiss"}}); });
}

void ScanOnboardingAllSetHelper::checkAndShow(BuildContext& context) {
  // Checked before anything is consumed; without the preference service there is no record to act
  // on.
  if (!sl().isRegistered<ISharedPreferenceService>()) return;
  // Reading the record also consumes it, so a second call finds nothing and the dialog appears
  // once, however often the home page calls this.
  const auto pending = sl().get<ISharedPreferenceService>()->consumeScanOnboardingAllSet();
  if (!pending) return;
  // The comparison is with the word "empty". A path that is a blank string does not match and gets
  // the all-set dialog.
  if (pending->path == "empty")
    showOnboardingSkipPopupDialog(context);
  else
    showOnboardingAllSetDialog(context, pending->path, pending->remindersEnabled);
}

}  // namespace plannora
