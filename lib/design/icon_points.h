#pragma once
// The Material icons the screens draw, by their Material names: the one table of
// platform/ui/material_icons.h under the name the screens have used for it.
//
//   Icon{.icon = IconData{.codePoint = icon_points::kChevronRight}, .size = 20}
//
// Lifetime: constants. Threading: any.

#include "platform/ui/material_icons.h"

namespace plannora {
namespace icon_points = ui::material_icons;
}  // namespace plannora
