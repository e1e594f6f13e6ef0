#pragma once
// The Today dashboard's colours: the fixed accents of the timeline and week-ahead rows, and the
// dashboard colour roles in their light and dark values, chosen by the theme's brightness.
//
// Threading: UI loop (of() reads the theme).
//
//   const HomeDashColors colours = HomeDashColors::of(context);
//   Text{.data = "Overdue", .style = poppins(11, FontWeight::w500, kHomeOverdue)};
#include "platform/ui/build_context.h"
#include "platform/ui/color.h"

namespace plannora {

inline constexpr ui::Color kHomeAccent{0xFF1E88E5};        // rail, on-now marker, up-next badge
inline constexpr ui::Color kHomeOnNow{0xFF2DD4BF};         // on-now badge, progress bar, class legend dot
inline constexpr ui::Color kHomeTasksDue{0xFFF59E0B};      // tasks-due text, task legend dot
inline constexpr ui::Color kHomeOverdue{0xFFFB7185};       // overdue stripe, pill, exam legend dot
inline constexpr ui::Color kHomeActivity{0xFF9333EA};      // activity pill
inline constexpr ui::Color kHomeTaskDone{0xFF34A853};      // completed task toggle
inline constexpr ui::Color kHomeHeaderShadow{0xFF0D2850};  // day-section header shadow, at alpha 0.05

struct HomeDashColors {
  ui::Color cardFill, cardBorder, title, muted, secondary, separatorDot, sectionLabel, idleRail, upcomingMarkerFill,
      upcomingMarkerBorder, onNowRing, heroGradientEnd;
  bool dark = false;

  static HomeDashColors light();
  static HomeDashColors darkRoles();
  static HomeDashColors of(ui::BuildContext& context);
};

}  // namespace plannora
