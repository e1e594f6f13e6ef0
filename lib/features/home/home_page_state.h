#pragma once
// HomePageState: everything the Today dashboard shows: the loaded day and the lists and counts
// derived from it (timeline, overdue entries, tasks and progress, holiday, prompts), the filter
// chip, the week ahead, the user's wording and the load and tick flags.
//
// copyWith keeps every field it is not given, except errorMessage, which it clears unless given.
// The day and the lists derived from it are Shared: a state is copied on every emission and by
// every follower, and those copies share the lists instead of copying each entry; a new list is
// a new value (never changed in place), so an unchanged list is recognised by identity.
// holidayItem is cleared with clearHolidayItem; the two week sections take an optional of an
// optional, so passing an empty inner value removes a section.
//
// Lifetime: an immutable value. Threading: any.
//
//   state.copyWith({.loading = false, .tomorrowSection = std::optional<HomeWeekSection>()});
#include <optional>
#include <string>
#include <vector>

#include "lib/features/home/home_timeline_entry.h"
#include "lib/features/home/home_week_section.h"
#include "lib/model/enums/pomodoro_mode.h"
#include "lib/model/enums/schedule_item_type.h"
#include "lib/model/records/date_format_model.h"
#include "lib/model/enums/date_format_enum.h"
#include "lib/model/records/pnr_schedule_data.h"
#include "lib/model/records/user_model.h"
#include "platform/core/shared_value.h"

namespace plannora {

struct HomePageState {
  bool loading = true;
  bool hasError = false;
  bool pageLoading = false;
  bool firstTaskCardDismissed = false;
  std::string errorMessage;
  Shared<PNRScheduleData> data;
  DashboardScreenFiltersEnum selectType = DashboardScreenFiltersEnum::none;
  TaughtSessionsModel personalisedTaughtSessionName = defaultTaughtSessions();
  int daysToDisplay = 1;
  UserModel user;
  Shared<std::vector<ScheduleItem>> iCalData;
  AppTutorialSectionEnum selectedSection = AppTutorialSectionEnum::none;
  bool isTogglingComplete = false;
  Shared<std::vector<ScheduleItem>> overdueItems;
  Shared<std::vector<HomeTimelineEntry>> timelineEntries;
  Shared<std::vector<ScheduleItem>> taskItems;
  int tasksDone = 0;
  bool showProgressCard = false;
  std::optional<ScheduleItem> holidayItem;
  int classCount = 0;
  int examCount = 0;
  bool showTrackProgressPrompt = false;
  bool showLegend = false;
  Shared<std::vector<ScheduleItem>> weekAheadItems;
  std::optional<HomeWeekSection> tomorrowSection;
  std::optional<HomeWeekSection> laterThisWeekSection;
  // The user's formats the day's times and dates are printed in: a new choice redraws the day.
  DateFormatEnum dateFormat = DateFormatEnum::mmmDy;
  TimeFormatEnum timeFormat = TimeFormatEnum::jm;

  static HomePageState initial() { return {}; }

  struct Changes {
    std::optional<bool> loading, hasError, pageLoading, firstTaskCardDismissed;
    std::optional<std::string> errorMessage;
    std::optional<Shared<PNRScheduleData>> data;
    std::optional<DashboardScreenFiltersEnum> selectType;
    std::optional<TaughtSessionsModel> personalisedTaughtSessionName;
    std::optional<int> daysToDisplay;
    std::optional<UserModel> user;
    std::optional<Shared<std::vector<ScheduleItem>>> iCalData;
    std::optional<AppTutorialSectionEnum> selectedSection;
    std::optional<bool> isTogglingComplete;
    std::optional<Shared<std::vector<ScheduleItem>>> overdueItems;
    std::optional<Shared<std::vector<HomeTimelineEntry>>> timelineEntries;
    std::optional<Shared<std::vector<ScheduleItem>>> taskItems;
    std::optional<int> tasksDone;
    std::optional<bool> showProgressCard;
    std::optional<ScheduleItem> holidayItem;
    bool clearHolidayItem = false;
    std::optional<int> classCount, examCount;
    std::optional<bool> showTrackProgressPrompt, showLegend;
    std::optional<Shared<std::vector<ScheduleItem>>> weekAheadItems;
    std::optional<std::optional<HomeWeekSection>> tomorrowSection;
    std::optional<std::optional<HomeWeekSection>> laterThisWeekSection;
    std::optional<DateFormatEnum> dateFormat;
    std::optional<TimeFormatEnum> timeFormat;
  };
  HomePageState copyWith(const Changes& c) const;

  bool operator==(const HomePageState&) const = default;
};

}  // namespace plannora
