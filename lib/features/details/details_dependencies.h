#pragma once
// The dependency scopes of the entry detail pages. Each registers its page's objects under
// instance names ending in "-" + tag (the page's matched location and key, so a detail page
// stacked on another of its kind gets its own), and disposal removes exactly what it added
// and closes the page's cubit.
//
//   TaskDetailsScreenDependencies     the task use cases, the subtask chain and
//                                     "TaskDetailsScreenDependencies::TaskDetailsScreenCubit-<tag>"
//   SubjectDetailsScreenDependencies  the class and exam update use cases and
//                                     "SubjectDetailsScreenDependencies::SubjectDetailsScreenCubit-<tag>"
//   HolidayDetailsScreenDependencies  "HolidayDetailsScreenDependencies::HolidayDetailsScreenCubit-<tag>"
//   ExtraDetailsScreenDependencies    "ExtraDetailsScreenDependencies::ExtraDetailsScreenCubit-<tag>"
//
// All also register the calendar read chain (unnamed) when it is missing.
//
// Lifetime: one per page, run by the route wrapper. Threading: UI loop only.
#include <optional>
#include <string>

#include "lib/model/core/dependencies.h"
#include "lib/model/core/scope_registrations.h"

namespace plannora {

inline constexpr const char* kTaskDetailsCubitName = "TaskDetailsScreenDependencies::TaskDetailsScreenCubit";
// The subtask form's state holder of a task details page (+ "-" + the page's tag).
inline constexpr const char* kSubtaskFormCubitName = "TaskDetailsScreenDependencies::SubtaskScreenCubit";
inline constexpr const char* kSubjectDetailsCubitName = "SubjectDetailsScreenDependencies::SubjectDetailsScreenCubit";
inline constexpr const char* kHolidayDetailsCubitName = "HolidayDetailsScreenDependencies::HolidayDetailsScreenCubit";
inline constexpr const char* kExtraDetailsCubitName = "ExtraDetailsScreenDependencies::ExtraDetailsScreenCubit";

class DetailsDependenciesBase : public IDependencies {
 public:
  using IDependencies::dependencies;
  using IDependencies::dispose;
  void dispose(const std::optional<std::string>& tag) override;

 protected:
  // The calendar read chain, unnamed, when not yet registered.
  void registerCalendarChain();
  ScopeRegistrations registered_;
};

class TaskDetailsScreenDependencies final : public DetailsDependenciesBase {
 public:
  using DetailsDependenciesBase::dependencies;
  void dependencies(const std::optional<std::string>& tag) override;
};

class SubjectDetailsScreenDependencies final : public DetailsDependenciesBase {
 public:
  using DetailsDependenciesBase::dependencies;
  void dependencies(const std::optional<std::string>& tag) override;
};

class HolidayDetailsScreenDependencies final : public DetailsDependenciesBase {
 public:
  using DetailsDependenciesBase::dependencies;
  void dependencies(const std::optional<std::string>& tag) override;
};

class ExtraDetailsScreenDependencies final : public DetailsDependenciesBase {
 public:
  using DetailsDependenciesBase::dependencies;
  void dependencies(const std::optional<std::string>& tag) override;
};

}  // namespace plannora
