/*
 * Answers which colours a parent-portal screen draws with: the set carried by the ambient theme,
 * or else one shared constant set, from which a student's four-colour palette is copied out by
 * position.
 */
#include "lib/design/parent_portal_colors.h"

#include "platform/ui/theme.h"

namespace plannora {

const ParentPortalColors& ParentPortalColors::defaults() {
  // Initialised once, on the first call, and alive until the program exits, so the references
  // returned here and by the accessor's fallback stay valid.
  static const ParentPortalColors set{};
  return set;
}

ParentPortalColors::StudentPalette ParentPortalColors::studentPalette(std::size_t position) const {
  switch (position % 6) {
    case 0: return {studentBlueBackground, studentBlueInk, studentBlueSoft, studentBlueDot};
    case 1: return {studentGreenBackground, studentGreenInk, studentGreenSoft, studentGreenDot};
    case 2: return {studentVioletBackground, studentVioletInk, studentVioletSoft, studentVioletDot};
    case 3: return {studentTealBackground, studentTealInk, studentTealSoft, studentTealDot};
    case 4: return {studentRoseBackground, studentRoseInk, studentRoseSoft, studentRoseDot};
    // Takes remainder 5, such as position 11.
    default: return {studentSandBackground, studentSandInk, studentSandSoft, studentSandDot};
  }
}

const ParentPortalColors& parentPortalColors(ui::BuildContext& context) {
  const ParentPortalColors* colors = ui::Theme::of(context).extension<ParentPortalColors>();
  return colors ? *colors : ParentPortalColors::defaults();
}

}  // namespace plannora
