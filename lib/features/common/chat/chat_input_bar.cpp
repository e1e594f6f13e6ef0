/*
 * Builds the chat's input row, the suggestion chips and the typing dots. In the input row, the
 * send button and the keyboard action both end in submit(), which trims the text, clears the field
 * and hands the text to the owner's callback. The chips keep no state and pass their own label to
 * a callback. The typing dots are driven by one repeating animation controller, created in
 * initState() and destroyed in dispose(); each tick redraws the dots with an opacity computed from
 * the controller's value.
 */
#include "lib/features/common/chat/chat_input_bar.h"

#include <cmath>

#include "lib/design/font_utils_ex.h"
#include "lib/features/common/chat/chat_colors.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/go_router.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/listenable_builder.h"
#include "platform/ui/paint_effects.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "platform/ui/text_field.h"
#include "platform/ui/wrap.h"
#include "lib/design/icon_points.h"
#include "platform/ui/material_icons.h"

namespace plannora {

using namespace ui;

namespace {

constexpr int kScan = ui::material_icons::kCamera;  // camera
constexpr int kSend = ui::material_icons::kSend;

// The same text serves as tooltip and as accessibility label, since the button shows only an icon.
// The opaque hit test lets the whole 40 by 40 box take taps, not just the 20 px icon inside it.
Widget roundButton(const std::string& tooltip, int icon, Color background, Color foreground, std::function<void()> onTap) {
  return Tooltip{.message = tooltip,
                 .child = Semantics{.label = tooltip,
                                    .role = SemanticsRole::button,
                                    .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                                                             .onTap = std::move(onTap),
                                                             .child = Container{.decoration = BoxDecoration{.color = background,
                                                                                                            .shape = BoxShape::circle},
                                                                                .width = 40,
                                                                                .height = 40,
                                                                                .child = Center{.child = Icon{.icon = IconData{icon},
                                                                                                              .size = 20,
                                                                                                              .color = foreground}}}}}};
}

}  // namespace

void ChatInputBarState::submit() {
  // Checked here and not only in the field, because the send button is still built, with its tap
  // handler, when the bar is disabled.
  if (!widget().enabled) return;
  const std::string raw = text_.text();
  const auto first = raw.find_first_not_of(" \t\r\n");
  // Text of nothing but blanks and line breaks stops here and stays in the field. Past this point
  // at least one other character exists, so the search from the end in the next step must find one
  // too.
  if (first == std::string::npos) return;
  // The length is last - first + 1. For "  hi " the first kept character is at 2 and the last at
  // 3, which gives 2 characters, "hi". Blanks and line breaks inside the text are kept.
  const std::string text = raw.substr(first, raw.find_last_not_of(" \t\r\n") - first + 1);
  // The trimmed copy is taken before this, so clearing does not touch what is sent. The field is
  // already empty when onSend runs, and a callback that rebuilds the bar does not bring the old
  // text back.
  text_.clear();
  if (widget().onSend) widget().onSend(text);
}

Widget ChatInputBarState::build(BuildContext& context) {
  const ChatColors c = ChatColors::of(context);
  // The callbacks below can fire after this state is gone. They hold a weak handle, lock it for
  // the length of the call and check mounted() before they touch the state.
  auto self = weakHandle(this);
  BuildContext* bar = &context;
  auto scan = [bar] {
    // Pushed at once; nobody waits for the scan screen.
    auto pushed = GoRouter::of(*bar).push("/scan-schedule");
  };
  auto send = [self] {
    if (auto s = self.lock(); s && s->mounted()) s->submit();
  };
  // Only the button changes while the assistant is typing. The keyboard's send action still
  // reaches submit(), which looks at `enabled` and not at `isTyping`. The stop callback is copied
  // at build time and may be empty, hence the test before the call.
  Widget trailing = widget().isTyping
                        ? roundButton("Stop", icon_points::kStop, c.danger, Colors::white, [stop = widget().onStop] { if (stop) stop(); })
                        : roundButton("Send", kSend, c.accent, Colors::white, send);
  Widget field = TextField{
      .controller = &text_,
      .decoration = InputDecoration{.hintText = widget().hintText,
                                    .hintStyle = poppinsRegular14(context).merge({.color = c.muted}),
                                    .filled = true,
                                    .fillColor = c.card,
                                    .contentPadding = EdgeInsets::symmetric(14, 10),
                                    .border = InputBorder::outline(BorderSide{c.cardBorder, 1}, BorderRadius::circular(22))},
      .textInputAction = TextInputAction::send,
      .textCapitalization = TextCapitalization::sentences,
      .style = poppinsRegular14(context).merge({.color = c.body}),
      .enabled = widget().enabled,
      .maxLines = 5,
      .minLines = 1,
      .onSubmitted = [self](const std::string&) {
        if (auto s = self.lock(); s && s->mounted()) s->submit();
      }};
  // The opacity is only the visual sign of a disabled bar; sending is blocked by the field's own
  // flag and by submit(). The scan and stop callbacks do not look at `enabled`. Aligning to the
  // end keeps the buttons level with the bottom of the field as it grows towards five lines.
  return Opacity{.opacity = widget().enabled ? 1.0 : 0.45,
                 .child = Row{.crossAxisAlignment = CrossAxisAlignment::end,
                              .spacing = 8,
                              .children = {roundButton("Scan schedule", kScan, c.card, c.accent, scan),
                                           Expanded{.child = std::move(field)}, std::move(trailing)}}};
}

Widget ChatQuickActions::build(BuildContext& context) const {
  const ChatColors c = ChatColors::of(context);
  // The lambda captures by reference, which holds because it is called only within this build.
  // What the tap handler needs, the callback and the label, is copied, since taps come after build
  // has returned.
  auto chip = [&](const char* text) -> Widget {
    auto tap = onTap;
    const std::string label = text;
    return Semantics{.label = label,
                     .role = SemanticsRole::button,
                     .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                                              .onTap = [tap, label] { if (tap) tap(label); },
                                              .child = Container{.padding = EdgeInsets::symmetric(14, 9),
                                                                 .decoration = BoxDecoration{.color = c.card,
                                                                                             .border = Border::all(c.cardBorder, 1),
                                                                                             .borderRadius = BorderRadius::circular(20)},
                                                                 .child = Text{.data = label,
                                                                               .style = poppinsMedium13(context).merge({.color = c.body})}}}};
  };
  auto row = [](std::vector<Widget> chips) -> Widget {
    return Row{.mainAxisAlignment = MainAxisAlignment::center, .mainAxisSize = MainAxisSize::min, .spacing = 8,
               .children = std::move(chips)};
  };
  // The chip texts are more than captions: a tap hands over exactly this wording, so rewording a
  // chip also changes what onTap receives.
  return Column{.mainAxisSize = MainAxisSize::min,
                .spacing = 8,
                .children = {row({chip("what's due this week?")}), row({chip("build a study plan")}),
                             row({chip("tomorrow's schedule"), chip("add an event")})}};
}

double typingDotOpacity(double phase, int dot) {
  // Each dot runs a fifth of the cycle behind the one before. At phase 0, dot 1 gets -0.2, and
  // subtracting the floor (-1) wraps it to 0.8, so the value stays in 0..1 for the wave below.
  double shifted = phase - dot / 5.0;
  shifted -= std::floor(shifted);
  // The wave is 0 at both ends of the cycle and 1 in the middle, so there is no jump when the
  // cycle restarts. For 0.8 it gives 1 - |1.6 - 1| = 0.4, and the opacity is 0.3 + 0.7 × 0.4 =
  // 0.58.
  const double triangle = 1.0 - std::abs(2.0 * shifted - 1.0);
  return 0.3 + 0.7 * triangle;
}

void TypingIndicatorState::initState() {
  // Has to exist before the first build, which hands the raw pointer to the listenable builder.
  cycle_ = std::make_unique<AnimationController>(std::chrono::milliseconds(1200));
  cycle_->repeat();
}

// Destroys the controller. The pointer captured in build() is valid only until here.
void TypingIndicatorState::dispose() { cycle_.reset(); }

Widget TypingIndicatorState::build(BuildContext& context) {
  const ChatColors c = ChatColors::of(context);
  // The state keeps ownership; the builder below borrows the controller. The dot colour is copied
  // into the builder because the palette is local to this call, while the builder runs again on
  // each tick. The bubble around the dots lies outside the builder and is not rebuilt with them.
  AnimationController* cycle = cycle_.get();
  return Semantics{
      .label = "Vexa is typing",
      .child = Align{.alignment = Alignment::centerLeft(),
                     .child = Container{.padding = EdgeInsets::symmetric(14, 12),
                                        .decoration = BoxDecoration{.color = c.assistantBubble,
                                                                    .borderRadius = BorderRadius::circular(18)},
                                        .child = ListenableBuilder{
                                            .listenable = cycle,
                                            .builder = [cycle, dot = c.muted](BuildContext&, const Widget&) -> Widget {
                                              std::vector<Widget> dots;
                                              for (int i = 0; i < 3; ++i)
                                                dots.push_back(Opacity{
                                                    .opacity = typingDotOpacity(cycle->value(), i),
                                                    .child = Container{.decoration = BoxDecoration{.color = dot,
                                                                                                   .shape = BoxShape::circle},
                                                                       .width = 7,
                                                                       .height = 7}});
                                              return Row{.mainAxisSize = MainAxisSize::min, .spacing = 5,
                                                         .children = std::move(dots)};
                                            }}}}};
}

}  // namespace plannora
