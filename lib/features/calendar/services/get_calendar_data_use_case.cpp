/*
 * Carries calendar reads from the repository to the network and filter settings to the local
 * preferences. Calendar data passes through as a Result, while errors thrown by the filter store
 * are turned into a CacheFailure in the repository.
 */
#include "lib/features/calendar/services/get_calendar_data_use_case.h"

#include "lib/network/api_answer.h"
#include "lib/network/api_paths.h"

namespace plannora {

Task<Result<CalendarEventsDataModel>> CalendarPageRemoteDataSourceImpl::getCalendarData(CalendarPageParam param) {
  QueryParameters query = queryFromJson(param.toJson());
  APIModel endpoint = APIPaths::calendar();
  auto request = wrapper_->onGet(std::move(endpoint), std::move(query));
  Result<ApiResponse> response = co_await std::move(request);
  co_return readAnswer<CalendarEventsDataModel>(response);
}

Task<Result<CalendarEventsDataModel>> CalendarRepositoryImpl::getCalendarData(CalendarPageParam param) {
  return remote_->getCalendarData(std::move(param));
}

DataFilters CalendarLocalDatasourceImpl::getCalendarFilters() {
  const std::string stored = preferences_->getCalendarDateFilters();
  // Nothing stored yet gives default filters; parsing an empty text would throw.
  if (stored.empty()) return {};
  // Text that is not valid JSON makes parse throw, which the repository's catch turns into a
  // failure.
  return readCalendarFilters(boost::json::parse(stored));
}

bool CalendarLocalDatasourceImpl::setCalendarFilters(const DataFilters& filters) {
  preferences_->setCalendarDateFilters(boost::json::serialize(writeCalendarFilters(filters)));
  return true;
}

Task<Result<DataFilters>> CalendarRepositoryImpl::getCalendarFilters() {
  try {
    // A missing store is thrown so that it leaves by the same catch as a failed read.
    if (!local_) throw std::runtime_error("no filter store");
    co_return local_->getCalendarFilters();
  } catch (const std::exception& e) {
    co_return std::unexpected(Failure(CacheFailure(e.what())));
  }
}

Task<Result<bool>> CalendarRepositoryImpl::setCalendarFilters(DataFilters filters) {
  try {
    if (!local_) throw std::runtime_error("no filter store");
    co_return local_->setCalendarFilters(filters);
  } catch (const std::exception& e) {
    co_return std::unexpected(Failure(CacheFailure(e.what())));
  }
}

}  // namespace plannora
