#pragma once
// The dependency scopes of the academic-year screens.
//
//   ManageAcademicScreenDependencies     the year list: the year data source, repository, the
//                                        six use cases and ManageAcademicYearCubit
//   AddUpdateAcademicScreenDependencies  the year form: AddUpdateAcademicYearCubit and the term
//                                        sheet's NewTermBottomSheetCubit; it registers the
//                                        data source, repository and use cases itself when the
//                                        form is opened without the list below it (the
//                                        welcome wizard, a web link), and removes only what
//                                        it registered
//
// Lifetime: one scope per page. Threading: UI loop only.
#include <optional>
#include <string>
#include <vector>

#include "lib/model/core/dependencies.h"

namespace plannora {

class ManageAcademicScreenDependencies final : public IDependencies {
 public:
  using IDependencies::dependencies;
  using IDependencies::dispose;
  void dependencies(const std::optional<std::string>& tag) override;
  void dispose(const std::optional<std::string>& tag) override;

 private:
  bool ownsServices_ = false;
};

class AddUpdateAcademicScreenDependencies final : public IDependencies {
 public:
  using IDependencies::dependencies;
  using IDependencies::dispose;
  void dependencies(const std::optional<std::string>& tag) override;
  void dispose(const std::optional<std::string>& tag) override;

 private:
  bool ownsServices_ = false;
};

}  // namespace plannora
