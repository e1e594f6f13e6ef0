#pragma once
// TodayPageBody: what the Today tab shows for a state, the first rule that holds:
//   loading            the full-screen skeleton                         key "today_shimmer"
//   load error         red "Couldn't load this" with Try again / Contact support  "today_error"
//   no students        "Connect your first student" and Invite your child      "today_no_students"
//   offline            the content, dimmed, on the light background         "today_offline"
//   refreshing         the app bar over a skeleton of the content           "today_refreshing"
//   caught up          "You're all caught up"                               "today_caught_up"
//   otherwise          the content                                          "today_content"
// A new state fades in while sliding up from 2 % of its height (400 ms).
//
// Threading: UI loop only.
#include <functional>
#include <string>

#include "lib/design/widgets/parent_portal/student_view_dropdown.h"
#include "lib/features/parent/today/today_page_state.h"
#include "platform/ui/color.h"
#include "platform/ui/widget.h"

namespace plannora {

struct TodayPageActions {
  std::function<void()> retry;           // Try again
  std::function<void()> contactSupport;  // Contact support
  std::function<void()> invite;          // Invite your child
  std::function<void()> refresh;         // pull to refresh (a quiet reload the cubit owns)
  std::function<void(const StudentViewOption&)> selectStudent;
  std::function<void()> openProfile;
  std::function<void()> openSchedule;
  std::function<void(const NeedsYouItemData&)> openItem;
};

// The page's background for the state (also the app bar's).
ui::Color todayBackgroundFor(const TodayPageState& state);
// Which of the body's states holds, by its key name ("today_content", ...).
std::string todayBodyStateKey(const TodayPageState& state);
// Whether a change between the two states must redraw the body.
bool todayBodyChanged(const TodayPageState& previous, const TodayPageState& current);

struct TodayPageBody {
  ui::Key key;
  TodayPageState state;
  std::string profileInitials;
  int localHour = 9;  // picks the greeting
  TodayPageActions actions;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
