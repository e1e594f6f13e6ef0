/*
 * Draws the alerts screen from the cubit's state and sends every tap back to the cubit. The page
 * state owns the cubit from initState() to dispose(), and a BlocConsumer rebuilds the body on
 * state changes and raises toasts for errors. The body is a spinner, a retry view or the list of
 * cards, chosen by stateEnum first and `loaded` second.
 */
#include "lib/features/parent/alerts/screens/alerts_reminders_page.h"

#include "lib/design/buttons/primary_button_view.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/parent_portal_colors.h"
#include "lib/features/parent/alerts/alerts_reminders_dependencies.h"
#include "lib/features/parent/alerts/widgets/alert_setting_card.h"
#include "lib/ui_common/custom_toast.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/icon.h"
#include "platform/ui/ink_well.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/refresh_indicator.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "lib/design/icon_points.h"

namespace plannora {

using namespace ui;

namespace {


// The tap handler runs long after this call, so it keeps a pointer to the page's context; that
// context has to outlive the button.
Widget backButton(BuildContext& context, const ParentPortalColors& colors) {
  BuildContext* page = &context;
  return Semantics{.label = "Back",
                   .role = SemanticsRole::button,
                   .child = InkWell{.onTap = [page] { GoRouter::of(*page).pop(); },
                                    .borderRadius = BorderRadius::circular(20),
                                    .child = Padding{.padding = EdgeInsets::all(8),
                                                     .child = Icon{.icon = IconData{icon_points::kArrowBack}, .size = 22, .color = colors.ink}}}};
}

}  // namespace

// A cubit passed in the widget wins, and then the service locator isn't consulted. Otherwise the
// use cases must already be registered. Loading starts here in both cases.
void AlertsRemindersPageState::initState() {
  cubit_ = widget().cubit ? widget().cubit : makeAlertsRemindersCubit();
  cubit_->onInit();
}

// A cubit passed in from outside is closed too, so its giver can't go on using it after the page
// has gone.
void AlertsRemindersPageState::dispose() { cubit_->close(); }

Widget AlertsRemindersPageState::build(BuildContext& context) {
  const ParentPortalColors& colors = parentPortalColors(context);
  // The closures below capture this shared pointer by value, so they share ownership of the cubit
  // instead of reaching through the page state.
  auto cubit = cubit_;
  // Built outside the BlocConsumer and captured by copy, so a cubit state change reuses the same
  // header.
  Widget header = Column{
      .crossAxisAlignment = CrossAxisAlignment::start,
      .spacing = 6,
      .children = {backButton(context, colors),
                   Text{.data = "Alerts & reminders", .style = poppinsSemiBold24(context).merge({.color = colors.ink})},
                   Text{.data = "Choose what's worth a tap on your shoulder. We'll keep the rest quiet.",
                        .style = poppinsRegular14(context).merge({.color = colors.inkSecondary})},
                   SizedBox{.height = 8},
                   AlertsRemindersHeader{.title = "Preferences"}}};
  return Scaffold{
      .body = SafeArea{
          .bottom = false,
          .child = BlocConsumer<AlertsRemindersCubit>{
              .bloc = cubit,
              .listenWhen = [](const AlertsRemindersState& previous, const AlertsRemindersState& current) {
                // A toast needs loaded choices and a message that differs from the previous
                // state's. A failed first load is left to the retry view, and a message carried
                // along through later states isn't shown again.
                return current.loaded && !current.errorMessage.empty() && current.errorMessage != previous.errorMessage;
              },
              .listener = [](BuildContext& ctx, const AlertsRemindersState& s) { showCustomToast(ctx, s.errorMessage); },
              .builder = [cubit, header](BuildContext& ctx, const AlertsRemindersState& s) -> Widget {
                const ParentPortalColors& c = parentPortalColors(ctx);
                std::vector<Widget> children{header};
                // `initial` counts as loading, so a frame built before the cubit reports anything
                // shows the spinner and not an empty error view.
                if (s.stateEnum == AlertsRemindersStateEnum::loading || s.stateEnum == AlertsRemindersStateEnum::initial) {
                  children.push_back(Padding{.padding = {0, 48, 0, 0},
                                             .child = Center{.child = CircularProgressIndicator{.color = c.accent}}});
                } else if (!s.loaded) {
                  // Reached when loading has ended without choices. "Try again" runs the same
                  // onInit() as the first load. A failure with `loaded` still true skips this
                  // branch and keeps the cards on screen.
                  children.push_back(Column{
                      .crossAxisAlignment = CrossAxisAlignment::stretch,
                      .spacing = 12,
                      .children = {Text{.data = s.errorMessage, .style = poppinsRegular14(ctx).merge({.color = c.danger})},
                                   PrimaryButtonView{.onPressed = [cubit] { cubit->onInit(); }, .text = "Try again"}}});
                } else {
                  const auto cards = s.settings();
                  for (std::size_t i = 0; i < cards.size(); ++i) {
                    // Captured by value, so each card's callbacks keep their own position: the
                    // card keyed "alert-3" calls toggleSetting(3, value).
                    const int index = static_cast<int>(i);
                    children.push_back(AlertSettingCard{
                        .key = ValueKey<std::string>("alert-" + std::to_string(i)),
                        .setting = cards[i],
                        .onToggle = [cubit, index](bool value) { cubit->toggleSetting(index, value); },
                        .onOption = [cubit, index](const std::string& label) { cubit->selectOption(index, label); }});
                  }
                  children.push_back(QuietHoursCard{.description = s.quietHoursDescription()});
                }
                // The SafeArea above leaves the bottom edge open, so the list scrolls to the
                // screen's end and the padding of 32 keeps the last card clear of it.
                return SingleChildScrollView{
                    .padding = {20, 8, 20, 32},
                    .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .spacing = 12, .children = children}};
              }}},
      .backgroundColor = colors.background};
}

}  // namespace plannora
