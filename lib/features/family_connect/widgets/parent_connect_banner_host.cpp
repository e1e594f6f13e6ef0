/*
 * Turns family-connect pushes into a banner laid over the app's screens. A change of the notifier
 * runs onPush(), which drops pushes that should not show, stores the name and, for an invitation,
 * its payload, and starts the hide timer. build() then reads only that state: name_ decides
 * whether a banner shows, and invitePayload_ decides which of the two kinds it is. The timer and
 * all the buttons end in hide(), which clears name_ and lets the switcher animate the banner away.
 * Callbacks that may outlive the state hold it weakly.
 */
#include "lib/features/family_connect/widgets/parent_connect_banner_host.h"

#include <cctype>

#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_constants.h"
#include "lib/design/theme_ex.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/services/parent_connect_push_link.h"
#include "platform/core/service_locator.h"
#include "platform/ui/animated_switcher.h"
#include "platform/ui/container.h"
#include "platform/ui/curves.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/semantics.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {

// Push payloads come from outside the app, so a missing key and a value of another type both read
// as "". A payload with "type":5 therefore matches neither known type and is ignored by onPush().
std::string textAt(const boost::json::object& payload, std::string_view key) {
  const auto* value = payload.if_contains(key);
  return value && value->is_string() ? std::string(value->get_string()) : std::string();
}

// The trimmed text up to its first run of white space.
std::string firstWord(const std::string& text) {
  // The cast to unsigned char is required: isspace() is undefined for negative values, which the
  // bytes of non-ASCII letters can be where char is signed.
  std::size_t start = 0;
  while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
  // For "  Dana Reyes" start is 2 and end is 6, giving "Dana". For blank text both equal size(),
  // and substr() at that position returns "" without throwing.
  std::size_t end = start;
  while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
  return text.substr(start, end - start);
}

// Sized by its text and padding, with no fixed height or width. maxLines keeps a label that
// contains a long name on one line.
Widget pill(BuildContext& context, const std::string& text, bool primary, std::function<void()> onTap) {
  const auto& colors = newDesignSystemColor(context);
  return Semantics{.label = text,
                   .role = SemanticsRole::button,
                   .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                                            .onTap = std::move(onTap),
                                            .child = Container{.padding = EdgeInsets::symmetric(14, 8),
                                                               .decoration = BoxDecoration{
                                                                   .color = primary ? kAccentColor : colors.accentTintColor,
                                                                   .borderRadius = BorderRadius::circular(20)},
                                                               .child = Center{.child = Text{
                                                                                   .data = text,
                                                                                   .style = poppinsSemiBold13(context).merge(
                                                                                       {.color = primary ? Colors::white : kAccentColor}),
                                                                                   .maxLines = 1}}}}};
}

}  // namespace

// Without a notifier nothing is subscribed, listener_ stays empty, and the host simply shows its
// child.
void ParentConnectBannerHostState::initState() {
  if (widget().notifier)
    // Removed in dispose(): `this` is alive whenever it runs.
    listener_ = widget().notifier->addListener([this] { onPush(); });
}

// Both sources of later calls are stopped here, the notifier and the timer. The listener captures
// a plain `this`, so leaving it registered would have it run on a destroyed state.
void ParentConnectBannerHostState::dispose() {
  if (widget().notifier && listener_) widget().notifier->removeListener(*listener_);
  timer_.cancel();
}

// Handles one push from filter to banner. A push that is turned down returns before any state
// changes, so a banner already showing stays up and keeps its remaining time.
void ParentConnectBannerHostState::onPush() {
  if (!mounted() || !widget().notifier) return;
  const std::optional<boost::json::object>& last = widget().notifier->value();
  if (!last) return;
  // A copy, so the steps below do not depend on the notifier keeping the same value while
  // setState() and other listeners run.
  const boost::json::object payload = *last;
  const std::string type = textAt(payload, "type");
  const bool invitation = type == "PARENT_CONNECT_INVITATION";
  if (invitation) {
    // The link is only tested here and then discarded. onViewInvite() works it out again from the
    // stored payload, using the same function.
    if (!parentInviteLinkFromPush(payload)) return;
  } else if (type != "PARENT_CONNECT_ACCEPTED" || widget().notifier->isOnScreen(payload)) {
    // Covers unknown types as well as an acceptance whose own screen is open. Leaving here also
    // skips the reload signal at the end.
    return;
  }
  // The name shown is the other side's: the parent's on an invitation, the student's on an
  // acceptance.
  const std::string name = firstWord(textAt(payload, invitation ? "parent_name" : "student_name"));
  // Both fields change in one step, so a rebuild never sees the name of one push with the payload
  // of another. An acceptance that follows an invitation clears the payload, which switches the
  // title, text and button to the other kind.
  setState([&] {
    name_ = name;
    invitePayload_ = invitation ? std::optional(payload) : std::nullopt;
  });
  // With the default of 8 seconds, a push at 0 and another at 5 leave the second banner up until
  // 13. The weak handle makes a late call do nothing once the state is gone.
  timer_ = Timer::once(widget().displayTime, [weak = weakHandle(this)] {
    if (auto self = weak.lock()) self->hide();
  });
  // Only an acceptance changes which students a parent has. The registration check lets the host
  // run where that notifier was not set up.
  if (!invitation && sl().isRegistered<ChildDataChangedNotifier>()) {
    // Every screen that lists the parent's students reloads.
    sl().get<ChildDataChangedNotifier>()->notifyListeners();
  }
}

// The common end of every banner, whether by timer or by button. Without a banner it only stops
// the timer and causes no rebuild. invitePayload_ is left in place: name_ alone decides whether
// anything shows, and the next push overwrites the payload.
void ParentConnectBannerHostState::hide() {
  timer_.cancel();
  if (mounted() && name_) setState([this] { name_.reset(); });
}

// Takes its own copy of the payload before hiding, so the steps that follow do not rely on what
// hide() leaves in the state.
void ParentConnectBannerHostState::onViewInvite() {
  const std::optional<boost::json::object> payload = invitePayload_;
  hide();
  if (!payload) return;
  const std::optional<DeepLinkData> link = parentInviteLinkFromPush(*payload);
  // The banner does no navigation itself for an invitation. Setting the value hands the link to
  // the notifier's listeners, and without a registered model the tap just closes the banner.
  if (link && sl().isRegistered<DeepLinkNotifierModel>()) sl().get<DeepLinkNotifierModel>()->setValue(*link);
}

// Hides first, so the banner does not stay on top of the screen it leads to. With no router the
// button only hides.
void ParentConnectBannerHostState::onSeePlanner() {
  hide();
  if (widget().router) widget().router->go("/parent-portal-today-screen");
}

// Call only while name_ holds a value, as it is read without a check. build() tests it first.
Widget ParentConnectBannerHostState::banner(BuildContext& context) {
  const auto& colors = newDesignSystemColor(context);
  const bool invitation = invitePayload_.has_value();
  const std::string& name = *name_;
  std::string letter = name.empty() ? "" : name.substr(0, 1);
  if (!letter.empty()) letter[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(letter[0])));
  const std::string title = invitation ? name + " wants to connect" : name + " accepted \u00b7 you\u2019re connected";
  const std::string line =
      invitation ? textAt(*invitePayload_, "parent_email_masked") : "Their classes, exams and tasks are syncing now.";
  auto weak = weakHandle(this);
  // Makes a tap handler from a member function. The widgets can be held longer than the state, for
  // example while sliding out, so each tap checks that the state still exists and is mounted
  // before calling the action.
  auto run = [weak](void (ParentConnectBannerHostState::*action)()) {
    return [weak, action] {
      if (auto self = weak.lock(); self && self->mounted()) ((*self).*action)();
    };
  };
  Widget circle = Container{.decoration = BoxDecoration{.color = kAccentColor, .shape = BoxShape::circle},
                            .width = 40,
                            .height = 40,
                            .child = Center{.child = Text{.data = letter,
                                                          .style = poppinsSemiBold16(context).merge({.color = Colors::white})}}};
  Widget texts = Column{.mainAxisSize = MainAxisSize::min,
                        .crossAxisAlignment = CrossAxisAlignment::start,
                        .spacing = 2,
                        .children = {Text{.data = title, .style = poppinsSemiBold14(context), .maxLines = 2},
                                     Text{.data = line,
                                          .style = poppinsRegular12(context).merge({.color = colors.secondaryTextColor}),
                                          .maxLines = 2}}};
  // The same flag that chose the title picks the second button, so "View" appears only while there
  // is a payload for onViewInvite() to open.
  Widget buttons = Row{.mainAxisAlignment = MainAxisAlignment::end,
                       .spacing = 8,
                       .children = {pill(context, "Later", false, run(&ParentConnectBannerHostState::hide)),
                                    invitation ? pill(context, "View", true, run(&ParentConnectBannerHostState::onViewInvite))
                                               : pill(context, "See " + name + "\u2019s planner", true,
                                                      run(&ParentConnectBannerHostState::onSeePlanner))}};
  return Padding{.padding = EdgeInsets{12, 8, 12, 0},
                 .child = Material{.child = Container{
                                       .padding = EdgeInsets::all(14),
                                       .decoration = BoxDecoration{.color = colors.cardColor,
                                                                   .borderRadius = BorderRadius::circular(18),
                                                                   .boxShadow = {BoxShadow{.color = Color{0x33000000},
                                                                                           .offset = {0, 6},
                                                                                           .blurRadius = 18}}},
                                       .child = Column{.mainAxisSize = MainAxisSize::min,
                                                       .crossAxisAlignment = CrossAxisAlignment::stretch,
                                                       .spacing = 12,
                                                       .children = {Row{.spacing = 12, .children = {circle, Expanded{.child = texts}}},
                                                                    buttons}}}}};
}

Widget ParentConnectBannerHostState::build(BuildContext& context) {
  // An empty box stands for "no banner". The switcher needs a child in both cases, as it animates
  // from the old one to the new one.
  Widget shown = name_ ? banner(context) : Widget(SizedBox{});
  // The switcher centres each child in its cell, where a child shrinks to its texts: the slide
  // itself asks for the whole width, so the banner spans the screen.
  static const SwitcherTransitionBuilder slideDown = AnimatedSwitcher::slideAndFade({0, -1});
  // Wraps the ready-made slide instead of replacing it. slideDown is static, so it is built once
  // and this lambda can use it without a capture.
  const SwitcherTransitionBuilder fullWidth = [](const Widget& child, double t) -> Widget {
    return SizedBox{.width = kInfinity, .child = slideDown(child, t)};
  };
  // Later children are painted on top, so the banner has to come after the app's content.
  // Positioned sets no bottom edge, which leaves the banner as tall as its content and the rest of
  // the screen to the child. SafeArea skips the bottom inset because the banner only touches the
  // top.
  return Stack{.fit = StackFit::expand,
               .children = {widget().child ? widget().child : Widget(SizedBox{}),
                            Positioned{.left = 0,
                                       .top = 0,
                                       .right = 0,
                                       .child = SafeArea{.bottom = false,
                                                         .child = AnimatedSwitcher{
                                                             .duration = std::chrono::milliseconds(350),
                                                             .switchInCurve = Curves::easeOutCubic,
                                                             .switchOutCurve = Curves::easeIn,
                                                             .transitionBuilder = fullWidth,
                                                             .child = shown}}}}};
}

}  // namespace plannora
