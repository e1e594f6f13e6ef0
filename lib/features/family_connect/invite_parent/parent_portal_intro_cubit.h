#pragma once
// ParentPortalIntroCubit: the parent-portal introduction's fixed content: four benefits and the
// three steps of "How it works". It emits nothing.
//
// Lifetime: registered by ParentPortalIntroDependencies while the route is shown.
// Threading: UI loop only.
#include <string>
#include <vector>

#include "platform/core/cubit.h"

namespace plannora {

struct ParentPortalIntroState {
  bool operator==(const ParentPortalIntroState&) const = default;
};

struct PPIBenefitModel {
  std::string icon;  // asset path
  std::string title;
  std::string line;
};

class ParentPortalIntroCubit final : public Cubit<ParentPortalIntroState> {
 public:
  ParentPortalIntroCubit() : Cubit(ParentPortalIntroState{}) {}
  const std::vector<PPIBenefitModel>& benefits() const;
  const std::vector<std::string>& howItWorks() const;
};

}  // namespace plannora
