/*
 * Configures the shared list cubit for extra activities: an academic or non-academic filter, a
 * page loader over the use case, and one grouping for both filters.
 */
#include "lib/features/activity_lists/xtra_page_cubit.h"

#include "lib/model/rules/activity_model_extension.h"

namespace plannora {

std::shared_ptr<XtraPageCubit> XtraPageCubit::create(Collaborators c) {
  auto useCase = c.useCase;
  Config config{
      .timeFilters = {TimeFilter::academic, TimeFilter::nonAcademic},
      .initialFilter = TimeFilter::academic,
      .keepsErrorOnCopy = true,
      .kind = ScheduleUpdateNotifierEnum::extra,
      .reloadDelay = std::chrono::milliseconds(500),
      .loadPage = [useCase](TimeFilter filter, std::string, int page) {
        // A coroutine lambda's captures live in the lambda object, which is gone once the loader
        // returns; passing the values as arguments copies them into the coroutine frame, where
        // they last until the reply arrives.
        return [](auto useCase, TimeFilter filter, int page) -> Task<Result<ActivitiesModel>> {
          const GetActivitiesXtraListParams params{.page = page, .academic = filter == TimeFilter::academic};
          co_return co_await useCase->call(params);
        }(useCase, filter, page);
      },
      .group = [](TimeFilter, const std::vector<ScheduleItem>& entries) { return holidayScheduleGroupedItems(entries); },
      .scheduleUpdates = std::move(c.scheduleUpdates)};
  auto cubit = std::make_shared<XtraPageCubit>(std::move(config));
  cubit->start();
  return cubit;
}

}  // namespace plannora
