/*
 * Builds the holiday list by giving ActivityListCubit a Config with a page loader and a grouping
 * function. No subjects notifier is passed, and the loader ignores the subject id it receives.
 */
#include "lib/features/activity_lists/holiday_page_cubit.h"

#include "lib/model/rules/activity_model_extension.h"

namespace plannora {

std::shared_ptr<HolidayPageCubit> HolidayPageCubit::create(Collaborators c) {
  auto useCase = c.useCase;
  Config config{
      .timeFilters = {TimeFilter::upcoming, TimeFilter::past},
      .initialFilter = TimeFilter::upcoming,
      .kind = ScheduleUpdateNotifierEnum::holiday,
      .loadPage = [useCase](TimeFilter filter, std::string, int page) {
        // The use case and filter travel as parameters so that they live in the coroutine's own
        // frame; captures would be lost if the Config's lambda were destroyed while a request was
        // still running.
        return [](auto useCase, TimeFilter filter, int page) -> Task<Result<ActivitiesModel>> {
          const GetActivitiesHolidayListParams params{.order = orderOf(filter), .page = page};
          co_return co_await useCase->call(params);
        }(useCase, filter, page);
      },
      .group = [](TimeFilter filter, const std::vector<ScheduleItem>& entries) {
        return filter == TimeFilter::upcoming ? holidayScheduleGroupedItems(entries) : groupPastSchedules(entries);
      },
      .scheduleUpdates = std::move(c.scheduleUpdates)};
  auto cubit = std::make_shared<HolidayPageCubit>(std::move(config));
  cubit->start();
  return cubit;
}

}  // namespace plannora
