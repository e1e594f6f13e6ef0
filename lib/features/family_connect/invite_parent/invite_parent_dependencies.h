#pragma once
// The scopes of the parent-portal introduction and the "Invite a parent" screen: each
// registers its state holder as a lazy singleton when it is not registered yet, and closes and
// removes it on dispose (so the message starts again from the default with the next visit).
//
// Lifetime: one per page, kept by the page's route wrapper. Threading: UI loop only.
#include "lib/model/core/dependencies.h"

namespace plannora {

class InviteParentDependencies final : public IDependencies {
 public:
  using IDependencies::dependencies;
  using IDependencies::dispose;
  void dependencies(const std::optional<std::string>& tag) override;
  void dispose(const std::optional<std::string>& tag) override;

 private:
  bool owner_ = false;
};

class ParentPortalIntroDependencies final : public IDependencies {
 public:
  using IDependencies::dependencies;
  using IDependencies::dispose;
  void dependencies(const std::optional<std::string>& tag) override;
  void dispose(const std::optional<std::string>& tag) override;

 private:
  bool owner_ = false;
};

}  // namespace plannora
