/*
 * Draws the focus timer screen and reacts to the end of a focus interval. The screen takes its
 * cubit from the service locator and provides it to the body, whose state keeps it for later
 * calls. Taps on reset and start/pause go to the cubit, and changes come back along three paths:
 * the cubit's state redraws the headline, the timer notifier the dial, and the running notifier
 * the buttons. A separate listener starts the confetti, sound and prompt when the cubit's state
 * flags a break. The state observes the app lifecycle from initState until dispose.
 */
#include "lib/features/pomodoro_timer/screens/pomodoro_counter_screen.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/screen_units.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_image_view.h"
#include "lib/design/widgets/other/simple_app_bar_view.h"
#include "lib/features/pomodoro_timer/widgets/checklist_widget.h"
#include "lib/features/pomodoro_timer/widgets/study_break_dialog.h"
#include "lib/managers/analytics_events.h"
#include "lib/managers/analytics_service.h"
#include "platform/core/date_time.h"
#include "platform/core/log.h"
#include "platform/core/service_locator.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/container.h"
#include "platform/ui/dialog.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/listenable_builder.h"
#include "platform/ui/refresh_indicator.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {

// False covers focus and also a mode that is neither focus nor a break: the headline tells those
// two apart, while the dial uses the focus colours for both.
bool isBreak(PomodoroMode mode) { return mode == PomodoroMode::shortBreak || mode == PomodoroMode::longBreak; }

// Half the size as corner radius turns the square container into a circle, and the icon scales
// along: a size of 76 gives a radius of 38 and an icon of about 32. The label is what a screen
// reader gets and what the tests use to find the button.
Widget roundButton(BuildContext& context, const std::string& label, const std::string& icon, std::function<void()> onTap,
                   double size) {
  const auto& colors = newDesignSystemColor(context);
  return Semantics{.label = label,
                   .role = SemanticsRole::button,
                   .child = GestureDetector{
                       .onTap = std::move(onTap),
                       .child = Container{.alignment = Alignment::center(),
                                          .decoration = BoxDecoration{.color = colors.cardColor,
                                                                      .borderRadius = BorderRadius::circular(size / 2),
                                                                      .boxShadow = {BoxShadow{.color = Color{0x1A000000},
                                                                                              .offset = {0, 4},
                                                                                              .blurRadius = 12}}},
                                          .width = size,
                                          .height = size,
                                          .child = CustomImageView{.imagePath = icon,
                                                                   .width = size * 0.42,
                                                                   .height = size * 0.42,
                                                                   .color = colors.textColor}}}};
}

// A short burst of colour over the dial while a finished focus interval is celebrated.
Widget confetti() {
  static const std::vector<Color> colors{Color{0xFFFF6B6B}, Color{0xFFFFD93D}, Color{0xFF6BCB77}, Color{0xFF4D96FF},
                                         Color{0xFFB983FF}};
  std::vector<Widget> pieces;
  for (int i = 0; i < 24; ++i) {
    // Multiplying by 37 and 53 modulo 100 scatters the pieces without a random source, so a
    // rebuild during the celebration puts each one in the same place. Neither number shares a
    // factor with 100, so no two of the 24 pieces get the same x or the same y. The result is
    // mapped to an alignment from -1 to just under 1: piece 1 gets x = 0.37 * 2 - 1 = -0.26 and y
    // = 0.06.
    const double x = (i * 37 % 100) / 100.0 * 2 - 1;
    const double y = (i * 53 % 100) / 100.0 * 2 - 1;
    // Heights alternate between 14 and 8 while the five colours repeat, so a colour that was tall
    // in one round of five is short in the next.
    pieces.push_back(Align{.alignment = Alignment{x, y},
                           .child = Container{.decoration = BoxDecoration{.color = colors[i % colors.size()],
                                                                          .borderRadius = BorderRadius::circular(2)},
                                              .width = 8,
                                              .height = i % 2 ? 8.0 : 14.0}});
  }
  return Semantics{.label = "Celebration", .child = Stack{.fit = StackFit::expand, .children = std::move(pieces)}};
}

}  // namespace

// The last return serves a mode that is neither focus nor a break.
std::string pomodoroHeadline(PomodoroMode mode) {
  if (mode == PomodoroMode::focus) return "Make it happen";
  if (isBreak(mode)) return "Take a break";
  return "Focus sessions completed";
}

// The runs are joined in order with no separator, so the spaces at their edges are part of the
// text and must stay. A mode without a subtitle returns an empty list, which makes the header
// leave out both the line and the gap above it.
std::vector<std::string> pomodoroSubtitleRuns(PomodoroMode mode) {
  if (mode == PomodoroMode::focus) return {"Focused work makes you up to ", "five times", " more productive."};
  if (isBreak(mode)) return {"Short breaks boost focus and productivity by up to ", "20%."};
  return {};
}

// The body looks the cubit up through this provider, so the provider has to stay above it in the
// tree.
Widget PomodoroCounterScreen::build(BuildContext&) const {
  return BlocProvider<PomodoroCounterScreenCubit>{.value = sl().get<PomodoroCounterScreenCubit>(),
                                                  .child = PomodoroCounterBody{}};
}

// The cubit has to be fetched first, because open, the lifecycle callback and build all use it.
void PomodoroCounterBodyState::initState() {
  cubit_ = BlocProvider<PomodoroCounterScreenCubit>::shared(context());
  WidgetsBinding::instance().addObserver(this);
  cubit_->open();
}

// Ends what initState and the celebration set up, so that neither the confetti timer nor the
// binding calls into a disposed state. With no binding left at teardown, maybeInstance gives null
// and the removal is skipped.
void PomodoroCounterBodyState::dispose() {
  confettiTimer_.cancel();
  if (auto* binding = WidgetsBinding::maybeInstance()) binding->removeObserver(this);
}

void PomodoroCounterBodyState::didChangeAppLifecycleState(AppLifecycleState state) {
  if (state != AppLifecycleState::resumed) {
    // Indexed by the enum's numeric value, so the order must follow AppLifecycleState, and a new
    // state needs a name here. The first entry only holds its place, since a resumed state does
    // not enter this branch.
    static const char* names[] = {"resumed", "inactive", "hidden", "paused", "detached"};
    log::debug("LIFE-CYCLE STATE CHANGED::{}", names[static_cast<int>(state)]);
    return;
  }
  if (mounted()) cubit_->onAppResumed();
}

// By the time this runs the state already names the break, so pomodoroMode is the mode that
// follows, while the duration is the text of the focus setting. With a one-minute focus setting
// both completion events carry "1 Minute", the first with "focus" and the second with, for
// example, "shortBreak".
void PomodoroCounterBodyState::onFocusIntervalEnded(BuildContext& context, const PomodoroCounterScreenState& state) {
  const std::string duration = state.settingsScreenModel.pomodoroTimer.value;
  // Analytics is optional: with no service registered, the celebration, sound and prompt below
  // still run.
  if (sl().isRegistered<IAnalyticsService>()) {
    auto analytics = sl().get<IAnalyticsService>();
    // Once for the focus interval that ended, once for the break it runs into.
    for (const std::string& taskId : {std::string("focus"), std::string(identifierName(state.pomodoroMode))}) {
      const AnalyticsModel completed = AnalyticsEvents::pomodoroTimerCompleted(duration, taskId);
      analytics->logAppEvent(completed.name, completed.properties);
    }
  }
  setState([&] { celebrating_ = true; });
  auto self = weakHandle(this);
  // The timer is kept in a field so that dispose can cancel it. The callback also checks its weak
  // handle and mounted(), because setState must not run on a state that has left the tree.
  confettiTimer_ = Timer::once(std::chrono::seconds(1), [self] {
    if (auto s = self.lock(); s && s->mounted()) s->setState([&] { s->celebrating_ = false; });
  });
  if (state.settingsScreenModel.isAlertSound) cubit_->playAlertSound();
  if (state.settingsScreenModel.isStudyBreakPrompts) showStudyBreakDialog(context);
}

void PomodoroCounterBodyState::showStudyBreakDialog(BuildContext& context) {
  // The dialog's closures hold the cubit weakly; if it has gone by the time the user turns the
  // prompts off, the callback does nothing.
  std::weak_ptr<PomodoroCounterScreenCubit> weak = cubit_;
  // The prompt is picked once, before the dialog opens, so that a rebuild of the dialog keeps the
  // same text.
  const std::string prompt = cubit_->getStudyPrompt();
  openDialog(context, {.builder = [weak, prompt](BuildContext&) -> Widget {
                         return StudyBreakDialog{.prompt = prompt, .onTurnOff = [weak] {
                                                   if (auto c = weak.lock()) c->onTurnOffStudyBreakPrompts();
                                                 }};
                       }});
}

// Each part listens to its own source, so a timer tick redraws the dial without rebuilding the
// headline, buttons or checklist. The dial and button closures lock the weak cubit before each
// use, and the listener does the same with the handle to this state.
Widget PomodoroCounterBodyState::build(BuildContext& context) {
  const ScreenUnits units = ScreenUnits::of(context);
  const auto& design = newDesignSystemColor(context);
  const auto& timerColors = plannoraColors(context);
  auto self = weakHandle(this);
  std::weak_ptr<PomodoroCounterScreenCubit> weak = cubit_;
  BuildContext* screen = &context;

  // The builder runs again after this method has returned, so it captures design by copy, although
  // design is a reference here. The dial's builder does the same with timerColors.
  Widget header = BlocBuilder<PomodoroCounterScreenCubit>{
      .bloc = cubit_,
      .builder = [design](BuildContext& context, const PomodoroCounterScreenState& state) -> Widget {
        std::vector<TextSpan> runs;
        const auto parts = pomodoroSubtitleRuns(state.pomodoroMode);
        for (std::size_t i = 0; i < parts.size(); ++i)
          runs.push_back(TextSpan{.text = parts[i],
                                  .style = (i % 2 ? poppinsSemiBold14(context) : poppinsRegular14(context))
                                               .merge({.color = design.textColor})});
        std::vector<Widget> column{Text{.data = pomodoroHeadline(state.pomodoroMode),
                                        .style = poppinsBold24(context).merge({.color = design.textColor}),
                                        .textAlign = TextAlign::center}};
        if (!runs.empty()) {
          column.push_back(SizedBox{.height = 8});
          column.push_back(RichText{.text = TextSpan{.children = std::move(runs)}, .textAlign = TextAlign::center});
        }
        return Padding{.padding = EdgeInsets::symmetric(24, 0),
                       .child = Column{.mainAxisSize = MainAxisSize::min, .crossAxisAlignment = CrossAxisAlignment::center, .children = std::move(column)}};
      }};

  // The dial scales with the screen and stops at 340: if 300 units came to 420, it would still be
  // 340.
  const double dialSize = std::min(340.0, units.w(300));
  Widget dial = ValueListenableBuilder<TimerState>{
      .valueListenable = &cubit_->timerNotifier(),
      .builder = [weak, dialSize, timerColors](BuildContext& context, const TimerState& timer, const Widget&) -> Widget {
        auto cubit = weak.lock();
        // The mode is read from the cubit at each timer notification. The builder does not listen
        // to the cubit's state, so a mode change alone does not trigger it. Focus is the fallback
        // once the cubit has gone.
        const PomodoroMode mode = cubit ? cubit->state().pomodoroMode : PomodoroMode::focus;
        const bool onBreak = isBreak(mode);
        const Color ring = onBreak ? timerColors.breakCircleStartColor : timerColors.focusCircleStartColor;
        const Color track = onBreak ? timerColors.breakCircleBGColor : timerColors.focusCircleBGColor;
        const Color text = onBreak ? timerColors.timerBreakTextColor : timerColors.timerFocusTextColor;
        // The ring takes remainingTime as a fraction: 0.5 leaves half of it, and the clamp makes
        // 1.2 a full ring. It is 8 smaller than the disc behind it, so 332 on a dial of 340. The
        // time is repeated as the semantics value so that a screen reader can announce it.
        return Semantics{
            .label = "Timer",
            .value = timer.time,
            .child = SizedBox{
                .width = dialSize,
                .height = dialSize,
                .child = Stack{
                    .alignment = Alignment::center(),
                    .children = {
                        Container{.decoration = BoxDecoration{.color = track, .shape = BoxShape::circle},
                                  .width = dialSize,
                                  .height = dialSize},
                        // The ring's progress runs 0-100: full at the start of an interval.
                        CircularProgressIndicator{.value = std::clamp(timer.remainingTime, 0.0, 1.0),
                                                  .strokeWidth = 14,
                                                  .color = ring,
                                                  .size = dialSize - 8},
                        Column{.mainAxisSize = MainAxisSize::min,
                               .crossAxisAlignment = CrossAxisAlignment::center,
                               .children = {Text{.data = timer.time,
                                                 .style = poppinsSemiBold24(context).merge({.fontSize = 64, .color = text})},
                                            Text{.data = pomodoroModeLabel(mode),
                                                 .style = poppinsMedium16(context).merge({.color = text})}}}}}}};
      }};

  Widget buttons = ValueListenableBuilder<bool>{
      .valueListenable = &cubit_->runningNotifier(),
      .builder = [weak, screen](BuildContext& context, const bool& running, const Widget&) -> Widget {
        // The running flag must be read before startStopTimer, since that one call both starts and
        // pauses. A resumed timer passes the check too, so start, pause, start logs two starts.
        auto startStop = [weak] {
          auto cubit = weak.lock();
          if (!cubit) return;
          // A session starts on the tap that sets the timer running, not on the one that pauses it.
          if (!cubit->runningNotifier().value() && sl().isRegistered<IAnalyticsService>()) {
            // The duration is the focus setting even when a break is being started; the mode's
            // name tells the two apart.
            const AnalyticsModel started =
                AnalyticsEvents::pomodoroTimerStarted(cubit->state().settingsScreenModel.pomodoroTimer.value,
                                                      std::string(identifierName(cubit->state().pomodoroMode)));
            sl().get<IAnalyticsService>()->logAppEvent(started.name, started.properties);
          }
          cubit->startStopTimer();
        };
        // The middle button's label and icon follow the running flag, so they name what the next
        // tap will do.
        return Row{.mainAxisAlignment = MainAxisAlignment::center,
                   .children = {roundButton(context, "Reset timer", "assets/images/replay_icon.png",
                                            [weak] {
                                              if (auto c = weak.lock()) c->resetTimer();
                                            },
                                            56),
                                SizedBox{.width = 24},
                                roundButton(context, running ? "Pause timer" : "Start timer",
                                            running ? "assets/images/pause_icon.png" : "assets/images/play_icon.png",
                                            startStop, 76),
                                SizedBox{.width = 24},
                                roundButton(context, "Timer settings", "assets/svgs/setting_icon.svg",
                                            [screen] { auto page = GoRouter::of(*screen).push(kPomodoroSettingsRoute); },
                                            56)}};
      }};

  std::vector<Widget> children{SizedBox{.height = 12}, header, SizedBox{.height = 28},
                               Row{.mainAxisAlignment = MainAxisAlignment::center, .children = {dial}},
                               SizedBox{.height = 28}, buttons, SizedBox{.height = 28},
                               Padding{.padding = EdgeInsets::symmetric(20, 0), .child = ChecklistWidget{}},
                               SizedBox{.height = 32}};
  // The confetti is laid over this scroll view inside an IgnorePointer, so taps during the
  // celebration still reach the buttons and the checklist.
  Widget body = SingleChildScrollView{
      .child = Column{.mainAxisSize = MainAxisSize::min, .crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(children)}};
  // The body keeps its place in the tree whether or not the confetti shows, so the scroll
  // position, the checklist's field and the buttons under a finger survive the celebration.
  body = Stack{.fit = StackFit::expand,
               .children = {body, IgnorePointer{.child = celebrating_ ? confetti() : Widget(SizedBox{})}}};

  // Connects the cubit's state to onFocusIntervalEnded. The listener sits outside the scaffold and
  // only causes side effects; the redraw comes from the setState calls it leads to.
  return BlocListener<PomodoroCounterScreenCubit>{
      .bloc = cubit_,
      .listenWhen = [](const PomodoroCounterScreenState&, const PomodoroCounterScreenState& current) {
        // The previous state is not compared, so each emitted state that has the flag set in a
        // break mode runs the celebration. The flag alone keeps other state changes during a break
        // from repeating it.
        return current.enableBlocListener && isBreak(current.pomodoroMode);
      },
      .listener = [self](BuildContext& context, const PomodoroCounterScreenState& state) {
        if (auto s = self.lock(); s && s->mounted()) s->onFocusIntervalEnded(context, state);
      },
      .child = Scaffold{.appBar = SimpleAppBarView{.title = "Timer"}, .body = std::move(body)}};
}

}  // namespace plannora
