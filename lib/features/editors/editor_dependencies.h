#pragma once
// The dependency scopes of the entry edit screens.
//
//   UpdateHolidayEditScreenDependencies  the holiday edit screen: the entry repository's
//                                        update and delete use cases, its own picture-upload
//                                        use case (registered under
//                                        "UpdateHolidayEditScreenDependencies::uploadPictureUseCase")
//                                        and UpdateHolidayEditScreenCubit
//   HolidayFormScreenDependencies        the holiday page of the new-entry hub: the add use case,
//                                        its own picture-upload use case (under
//                                        "HolidayFormScreenDependencies::UploadPictureUsecase")
//                                        and HolidayScreenCubit
//   ExamUpdateScreenDependencies         the exam edit screen: the update and delete use cases
//                                        and ExamUpdateScreenCubit
//   TasksFormScreenDependencies          the task page of the new-entry hub: the add use case
//                                        and TasksScreenCubit
//   ExamsFormScreenDependencies          the exam page of the new-entry hub: the add use case
//                                        and ExamsScreenCubit
//   UpdateTaskScreenDependencies         the task edit screen: the update and delete use cases
//                                        and UpdateTasksScreenCubit
//   XtraScreenDependencies               the activity page of the new-entry hub: the add use
//                                        case, its own picture-upload use case (under
//                                        "XtraScreenDependencies::UploadPictureUsecase") and
//                                        XtraScreenCubit
//   UpdateXtraScreenDependencies         the activity edit screen: the update and delete use
//                                        cases, its upload use case (under
//                                        "UpdateXtraScreenDependencies::UploadPictureUsecase")
//                                        and UpdateXtraScreenCubit
//
// Lifetime: one scope per page; dispose() closes the cubit and removes what dependencies()
// registered. Threading: UI loop only.
#include <optional>
#include <string>

#include "lib/model/core/dependencies.h"

namespace plannora {

class UpdateHolidayEditScreenDependencies final : public IDependencies {
 public:
  using IDependencies::dependencies;
  using IDependencies::dispose;
  void dependencies(const std::optional<std::string>& tag) override;
  void dispose(const std::optional<std::string>& tag) override;
};

class HolidayFormScreenDependencies final : public IDependencies {
 public:
  using IDependencies::dependencies;
  using IDependencies::dispose;
  void dependencies(const std::optional<std::string>& tag) override;
  void dispose(const std::optional<std::string>& tag) override;
};

class ExamUpdateScreenDependencies final : public IDependencies {
 public:
  using IDependencies::dependencies;
  using IDependencies::dispose;
  void dependencies(const std::optional<std::string>& tag) override;
  void dispose(const std::optional<std::string>& tag) override;
};

class TasksFormScreenDependencies final : public IDependencies {
 public:
  using IDependencies::dependencies;
  using IDependencies::dispose;
  void dependencies(const std::optional<std::string>& tag) override;
  void dispose(const std::optional<std::string>& tag) override;
};

class ExamsFormScreenDependencies final : public IDependencies {
 public:
  using IDependencies::dependencies;
  using IDependencies::dispose;
  void dependencies(const std::optional<std::string>& tag) override;
  void dispose(const std::optional<std::string>& tag) override;
};

class UpdateTaskScreenDependencies final : public IDependencies {
 public:
  using IDependencies::dependencies;
  using IDependencies::dispose;
  void dependencies(const std::optional<std::string>& tag) override;
  void dispose(const std::optional<std::string>& tag) override;
};

class XtraScreenDependencies final : public IDependencies {
 public:
  using IDependencies::dependencies;
  using IDependencies::dispose;
  void dependencies(const std::optional<std::string>& tag) override;
  void dispose(const std::optional<std::string>& tag) override;
};

class UpdateXtraScreenDependencies final : public IDependencies {
 public:
  using IDependencies::dependencies;
  using IDependencies::dispose;
  void dependencies(const std::optional<std::string>& tag) override;
  void dispose(const std::optional<std::string>& tag) override;
};

}  // namespace plannora
