/*
 * Builds the exam list by giving ActivityListCubit a Config that holds the filters, the page
 * loader and the grouping function. start() is called only after the shared_ptr owns the finished
 * cubit.
 */
#include "lib/features/activity_lists/exams_page_cubit.h"

#include "lib/model/rules/activity_model_extension.h"

namespace plannora {

std::shared_ptr<ExamsPageCubit> ExamsPageCubit::create(Collaborators c) {
  auto useCase = c.useCase;
  Config config{
      .timeFilters = {TimeFilter::current, TimeFilter::past},
      .initialFilter = TimeFilter::current,
      .kind = ScheduleUpdateNotifierEnum::exam,
      .loadPage = [useCase](TimeFilter filter, std::string subjectId, int page) {
        // The inner lambda captures nothing and takes everything as parameters, because a
        // coroutine keeps copies of its parameters but not the captures of the lambda that started
        // it. The use case therefore survives until the request ends.
        return [](auto useCase, TimeFilter filter, std::string subjectId, int page) -> Task<Result<ActivitiesModel>> {
          const GetActivitiesExamsListParams params{.subjectId = std::move(subjectId), .order = orderOf(filter), .page = page};
          co_return co_await useCase->call(params);
        }(useCase, filter, std::move(subjectId), page);
      },
      .group = [](TimeFilter filter, const std::vector<ScheduleItem>& entries) {
        return filter == TimeFilter::current ? groupSchedules(entries) : groupPastSchedules(entries);
      },
      .scheduleUpdates = std::move(c.scheduleUpdates),
      .subjects = std::move(c.subjects)};
  auto cubit = std::make_shared<ExamsPageCubit>(std::move(config));
  cubit->start();
  return cubit;
}

}  // namespace plannora
