#pragma once
// The calendar range read: GetCalendarDataUseCase -> ICalendarRepository (CalendarRepositoryImpl)
// -> ICalendarPageRemoteDataSource (CalendarPageRemoteDataSourceImpl) -> IDioWrapper, GET
// "/user-calendar/calendar" with the CalendarPageParam as query. A missing body fails with
// ServerFailure "Something went wrong"; the repository passes a Failure on unchanged and turns
// any other error (a body that does not read) into ServerFailure with its text.
//
// Lifetime: owned by the dependency scope that builds them. Threading: UI loop.
//
//   GetCalendarDataUseCase calendar(std::make_shared<CalendarRepositoryImpl>(
//       std::make_shared<CalendarPageRemoteDataSourceImpl>(wrapper)));
//   auto week = co_await calendar.call(param);
#include <memory>

#include "lib/features/calendar/services/calendar_page_param.h"
#include "lib/model/core/use_case.h"
#include "lib/network/dio_wrapper.h"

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

class ICalendarRepository {
 public:
  virtual ~ICalendarRepository() = default;
  virtual Task<Result<CalendarEventsDataModel>> getCalendarData(CalendarPageParam param) = 0;
};

class CalendarRepositoryImpl final : public ICalendarRepository {
 public:
  explicit CalendarRepositoryImpl(std::shared_ptr<ICalendarPageRemoteDataSource> remote) : remote_(std::move(remote)) {}
  Task<Result<CalendarEventsDataModel>> getCalendarData(CalendarPageParam param) override;

 private:
  std::shared_ptr<ICalendarPageRemoteDataSource> remote_;
};

class GetCalendarDataUseCase final : public IUseCase<CalendarEventsDataModel, CalendarPageParam> {
 public:
  explicit GetCalendarDataUseCase(std::shared_ptr<ICalendarRepository> repository) : repository_(std::move(repository)) {}
  Task<Result<CalendarEventsDataModel>> call(const CalendarPageParam& param) override {
    CalendarPageParam copy = param;
    co_return co_await repository_->getCalendarData(std::move(copy));
  }

 private:
  std::shared_ptr<ICalendarRepository> repository_;
};

}  // namespace plannora
