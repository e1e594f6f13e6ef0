/*
 * Shows the pomodoro settings in two cards, one with four dropdowns and one with the alert sound
 * switch, and passes each change to the cubit as it is made, with no save step. The state fetches
 * the cubit and initialises it once, then build draws from whatever model the cubit holds. A
 * choice travels from the dropdown's key back to its full option, then through a member function
 * pointer to the matching cubit method. The closures hold the cubit weakly and do nothing once it
 * has gone.
 */
#include "lib/features/pomodoro_timer/screens/pomodoro_settings_screen.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/other/simple_app_bar_view.h"
#include "lib/features/pomodoro_timer/pomodoro_settings_screen_cubit.h"
#include "platform/core/service_locator.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/container.h"
#include "platform/ui/dropdown_button.h"
#include "platform/ui/flex.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "platform/ui/toggles.h"

namespace plannora {

using namespace ui;

namespace {

using Choose = void (PomodoroSettingsScreenCubit::*)(const PomodoroTimer&);

// One function serves all four dropdowns: the caller passes the options and, in choose, the cubit
// method that receives the pick. The dropdown itself works with the option's key, while the
// option's value is the text the user sees, so keys must be unique within a list.
Widget choiceField(BuildContext& context, const std::string& label, const PomodoroTimer& value,
                   const std::vector<PomodoroTimer>& options, std::weak_ptr<PomodoroSettingsScreenCubit> cubit,
                   Choose choose) {
  const auto& colors = newDesignSystemColor(context);
  std::vector<DropdownMenuItem<std::string>> items;
  for (const auto& option : options)
    items.push_back({.value = option.key,
                     .child = Text{.data = option.value, .style = poppinsRegular14(context).merge({.color = colors.textColor})}});
  // Matching is by key alone, so a stored value whose label differs from the list still counts as
  // known. A key that is not in the list, for example "7" when no option has it, leaves the
  // dropdown without a value and with the hint "Select".
  const bool known = std::ranges::any_of(options, [&](const PomodoroTimer& o) { return o.key == value.key; });
  return Column{
      .mainAxisSize = MainAxisSize::min,
      .crossAxisAlignment = CrossAxisAlignment::stretch,
      .children = {Text{.data = label, .style = poppinsMedium14(context).merge({.color = colors.textColor})},
                   SizedBox{.height = 8},
                   Semantics{.label = label,
                             .child = Container{
                                 .padding = EdgeInsets::symmetric(12, 0),
                                 .decoration = BoxDecoration{.color = colors.fieldBackgroundColor,
                                                             .borderRadius = BorderRadius::circular(10)},
                                 .child = DropdownButton<std::string>{
                                     .value = known ? std::optional<std::string>(value.key) : std::nullopt,
                                     .items = std::move(items),
                                     .onChanged = [cubit, choose, options](const std::string& key) {
                                       // This runs on a later tap, when choiceField has long
                                       // returned, which is why options is captured by copy and
                                       // not by reference.
                                       auto c = cubit.lock();
                                       if (!c) return;
                                       // Turns the key back into the full option, since the
                                       // cubit's methods take a PomodoroTimer and not a key. A key
                                       // without a match calls nothing.
                                       for (const auto& o : options)
                                         if (o.key == key) ((*c).*choose)(o);
                                     },
                                     .hint = Text{.data = "Select",
                                                  .style = poppinsRegular14(context).merge({.color = colors.secondaryTextColor})},
                                     .look = {.dropdownColor = colors.cardColor, .menuMaxHeight = 320}}}}}};
}

// The children are taken by value and moved into the column, so a caller can pass a temporary
// list. Stretching makes each child as wide as the card.
Widget card(BuildContext& context, std::vector<Widget> children) {
  const auto& colors = newDesignSystemColor(context);
  return Container{.padding = EdgeInsets::all(16),
                   .decoration = BoxDecoration{.color = colors.cardColor, .borderRadius = BorderRadius::circular(16)},
                   .child = Column{.mainAxisSize = MainAxisSize::min, .crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(children)}};
}

}  // namespace

// onInit is called here and not in build, so it runs once for the state and not again on each
// redraw. The cubit must be registered in the service locator before this screen is mounted.
void PomodoroSettingsScreenState::initState() {
  cubit_ = sl().get<PomodoroSettingsScreenCubit>();
  cubit_->onInit();
}

Widget PomodoroSettingsScreenState::build(BuildContext&) {
  auto cubit = cubit_;
  // The builder and the callbacks inside it capture this weak pointer, so those closures do not
  // keep the cubit alive.
  std::weak_ptr<PomodoroSettingsScreenCubit> weak = cubit;
  // The title's trailing space is part of the text, and the screen test looks for it in exactly
  // that form.
  return Scaffold{
      .appBar = SimpleAppBarView{.title = "Pomodoro Settings "},
      .body = BlocBuilder<PomodoroSettingsScreenCubit>{
          .bloc = cubit,
          .builder = [weak](BuildContext& context, const PomodoroSettingsScreenModel& s) -> Widget {
            // Colours are looked up with the builder's own context on each rebuild, not captured
            // once from outside.
            const auto& colors = newDesignSystemColor(context);
            using C = PomodoroSettingsScreenCubit;
            // The three durations share the minute list, while the long break interval has a list
            // of its own because it counts intervals. Each label must stay paired with its own
            // model field and cubit method: all four methods have the same signature, so the
            // compiler would accept a mix-up.
            return SingleChildScrollView{
                .padding = EdgeInsets::all(20),
                .child = Column{
      .mainAxisSize = MainAxisSize::min,
                    .crossAxisAlignment = CrossAxisAlignment::stretch,
                    .children = {
                        card(context, {choiceField(context, "Focus Time", s.pomodoroTimer, pomodoroMinuteList(), weak,
                                                   &C::onPomodoroChangeListener),
                                       SizedBox{.height = 16},
                                       choiceField(context, "Short Break", s.shortBreakTimer, pomodoroMinuteList(), weak,
                                                   &C::onShortBreakChangeListener),
                                       SizedBox{.height = 16},
                                       choiceField(context, "Long Break", s.longBreakTimer, pomodoroMinuteList(), weak,
                                                   &C::onLongBreakChangeListener),
                                       SizedBox{.height = 16},
                                       choiceField(context, "Long Break Interval", s.longBreakInterval,
                                                   pomodoroIntervalList(), weak, &C::onLongBreakIntervalChangeListener)}),
                        SizedBox{.height = 16},
                        card(context,
                             {Row{.crossAxisAlignment = CrossAxisAlignment::center,
                                  .children = {Expanded{.child = Text{.data = "Alert Sound",
                                                                     .style = poppinsMedium14(context).merge(
                                                                         {.color = colors.textColor})}},
                                               Semantics{.label = "Alert Sound",
                                                         .child = Switch{.value = s.isAlertSound,
                                                                         .onChanged = [weak](bool v) {
                                                                           // The switch shows the model's value and only
                                                                           // reports the new one, so it depends on the cubit's
                                                                           // next state to be redrawn in its new position.
                                                                           if (auto c = weak.lock())
                                                                             c->onAlertSoundChangeListener(v);
                                                                         }}}}}})}}};
          }}};
}

}  // namespace plannora
