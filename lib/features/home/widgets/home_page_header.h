#pragma once
// The dashboard's top blocks: the greeting header, the pinned row of filter chips, the task
// progress card, the holiday banner and the "track your progress" prompt.
//
// Threading: UI loop only.
//
//   HomePageSliverAppBar{.user = state.user, .now = DateTime::now(), .onSearch = search, .onAvatar = profile}
//   HomePageFilterHList{.classCount = 2, .examCount = 1, .taskCount = 0,
//                       .taughtSessionName = state.personalisedTaughtSessionName,
//                       .selected = state.selectType, .onChipTap = tap}
#include <functional>
#include <optional>
#include <string>

#include "lib/model/enums/schedule_item_type.h"
#include "lib/model/records/date_format_model.h"
#include "lib/model/records/user_model.h"
#include "platform/core/date_time.h"
#include "platform/ui/color.h"
#include "platform/ui/key.h"
#include "platform/ui/widget.h"

namespace plannora {

// "Lesson"/"Lessons" or "Class"/"Classes" by the user's wording and the count; other wordings
// give an empty label.
std::string classWord(const TaughtSessionsModel& wording, int count);
// A chip's title for the day's counts.
std::string dashboardChipTitle(DashboardScreenFiltersEnum chip, int classCount, int examCount, int taskCount,
                               const TaughtSessionsModel& wording);
// The dot colour of a chip's kind (none for `none`).
std::optional<ui::Color> dashboardChipDot(DashboardScreenFiltersEnum chip);
// The greeting by the local hour: "Good morning" before 12, "Good afternoon" before 17, else
// "Good evening"; followed by ", <first name>" when the trimmed first name is not empty.
std::string dashboardGreeting(int localHour, const std::string& firstName);

struct HomePageSliverAppBar {
  ui::Key key;
  UserModel user;
  DateTime now;
  std::function<void()> onSearch;
  std::function<void()> onAvatar;
  ui::Widget build(ui::BuildContext& context) const;
};

struct HomePageFilterHList {
  ui::Key key;
  int classCount = 0;
  int examCount = 0;
  int taskCount = 0;
  TaughtSessionsModel taughtSessionName = defaultTaughtSessions();
  DashboardScreenFiltersEnum selected = DashboardScreenFiltersEnum::none;
  std::function<void(DashboardScreenFiltersEnum)> onChipTap;
  // Carried by the Classes chip, for the tutorial that points at it.
  std::optional<ui::GlobalKeyBase> classesChipKey;
  // Its height, for the pinned header that holds it.
  static double extent(ui::BuildContext& context);
  ui::Widget build(ui::BuildContext& context) const;
};

struct HomePageProgressCard {
  ui::Key key;
  int tasksDone = 0;
  int total = 0;
  // tasksDone / total clamped to 0..1; 0 when there is no task.
  static double progress(int tasksDone, int total);
  ui::Widget build(ui::BuildContext& context) const;
};

struct HomePageHolidayBanner {
  ui::Key key;
  std::string title;
  std::optional<std::string> until;
  ui::Widget build(ui::BuildContext& context) const;
};

struct HomePageTrackProgressCard {
  ui::Key key;
  std::function<void()> onTap;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
