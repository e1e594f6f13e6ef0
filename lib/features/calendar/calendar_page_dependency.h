#pragma once
// CalendarPageDependency: the calendar route's scope. Registers, each only when not yet
// registered and as a lazily created singleton: the calendar's remote and local data sources,
// its repository, GetCalendarDataUseCase, SetDataFiltersUseCase and GetDataFiltersUseCase, the
// five entry update use cases under the calendar's own names (beside the editors' ones), the
// task-completion use case under "__CalendarMarkAsCompleteUseCase__", and CalendarPageCubit
// over them with the app-wide notifiers, the iCal use cases and the preferences. dispose()
// unregisters what it registered and closes the cubit it made (a cubit never asked for is not
// made just to be closed).
//
// Threading: UI loop only.
//
//   GoRouteWrapper{.dependencies = std::make_shared<CalendarPageDependency>(), .child = CalendarScreen{}}
#include <memory>

#include "lib/model/core/dependencies.h"
#include "lib/model/core/scope_registrations.h"

namespace plannora {

class CalendarPageCubit;

inline constexpr const char* kCalendarUpdateClassUseCase = "__CalendarUpdateClassUseCase__";
inline constexpr const char* kCalendarUpdateExamsUseCase = "__CalendarUpdateExamsUseCase__";
inline constexpr const char* kCalendarUpdateTasksUseCase = "__CalendarUpdateTasksUseCase__";
inline constexpr const char* kCalendarUpdateHolidayUseCase = "__CalendarUpdateHolidayUseCase__";
inline constexpr const char* kCalendarUpdateXtraUseCase = "__CalendarUpdateXtraUseCase__";
inline constexpr const char* kCalendarMarkAsCompleteUseCase = "__CalendarMarkAsCompleteUseCase__";

class CalendarPageDependency final : public IDependencies {
 public:
  using IDependencies::dependencies;
  using IDependencies::dispose;
  void dependencies(const std::optional<std::string>& tag) override;
  void dispose(const std::optional<std::string>& tag) override;

 private:
  ScopeRegistrations registered_;
  std::shared_ptr<std::weak_ptr<CalendarPageCubit>> made_ = std::make_shared<std::weak_ptr<CalendarPageCubit>>();
};

}  // namespace plannora
