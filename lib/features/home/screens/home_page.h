#pragma once
// The Today dashboard, the first tab: the greeting header, the pinned filter chips, today's
// progress, the holiday banner, the quick-capture or track-progress card, the overdue entries,
// today's timeline, the collapsible Tomorrow and Later-this-week sections and the legend, in
// one scroll view with pull to refresh. It owns no data: it shows HomePageState and calls
// HomePageCubit (its route's scope made it).
//
// Lifecycle of HomePageViewState:
//   initState   attaches the app-lifecycle observer and the cubit's notifier listeners, then
//               loads the day and, once it has ended, registers the background tasks
//   resumed     (the app came back to the foreground) reloads the day, once per return
//   dispose     detaches all of them; the cubit is closed by its scope
// A failed load shows a toast once per failure (not again for later states of the same
// failure); the previous content stays. While a tick runs a veil blocks the screen.
//
// Threading: UI loop only.
//
//   GoRouteWrapper{.dependencies = std::make_shared<HomePageScreenDependencies>(), .child = HomePage{}}
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "lib/features/home/home_page_cubit.h"
#include "lib/shell/app_tutorial_cubit.h"
#include "platform/ui/binding.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/key.h"
#include "platform/ui/scroll_controller.h"
#include "platform/ui/state.h"

namespace plannora {

inline constexpr const char* kHomeRoute = "/home-screen";
inline constexpr const char* kPomodoroRoute = "/pomodoro-timer-screen";

struct HomePage {
  ui::Key key;
  ui::Widget build(ui::BuildContext& context) const;
};

class HomePageViewState;
struct HomePageView {
  ui::Key key;
  using State = HomePageViewState;
};

// "MMM d" of from; with "–" and the day number of `to` inside one month, or "MMM d" of `to`.
std::string homeRangeLabel(const DateTime& from, const DateTime& to);
// Whether a new state changes what the body shows (the fields the body reads).
bool homeBodyChanged(const HomePageState& previous, const HomePageState& current);
// Whether a new state brings a failure to tell the user about.
bool homeErrorIsNew(const HomePageState& previous, const HomePageState& current);

class HomePageViewState : public ui::State<HomePageView>, public ui::WidgetsBindingObserver {
 public:
  void initState() override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;
  void didChangeAppLifecycleState(ui::AppLifecycleState state) override;

 private:
  ui::Widget body(ui::BuildContext& context, const HomePageState& state);
  std::vector<ui::Widget> slivers(ui::BuildContext& context, const HomePageState& state);
  std::vector<ui::Widget> weekSlivers(ui::BuildContext& context, const HomePageState& state);
  void weekSectionSlivers(ui::BuildContext& context, std::vector<ui::Widget>& out,
                          const std::optional<HomeWeekSection>& section, const std::string& key,
                          const std::string& title, const std::string& dateLabel);
  void onChipTap(DashboardScreenFiltersEnum chip);
  void toggleSection(const std::string& key);

  std::shared_ptr<HomePageCubit> cubit_;
  ui::ScrollController scrollController_;
  std::set<std::string> expanded_;
  ui::GlobalKeyBase classesChip_;  // the tutorial's hole while it points at the dashboard list
  // The day list as last built, kept while the state holds the same overdue and timeline lists:
  // a rebuild for anything else (the tutorial moving on, a tick's veil) hands the same widget
  // back, and the toolkit skips the list, built rows and all.
  struct DayList {
    Shared<std::vector<ScheduleItem>> overdue;
    Shared<std::vector<HomeTimelineEntry>> timeline;
    const ui::BuildContext* context = nullptr;
    ui::Widget sliver;
  };
  DayList dayList_;
  ui::detail::CubitFollower<AppTutorialCubit> tutorial_;
};

}  // namespace plannora
