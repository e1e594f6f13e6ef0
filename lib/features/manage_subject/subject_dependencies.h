#pragma once
// The dependency scopes of the subject screens.
//
//   ManageSubjectScreenDependencies    the subject list: its data source, repository, usage and
//                                      update use cases and ManageSubjectScreenCubit
//   SubjectAddFormScreenDependencies   the subject sheet: its own data source and repository
//                                      under the names "__ADD_SUB_REMOTE_DS__" and
//                                      "__ADD_SUB_REPO__" (the sheet may open above the list,
//                                      whose unnamed ones are registered too), the create,
//                                      update, delete and usage use cases and
//                                      SubjectAddFormScreenCubit; it ends with the sheet
//
// Lifetime: one scope per page or sheet. Threading: UI loop only.
#include <optional>
#include <string>

#include "lib/model/core/dependencies.h"

namespace plannora {

class ManageSubjectScreenDependencies final : public IDependencies {
 public:
  using IDependencies::dependencies;
  using IDependencies::dispose;
  void dependencies(const std::optional<std::string>& tag) override;
  void dispose(const std::optional<std::string>& tag) override;
};

class SubjectAddFormScreenDependencies final : public IDependencies {
 public:
  using IDependencies::dependencies;
  using IDependencies::dispose;
  void dependencies(const std::optional<std::string>& tag) override;
  void dispose(const std::optional<std::string>& tag) override;

 private:
  bool owner_ = false;
};

}  // namespace plannora
