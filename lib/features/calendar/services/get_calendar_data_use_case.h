#pragma once
// The calendar range read: GetCalendarDataUseCase -> ICalendarRepository (CalendarRepositoryImpl)
// -> ICalendarPageRemoteDataSource (CalendarPageRemoteDataSourceImpl) -> IDioWrapper, GET
// "/user-calendar/calendar" with the CalendarPageParam as query. A missing body fails with
// ServerFailure "Something went wrong"; the repository passes a Failure on unchanged and turns
// any other error (a body that does not read) into ServerFailure with its text. An entry of the
// list that does not read is left out (and logged); the others are kept. Classes that fall on a
// holiday of the same answer are removed before the answer leaves the data source.
//
// The entry-kind filters: GetDataFiltersUseCase / SetDataFiltersUseCase -> the same repository
// -> ICalendarLocalDatasource (CalendarLocalDatasourceImpl) over the preference
// "__calendar_date_filter__" (empty text = no filters). Any error becomes CacheFailure.
//
// Lifetime: owned by the dependency scope that builds them. Threading: UI loop.
//
//   GetCalendarDataUseCase calendar(std::make_shared<CalendarRepositoryImpl>(
//       std::make_shared<CalendarPageRemoteDataSourceImpl>(wrapper)));
//   auto week = co_await calendar.call(param);
#include <memory>

#include "lib/features/calendar/data_filters.h"
#include "lib/features/calendar/services/calendar_page_param.h"
#include "lib/model/core/use_case.h"
#include "lib/network/dio_wrapper.h"
#include "lib/services/shared_preference_service.h"

namespace plannora {

class ICalendarPageRemoteDataSource {
 public:
  virtual ~ICalendarPageRemoteDataSource() = default;
  // Throws JsonTypeError when the body does not read.
  virtual Task<Result<CalendarEventsDataModel>> getCalendarData(CalendarPageParam param) = 0;
};

class CalendarPageRemoteDataSourceImpl final : public ICalendarPageRemoteDataSource {
 public:
  explicit CalendarPageRemoteDataSourceImpl(std::shared_ptr<IDioWrapper> wrapper) : wrapper_(std::move(wrapper)) {}
  Task<Result<CalendarEventsDataModel>> getCalendarData(CalendarPageParam param) override;

 private:
  std::shared_ptr<IDioWrapper> wrapper_;
};

class ICalendarLocalDatasource {
 public:
  virtual ~ICalendarLocalDatasource() = default;
  // Throws when the stored document does not read.
  virtual DataFilters getCalendarFilters() = 0;
  virtual bool setCalendarFilters(const DataFilters& filters) = 0;
};

class CalendarLocalDatasourceImpl final : public ICalendarLocalDatasource {
 public:
  explicit CalendarLocalDatasourceImpl(std::shared_ptr<ISharedPreferenceService> preferences)
      : preferences_(std::move(preferences)) {}
  DataFilters getCalendarFilters() override;
  bool setCalendarFilters(const DataFilters& filters) override;

 private:
  std::shared_ptr<ISharedPreferenceService> preferences_;
};

class ICalendarRepository {
 public:
  virtual ~ICalendarRepository() = default;
  virtual Task<Result<CalendarEventsDataModel>> getCalendarData(CalendarPageParam param) = 0;
  virtual Task<Result<DataFilters>> getCalendarFilters() = 0;
  virtual Task<Result<bool>> setCalendarFilters(DataFilters filters) = 0;
};

class CalendarRepositoryImpl final : public ICalendarRepository {
 public:
  // Without a local data source the filter operations fail with CacheFailure.
  explicit CalendarRepositoryImpl(std::shared_ptr<ICalendarPageRemoteDataSource> remote,
                                  std::shared_ptr<ICalendarLocalDatasource> local = nullptr)
      : remote_(std::move(remote)), local_(std::move(local)) {}
  Task<Result<CalendarEventsDataModel>> getCalendarData(CalendarPageParam param) override;
  Task<Result<DataFilters>> getCalendarFilters() override;
  Task<Result<bool>> setCalendarFilters(DataFilters filters) override;

 private:
  std::shared_ptr<ICalendarPageRemoteDataSource> remote_;
  std::shared_ptr<ICalendarLocalDatasource> local_;
};

class GetCalendarDataUseCase final : public IUseCase<CalendarEventsDataModel, CalendarPageParam> {
 public:
  explicit GetCalendarDataUseCase(std::shared_ptr<ICalendarRepository> repository) : repository_(std::move(repository)) {}
  Task<Result<CalendarEventsDataModel>> call(CalendarPageParam param) override {
    CalendarPageParam copy = param;
    co_return co_await repository_->getCalendarData(std::move(copy));
  }

 private:
  std::shared_ptr<ICalendarRepository> repository_;
};

class GetDataFiltersUseCase final : public IUseCase<DataFilters, NoParams> {
 public:
  explicit GetDataFiltersUseCase(std::shared_ptr<ICalendarRepository> repository) : repository_(std::move(repository)) {}
  Task<Result<DataFilters>> call(NoParams) override { co_return co_await repository_->getCalendarFilters(); }

 private:
  std::shared_ptr<ICalendarRepository> repository_;
};

class SetDataFiltersUseCase final : public IUseCase<bool, DataFilters> {
 public:
  explicit SetDataFiltersUseCase(std::shared_ptr<ICalendarRepository> repository) : repository_(std::move(repository)) {}
  Task<Result<bool>> call(DataFilters filters) override {
    DataFilters copy = filters;
    co_return co_await repository_->setCalendarFilters(std::move(copy));
  }

 private:
  std::shared_ptr<ICalendarRepository> repository_;
};

}  // namespace plannora
