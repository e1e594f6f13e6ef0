/*
 * Supplies one complete set of dashboard colours for each brightness, and of() picks between them
 * from the theme on every call. Nothing is cached, so a widget that calls of() in its build
 * follows a change of theme.
 */
#include "lib/features/home/widgets/home_dash_colors.h"

#include "platform/ui/theme.h"

namespace plannora {

HomeDashColors HomeDashColors::light() {
  // Colours are written alpha first: 0xBD in the card fill is 189 of 255, about 74 percent opaque,
  // so the background shows through.
  return {.cardFill = ui::Color{0xBDFFFFFF},
          .cardBorder = ui::Color{0xD9FFFFFF},
          .title = ui::Color{0xFF1E293B},
          .muted = ui::Color{0xFF94A3B8},
          .secondary = ui::Color{0xFF475569},
          .separatorDot = ui::Color{0xFFCBD5E1},
          .sectionLabel = ui::Color{0xFF94A3B8},
          .idleRail = ui::Color{0xFFD9DFE7},
          .upcomingMarkerFill = ui::Color{0xFFFFFFFF},
          .upcomingMarkerBorder = ui::Color{0xFFD9DFE7},
          .onNowRing = ui::Color{0xFFFFFFFF},
          .heroGradientEnd = ui::Color{0xE6FFFFFF},
          .dark = false};
}

// Sets the same roles as light(); a role added to one belongs in the other too, or it keeps its
// default value in that theme.
HomeDashColors HomeDashColors::darkRoles() {
  return {.cardFill = ui::Color{0x991E293B},
          .cardBorder = ui::Color{0x66334155},
          .title = ui::Color{0xFFE2E8F0},
          .muted = ui::Color{0xFF64748B},
          .secondary = ui::Color{0xFF94A3B8},
          .separatorDot = ui::Color{0xFF334155},
          .sectionLabel = ui::Color{0xFF64748B},
          .idleRail = ui::Color{0xFF334155},
          .upcomingMarkerFill = ui::Color{0xFF1E293B},
          .upcomingMarkerBorder = ui::Color{0xFF475569},
          .onNowRing = ui::Color{0xFF0F172A},
          .heroGradientEnd = ui::Color{0xCC1E293B},
          .dark = true};
}

HomeDashColors HomeDashColors::of(ui::BuildContext& context) {
  return ui::Theme::of(context).brightness == ui::Brightness::dark ? darkRoles() : light();
}

}  // namespace plannora
