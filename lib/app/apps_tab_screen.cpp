/*
 * Builds the menu tab from header, section and row widgets, and shows a one-time intro card beside
 * the assistant's row. The intro check is put off until after the first frame, because it needs
 * the laid-out box of the row that build() ties to vexaRowKey_. overlayEntry_ links showing and
 * removing: while it is set a card is up, and dismissal, the card's chat action and dispose all
 * take it down through removeIntro(). Taps either go to a path, push a page or open the chat
 * sheet.
 */
#include "lib/app/apps_tab_screen.h"

#include "lib/app/app_colors.h"
#include "lib/app/chat_sheet_entry.h"
#include "lib/app/menu_widgets.h"
#include "lib/app/vexa_intro_popup.h"
#include "lib/services/shared_preference_service.h"
#include "lib/ui_common/go_router_context_extension.h"
#include "platform/core/date_format.h"
#include "platform/core/date_time.h"
#include "platform/core/service_locator.h"
#include "platform/ui/binding.h"
#include "platform/ui/container.h"
#include "platform/ui/divider.h"
#include "platform/ui/element.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/overlay.h"
#include "platform/ui/paint_effects.h"
#include "platform/ui/render_element.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/theme.h"

namespace plannora {

using namespace ui;

namespace {

// Null when the service is not registered; maybeShowVexaIntro() then skips the intro and the menu
// still builds.
std::shared_ptr<ISharedPreferenceService> preferences() {
  return sl().isRegistered<ISharedPreferenceService>() ? sl().get<ISharedPreferenceService>() : nullptr;
}

void goTo(BuildContext& context, const char* path) { GoRouter::of(context).go(path); }

void openByName(BuildContext& context, const char* name, std::any extra = {}) {
  // Pushed at once; the menu does not wait for the page's result.
  auto result = toNamedAny(context, name, {.arguments = std::move(extra)});
}

}  // namespace

// Each bound belongs to the later greeting: 11 is still morning, 12 is afternoon, 16 still
// afternoon, 17 evening. The hour is expected in 0 to 23 and is not checked.
std::string getGreeting(int localHour) {
  if (localHour < 12) return "Good morning";
  if (localHour < 17) return "Good afternoon";
  return "Good evening";
}

void AppsTabScreenState::initState() {
  // The row has no size before layout, so the check waits for the frame to end. The tab may be
  // gone by then: the callback holds only a weak handle and tests mounted() as well.
  WidgetsBinding::instance().addPostFrameCallback([self = weakHandle(this)] {
    if (auto state = self.lock(); state && state->mounted()) state->maybeShowVexaIntro();
  });
}

// The card sits in an overlay above this tab's own subtree and its callbacks use `this`, so it
// must not outlive the state.
void AppsTabScreenState::dispose() { removeIntro(); }

// Does nothing when no card is up. The reset makes a later call skip the removal, so a dismissal
// followed by dispose removes the entry once.
void AppsTabScreenState::removeIntro() {
  if (overlayEntry_) overlayEntry_->remove();
  overlayEntry_.reset();
}

void AppsTabScreenState::maybeShowVexaIntro() {
  auto prefs = preferences();
  // Without preferences the flag could not be remembered, so nothing is shown. A set overlayEntry_
  // means a card is already up.
  if (!prefs || prefs->getVexaIntroSeen() || overlayEntry_) return;
  // The key has no context while the row is not mounted, hence the null test before its render
  // object is asked for.
  BuildContext* row = vexaRowKey_.currentContext();
  RenderElement* box = row ? row->findRenderObject() : nullptr;
  // A page pushed over the tab (a list opened from it, or a deep link below it) keeps the tab
  // built and laid out but out of sight: the intro's scrim would then cover that page and take
  // its first tap. The intro waits until the tab itself is on screen.
  if (!box || box->layoutSize().width <= 0 || box->layoutSize().height <= 0 || !isOnstage(*box)) return;
  prefs->setVexaIntroSeen(true);  // before it shows: leaving the app now does not bring it back
  // The row's rectangle is read at this moment to place the card. Both callbacks capture a plain
  // `this` and rely on dispose() taking the entry down.
  overlayEntry_ = showVexaIntroPopup(
      context(), box->rect(), [this] { removeIntro(); },
      [this] {
        // The card goes first, so its scrim does not stay up while the sheet opens.
        removeIntro();
        showChatBottomSheet(context());
      });
  // Stored before it is inserted, so removeIntro() can find the entry from the moment the card is
  // on the overlay.
  Overlay::of(context()).insert(overlayEntry_);
}

Widget AppsTabScreenState::build(BuildContext& context) {
  // One reading serves both the date line and the greeting, so the two agree; it is renewed when
  // the tab builds again.
  const DateTime now = DateTime::now().toLocal();
  // Tap handlers run after build() has returned, so they keep the screen's context by pointer; it
  // belongs to the element above the rows that use it.
  BuildContext* screen = &context;
  auto row = [](std::string emoji, std::string title, std::string subtitle, std::function<void()> onTap,
                std::string badge = {}) -> Widget {
    return MenuListItemWidget{.leadingEmoji = std::move(emoji), .title = std::move(title),
                              .subtitle = std::move(subtitle), .badge = std::move(badge), .onTap = std::move(onTap)};
  };
  Widget vexaTile = Container{
      .decoration = BoxDecoration{.gradient = LinearGradient{.begin = Alignment::topLeft(),
                                                             .end = Alignment::bottomRight(),
                                                             .colors = {Color{0xFF4FC3F7}, Color{0xFF1E88E5}}},
                                  .borderRadius = BorderRadius::circular(10)},
      .width = 36,
      .height = 36,
      .child = Center{.child = Image{.source = ImageSource::asset("assets/icons/ic_vexa.svg"),
                                     .width = 22,
                                     .height = 22,
                                     .color = Colors::white}}};

  // All these paths lie under /activities-screen, so the menu stays built beneath the page that
  // opens.
  Widget studies = MenuSectionWidget{
      .title = "Your studies",
      .children = {
          row("✅", "Tasks", "Homework, assignments and to-dos",
              [screen] { goTo(*screen, "/activities-screen/tasks-screen"); }),
          row("📝", "Exams", "Tests and exams coming up", [screen] { goTo(*screen, "/activities-screen/exam-screen"); }),
          row("📅", "Schedule", "Your classes week by week",
              [screen] { goTo(*screen, "/activities-screen/schedule-screen"); }),
          row("📚", "Manage subjects", "Add, rename and colour your subjects",
              [screen] { goTo(*screen, "/activities-screen/settings-screen/manage-subject-screen"); }),
      }};
  // The Vexa row is written out because row() takes an emoji, not a widget, as its leading part.
  // The Container around it carries the key whose box the intro is placed by.
  Widget tools = MenuSectionWidget{
      .title = "Tools",
      .children = {
          Container{.key = vexaRowKey_,
                    .child = MenuListItemWidget{.leading = vexaTile, .title = "Vexa",
                                                .subtitle = "Your AI study partner",
                                                .onTap = [screen] { showChatBottomSheet(*screen); }}},
          row("🏆", "Activities & clubs", "Sports, clubs and everything after class",
              [screen] { goTo(*screen, "/activities-screen/xtra-screen"); }),
          row("⏱️", "Focus timer", "Study in focused sessions with breaks",
              [screen] { openByName(*screen, "/pomodoro-timer-screen"); }),
          // The menu's scan runs in the plain mode: a successful scan continues to the calendar.
          row("📷", "Schedule Scan", "Snap your timetable and fill your week",
              [screen] { openByName(*screen, "/scan-schedule", false); }),
          row("🔗", "Calendar Sync", "Subscribe to school and other calendars",
              [screen] { openByName(*screen, "/i-cal-screen"); }),
          row("🧩", "Widgets", "Put your day on the home screen",
              [screen] { openByName(*screen, "/widget-settings-screen"); }, "New"),
      }};

  // The pattern gives, for example, "Tuesday 04 March", with a leading zero on the day. Settings
  // lies under this tab's path, so it is gone to; the profile page lies outside it and is pushed
  // on top of the menu.
  Widget header = MenuHeaderWidget{
      .dateLine = DateFormat("EEEE dd MMMM").format(now),
      .greeting = getGreeting(now.hour()),
      .actions = {MenuHeaderActionButton{.icon = "assets/svgs/setting_icon.svg", .semanticsLabel = "Settings",
                                         .onTap = [screen] { goTo(*screen, "/activities-screen/settings-screen"); }},
                  MenuHeaderActionButton{.icon = "assets/bottom_tab_icons/profile_inactive.svg",
                                         .semanticsLabel = "Profile",
                                         .onTap = [screen] {
                                           // Pushed at once; the menu does not wait for the page.
                                           auto result = GoRouter::of(*screen).push("/profile-screen");
                                         }}}};

  // The bottom inset is left to the tab host, whose bar sits there. The physics let the menu be
  // dragged even when its content fits the screen.
  return Container{
      .color = appColors(context).newDesignSystemColor.backgroundColor,
      .child = SafeArea{
          .bottom = false,
          .child = SingleChildScrollView{
              .physics = ScrollPhysics::always,
              .padding = EdgeInsets{16, 12, 16, 30},  // the tab host adds the room for its bar
              .child = Column{.mainAxisSize = MainAxisSize::min,
                              .crossAxisAlignment = CrossAxisAlignment::stretch,
                              .spacing = 16,
                              .children = {header, studies,
                                           Padding{.padding = EdgeInsets::symmetric(4, 0),
                                                   .child = Divider{.height = 8, .thickness = 1,
                                                                    .color = appColors(context).menuTabThemeDataV3.cardBorderColor}},
                                           tools}}}}};
}

}  // namespace plannora
